/*
 * Builds the socket-depth dialog. The constructor lays out the load label, the step and
 * minimum-depth fields and the three buttons, then solves once so an answer shows on opening. Each
 * solve passes the stored profile, the load text and both fields as typed to SolveSocketDepth and
 * keeps the result in answer_. The answer label's text and colour and whether "采用" is enabled all
 * follow answer_. Editing either field disables adoption until the next solve; adopting emits the
 * found socket and accepts, while closing rejects.
 */
#include "ui/SocketDepthDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/LoadCheck.h"
#include "report/Format.h"
#include "report/LoadTexts.h"
#include "ui/Colours.h"
#include "ui/Controls.h"
#include "ui/PageParts.h"

namespace rockpile {

SocketDepthDialog::SocketDepthDialog(const PileInput& profile, const QString& nk, QWidget* parent)
    : QDialog(parent), profile_(profile), nk_(nk)
{
    setObjectName(QStringLiteral("SocketDepthDialog"));
    setWindowTitle(QStringLiteral("求嵌岩深度"));

    // The load is parsed here only for the label; the solver gets the raw text and reads it again
    // itself.
    const LoadReading load = ReadLoad(nk.toStdString());
    lb_sdnk = Named(new QLabel(QStringLiteral("%1：%2 kN").arg(Q(kLoadFieldName),
                                                             Q(LoadValueText(load.value))),
                               this),
                    "lb_sdnk");
    // The tooltip's 0.01～1 m range is not checked here; the text reaches the solver as typed.
    edt_sdstep = Named(new QLineEdit(QStringLiteral("0.1"), this), "edt_sdstep");
    edt_sdstep->setToolTip(QStringLiteral("施工的深度步长，0.01～1m"));
    edt_sdmin = Named(new QLineEdit(this), "edt_sdmin");
    edt_sdmin->setPlaceholderText(QStringLiteral("可不填"));
    cbt_solve = Named(new QPushButton(QStringLiteral("求解"), this), "cbt_solve");
    lb_sdanswer = Named(new QLabel(this), "lb_sdanswer");
    lb_sdanswer->setWordWrap(true);
    lb_sdanswer->setMinimumWidth(320);
    lb_sdanswer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cbt_adopt = Named(new QPushButton(QStringLiteral("采用"), this), "cbt_adopt");
    cbt_adopt->setToolTip(QStringLiteral("按此深度截取岩层表并计算"));
    cbt_sdclose = Named(new QPushButton(QStringLiteral("关闭"), this), "cbt_sdclose");

    auto* form = new QFormLayout;
    form->addRow(lb_sdnk);
    form->addRow(Q(kDepthStepFieldName) + QStringLiteral("(m)"), edt_sdstep);
    form->addRow(Q(kMinimumDepthFieldName) + QStringLiteral("(m)"), edt_sdmin);
    auto* note = new QLabel(QStringLiteral("岩层表按岩面以下的岩层剖面读取，各层嵌岩lr为该层可用厚度。"), this);
    note->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbt_solve);
    buttons->addStretch();
    buttons->addWidget(cbt_adopt);
    buttons->addWidget(cbt_sdclose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(form);
    layout->addWidget(lb_sdanswer);
    layout->addLayout(buttons);

    connect(cbt_solve, &QPushButton::clicked, this, &SocketDepthDialog::cbt_solveClick);
    // Enter in either field solves, the same as the button.
    connect(edt_sdstep, &QLineEdit::returnPressed, this, &SocketDepthDialog::cbt_solveClick);
    connect(edt_sdmin, &QLineEdit::returnPressed, this, &SocketDepthDialog::cbt_solveClick);
    connect(cbt_adopt, &QPushButton::clicked, this, &SocketDepthDialog::cbt_adoptClick);
    connect(cbt_sdclose, &QPushButton::clicked, this, &QDialog::reject);
    // A changed request makes the shown answer stale until solved again.
    for (QLineEdit* field : {edt_sdstep, edt_sdmin})
        connect(field, &QLineEdit::textEdited, this, [this] { cbt_adopt->setEnabled(false); });
    cbt_solve->setDefault(true);

    // Solving at once fills answer_ and the label and sets adopt's enabled state, which otherwise
    // starts enabled with no answer behind it.
    cbt_solveClick();
}

void SocketDepthDialog::cbt_solveClick()
{
    answer_ = SolveSocketDepth(profile_, DepthRequest{nk_.toStdString(), edt_sdstep->text().toStdString(),
                                                      edt_sdmin->text().toStdString()});
    lb_sdanswer->setText(Q(SocketDepthText(answer_)));
    // Found: the colour of a load carried; every other end says why in red.
    SetTextColour(lb_sdanswer, answer_.found() ? colour::Blue : colour::Red);
    cbt_adopt->setEnabled(answer_.found());
}

void SocketDepthDialog::cbt_adoptClick()
{
    // As a public slot it can be called while the button is disabled; without a found depth
    // nothing is emitted and the dialog stays open.
    if (!answer_.found()) return;
    // Emitting before accept() hands the socket to the page before the dialog reports that it has
    // finished.
    emit socketAdopted(answer_.socket);
    accept();
}

}  // namespace rockpile
