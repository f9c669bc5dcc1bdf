// The input page on its own, in front of a fake window: what it asks of the window
// (the report step, the clock, the documents folder, the file dialogs, messages) and
// what it signals (a stopped run, the moves to the other pages, the About window,
// closing), without any other page.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "io/InputFile.h"
#include "report/Format.h"
#include "tests/support/FakeInputPageHost.h"
#include "ui/InputPage.h"

using FakeHost = rockpile::testing::FakeInputPageHost;

// Each test function drives one input page that the base helper opens over the fake host. The
// helper supplies find, page, host, openPage and closePage.
class TestInputPageHost : public QObject, rockpile::testing::InputPageAlone {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    QPushButton* button(const char* name) { return find<QPushButton>(name); }
    // The three result fields in screen order (Quk, ra, percent). The tests compare them against
    // lists such as {"6597", "9236", "71%"}, or three empty strings after a stopped run.
    QStringList results()
    {
        return {find<QLineEdit>("edt_Quk")->text(), find<QLineEdit>("edt_ra")->text(),
                find<QLineEdit>("edt_percent")->text()};
    }
    // Edits the text of a cell of the layer table that already has an item. The tests below use
    // column 5 for frk and columns 6 and 7 for the manual coefficients.
    void setCell(int row, int column, const QString& text)
    {
        find<QTableWidget>("StringGrid_QB2")->item(row, column)->setText(text);
    }

private slots:
    // A fresh folder and a fresh fake host for each test function, so counts such as entries,
    // clockReads and messages start from zero.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        host = std::make_unique<FakeHost>();
        // Pointing the host at the temporary folder keeps saved files out of any real folder. The
        // save test also expects its suggested name inside this folder.
        host->folder = dir->path();
        QVERIFY(openPage());
    }
    void cleanup()
    {
        closePage();
        dir.reset();
    }

    void pageKeepsItsName() { QCOMPARE(page->objectName(), QStringLiteral("MainFormLayer")); }

    void computeEntersTheReportsThroughTheHost()
    {
        // The page's starting inputs are enough for a run; no cell is edited first.
        button("cbt_compute")->click();
        QCOMPARE(results(), QStringList({"6597", "9236", "71%"}));
        // A single click makes exactly one report entry, handed to the host together with its time
        // stamp, the input snapshot and the result.
        QCOMPARE(host->entries.size(), size_t(1));
        const FakeHost::Entry& entry = host->entries.front();
        QCOMPARE(entry.timeStamp, std::string("2026/3/5 14:07:09"));
        QCOMPARE(entry.snapshot.precisionMode, rockpile::kUnits);
        QCOMPARE(entry.snapshot.ddText, std::string("1000"));
        // The stored ra keeps its decimals, while the field shows it rounded to 9236.
        QVERIFY(qAbs(entry.result.ra - 9236.2824) < 1e-3);
        // "结果" in place of "计算".
        QVERIFY(button("cbt_compute")->isHidden());
        QVERIFY(!button("cbt_View")->isHidden());
    }

    void runThatLeavesTheReportsAsksNothing()
    {
        // A run with Reports::Leave still fills the results but asks the host for nothing, not
        // even the clock, and "计算" stays in place.
        QVERIFY(page->Run(rockpile::InputPage::Reports::Leave));
        QCOMPARE(results(), QStringList({"6597", "9236", "71%"}));
        QVERIFY(host->entries.empty());
        QCOMPARE(host->clockReads, 0);
        QVERIFY(!button("cbt_compute")->isHidden());
        QVERIFY(button("cbt_View")->isHidden());
    }

    void refusedReportStepStopsTheRun()
    {
        // The host refuses the report step, so the run returns false even though the inputs
        // compute.
        host->reportsAccept = false;
        QVERIFY(!page->Run(rockpile::InputPage::Reports::Enter));
        QCOMPARE(find<QLabel>("lb_shuoming")->text(), QStringLiteral("岩层表格数据有错，本次计算未写入计算书"));
        QVERIFY(!button("cbt_compute")->isHidden());
    }

    void stoppedRunIsSignalled()
    {
        QSignalSpy aborted(page.get(), &rockpile::InputPage::runAborted);
        // A zero frk in the first layer makes the run stop. runAborted fires once, nothing is
        // entered and the result fields are left empty.
        setCell(0, 5, QStringLiteral("0"));  // frk
        QVERIFY(!page->Run(rockpile::InputPage::Reports::Enter));
        QCOMPARE(aborted.count(), 1);
        QVERIFY(host->entries.empty());
        QCOMPARE(results(), QStringList({"", "", ""}));
    }

    void verdictColoursTheResults_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("automatic coefficients: 合规, green") << false << QColor(0xFF008000u);
        QTest::newRow("manual coefficients adopted: 超规, red") << true << QColor(0xFFFF0000u);
    }
    void verdictColoursTheResults()
    {
        QFETCH(bool, manual);
        QFETCH(QColor, colour);
        if (manual) {
            // Manual coefficients larger than the interpolated ones are adopted.
            find<QComboBox>("cbb_chezhuxishu")->setCurrentIndex(2);
            setCell(0, 6, QStringLiteral("0.9"));
            setCell(0, 7, QStringLiteral("0.9"));
        }
        QVERIFY(page->Run(rockpile::InputPage::Reports::Leave));
        const QLineEdit* ra = find<QLineEdit>("edt_ra");
        // The verdict shows as the Text colour of the active palette of the ra field, green or red
        // per data row.
        QCOMPARE(ra->palette().color(QPalette::Active, QPalette::Text), colour);
    }

    void buttonsAskTheWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("signal");
        QTest::newRow("结果") << "cbt_View" << "resultsRequested";
        QTest::newRow("★") << "cbt_YouHua" << "searchRequested";
        QTest::newRow("退出") << "cbt_tuichu" << "quitRequested";
        QTest::newRow("©") << "cbt_CopyRight" << "aboutRequested";
    }
    void buttonsAskTheWindow()
    {
        QFETCH(QString, name);
        QFETCH(QString, signal);
        // Builds the string form of a signal that the SIGNAL macro would produce, with Qt's signal
        // code "2" in front. For example, "resultsRequested" becomes "2resultsRequested()".
        const QByteArray signature = "2" + signal.toLatin1() + "()";
        QSignalSpy spy(page.get(), signature.constData());
        // The spy is invalid if the page has no such signal taking no arguments.
        QVERIFY(spy.isValid());
        button(name.toLatin1().constData())->click();
        QCOMPARE(spy.count(), 1);
    }

    void inputFilesGoThroughTheHostsDialogs()
    {
        // "保存" suggests a file in the host's documents folder.
        const QString path = QDir(dir->path()).filePath(QStringLiteral("pile.json"));
        host->saveChoice = path;
        button("cbt_BaoCun")->click();
        // Whatever path the dialog returns, the suggestion is the fixed input file name inside the
        // host's documents folder.
        QCOMPARE(host->suggestedToSave, QStringList{QDir(dir->path()).filePath(QStringLiteral("嵌岩桩输入.json"))});
        QVERIFY(QFile::exists(path));

        // "打开" suggests the file last saved; a bad file is told through the host and
        // the page stays as it was.
        const QString bad = QDir(dir->path()).filePath(QStringLiteral("bad.json"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A lone "{" cannot be parsed as JSON, so opening this file must fail.
        file.write("{");
        file.close();
        host->openChoice = bad;
        // Snapshot of the inputs, so the test can show that a failed open changes none of them.
        const rockpile::PageInputs before = page->ReadPageInputs();
        button("cbt_DaKai")->click();
        // The open dialog is offered the file saved just before.
        QCOMPARE(host->suggestedToOpen, QStringList{path});
        QCOMPARE(host->messages.size(), 1);
        QVERIFY(host->messages.front().contains(QStringLiteral("bad.json")));
        QVERIFY(page->ReadPageInputs() == before);

        // A cancelled dialog does nothing.
        host->openChoice.clear();
        button("cbt_DaKai")->click();
        QCOMPARE(host->messages.size(), 1);
    }
};

QTEST_MAIN(TestInputPageHost)
#include "test_inputpagehost.moc"
