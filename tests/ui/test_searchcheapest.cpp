// The design search page in its mode of the smallest socket depth (cbb_YHmoshi
// "最省桩径"), in front of a fake window: the list of a small range by its texts, the
// columns fitted to their widest texts, Nk taken from the input page, the sort by
// volume, the chart, a row taken back as the cut socket, refused fields, a long
// run cancelled, and the search of the other mode as it was.
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <optional>

#include "search/SearchItems.h"
#include "ui/Controls.h"
#include "ui/SearchPage.h"
#include "tests/support/FakeSearchPageHost.h"
#include "tests/support/WidgetTestSupport.h"

namespace {

const QColor kRed(0xFFFF0000u);

rockpile::RockLayer Given(const char* thickness, const char* qpa, const char* qra)
{
    rockpile::RockLayer layer = rockpile::RockLayer::StartRow();
    layer.lr = thickness;
    layer.qpaGiven = qpa;
    layer.qraGiven = qra;
    return layer;
}

// 2 m of rock with qpa 5000 and qra 200 kPa over 3 m with 2000 and 100.
rockpile::PileInput Profile()
{
    rockpile::PileInput page = rockpile::PileInput::StartDefaults();
    page.strengthMode = rockpile::StrengthMode::GivenResistances;
    page.layers = {Given("2.00", "5000", "200"), Given("3.00", "2000", "100")};
    return page;
}

// The page's host, with the rock profile of these tests on its input page.
struct FakeHost : rockpile::testing::FakeSearchPageHost {
    FakeHost() { input = Profile(); }
};

using Rows = QList<QStringList>;

}  // namespace

class TestSearchCheapest : public QObject, rockpile::testing::SearchPageAlone<FakeHost> {
    Q_OBJECT

    QTableView* list() { return find<QTableView>("Grid4_Zuishengjiemian"); }
    QLabel* info() { return find<QLabel>("lb_YHxingxi"); }
    QLineEdit* field(const char* name) { return find<QLineEdit>(name); }
    QTableWidget* items() { return find<QTableWidget>("Grid1_Youhuaxuanxiang"); }
    void setItem(int row, const char* min, const char* max, const char* step)
    {
        items()->item(row, rockpile::itemcol::Min)->setText(QString::fromUtf8(min));
        items()->item(row, rockpile::itemcol::Max)->setText(QString::fromUtf8(max));
        items()->item(row, rockpile::itemcol::Step)->setText(QString::fromUtf8(step));
    }
    void chooseCheapestMode() { find<QComboBox>("cbb_YHmoshi")->setCurrentIndex(1); }
    void compute() { find<QPushButton>("cbt_YHcompute")->click(); }
    Rows rows()
    {
        Rows texts;
        const QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            texts << cells;
        }
        return texts;
    }
    // Circles and ellipses of d 1000 and 1500 mm, c 1000 mm: four sizes.
    void smallRange()
    {
        setItem(rockpile::itemrow::SectionType, "1", "2", "1");
        setItem(rockpile::itemrow::Diameter, "1000", "1500", "500");
        setItem(rockpile::itemrow::EllipseStraight, "1000", "1000", "500");
    }

