// The pile's designation (设计桩号) on the input page and the project ("工程信息") of the
// results page: seen, edited, kept by input files and between runs, and printed by the
// book.
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "io/InputFile.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/MainForm.h"
#include "ui/ProjectDialog.h"

using rockpile::testing::Find;

namespace {

const QDateTime kReportTime(QDate(2026, 3, 5), QTime(14, 7, 9));

using rockpile::testing::SomeProject;

// The field names of the project dialog, in the order of kProjectMembers.
const char* const kDialogFields[] = {"edt_GongChengMingCheng", "edt_ZiXiang", "edt_SheJiJieDuan", "edt_SheJiDanWei",
                                     "edt_JiSuan",             "edt_JiaoDui", "edt_ShenHe",       "edt_RiQi"};

}  // namespace

class TestPileProject : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pileNumberFieldSitsInItsGroupClearOfTheRows();
    void pileNumberIsInTheTabOrder();
    void typedPileNumberReachesTheBook();
    void projectDialogEntersTheProjectWithoutBlocking_data();
    void projectDialogEntersTheProjectWithoutBlocking();
    void projectIsKeptBetweenRuns();
    void inputFileKeepsPileNumberAndProject();
    void fileOfNoProjectLeavesTheProject();

private:
    std::unique_ptr<MainForm> NewForm(const QString& settingsName = QStringLiteral("settings.ini")) const
    {
        rockpile::WindowServices services;
        services.clock = [] { return kReportTime; };
        const QString folder = dir->path();
        services.documentsPath = [folder] { return folder; };
        services.settingsFile = dir->filePath(settingsName);
        return std::make_unique<MainForm>(services);
    }
    template <typename T = QWidget>
    T* W(const char* name) const { return Find<T>(form.get(), name); }
    // Opens "工程信息" on the results page and returns the dialog, shown.
    rockpile::ProjectDialog* OpenProjectDialog(MainForm& window) const
    {
        Find<QPushButton>(&window, "cbt_GongCheng")->click();
        auto* dialog = Find<rockpile::ProjectDialog>(&window, "GongChengForm");
        return dialog->isVisible() ? dialog : nullptr;
    }
    void EnterProject(MainForm& window, const rockpile::ProjectInfo& project) const
    {
        rockpile::ProjectDialog* dialog = OpenProjectDialog(window);
        QVERIFY(dialog);
        for (std::size_t i = 0; i < std::size(kDialogFields); ++i) {
            auto* field = Find<QLineEdit>(dialog, kDialogFields[i]);
            field->setText(QString::fromStdString(project.*rockpile::kProjectMembers[i].field));
        }
        Find<QPushButton>(dialog, "cbt_GongChengQueDing")->click();
        QVERIFY(!dialog->isVisible());
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MainForm> form;
};

void TestPileProject::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    form = NewForm();
}

void TestPileProject::cleanup()
{
    form.reset();
    dir.reset();
}

void TestPileProject::pileNumberFieldSitsInItsGroupClearOfTheRows()
{
    auto* field = W<QLineEdit>("edt_zhuanghao");
    auto* label = W<QLabel>("lb_zhuanghao");
    QWidget* group = W("gpb_srcs");
    QCOMPARE(field->parentWidget(), group);
    QCOMPARE(label->parentWidget(), group);
    QCOMPARE(label->text(), QStringLiteral("设计桩号"));
    QCOMPARE(label->buddy(), field);
    QVERIFY(field->isVisibleTo(form.get()) && field->isEnabled() && !field->isReadOnly());
    QCOMPARE(field->text(), QString());
    // At every scale the page takes, inside its group and over none of the group's rows.
    for (const QSize size : {QSize(370, 800), QSize(462, 1000), QSize(260, 562)}) {
        form->resize(size);
        for (QWidget* own : {static_cast<QWidget*>(field), static_cast<QWidget*>(label)}) {
            QVERIFY(group->rect().contains(own->geometry()));
            for (const char* row : {"lb_jmlx", "cbb_jmlx", "lb_dd", "cbe_dd", "lb_tyzd", "cbe_tyzd"})
                QVERIFY2(!own->geometry().intersects(W(row)->geometry()), row);
        }
        QVERIFY(!label->geometry().intersects(field->geometry()));
        // The label's text is shown whole.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
    }
}

void TestPileProject::pileNumberIsInTheTabOrder()
{
    QWidget* field = W("edt_zhuanghao");
    QCOMPARE(W("cbt_CopyRight")->nextInFocusChain(), field);
    QCOMPARE(field->nextInFocusChain(), W("cbb_jmlx"));
}

