// The load Nk on the input page: its check beside Ra after a run, its messages, the
// socket depth it needs found in the dialog and taken back into the layer table, the
// input files that keep it and the book entry that prints the check.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "book/Book.h"
#include "core/SocketDepth.h"
#include "io/InputFile.h"
#include "tests/support/FakeInputPageHost.h"
#include "ui/Colours.h"
#include "ui/Controls.h"
#include "ui/InputPage.h"
#include "ui/LayerTable.h"
#include "ui/PageParts.h"
#include "ui/SocketDepthDialog.h"

using namespace rockpile;

using FakeHost = rockpile::testing::FakeInputPageHost;

class TestLoadCheck : public QObject, rockpile::testing::InputPageAlone {
    Q_OBJECT

    // A control of the page, or of `in` (the depth dialog).
    template <typename W = QWidget>
    W* find(const char* name, QObject* in = nullptr)
    {
        return rockpile::testing::Find<W>(in ? in : page.get(), name);
    }
    QLineEdit* nk() { return find<QLineEdit>("edt_nk"); }
    QLabel* check() { return find<QLabel>("lb_nkcheck"); }
    QString status() { return find<QLabel>("lb_shuoming")->text(); }
    QTableWidget* table() { return find<QTableWidget>("StringGrid_QB2"); }
    void compute() { find<QPushButton>("cbt_compute")->click(); }
    SocketDepthDialog* dialog() { return page->findChild<SocketDepthDialog*>(QStringLiteral("SocketDepthDialog")); }

    // A profile of three layers below the rock head: 2 m of frk 25, 1.5 m of frk 40,
    // 3 m of frk 15 (a weaker layer below a stronger one), the start pile's other cells.
    void setProfile()
    {
        find<QComboBox>("cbb_yanchengshu")->setCurrentIndex(2);
        const char* const rows[][2] = {{"2.00", "25.00"}, {"1.50", "40.00"}, {"3.00", "15.00"}};
        const int inputs[] = {col::Weathering, col::Integrity, col::Kv, col::C1Manual, col::C2Manual,
                              col::Qpa, col::Qra};
        for (int row = 0; row < 3; ++row) {
            for (int column : inputs)
                table()->setItem(row, column, new QTableWidgetItem(CellText(table(), 0, column)));
            table()->setItem(row, col::Lr, new QTableWidgetItem(QString::fromLatin1(rows[row][0])));
            table()->setItem(row, col::Frk, new QTableWidgetItem(QString::fromLatin1(rows[row][1])));
        }
    }
    QStringList lrCells()
    {
        QStringList cells;
        for (int row = 0; row < table()->rowCount(); ++row) cells << CellText(table(), row, col::Lr);
        return cells;
    }

private slots:
    void init() { QVERIFY(openPage()); }
    void cleanup() { closePage(); }

    // Ra of the start pile is 9236.28 kN: the check beside it, in its own colours, and
    // Nk in the snapshot the reports take; the result fields as without a load.
    void givenLoadIsChecked_data()
    {
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("carried");
        QTest::addColumn<QString>("snapshot");
        QTest::newRow("carried") << "9000" << "Ra/Nk=1.02\n满足" << true << "9000";
        QTest::newRow("exactly Ra rounded") << "9236.28" << "Ra/Nk=1.00\n满足" << true << "9236.28";
        QTest::newRow("not carried") << "10000" << "Ra/Nk=0.92\n不满足" << false << "10000";
        QTest::newRow("a hair above Ra") << " 9236.3 " << "Ra/Nk=0.99\n不满足" << false << "9236.3";
        QTest::newRow("tiny load") << "0.001" << "Ra/Nk=>999999.99\n满足" << true << "0.001";
    }
    void givenLoadIsChecked()
    {
        QFETCH(QString, load);
        QFETCH(QString, shown);
        QFETCH(bool, carried);
        QFETCH(QString, snapshot);
        nk()->setText(load);
        compute();
        QCOMPARE(find<QLineEdit>("edt_ra")->text(), QStringLiteral("9236"));
        QCOMPARE(TextColour(find<QLineEdit>("edt_ra")), colour::Green);  // the verdict, as before
        QCOMPARE(check()->text(), shown);
        QCOMPARE(TextColour(check()), carried ? colour::LoadCarried : colour::LoadNotCarried);
        QVERIFY(TextColour(check()) != colour::Green && TextColour(check()) != colour::Red);
        QVERIFY(check()->isVisible());
        // Whole, between the text of Ra's label and the field of Ra.
        const QFontMetrics metrics(check()->font());
        for (const QString& line : shown.split('\n'))
            QVERIFY(metrics.horizontalAdvance(line) <= check()->width());
        QVERIFY(check()->geometry().right() < find<QLineEdit>("edt_ra")->geometry().left());
        const QLabel* raLabel = find<QLabel>("lb_ra");
        QVERIFY(raLabel->geometry().left() + raLabel->fontMetrics().horizontalAdvance(raLabel->text()) <
                check()->geometry().left());
        QCOMPARE(host->entries.size(), size_t(1));
        QCOMPARE(QString::fromStdString(host->entries.back().snapshot.nk), snapshot);
        // A change of Nk empties the results as any input does.
        nk()->setText(QStringLiteral("8000"));
        QCOMPARE(check()->text(), QString());
        QCOMPARE(find<QLineEdit>("edt_ra")->text(), QString());
        QVERIFY(find<QPushButton>("cbt_compute")->isVisibleTo(page.get()));
    }