private slots:
    void init() { openPage(); }
    void cleanup() { closePage(); }

    // The list of four sizes for Nk 9000 kN: each size's smallest depth with Ra, Ra/Nk,
    // the socket's volume and its end layer; a circle of 1000 mm reaches no more than
    // 5184 kN in the 5 m of the profile. The chart draws the three depths found.
    void listOfASmallRange()
    {
        chooseCheapestMode();
        QVERIFY(list()->isVisible());
        QVERIFY(find<QTableView>("Grid2_Youhuajieguo")->isHidden());
        smallRange();
        field("cbe_YHNk")->setText(QStringLiteral("9000"));
        compute();
        const Rows expected{
            {"圆  桩", "1000", "-", "-", "5184", "0.57", "-", "无满足深度"},
            {"圆  桩", "1500", "-", "0.20", "9024", "1.00", "0.353", "第1层"},
            {"椭圆桩", "1000", "1000", "0.10", "9030", "1.00", "0.179", "第1层"},
            {"椭圆桩", "1500", "1000", "0.10", "16470", "1.82", "0.327", "第1层"},
        };
        QCOMPARE(rows(), expected);
        QStringList headers;
        for (int column = 0; column < list()->model()->columnCount(); ++column)
            headers << list()->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"截面\n类型", "d|a\n(mm)", "c|b\n(mm)", "hr\n(m)", "Ra\n(kN)", "Ra/Nk",
                                       "V\n(m³)", "桩端\n岩层"}));
        QStringList tips;
        for (int column = 0; column < list()->model()->columnCount(); ++column)
            tips << list()->model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
        QCOMPARE(tips, (QStringList{"截面类型", "d|a(mm)", "c|b(mm)", "hr(m)", "Ra(kN)", "Ra/Nk", "V(m³)", "桩端岩层"}));
        QCOMPARE(info()->text(), QStringLiteral("计算完成：3/4 个截面满足Nk，最省：椭圆桩1000×1000"));
        QCOMPARE(info()->toolTip(), QStringLiteral("计算完成：3/4 个截面满足Nk，最省：椭圆桩1000×1000，hr=0.10m，V=0.179m³"));
        QCOMPARE(rockpile::TextColour(info()), QColor(Qt::black));
        QCOMPARE(list()->currentIndex().row(), 2);
        QVERIFY(host->candidates.empty());
        QCOMPARE(host->prepared, 0);

        find<QPushButton>("cbt_YHtubiao")->click();
        auto* chart = find<QChartView>("Chart_Zuishengjiemian");
        QVERIFY(chart->isVisible());
        QList<QPointF> points;
        for (QAbstractSeries* series : chart->chart()->series())
            points += static_cast<QScatterSeries*>(series)->points();
        QCOMPARE(points, (QList<QPointF>{{1500, 0.2}, {1000, 0.1}, {1500, 0.1}}));
        QVERIFY(find<QComboBox>("cbb_YHhengzhou")->isHidden());
    }

    // A click on the V header orders the sizes by volume, the next the other way, the
    // sizes without a depth last; the section header restores the order of the sizes.
    void sortByVolume()
    {
        chooseCheapestMode();
        smallRange();
        field("cbe_YHNk")->setText(QStringLiteral("9000"));
        compute();
        const auto column = [this](int at) {
            QStringList cells;
            for (const QStringList& row : rows()) cells << row[at];
            return cells;
        };
        QHeaderView* header = list()->horizontalHeader();
        header->sectionClicked(6);
        QCOMPARE(column(6), (QStringList{"0.179", "0.327", "0.353", "-"}));
        header->sectionClicked(6);
        QCOMPARE(column(6), (QStringList{"0.353", "0.327", "0.179", "-"}));
        header->sectionClicked(4);  // other columns do not sort
        QCOMPARE(column(6), (QStringList{"0.353", "0.327", "0.179", "-"}));
        header->sectionClicked(0);
        QCOMPARE(column(6), (QStringList{"-", "0.353", "0.179", "0.327"}));
    }

    // A double click puts the socket cut at hr on the input page (through the window)
    // and shows it there; a size without a depth is not taken.
    void doubleClickTakesTheSocketBack()
    {
        chooseCheapestMode();
        setItem(rockpile::itemrow::SectionType, "1", "1", "1");
        setItem(rockpile::itemrow::Diameter, "1000", "1000", "500");
        // 1 m of the strong rock over 4 m of a weaker one with more side resistance.
        host->input.layers = {Given("1.00", "5000", "200"), Given("4.00", "3000", "400")};
        field("cbe_YHNk")->setText(QStringLiteral("6000"));
        field("cbe_YHbuchang")->setText(QStringLiteral("0.5"));
        compute();
        QCOMPARE(rows(), (Rows{{"圆  桩", "1000", "-", "3.50", "6126", "1.02", "2.749", "第2层"}}));
        QSignalSpy taken(page.get(), &rockpile::SearchPage::candidateTaken);
        page->Grid4_ZuishengjiemianCellDblClick(0, 3);
        QCOMPARE(taken.count(), 1);
        QCOMPARE(host->sockets.size(), std::size_t(1));
        const rockpile::PileInput& socket = host->sockets.front();
        QCOMPARE(socket.d, std::string("1000"));
        QCOMPARE(socket.layers.size(), std::size_t(2));
        QCOMPARE(socket.layers[0].lr, std::string("1.00"));
        QCOMPARE(socket.layers[1].lr, std::string("2.50"));
        QCOMPARE(socket.layers[1].qpaGiven, std::string("3000"));

        field("cbe_YHNk")->setText(QStringLiteral("90000"));
        compute();
        page->Grid4_ZuishengjiemianCellDblClick(0, 0);
        QCOMPARE(taken.count(), 1);
        QCOMPARE(host->sockets.size(), std::size_t(1));
        QCOMPARE(info()->text(), QStringLiteral("该截面在岩层范围内无满足Nk的嵌岩深度，未取回"));
    }

    // The eight columns fit the grid without a horizontal scroll bar, every header whole
    // by the grid's own font (the V header with its sort arrow). Lists of the widest
    // texts of real designs show every cell whole: sizes of five digits, a socket of
    // 8.5 m ending in the ninth layer, V in hundreds of m³, Ra of six digits, and a list
    // where no depth suffices. Only a ratio of a million (Nk of 1 N) beside sizes of
    // 20 m cannot fit: those cells are elided, their tooltips whole.
    void columnsFitTheirTexts_data()
    {
        QTest::addColumn<QString>("nk");
        QTest::addColumn<QString>("largest");
        QTest::addColumn<QString>("lastColumn");
        QTest::addColumn<bool>("cellsWhole");
        QTest::newRow("found, ninth layer") << "9000" << "10000" << "第9层" << true;
        QTest::newRow("none suffices") << "99999999" << "10000" << "无满足深度" << true;
        QTest::newRow("ratio of a million") << "0.001" << "20000" << "第9层" << false;
    }
    void columnsFitTheirTexts()
    {
        QFETCH(QString, nk);
        QFETCH(QString, largest);
        QFETCH(QString, lastColumn);
        QFETCH(bool, cellsWhole);
        const QByteArray top = largest.toUtf8();
        const QByteArray below = QString::number(largest.toInt() - 10).toUtf8();
        host->input.layers.assign(9, Given("1.00", "5000", "200"));
        chooseCheapestMode();
        setItem(rockpile::itemrow::SectionType, "1", "3", "1");
        setItem(rockpile::itemrow::Diameter, below.constData(), top.constData(), "10");
        setItem(rockpile::itemrow::EllipseStraight, "10000", "10000", "10");
        setItem(rockpile::itemrow::RectangleLong, top.constData(), top.constData(), "10");
        setItem(rockpile::itemrow::RectangleShort, below.constData(), below.constData(), "10");
        field("cbe_YHNk")->setText(nk);
        field("cbe_YHzuixiao")->setText(QStringLiteral("8.5"));
        compute();
        QCOMPARE(rows().size(), 5);
        QCOMPARE(rows().back().back(), lastColumn);
        list()->horizontalHeader()->sectionClicked(6);
        QVERIFY(list()->horizontalHeader()->isSortIndicatorShown());
        const Rows texts = rows();

        QHeaderView* header = list()->horizontalHeader();
        const QFontMetrics cells(list()->font());
        const QFontMetrics headers(header->font());
        QStyle* style = list()->style();
        const int cellMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list()) + 1) + 1;
        const int headerMargins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 1;
        const int arrow = style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) +
                          style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        int total = 0;
        bool elided = false;
        for (int column = 0; column < list()->model()->columnCount(); ++column) {
            const int width = list()->columnWidth(column);
            total += width;
            const QString title = list()->model()->headerData(column, Qt::Horizontal).toString();
            for (const QString& line : title.split(QLatin1Char('\n')))
                QVERIFY2(headers.horizontalAdvance(line) + headerMargins + (column == 6 ? arrow : 0) <= width,
                         qPrintable(line));
            for (int row = 0; row < texts.size(); ++row) {
                const QString& text = texts[row][column];
                const bool whole = cells.horizontalAdvance(text) + cellMargins <= width;
                if (cellsWhole) QVERIFY2(whole, qPrintable(text));
                elided = elided || !whole;
                QCOMPARE(list()->model()->index(row, column).data(Qt::ToolTipRole).toString(), text);
            }
        }
        QCOMPARE(elided, !cellsWhole);
        QVERIFY(total <= list()->viewport()->width());
        QCOMPARE(list()->horizontalScrollBar()->maximum(), 0);
    }

    // The mode starts from the input page's Nk when its own field is empty, on entering
    // the mode and on showing the page; an Nk typed here stays.
    void nkFromTheInputPage()
    {
        host->load = QStringLiteral("8500");
        chooseCheapestMode();
        QCOMPARE(field("cbe_YHNk")->text(), QStringLiteral("8500"));
        find<QComboBox>("cbb_YHmoshi")->setCurrentIndex(0);
        field("cbe_YHNk")->setText(QStringLiteral("9000"));
        host->load = QStringLiteral("7000");
        chooseCheapestMode();
        QCOMPARE(field("cbe_YHNk")->text(), QStringLiteral("9000"));

        page->hide();
        field("cbe_YHNk")->clear();
        page->show();
        QCOMPARE(field("cbe_YHNk")->text(), QStringLiteral("7000"));
        page->hide();
        host->load = QStringLiteral("6000");
        page->show();
        QCOMPARE(field("cbe_YHNk")->text(), QStringLiteral("7000"));

        // No Nk on the input page either: the field stays empty and a run asks for it.
        page->hide();
        field("cbe_YHNk")->clear();
        host->load.clear();
        page->show();
        QVERIFY(field("cbe_YHNk")->text().isEmpty());
        compute();
        QCOMPARE(info()->text(), QStringLiteral("请输入单桩竖向力特征值Nk"));
    }

    // A refused field: the information line names it in red, the list on view stays.
    void badInputs_data()
    {
        QTest::addColumn<QString>("nk");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("message");
        QTest::newRow("no Nk") << "" << "0.1" << "" << "请输入单桩竖向力特征值Nk";
        QTest::newRow("step 0") << "9000" << "0" << "" << "嵌岩深度步长应在0.01～1m之间";
        QTest::newRow("step 2") << "9000" << "2" << "" << "嵌岩深度步长应在0.01～1m之间";
        QTest::newRow("step text") << "9000" << "a" << "" << "嵌岩深度步长“a”不是有效数值";
        QTest::newRow("negative minimum") << "9000" << "0.1" << "-1" << "最小嵌岩深度不能为负值";
        QTest::newRow("minimum text") << "9000" << "0.1" << "x" << "最小嵌岩深度“x”不是有效数值";
        QTest::newRow("minimum beyond") << "9000" << "0.1" << "6" << "最小嵌岩深度超出岩层总厚度5.00m";
    }
    void badInputs()
    {
        QFETCH(QString, nk);
        QFETCH(QString, step);
        QFETCH(QString, minimum);
        QFETCH(QString, message);
        chooseCheapestMode();
        smallRange();
        field("cbe_YHNk")->setText(QStringLiteral("9000"));
        compute();
        const Rows before = rows();
        field("cbe_YHNk")->setText(nk);
        field("cbe_YHbuchang")->setText(step);
        field("cbe_YHzuixiao")->setText(minimum);
        compute();
        QCOMPARE(info()->text(), message);
        QCOMPARE(rockpile::TextColour(info()), kRed);
        QCOMPARE(rows(), before);
        QVERIFY(host->sockets.empty());
    }

    // A range of more sizes runs in the worker; "取消" leaves the list as it was.
    void longRunCancelled()
    {
        chooseCheapestMode();
        field("cbe_YHNk")->setText(QStringLiteral("9000"));
        compute();
        const Rows before = rows();
        QCOMPARE(before.size(), 24);
        setItem(rockpile::itemrow::Diameter, "500", "20000", "10");
        compute();
        QVERIFY(page->Busy());
        QCOMPARE(find<QPushButton>("cbt_YHcompute")->text(), QStringLiteral("取消"));
        QVERIFY(!find<QComboBox>("cbb_YHmoshi")->isEnabled());
        compute();
        QTRY_VERIFY(!page->Busy());
        QCOMPARE(info()->text(), QStringLiteral("计算已取消，列表未改动"));
        QCOMPARE(rows(), before);
        QVERIFY(find<QComboBox>("cbb_YHmoshi")->isEnabled());
    }

    // The search of the other mode is as it was: its list and buttons wait behind the
    // mode and come back with it, and a search after the mode lists what it always did.
    void searchModeUnaffected()
    {
        find<QPushButton>("cbt_YHcompute")->click();
        QCOMPARE(info()->text(), QStringLiteral("计算完成，桩数：1152 根"));
        auto* all = find<QTableView>("Grid2_Youhuajieguo");
        QCOMPARE(all->model()->rowCount(), 1152);
        QVERIFY(!find<QPushButton>("cbt_YHcompute")->isEnabled());
        QVERIFY(find<QPushButton>("cbt_YHsave")->isEnabled());

        chooseCheapestMode();
        QVERIFY(all->isHidden());
        QVERIFY(find<QPushButton>("cbt_YHcompute")->isEnabled());
        QVERIFY(!find<QPushButton>("cbt_YHsave")->isEnabled());
        QVERIFY(!find<QPushButton>("cbt_YHsaixuan")->isEnabled());
        QVERIFY(!page->HasVisibleList());
        field("cbe_YHNk")->setText(QStringLiteral("9000"));
        compute();
        QCOMPARE(host->computations, 1);

        find<QComboBox>("cbb_YHmoshi")->setCurrentIndex(0);
        QVERIFY(all->isVisible());
        QVERIFY(list()->isHidden());
        QVERIFY(field("cbe_YHNk")->isHidden());
        QCOMPARE(all->model()->rowCount(), 1152);
        QVERIFY(!find<QPushButton>("cbt_YHcompute")->isEnabled());
        QVERIFY(find<QPushButton>("cbt_YHsave")->isEnabled());
        QVERIFY(find<QPushButton>("cbt_YHsaixuan")->isEnabled());
        QVERIFY(page->HasVisibleList());
    }
};

QTEST_MAIN(TestSearchCheapest)
#include "test_searchcheapest.moc"