void TestPileProject::typedPileNumberReachesTheBook()
{
    auto* field = W<QLineEdit>("edt_zhuanghao");
    W<QPushButton>("cbt_compute")->click();
    QVERIFY(W("cbt_compute")->isHidden());
    // A new designation brings "计算" back: the entry would say something else.
    QTest::keyClicks(field, QStringLiteral("ZH-02"));
    QVERIFY(!W("cbt_compute")->isHidden());
    W<QPushButton>("cbt_compute")->click();

    rockpile::ResultsPage* results = form->resultsPage();
    QCOMPARE(results->sketches().size(), std::size_t(2));
    QCOMPARE(results->sketches()[0].pileNumber, QString());
    QCOMPARE(results->sketches()[1].pileNumber, QStringLiteral("ZH-02"));
    const QStringList lines = results->ShownBook().lines();
    QVERIFY(lines.contains(QStringLiteral("1.基桩编号: ZH1")));
    QVERIFY(lines.contains(QStringLiteral("1.基桩编号: ZH2 / 设计桩号 ZH-02")));
    // "保存" offers the designation as the file's name.
    QString offered;
    form.reset();
    rockpile::WindowServices services;
    services.documentsPath = [this] { return dir->path(); };
    services.saveInputDialog = [&](const QString& suggested) {
        offered = suggested;
        return QString();
    };
    form = std::make_unique<MainForm>(services);
    W<QLineEdit>("edt_zhuanghao")->setText(QStringLiteral("ZH/07"));
    W<QPushButton>("cbt_BaoCun")->click();
    QCOMPARE(offered, dir->filePath(QStringLiteral("ZH_07.json")));
}

void TestPileProject::projectDialogEntersTheProjectWithoutBlocking_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("确定") << true;
    QTest::newRow("取消") << false;
}

void TestPileProject::projectDialogEntersTheProjectWithoutBlocking()
{
    QFETCH(bool, accept);
    const rockpile::ProjectInfo project = SomeProject();
    rockpile::ProjectDialog* dialog = OpenProjectDialog(*form);
    QVERIFY(dialog);
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("工程信息"));
    // Every field starts empty and takes its member (blanks around a text dropped).
    for (std::size_t i = 0; i < std::size(kDialogFields); ++i) {
        auto* field = Find<QLineEdit>(dialog, kDialogFields[i]);
        QCOMPARE(field->text(), QString());
        // Typed as an input method hands texts over: whole, here with blanks around.
        field->setText(QStringLiteral(" ") + QString::fromStdString(project.*rockpile::kProjectMembers[i].field) +
                       QStringLiteral(" "));
    }
    Find<QPushButton>(dialog, accept ? "cbt_GongChengQueDing" : "cbt_GongChengQuXiao")->click();
    QVERIFY(!dialog->isVisible());
    const rockpile::ProjectInfo expected = accept ? project : rockpile::ProjectInfo();
    QVERIFY(form->resultsPage()->Project() == expected);
    QVERIFY(form->inputPage()->Project() == expected);
    QVERIFY(form->resultsPage()->ShownBook().settings().project == expected);
    // Opened again, it shows the project as it stands.
    dialog = OpenProjectDialog(*form);
    QVERIFY(dialog);
    QCOMPARE(Find<QLineEdit>(dialog, "edt_GongChengMingCheng")->text(),
             QString::fromStdString(expected.projectName));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
}

void TestPileProject::projectIsKeptBetweenRuns()
{
    EnterProject(*form, SomeProject());
    form.reset();
    form = NewForm();
    QVERIFY(form->resultsPage()->Project() == SomeProject());
    QVERIFY(form->inputPage()->Project() == SomeProject());
    // Another settings file (another user) keeps another project.
    std::unique_ptr<MainForm> other = NewForm(QStringLiteral("other.ini"));
    QVERIFY(other->resultsPage()->Project() == rockpile::ProjectInfo());
}

void TestPileProject::inputFileKeepsPileNumberAndProject()
{
    W<QLineEdit>("edt_zhuanghao")->setText(QStringLiteral("ZH-11"));
    EnterProject(*form, SomeProject());
    const QString path = dir->filePath(QStringLiteral("桩.json"));
    QVERIFY(form->inputPage()->SaveInputFile(path));
    rockpile::PageInputs saved;
    QString error;
    QVERIFY2(rockpile::ReadInputFile(path, saved, error), qPrintable(error));
    QCOMPARE(saved.pileNumber, std::string("ZH-11"));
    QVERIFY(saved.project == SomeProject());

    // A window of another user, with no project yet, opens it: the designation on the
    // page, the project on both pages and kept for its next run.
    std::unique_ptr<MainForm> other = NewForm(QStringLiteral("other.ini"));
    QVERIFY(other->inputPage()->OpenInputFile(path));
    QCOMPARE(Find<QLineEdit>(other.get(), "edt_zhuanghao")->text(), QStringLiteral("ZH-11"));
    QVERIFY(other->resultsPage()->Project() == SomeProject());
    QVERIFY(other->inputPage()->ReadPageInputs() == saved);
    other.reset();
    QVERIFY(NewForm(QStringLiteral("other.ini"))->resultsPage()->Project() == SomeProject());
}

void TestPileProject::fileOfNoProjectLeavesTheProject()
{
    // The example is a file of version 1: a designation, no project.
    EnterProject(*form, SomeProject());
    QVERIFY(form->inputPage()->OpenInputFile(QStringLiteral(ROCKPILE_SOURCE_DIR "/examples/pile.json")));
    QCOMPARE(W<QLineEdit>("edt_zhuanghao")->text(), QStringLiteral("ZH-02"));
    QVERIFY(form->resultsPage()->Project() == SomeProject());
    QVERIFY(form->inputPage()->ReadPageInputs().project == SomeProject());
}

QTEST_MAIN(TestPileProject)
#include "test_pileproject.moc"
