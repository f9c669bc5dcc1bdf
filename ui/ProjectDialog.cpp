/*
 * Shows a form with one line edit per member of kProjectMembers, labelled from that member and
 * named from kFieldNames at the same index, with OK and Cancel buttons. SetProject and project()
 * walk fields_ in the same order and copy texts through each member's pointer-to-member, so a
 * field's index is what ties it to its member.
 */
#include "ui/ProjectDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

namespace rockpile {

namespace {

// The field of each member, named as the controls of the pages are.
constexpr const char* kFieldNames[] = {
    "edt_GongChengMingCheng", "edt_ZiXiang", "edt_SheJiJieDuan", "edt_SheJiDanWei",
    "edt_JiSuan",             "edt_JiaoDui", "edt_ShenHe",       "edt_RiQi",
};
// Keeps the name table as long as the member table, so the constructor's loop never reads past
// kFieldNames.
static_assert(std::size(kFieldNames) == std::size(kProjectMembers));

}  // namespace

ProjectDialog::ProjectDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GongChengForm"));
    setWindowTitle(QStringLiteral("工程信息"));
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < std::size(kProjectMembers); ++i) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(kFieldNames[i]));
        // The minimum width follows the dialog's font: 24 widths of "M".
        field->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
        form->addRow(QString::fromUtf8(kProjectMembers[i].label) + QStringLiteral("："), field);
        fields_.push_back(field);
    }
    // The last field gets a date example, so kProjectMembers must end with the date and must not
    // be empty.
    fields_.back()->setPlaceholderText(QStringLiteral("如 2026-12-13"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("bbx_GongCheng"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cbt_GongChengQueDing"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cbt_GongChengQuXiao"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void ProjectDialog::SetProject(const ProjectInfo& project)
{
    // Texts go in with fromStdString and come out with toStdString, so both directions read and
    // write UTF-8.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->setText(QString::fromStdString(project.*kProjectMembers[i].field));
}

ProjectInfo ProjectDialog::project() const
{
    ProjectInfo project;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        project.*kProjectMembers[i].field = fields_[i]->text().trimmed().toStdString();
    return project;
}

}  // namespace rockpile