    void emptyLoadChangesNothing()
    {
        nk()->setText(QStringLiteral("   "));
        compute();
        QCOMPARE(find<QLineEdit>("edt_ra")->text(), QStringLiteral("9236"));
        QCOMPARE(check()->text(), QString());
        QCOMPARE(status(), QString());
        QCOMPARE(host->entries.back().snapshot.nk, std::string());
    }

    // A bad Nk does not stop the ordinary run: Ra as always, the message naming the
    // field in place of the check, on leaving the field and after the run; no dialog.
    void badLoadIsNamed_data()
    {
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("message");
        QTest::newRow("text") << "abc" << "单桩竖向力特征值Nk“abc”不是有效数值";
        QTest::newRow("zero") << "0" << "单桩竖向力特征值Nk应大于0";
        QTest::newRow("negative") << "-500" << "单桩竖向力特征值Nk应大于0";
        QTest::newRow("huge") << "1e9" << "单桩竖向力特征值Nk超出范围，应不大于100000000kN";
        QTest::newRow("infinite") << "1e999" << "单桩竖向力特征值Nk超出范围，应不大于100000000kN";
    }
    void badLoadIsNamed()
    {
        QFETCH(QString, load);
        QFETCH(QString, message);
        nk()->setFocus();
        nk()->setText(load);
        QTest::keyClick(nk(), Qt::Key_Return);
        QCOMPARE(status(), message);
        QCOMPARE(TextColour(nk()), colour::Red);
        compute();
        QCOMPARE(find<QLineEdit>("edt_ra")->text(), QStringLiteral("9236"));
        QCOMPARE(check()->text(), QString());
        QCOMPARE(status(), message);
        QCOMPARE(host->entries.back().snapshot.nk, std::string());

        // The depth search asks for a valid load first.
        const QStringList before = lrCells();
        find<QPushButton>("cbt_qiuhr")->click();
        QVERIFY(!dialog());
        QCOMPARE(status(), message);
        QCOMPARE(lrCells(), before);

        // Mended, the message goes.
        nk()->setText(QStringLiteral("9000"));
        QTest::keyClick(nk(), Qt::Key_Return);
        QCOMPARE(status(), QString());
        QCOMPARE(TextColour(nk()), colour::Black);
    }

    void depthSearchWithoutLoadAsksForIt()
    {
        find<QPushButton>("cbt_qiuhr")->click();
        QVERIFY(!dialog());
        QCOMPARE(status(), QStringLiteral("请输入单桩竖向力特征值Nk"));
    }

    // The depth a load needs, found on the profile of the layer table and taken back
    // into it: the layers cut at hr, those below dropped, the ordinary run computed.
    void depthFoundAndTakenBack()
    {
        setProfile();
        nk()->setText(QStringLiteral("16000"));
        const PileInput profile = page->CurrentInput();
        find<QPushButton>("cbt_qiuhr")->click();
        SocketDepthDialog* d = dialog();
        QVERIFY(d);
        QTRY_VERIFY(d->isVisible());
        QCOMPARE(find<QLabel>("lb_sdnk", d)->text(), QStringLiteral("单桩竖向力特征值Nk：16000 kN"));
        QCOMPARE(find<QLineEdit>("edt_sdstep", d)->text(), QStringLiteral("0.1"));
        // Solved at once with the default step, as the solver solves it.
        const SocketDepth expected = SolveSocketDepth(profile, DepthRequest{"16000", "0.1", ""});
        QVERIFY(expected.found());
        QCOMPARE(find<QLabel>("lb_sdanswer", d)->text(), QStringLiteral("嵌岩深度hr=2.10m，止于第2层（嵌入0.10m），Ra=19000.35kN，Ra/Nk=1.18，满足"));
        QVERIFY(find<QPushButton>("cbt_adopt", d)->isEnabled());

        // Once, how long a solve of the window takes (noted in the README).
        QElapsedTimer clock;
        clock.start();
        find<QPushButton>("cbt_solve", d)->click();
        qInfo("one solve in the window: %.3f ms", double(clock.nsecsElapsed()) / 1e6);

        find<QPushButton>("cbt_adopt", d)->click();
        QTRY_VERIFY(!dialog() || !dialog()->isVisible());
        QCOMPARE(find<QComboBox>("cbb_yanchengshu")->currentText(), QStringLiteral("2"));
        QCOMPARE(lrCells(), QStringList({"2.00", "0.10"}));
        QCOMPARE(CellText(table(), 0, col::Frk), QStringLiteral("25.00"));
        QCOMPARE(host->entries.size(), size_t(1));
        QCOMPARE(host->entries.back().result.ra, expected.ra);
        QCOMPARE(check()->text(), QStringLiteral("Ra/Nk=1.18\n满足"));
        QVERIFY(find<QPushButton>("cbt_View")->isVisibleTo(page.get()));
    }

    // Bad requests in the dialog: the message names the field, "采用" stays off and the
    // layer table as it was.
    void badRequestsChangeNothing_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<int>("emptyLayer");  // row whose lr is emptied, -1 none
        QTest::addColumn<QString>("message");
        QTest::newRow("step zero") << "0" << "" << -1 << "嵌岩深度步长应在0.01～1m之间";
        QTest::newRow("step too large") << "1.5" << "" << -1 << "嵌岩深度步长应在0.01～1m之间";
        QTest::newRow("step text") << "abc" << "" << -1 << "嵌岩深度步长“abc”不是有效数值";
        QTest::newRow("minimum negative") << "0.1" << "-1" << -1 << "最小嵌岩深度不能为负值";
        QTest::newRow("minimum beyond") << "0.1" << "7" << -1 << "最小嵌岩深度超出岩层总厚度6.50m";
        QTest::newRow("empty layer") << "0.1" << "" << 1 << "第2层岩层厚度未输入或为0";
    }
    void badRequestsChangeNothing()
    {
        QFETCH(QString, step);
        QFETCH(QString, minimum);
        QFETCH(int, emptyLayer);
        QFETCH(QString, message);
        setProfile();
        if (emptyLayer >= 0) table()->item(emptyLayer, col::Lr)->setText(QString());
        const QStringList before = lrCells();
        nk()->setText(QStringLiteral("16000"));
        find<QPushButton>("cbt_qiuhr")->click();
        SocketDepthDialog* d = dialog();
        QVERIFY(d);
        find<QLineEdit>("edt_sdstep", d)->setText(step);
        find<QLineEdit>("edt_sdmin", d)->setText(minimum);
        find<QPushButton>("cbt_solve", d)->click();
        QCOMPARE(find<QLabel>("lb_sdanswer", d)->text(), message);
        QVERIFY(!find<QPushButton>("cbt_adopt", d)->isEnabled());
        find<QPushButton>("cbt_sdclose", d)->click();
        QTRY_VERIFY(!dialog() || !dialog()->isVisible());
        QCOMPARE(lrCells(), before);
        QVERIFY(host->entries.empty());
    }

    void noDepthSuffices()
    {
        setProfile();
        nk()->setText(QStringLiteral("90000"));
        find<QPushButton>("cbt_qiuhr")->click();
        SocketDepthDialog* d = dialog();
        QVERIFY(d);
        QCOMPARE(find<QLabel>("lb_sdanswer", d)->text(), QStringLiteral("岩层范围内无满足Nk的嵌岩深度，最大Ra=26389.38kN（hr=3.50m，止于第2层），Ra/Nk=0.29，不满足"));
        QVERIFY(!find<QPushButton>("cbt_adopt", d)->isEnabled());
        d->reject();
    }

    // Input files keep Nk as typed; a page read from a file holds it.
    void inputFilesKeepTheLoad()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        nk()->setText(QStringLiteral("8500.5"));
        const QString path = dir.filePath(QStringLiteral("pile.json"));
        QVERIFY(page->SaveInputFile(path));
        nk()->clear();
        QVERIFY(page->OpenInputFile(path));
        QCOMPARE(nk()->text(), QStringLiteral("8500.5"));
        QCOMPARE(page->ReadPageInputs().nk, std::string("8500.5"));
        PageInputs none = page->ReadPageInputs();
        none.nk.clear();
        page->ApplyPageInputs(none);
        QCOMPARE(nk()->text(), QString());
    }

    // The book entry of a run with a load prints the check under Ra.
    void bookPrintsTheCheck()
    {
        nk()->setText(QStringLiteral("9000"));
        compute();
        QCOMPARE(host->entries.size(), size_t(1));
        const FakeHost::Entry& entry = host->entries.front();
        ReportModel model;
        model.AppendReports(entry.snapshot, entry.result, "2026/3/5 14:07:09");
        QStringList lines;
        for (const std::string& line : model.textLines()) lines << QString::fromStdString(line);
        const book::Book book(book::ReportKind::Text, lines,
                              {book::MakePileSketchData(entry.snapshot, entry.result, 1)});
        const int ra = int(book.lines().indexOf(QStringLiteral("  4.5 单桩竖向承载力特征值Ra:         9236.28 kN")));
        QVERIFY(ra > 0);
        QCOMPARE(book.lines().mid(ra + 1, 4),
                 QStringList({QStringLiteral("      单桩竖向力特征值Nk:                9000 kN"),
                              QStringLiteral("      Ra/Nk:                             1.02"),
                              QStringLiteral("      竖向承载力验算(Ra≥Nk):            满足"),
                              QStringLiteral("      持力岩层总端阻力占百分比:        71.43%")}));
    }
};

QTEST_MAIN(TestLoadCheck)
#include "test_loadcheck.moc"
