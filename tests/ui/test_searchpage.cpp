// The design search page driven through its controls: the item table, the search with
// its end states, header clicks, the filter, the fold button, the page moves, taking a
// candidate back, saving the visible list, and a wide search in the worker thread.
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "ui/Controls.h"
#include "ui/MainForm.h"
#include "files/ResultFile.h"
#include "ui/SearchPage.h"
#include "tests/support/WidgetTestSupport.h"

namespace {

// The time stamps follow the user's locale; these tests run in the Chinese one.
const bool kChineseLocale = [] {
    // The initialiser runs while the program starts, before QTEST_MAIN's main builds the
    // application, so Qt reads the Chinese locale from the environment. initTestCase reads
    // kChineseLocale and then checks that the system locale really came out as Chinese.
    qputenv("LC_ALL", "zh_CN.UTF-8");
    return true;
}();

// A fixed clock for the window services, so the time line at the end of a saved result file is
// known ahead of time. saveWritesTheVisibleList compares that line in the form the Chinese locale
// gives it.
const QDateTime kSaveTime(QDate(2026, 3, 5), QTime(14, 7, 9));

// Fully opaque ARGB values. They are compared with the WindowText colour of the information label:
// red for a refused input or a stopped run, black for a finished step.
const QColor kRed(0xFFFF0000u);
const QColor kBlack(0xFF000000u);

// The information line after the default search, whose 1152 candidates many tests start from.
const QString kCompleted1152 = QStringLiteral("计算完成，桩数：1152 根");
const QString kAborted = QStringLiteral("运行中止，主界面可查看中止位置、原因");
// Shown when a header other than d|a or Ra is clicked in the search list.
const QString kOnlyDAndRa = QStringLiteral("仅支持d、Ra排序");
// Shown when the filter keeps no row, whether the window is empty or its bounds are crossed.
const QString kNoFilterMatch = QStringLiteral("无满足条件桩，调整区间再筛选");

// Headers as the grids show them: right-aligned to display width 8.
const QString kNumberHeader = QStringLiteral("  桩编号");
const QString kSectionHeader = QStringLiteral("截面类型");
const QString kDHeader = QStringLiteral(" d|a(mm)");
// The sorted forms drop the leading padding and carry the arrow at the end. They are replaced by
// the padded plain forms once the sort state goes back to unsorted.
const QString kDUpHeader = QStringLiteral("d|a(mm)▲");
const QString kDDownHeader = QStringLiteral("d|a(mm)▼");
// The unsorted Ra header that a new search brings back. kRaUpHeader is its ascending form.
const QString kRaHeader = QStringLiteral("  Ra(kN)");
const QString kRaUpHeader = QStringLiteral("Ra(kN)▲");

// The first candidate of the default search: circular d 1000, depth 1.0d, frk 35,
// class "完整", with the bored pile, the factor 0.70 and the soft rock of the page.
const QStringList kFirstRow{"ZH-0001", "圆  桩", "1000", "-",    "16163", "1.00", "35.00", "中风化", "1",
                            "完整",    "0.420",  "0.042", "4618", "29%",  "11545", "71%",  ""};

// Reads only the active WindowText role of the widget's palette. A colour set some other way would
// not show up here.
QColor LabelColour(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::WindowText); }

// One edit to the item table: the cell's row and column, and a UTF-8 text that typeInItems types
// in as a user would.
struct CellEdit {
    int row;
    int column;
    const char* text;
};

}  // namespace

// Each test gets a fresh main window with its own temporary documents folder. The tests drive that
// window only through its named child widgets and the page accessors it exposes.
class TestSearchPage : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> docs;
    // Created in init and destroyed in cleanup, so nothing a test leaves on the window reaches the
    // next test.
    std::unique_ptr<MainForm> form;

    template <typename W = QWidget>
    W* find(const char* name)
    {
        // Looks the child up under the main window. So every name used in these tests must be
        // unique among the form's descendants for the lookup to find the intended widget.
        return rockpile::testing::Find<W>(form.get(), name);
    }
    QPushButton* button(const char* name) { return find<QPushButton>(name); }
    QComboBox* combo(const char* name) { return find<QComboBox>(name); }
    QTableWidget* items() { return find<QTableWidget>("Grid1_Youhuaxuanxiang"); }
    QTableView* all() { return find<QTableView>("Grid2_Youhuajieguo"); }
    QTableView* filtered() { return find<QTableView>("Grid3_Youhuasaixuan"); }
    QTableWidget* layers() { return find<QTableWidget>("StringGrid_QB2"); }
    QLabel* info() { return find<QLabel>("lb_YHxingxi"); }
    QLabel* status() { return find<QLabel>("lb_shuoming"); }
    QString field(const char* name) { return find<QLineEdit>(name)->text(); }

    // Counts the rows of the model behind the grid, whether or not the grid is on view.
    static int Rows(const QTableView* grid) { return grid->model()->rowCount(); }
    // Reads the display text, the same string the user sees in the grid.
    static QString Cell(const QTableView* grid, int row, int column)
    {
        return grid->model()->index(row, column).data().toString();
    }
    // All columns in model order, hidden ones included, so a row compares as a whole.
    static QStringList RowTexts(const QTableView* grid, int row)
    {
        QStringList texts;
        for (int c = 0; c < grid->model()->columnCount(); ++c) texts << Cell(grid, row, c);
        return texts;
    }
    static QStringList Column(const QTableView* grid, int column)
    {
        QStringList texts;
        for (int r = 0; r < Rows(grid); ++r) texts << Cell(grid, r, column);
        return texts;
    }
    // The horizontal display header, which carries the padding and any sort arrow.
    static QString Header(const QTableView* grid, int column)
    {
        return grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    // A cell that has no item reads as an empty string. This lets untouched layer cells be
    // compared without a null dereference.
    static QString LayerCell(QTableWidget* table, int row, int column)
    {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? item->text() : QString();
    }

    // Types a text into a cell of the item table as a user does: the cell is selected,
    // the first key opens the editor, Enter ends the edit.
    void typeInItem(int row, int column, const QString& text)
    {
        // Focus must be on the table first: the editor that editItem opens then takes focus and
        // can be found as the focus widget.
        QTableWidget* t = items();
        t->setFocus();
        t->setCurrentCell(row, column);
        t->editItem(t->item(row, column));
        // Held in a QPointer, so the pointer turns null when the editor is deleted after the edit
        // is committed.
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY2(editor, "no cell editor opened");
        // Selecting all and pressing Backspace clears the old text. An empty text, as in the
        // "empty step" case, then really leaves the cell empty.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        // Return commits the edit through the delegate, the same path as a user. A text set
        // straight on the item would skip it.
        QTest::keyClick(editor, Qt::Key_Return);
        // The edit is committed and the editor closed by a queued call.
        QTRY_VERIFY(editor.isNull());
        // Confirms the cell stored exactly what was typed, before any caller relies on it.
        QCOMPARE(t->item(row, column)->text(), text);
    }
    void typeInItems(std::initializer_list<CellEdit> edits)
    {
        // The edits run in list order, and each one is committed before the next starts. So an
        // edit of a maximum followed by one of a minimum in the same row reaches the cells in that
        // order.
        for (const CellEdit& e : edits) typeInItem(e.row, e.column, QString::fromUtf8(e.text));
    }

    // The button on the input page that brings up the search page.
    void openSearchPage() { button("cbt_YouHua")->click(); }
    // The same button starts a search in either mode, and cancels a run that is going on in the
    // worker.
    void search() { button("cbt_YHcompute")->click(); }
    void clickHeader(QTableView* grid, int column)
    {
        QHeaderView* header = grid->horizontalHeader();
        // The middle of the section in header viewport coordinates. sectionViewportPosition takes
        // the horizontal scroll into account, so the click lands on the right section even after
        // scrolling.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        // A real mouse click on the viewport, so the header's own click handling runs just as it
        // does for a user.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    void doubleClickRow(QTableView* grid, int row)
    {
        const QModelIndex index = grid->model()->index(row, 0);
        // Scrolled into view first, so that visualRect gives a point inside the viewport. A far
        // row would otherwise give an empty rectangle.
        grid->scrollTo(index);
        const QPoint centre = grid->visualRect(index).center();
        // A single click first makes the row current and selected, and then the double click acts
        // on that row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    }
    // Finds the first row whose section text (column 1), size (column 2) and basis (column 8) all
    // match. It returns -1 when no row matches, and the caller checks for that.
    int findRow(const QTableView* grid, const QString& section, const QString& size, const QString& basis)
    {
        // Walks the rows in the order on view, so after a sort this gives the row's sorted
        // position.
        for (int r = 0; r < Rows(grid); ++r)
            if (Cell(grid, r, 1) == section && Cell(grid, r, 2) == size && Cell(grid, r, 8) == basis) return r;
        return -1;
    }
    // Threads of this process, as the kernel lists them.
    static int ThreadCount() { return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }
    // Parses each display text as a number for the order checks. A text that does not parse
    // becomes 0.
    QList<double> Numbers(const QTableView* grid, int column)
    {
        QList<double> numbers;
        for (const QString& text : Column(grid, column)) numbers << text.toDouble();
        return numbers;
    }
    // The rows of a search so far, as plain numbers of column 0.
    QStringList PlainNumbers(int n)
    {
        QStringList numbers;
        for (int i = 1; i <= n; ++i) numbers << QString::number(i);
        return numbers;
    }

    // Everything on the page that a cancelled search must leave unchanged. compareSnapshots checks
    // it field by field.
    struct PageSnapshot {
        QStringList numbers, ras;
        QString info;
        QColor infoColour;
        bool compute, filter, save, allShown;
        int pageOnView, dState, raState;
        QString dHeader, raHeader, dd, tyzd, ra, statusLine;
    };
    PageSnapshot snapshot()
    {
        // Aggregate initialisation follows the order in which the members are declared. Any
        // reordering of the members must be matched here, or values land in the wrong fields
        // without a compile error wherever the types agree.
        return {Column(all(), 0),
                Column(all(), 4),
                info()->text(),
                LabelColour(info()),
                button("cbt_YHcompute")->isEnabled(),
                button("cbt_YHsaixuan")->isEnabled(),
                button("cbt_YHsave")->isEnabled(),
                !all()->isHidden(),
                int(form->pageOnView()),
                int(form->searchPage()->DSortState()),
                int(form->searchPage()->RaSortState()),
                Header(all(), 2),
                Header(all(), 4),
                combo("cbe_dd")->currentText(),
                combo("cbe_tyzd")->currentText(),
                field("edt_ra"),
                status()->text()};
    }
    // Compares one field at a time, so a failure names the field that differs instead of reporting
    // the whole structure.
    void compareSnapshots(const PageSnapshot& a, const PageSnapshot& b)
    {
        QCOMPARE(a.numbers, b.numbers);
        QCOMPARE(a.ras, b.ras);
        QCOMPARE(a.info, b.info);
        QCOMPARE(a.infoColour, b.infoColour);
        QCOMPARE(a.compute, b.compute);
        QCOMPARE(a.filter, b.filter);
        QCOMPARE(a.save, b.save);
        QCOMPARE(a.allShown, b.allShown);
        QCOMPARE(a.pageOnView, b.pageOnView);
        QCOMPARE(a.dState, b.dState);
        QCOMPARE(a.raState, b.raState);
        QCOMPARE(a.dHeader, b.dHeader);
        QCOMPARE(a.raHeader, b.raHeader);
        QCOMPARE(a.dd, b.dd);
        QCOMPARE(a.tyzd, b.tyzd);
        QCOMPARE(a.ra, b.ra);
        QCOMPARE(a.statusLine, b.statusLine);
    }

    // A search of circles only, d from 1000 to 2000 in steps of `step`, frk from 35 to
    // 40 in steps of 1: 3 depths x 6 strengths x (3 classes + 5 indices) = 144
    // candidates per diameter.
    void widenCircularSearch(const char* step)
    {
        // Row 0's maximum of 1 leaves circles only, row 1's step sets the number of diameters, and
        // row 7's step of 1.00 gives the six strengths. With step 0.25 there are (2000 − 1000) /
        // 0.25 + 1 = 4001 diameters, and 4001 × 144 = 576144 candidates. With step 0.1 there are
        // 10001 diameters and 1440144 candidates.
        typeInItems({{0, 2, "1"}, {1, 3, step}, {7, 3, "1.00"}});
    }

private slots:
    // Runs once before every test. It fails early if the locale override did not take, rather than
    // letting the time-stamp and number checks fail later.
    void initTestCase()
    {
        QVERIFY(kChineseLocale);
        QCOMPARE(QLocale::system().language(), QLocale::Chinese);
    }
    void init()
    {
        // A fresh temporary folder for each test. The saving tests look for the result files
        // there, and also check that the other file was not written.
        docs = std::make_unique<QTemporaryDir>();
        QVERIFY(docs->isValid());
        rockpile::WindowServices services;
        const QString folder = docs->path();
        // The folder path is captured by value, so the lambda stays valid for as long as the
        // window holds it.
        services.documentsPath = [folder] { return folder; };
        // Every save stamps the same time, whatever the real clock says.
        services.clock = [] { return kSaveTime; };
        form = std::make_unique<MainForm>(services);
        form->show();
        // The window must be active and have keyboard focus before the typing, Tab and Esc tests
        // can send key events that reach it.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup()
    {
        // The window goes first, and then the folder it was given as its documents path.
        form.reset();
        docs.reset();
    }

    // ------------------------------------------------------------ start state

    void startState()
    {
        // The item table has 13 rows: the search items, an empty row 11, and the Ra filter in row
        // 12.
        QTableWidget* t = items();
        QCOMPARE(t->rowCount(), 13);
        QCOMPARE(t->columnCount(), 5);
        const QStringList headers{"优化项", "最小值", "最大值", "步进值", "说  明"};
        for (int c = 0; c < 5; ++c) QCOMPARE(t->horizontalHeaderItem(c)->text(), headers[c]);
        const QStringList row6{"嵌岩深度 hr(mm)", "1.0d", "3.0d", "1.0d", "矩形为短边倍数,也可直接输入数值(不可混用)"};
        const QStringList row12{"筛选 Ra(kN)", "12000", "14000", "", "输入0不起控制作用"};
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(LayerCell(t, 6, c), row6[c]);
            QCOMPARE(LayerCell(t, 12, c), row12[c]);
            // Row 11 is empty in every column. It only separates the search items from the filter
            // row.
            QCOMPARE(LayerCell(t, 11, c), QString());
        }
        QCOMPARE(LayerCell(t, 0, 4), QStringLiteral("圆桩1/椭圆桩2/矩形桩3/方桩4"));
        // The values of row 3 are centred in their cells.
        QCOMPARE(t->item(3, 1)->textAlignment(), int(Qt::AlignCenter));
        // The explanation column is on view at the start, before the fold button has been pressed.
        QVERIFY(!t->isColumnHidden(4));

        // The full list and the filtered list start with the same 17 empty columns. Only the first
        // five are shown.
        for (QTableView* grid : {all(), filtered()}) {
            QCOMPARE(Rows(grid), 0);
            QCOMPARE(grid->model()->columnCount(), 17);
            QCOMPARE(Header(grid, 0), kNumberHeader);
            QCOMPARE(Header(grid, 1), kSectionHeader);
            QCOMPARE(Header(grid, 2), kDHeader);
            QCOMPARE(Header(grid, 4), kRaHeader);
            QCOMPARE(Header(grid, 7), QStringLiteral("风化程度"));
            QCOMPARE(Header(grid, 10), QStringLiteral(" 系数 c1"));
            QCOMPARE(Header(grid, 16), QStringLiteral("    备注"));
            // Columns 0 to 4 are shown and 5 to 16 are hidden, in both grids.
            for (int c = 0; c < 17; ++c) QCOMPARE(grid->isColumnHidden(c), c > 4);
            QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        }
        QVERIFY(!all()->isHidden());
        QVERIFY(filtered()->isHidden());
        // The progress bar is only on view while the worker runs.
        QVERIFY(find("pb_YH_jingdu")->isHidden());
        QVERIFY(button("cbt_YHcompute")->isEnabled());
        // The filter and save buttons wait until a search has produced a list.
        QVERIFY(!button("cbt_YHsaixuan")->isEnabled());
        QVERIFY(!button("cbt_YHsave")->isEnabled());
        QCOMPARE(button("cbt_zhangkai")->text(), QStringLiteral("展开"));
    }

    // The table's edit triggers change with the current cell, as well as the item flags. So both
    // are checked for each of the 65 cells.
    void editableCells()
    {
        // Selecting a cell decides whether the grid can be edited there.
        QTableWidget* t = items();
        for (int row = 0; row < 13; ++row) {
            for (int column = 0; column < 5; ++column) {
                t->setCurrentCell(row, column);
                // Rows 0 to 10 are editable in their minimum, maximum and step columns. The filter
                // row 12 is editable only in its minimum and maximum. The name and explanation
                // columns, and all of row 11, are never editable.
                const bool editable = (row <= 10 && column >= 1 && column <= 3) ||
                                      (row == 12 && (column == 1 || column == 2));
                QCOMPARE(t->editTriggers() != QAbstractItemView::NoEditTriggers, editable);
                QCOMPARE(bool(t->item(row, column)->flags() & Qt::ItemIsEditable), editable);
            }
        }
    }

    void editsEnableTheirButtons()
    {
        // After a search the compute button is off, and it stays off until a search item changes.
        openSearchPage();
        search();
        QVERIFY(!button("cbt_YHcompute")->isEnabled());
        // The filter's maximum enables "筛选" only; the filter disables it again.
        button("cbt_YHsaixuan")->click();
        // Running the filter disables its own button, so any later change can be seen to enable it
        // again.
        QVERIFY(!button("cbt_YHsaixuan")->isEnabled());
        typeInItem(12, 2, "15000");
        QVERIFY(button("cbt_YHsaixuan")->isEnabled());
        QVERIFY(!button("cbt_YHcompute")->isEnabled());
        // A search item enables "计算" only; nothing is checked when the edit ends.
        button("cbt_YHsaixuan")->click();
        // An invalid step is accepted when the edit ends. The check only comes with the next
        // search, so the information line still shows the filter result.
        typeInItem(9, 3, "x");
        QVERIFY(button("cbt_YHcompute")->isEnabled());
        QVERIFY(!button("cbt_YHsaixuan")->isEnabled());
        // The number in the message is the row count of the filtered list on view.
        QCOMPARE(info()->text(), QStringLiteral("筛选完成，桩数：%1 根").arg(Rows(filtered())));
    }

    // However an edit ends, the buttons follow the cell that was edited, not the one
    // that Tab, Shift+Tab or a click made current meanwhile.
    void editEndedByMovingOn_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // Either the name of the key that ends the edit, or a "row,column" cell whose click ends
        // it.
        QTest::addColumn<QString>("ending");  // a key, or the cell "row,column" clicked
        QTest::addColumn<bool>("compute");
        QTest::addColumn<bool>("filter");
        QTest::newRow("filter max, Tab") << 12 << 2 << "Tab" << false << true;
        QTest::newRow("filter min, Shift+Tab") << 12 << 1 << "Backtab" << false << true;
        QTest::newRow("last item step, Tab") << 10 << 3 << "Tab" << true << false;
        QTest::newRow("first item min, Shift+Tab") << 0 << 1 << "Backtab" << true << false;
        QTest::newRow("filter max, click on an item") << 12 << 2 << "3,1" << false << true;
        QTest::newRow("item, click on the filter") << 3 << 1 << "12,1" << true << false;
    }
    void editEndedByMovingOn()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, ending);
        QFETCH(bool, compute);
        QFETCH(bool, filter);
        openSearchPage();
        search();
        // Both buttons are disabled before the edit, so each one that is enabled afterwards was
        // enabled by this edit alone.
        button("cbt_YHsaixuan")->click();
        QVERIFY(!button("cbt_YHcompute")->isEnabled());
        QVERIFY(!button("cbt_YHsaixuan")->isEnabled());

        QTableWidget* t = items();
        t->setFocus();
        t->setCurrentCell(row, column);
        t->editItem(t->item(row, column));
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY2(editor, "no cell editor opened");
        editor->selectAll();
        QTest::keyClicks(editor, "7");
        // Tab and Shift+Tab move the current cell forward or back while they commit the edit.
        if (ending == "Tab" || ending == "Backtab") {
            QTest::keyClick(editor, ending == "Tab" ? Qt::Key_Tab : Qt::Key_Backtab);
        } else {
            const QStringList cell = ending.split(',');
            const QModelIndex target = t->model()->index(cell[0].toInt(), cell[1].toInt());
            t->scrollTo(target);
            // A click on another cell commits the edit and makes that cell current, just as the
            // Tab keys do.
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(target).center());
        }
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(t->item(row, column)->text(), QStringLiteral("7"));
        // The current cell has moved away from the edited cell. So the button states must come
        // from the cell that was edited, not from the current one.
        QVERIFY(t->currentRow() != row || t->currentColumn() != column);
        QCOMPARE(button("cbt_YHcompute")->isEnabled(), compute);
        QCOMPARE(button("cbt_YHsaixuan")->isEnabled(), filter);
    }

    // ------------------------------------------------------------ the search

    void defaultSearch()
    {
        openSearchPage();
        search();

        // The default item ranges give 1152 candidates, numbered with four digits from ZH-0001 to
        // ZH-1152.
        QCOMPARE(Rows(all()), 1152);
        QCOMPARE(RowTexts(all(), 0), kFirstRow);
        QCOMPARE(Cell(all(), 1151, 0), QStringLiteral("ZH-1152"));
        QCOMPARE(Cell(all(), 1151, 1), QStringLiteral("方  桩"));
        QCOMPARE(Cell(all(), 0, 16), QString());
        // The c|b column is centred and the remarks column is left aligned.
        QCOMPARE(all()->model()->index(0, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(all()->model()->index(0, 16).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(info()->text(), kCompleted1152);
        QCOMPARE(LabelColour(info()), kBlack);
        QVERIFY(!button("cbt_YHcompute")->isEnabled());
        QVERIFY(button("cbt_YHsaixuan")->isEnabled());
        QVERIFY(button("cbt_YHsave")->isEnabled());
        QVERIFY(!all()->isHidden());
        QVERIFY(filtered()->isHidden());
        QVERIFY(find("pb_YH_jingdu")->isHidden());
        QCOMPARE(form->pageOnView(), MainForm::Page::Search);
        // A new search list starts unsorted in both sort columns.
        QCOMPARE(form->searchPage()->DSortState(), rockpile::SortState::Unsorted);
        QCOMPARE(form->searchPage()->RaSortState(), rockpile::SortState::Unsorted);

        // The input page holds the last candidate, a square of side 2000 at 3.0d in
        // rock of 40 MPa with the index 0.80, computed without a report entry; the
        // class cell keeps the last class the search wrote.
        QCOMPARE(combo("cbb_jmlx")->currentIndex(), 2);
        // Each candidate is set on the input page and computed there in turn. So the input page
        // ends with the last one, the square of side 2000, in both size fields.
        QCOMPARE(combo("cbe_dd")->currentText(), QStringLiteral("2000"));
        QCOMPARE(combo("cbe_tyzd")->currentText(), QStringLiteral("2000"));
        QCOMPARE(combo("cbb_yanchengshu")->currentIndex(), 0);
        QCOMPARE(combo("cbb_qiangduzhi")->currentIndex(), 1);
        QCOMPARE(combo("cbb_chezhuxishu")->currentIndex(), 1);
        QCOMPARE(combo("cbb_wanzhengchengdu")->currentIndex(), 1);
        QCOMPARE(layers()->rowCount(), 1);
        QCOMPARE(LayerCell(layers(), 0, 1), QStringLiteral("6.00"));
        QCOMPARE(LayerCell(layers(), 0, 3), QStringLiteral("较破碎"));
        QCOMPARE(LayerCell(layers(), 0, 4), QStringLiteral("0.80"));
        QCOMPARE(LayerCell(layers(), 0, 5), QStringLiteral("40.00"));
        // The Ra field of the input page matches the Ra cell of the last row, because that row was
        // the last one computed.
        QCOMPARE(field("edt_ra"), Cell(all(), 1151, 4));
        QVERIFY(!field("edt_Quk").isEmpty());
        QVERIFY(find("img_logo")->isHidden());
        QVERIFY(!status()->isHidden());
        QVERIFY(!button("cbt_compute")->isHidden());
        QVERIFY(button("cbt_View")->isHidden());
        // The search computes each candidate without adding an entry to the results page.
        QCOMPARE(form->resultsPage()->reports().reportCount(), 0);
        QCOMPARE(form->resultsPage()->UnsavedReports(), 0);
    }

    void searchFromThreeLayers()
    {
        // Three layers on the input page before the search. The search writes its candidates with
        // one layer, so the table is left with one row.
        combo("cbb_yanchengshu")->setCurrentIndex(2);
        QCOMPARE(layers()->rowCount(), 3);
        openSearchPage();
        search();
        QCOMPARE(Rows(all()), 1152);
        QCOMPARE(layers()->rowCount(), 1);
    }

    void rectanglesWithLongerSideFirst()
    {
        // Only rectangles of a 1000 and b 1000 to 2000: the longer side comes first.
        openSearchPage();
        // Row 0 gives rectangles only, and row 3 holds a at 1000. Rows 6 to 9 have their maxima
        // equal to their minima, so one value each. Row 3's maximum is typed before its minimum.
        typeInItems({{0, 1, "3"}, {0, 2, "3"}, {3, 2, "1000"}, {3, 1, "1000"},
                     {6, 2, "1.0d"}, {7, 2, "35.00"}, {8, 2, "1"}, {9, 2, "1"}});
        search();
        QCOMPARE(Rows(all()), 3);
        QCOMPARE(Column(all(), 0), (QStringList{"ZH-1", "ZH-2", "ZH-3"}));
        // The varying b goes into d|a and the fixed 1000 into c|b, because the longer side comes
        // first.
        QCOMPARE(Column(all(), 2), (QStringList{"1000", "1500", "2000"}));
        QCOMPARE(Column(all(), 3), (QStringList{"1000", "1000", "1000"}));
        QCOMPARE(Column(all(), 5), (QStringList{"1.00", "1.00", "1.00"}));
        QCOMPARE(info()->text(), QStringLiteral("计算完成，桩数：3 根"));
        // The last candidate went through the compute run, which put its sides in order.
        QCOMPARE(combo("cbe_dd")->currentText(), QStringLiteral("2000"));
        QCOMPARE(combo("cbe_tyzd")->currentText(), QStringLiteral("1000"));
    }

    void itemErrors_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("negative diameter") << 1 << 1 << "-1000" << "桩径不能为负值";
        QTest::newRow("negative frk") << 7 << 2 << "-5" << "岩石单轴抗压强度不能为负值";
        QTest::newRow("index 0") << 10 << 1 << "0.00" << "岩体完整性指数不能为负值或0";
        QTest::newRow("index above 1") << 10 << 2 << "1.20" << "岩体完整性指数不能大于1";
        QTest::newRow("letters") << 1 << 1 << "abc" << "“桩身直径 d(mm)”最小值“abc”不是有效数值";
        QTest::newRow("empty step") << 5 << 3 << "" << "“方桩边长 a(mm)”步进值“”不是有效数值";
        // 1,000,001 diameters: 192,000,768 candidates in all, refused before any is computed.
        QTest::newRow("too many candidates") << 1 << 3 << "0.001"
                                             << "候选桩数192000768 根，超过上限10000000 根，请缩小取值范围";
        // Row 0 takes whole numbers only. A decimal is refused with its own message, not as an
        // out-of-range value.
        QTest::newRow("decimal in an integer row") << 0 << 2 << "2.5" << "“桩身截面类型”最大值“2.5”不是有效整数";
    }
    void itemErrors()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // From a page with a sorted, filtered list on view.
        openSearchPage();
        search();
        clickHeader(all(), 2);
        button("cbt_YHsaixuan")->click();
        QVERIFY(Rows(filtered()) > 0);
        const bool saveBefore = button("cbt_YHsave")->isEnabled();
        // Goes back to the input page to record its size and Ra before the failing search, and
        // then opens the search page again.
        button("cbt_YHfanhui")->click();
        const QString ddBefore = combo("cbe_dd")->currentText();
        const QString raBefore = field("edt_ra");
        openSearchPage();

        typeInItem(row, column, text);
        search();
        QCOMPARE(info()->text(), message);
        QCOMPARE(LabelColour(info()), kRed);
        // A refused item empties both lists.
        QCOMPARE(Rows(all()), 0);
        QCOMPARE(Rows(filtered()), 0);
        QVERIFY(!all()->isHidden());
        QVERIFY(filtered()->isHidden());
        QCOMPARE(form->pageOnView(), MainForm::Page::Search);
        // The buttons and the sort state keep their states; the input page is untouched.
        QVERIFY(button("cbt_YHcompute")->isEnabled());
        QVERIFY(!button("cbt_YHsaixuan")->isEnabled());
        QCOMPARE(button("cbt_YHsave")->isEnabled(), saveBefore);
        QCOMPARE(form->searchPage()->DSortState(), rockpile::SortState::Unsorted);
        QCOMPARE(combo("cbe_dd")->currentText(), ddBefore);
        QCOMPARE(field("edt_ra"), raBefore);
        // The error is reported on the information line. No conversion error dialog is opened as a
        // child of the window.
        QVERIFY(form->findChild<QWidget*>(QStringLiteral("ConversionErrorBox")) == nullptr);
    }

    void stopAtEllipseWithoutStraightLength()
    {
        // First a search sorted by Ra, so that its states and headers can be seen to stay.
        openSearchPage();
        search();
        clickHeader(all(), 4);
        QCOMPARE(Header(all(), 4), kRaUpHeader);
        // Ellipses are added with a straight length of 0. The search stops at the first ellipse,
        // after all 144 circles of the default diameters.
        typeInItems({{0, 2, "2"}, {2, 1, "0"}, {2, 2, "1000"}});
        search();

        QCOMPARE(Rows(all()), 144);
        // The stopped list is numbered 1 to 144, without the ZH prefix.
        QCOMPARE(Column(all(), 0), PlainNumbers(144));
        QCOMPARE(Cell(all(), 143, 1), QStringLiteral("圆  桩"));
        QCOMPARE(info()->text(), kAborted);
        QCOMPARE(LabelColour(info()), kRed);
        QCOMPARE(status()->text(), QStringLiteral("椭圆直段长度数据有错"));
        QVERIFY(!status()->isHidden());
        // The failing candidate is on the input page.
        QCOMPARE(combo("cbb_jmlx")->currentIndex(), 1);
        QCOMPARE(combo("cbe_dd")->currentText(), QStringLiteral("1000"));
        QCOMPARE(combo("cbe_tyzd")->currentText(), QStringLiteral("0"));
        QCOMPARE(field("edt_ra"), QString());
        // Buttons, sort states and headers as before the search.
        QVERIFY(button("cbt_YHcompute")->isEnabled());
        QVERIFY(button("cbt_YHsaixuan")->isEnabled());
        QVERIFY(button("cbt_YHsave")->isEnabled());
        // The failed run leaves the Ra sort state and arrow of the earlier list in place.
        QCOMPARE(form->searchPage()->RaSortState(), rockpile::SortState::Ascending);
        QCOMPARE(form->searchPage()->DSortState(), rockpile::SortState::Unsorted);
        QCOMPARE(Header(all(), 4), kRaUpHeader);
        QCOMPARE(form->pageOnView(), MainForm::Page::Search);
        QCOMPARE(form->resultsPage()->reports().reportCount(), 0);
    }

    // ------------------------------------------------------------ sorting

    void headerClicks()
    {
        openSearchPage();
        search();
        // Saving disables "存盘"; a sort enables it again.
        button("cbt_YHsave")->click();
        QVERIFY(!button("cbt_YHsave")->isEnabled());

        const QStringList searchOrder = Column(all(), 0);
        // A user-set column width. It is checked after several sorts to show that sorting does not
        // resize columns.
        all()->setColumnWidth(1, 91);  // as the user drags it; the sorts keep it
        // Nothing selected: a sort selects the first row.
        all()->setCurrentIndex(QModelIndex());
        // With no current index, the sort makes the first row current in the sorted column and
        // selects it.
        clickHeader(all(), 2);
        QCOMPARE(info()->text(), QStringLiteral("d升序排列完成"));
        QCOMPARE(LabelColour(info()), kBlack);
        QCOMPARE(Header(all(), 2), kDUpHeader);
        QCOMPARE(Header(all(), 4), kRaHeader);
        QCOMPARE(form->searchPage()->DSortState(), rockpile::SortState::Ascending);
        QCOMPARE(form->searchPage()->RaSortState(), rockpile::SortState::Unsorted);
        QVERIFY(button("cbt_YHsave")->isEnabled());
        QCOMPARE(all()->currentIndex().row(), 0);
        QCOMPARE(all()->currentIndex().column(), 2);
        QVERIFY(all()->selectionModel()->isRowSelected(0, {}));
        QList<double> d = Numbers(all(), 2);
        QVERIFY(std::is_sorted(d.begin(), d.end()));
        QStringList numbers = Column(all(), 0);
        // The sort only reorders the rows: the same pile numbers, compared as sets.
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()),
                 QSet<QString>(searchOrder.begin(), searchOrder.end()));
        QCOMPARE(Numbers(all(), 4).size(), 1152);

        const QStringList ascending = Column(all(), 0);
        // A selected candidate stays selected wherever the sort moves it.
        all()->setCurrentIndex(all()->model()->index(7, 1));
        const QString selectedNumber = Column(all(), 0).at(7);
        clickHeader(all(), 2);
        QCOMPARE(info()->text(), QStringLiteral("d降序排列完成"));
        // Descending is the exact reverse of ascending. So the candidate at row 7 goes to row n −
        // 1 − 7, which is 1144 for 1152 rows.
        QCOMPARE(all()->currentIndex().row(), ascending.size() - 1 - 7);
        QCOMPARE(Column(all(), 0).at(all()->currentIndex().row()), selectedNumber);
        QCOMPARE(all()->currentIndex().column(), 2);
        QVERIFY(all()->selectionModel()->isRowSelected(all()->currentIndex().row(), {}));
        QCOMPARE(Header(all(), 2), kDDownHeader);
        QCOMPARE(form->searchPage()->DSortState(), rockpile::SortState::Descending);
        QStringList reversed = ascending;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(Column(all(), 0), reversed);

        clickHeader(all(), 4);
        QCOMPARE(info()->text(), QStringLiteral("Ra升序排列完成"));
        // Sorting by Ra clears the d sort state, and the d|a header loses its arrow.
        QCOMPARE(Header(all(), 2), kDHeader);
        QCOMPARE(Header(all(), 4), kRaUpHeader);
        QCOMPARE(form->searchPage()->DSortState(), rockpile::SortState::Unsorted);
        QCOMPARE(form->searchPage()->RaSortState(), rockpile::SortState::Ascending);
        const QList<double> ra = Numbers(all(), 4);
        QVERIFY(std::is_sorted(ra.begin(), ra.end()));
        QCOMPARE(Column(all(), 0).at(all()->currentIndex().row()), selectedNumber);
        clickHeader(all(), 4);
        QCOMPARE(info()->text(), QStringLiteral("Ra降序排列完成"));
        QCOMPARE(Header(all(), 4), QStringLiteral("Ra(kN)▼"));
        QCOMPARE(form->searchPage()->RaSortState(), rockpile::SortState::Descending);
        // The width set earlier has survived four sorts.
        QCOMPARE(all()->columnWidth(1), 91);

        // Another column: a message and the first row selected, nothing moves.
        const QStringList before = Column(all(), 0);
        all()->selectRow(5);
        // Column 0 is not a sort column. The click only shows a message and makes the first row
        // current, and the selected row 5 and the order are left as they were.
        clickHeader(all(), 0);
        QCOMPARE(info()->text(), kOnlyDAndRa);
        QCOMPARE(Column(all(), 0), before);
        QCOMPARE(all()->currentIndex().row(), 0);
        QCOMPARE(form->searchPage()->RaSortState(), rockpile::SortState::Descending);
        QCOMPARE(Header(all(), 4), QStringLiteral("Ra(kN)▼"));

        // A new search: the Ra headers are plain again, the d|a header keeps its arrow
        // until the next sort, and the next click on d|a sorts ascending.
        clickHeader(all(), 2);
        QCOMPARE(Header(all(), 2), kDUpHeader);
        clickHeader(all(), 2);
        // Any change to a search item enables the compute button again. The new search depends on
        // that.
        typeInItem(9, 2, "3");
        search();
        // The new search resets the sort state to unsorted but leaves the arrow on the d|a header.
        // The next click on it therefore sorts ascending.
        QCOMPARE(Header(all(), 2), kDDownHeader);
        QCOMPARE(Header(all(), 4), kRaHeader);
        QCOMPARE(form->searchPage()->DSortState(), rockpile::SortState::Unsorted);
        clickHeader(all(), 2);
        QCOMPARE(info()->text(), QStringLiteral("d升序排列完成"));
    }

    void sortKeepsTheOrderOfTheExchangeSortAmongTies()
    {
        // Rectangles 2000 x 1000 and 2000 x 1500, then a square of 1000: d of 2000,
        // 2000 and 1000.
        openSearchPage();
        // Rectangles at a 2000 with b 1000 and 1500, then one square of 1000, give d values of
        // 2000, 2000 and 1000 in search order.
        typeInItems({{0, 1, "3"}, {3, 1, "2000"}, {3, 2, "2000"}, {4, 2, "1500"}, {5, 2, "1000"},
                     {6, 2, "1.0d"}, {7, 2, "35.00"}, {8, 2, "1"}, {9, 2, "1"}});
        search();
        QCOMPARE(Column(all(), 2), (QStringList{"2000", "2000", "1000"}));
        clickHeader(all(), 2);
        // In the ascending order, the tied ZH-2 comes before ZH-1, the reverse of the search
        // order.
        QCOMPARE(Column(all(), 0), (QStringList{"ZH-3", "ZH-2", "ZH-1"}));
        clickHeader(all(), 2);
        // Descending is the exact reverse of ascending, ties included.
        QCOMPARE(Column(all(), 0), (QStringList{"ZH-1", "ZH-2", "ZH-3"}));
        clickHeader(all(), 2);
        // A third click gives back the same ascending order as the first, so the sort gives the
        // same order each time.
        QCOMPARE(Column(all(), 0), (QStringList{"ZH-3", "ZH-2", "ZH-1"}));
    }

    void oneRowNeedsNoSort()
    {
        openSearchPage();
        // Every item fixed to one value: a single circle of d 1000.
        typeInItems({{0, 2, "1"}, {1, 2, "1000"}, {6, 2, "1.0d"}, {7, 2, "35.00"}, {8, 2, "1"}, {9, 2, "1"}});
        search();
        QCOMPARE(Rows(all()), 1);
        QCOMPARE(Cell(all(), 0, 0), QStringLiteral("ZH-1"));
        // Saved first, so that it can be seen that no click re-enables the save button.
        button("cbt_YHsave")->click();
        // Column 0 is included: with a single row, the one-row message comes instead of the
        // message about unsortable columns.
        for (int column : {2, 4, 0}) {
            clickHeader(all(), column);
            QCOMPARE(info()->text(), QStringLiteral("无需排序"));
            QCOMPARE(form->searchPage()->DSortState(), rockpile::SortState::Unsorted);
            QCOMPARE(form->searchPage()->RaSortState(), rockpile::SortState::Unsorted);
            QCOMPARE(Header(all(), 2), kDHeader);
            QVERIFY(!button("cbt_YHsave")->isEnabled());
        }
    }

    void sortingTheFilteredList()
    {
        openSearchPage();
        search();
        // A window of 0 to 0 keeps every row, so the filtered list has all 1152 rows to sort.
        typeInItem(12, 1, "0");
        typeInItem(12, 2, "0");
        button("cbt_YHsaixuan")->click();
        const QStringList fullOrder = Column(all(), 0);
        clickHeader(filtered(), 4);
        QCOMPARE(Header(filtered(), 4), kRaUpHeader);
        // The filtered list has its own header and sort state, and the full list keeps its plain
        // header.
        QCOMPARE(Header(all(), 4), kRaHeader);
        const QList<double> ra = Numbers(filtered(), 4);
        QVERIFY(std::is_sorted(ra.begin(), ra.end()));
        QCOMPARE(Column(all(), 0), fullOrder);  // the full list keeps its order
    }

    // ------------------------------------------------------------ filtering

    void filterWindows_data()
    {
        // The default search sorted by Ra descending: 223633 (ZH-0576, ZH-0569, ZH-0570),
        // 214315 (ZH-0575), ... 13470 (ZH-0003), 13085 (ZH-0012), 12796 (ZH-0005),
        // 11449 (ZH-0004); no Ra of exactly 14000.
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("head");  // the first kept rows, at most four
        QTest::addColumn<QString>("last");
        const QStringList largest{"ZH-0576", "ZH-0569", "ZH-0570", "ZH-0575"};
        // Ra descending from 14000 down to 12000 keeps 13470, 13085 and 12796. That is ZH-0003,
        // ZH-0012 and ZH-0005.
        QTest::newRow("default window") << "12000" << "14000" << 3 << QStringList{"ZH-0003", "ZH-0012", "ZH-0005"}
                                        << "ZH-0005";
        // With no limits, all 1152 rows are kept, from the largest Ra down to 11449 for ZH-0004.
        QTest::newRow("no limits") << "0" << "0" << 1152 << largest << "ZH-0004";
        // A minimum of 13000 with no maximum drops 12796 and 11449. That leaves 1150 rows, the
        // last of them ZH-0012 with 13085.
        QTest::newRow("no upper limit") << "13000" << "0" << 1150 << largest << "ZH-0012";
        // Below 14000 there are the three rows of the default window plus 11449 for ZH-0004.
        QTest::newRow("negative minimum") << "-500" << "14000" << 4
                                          << QStringList{"ZH-0003", "ZH-0012", "ZH-0005", "ZH-0004"} << "ZH-0004";
        QTest::newRow("crossed bounds keep one value") << "14000" << "12000" << 0 << QStringList{} << "";
        QTest::newRow("nothing in the window") << "1" << "2" << 0 << QStringList{} << "";
    }
    void filterWindows()
    {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(int, count);
        QFETCH(QStringList, head);
        QFETCH(QString, last);
        openSearchPage();
        search();
        // Two clicks give Ra descending. The filtered rows keep that order.
        clickHeader(all(), 4);  // the filtered list follows the order of the full list
        clickHeader(all(), 4);
        const QStringList fullOrder = Column(all(), 0);
        // Saved first, so the save button afterwards shows whether the filter enabled it.
        button("cbt_YHsave")->click();
        typeInItem(12, 1, min);
        typeInItem(12, 2, max);
        button("cbt_YHsaixuan")->click();

        const QStringList kept = Column(filtered(), 0);
        QCOMPARE(kept.size(), count);
        QCOMPARE(kept.mid(0, head.size()), head);
        if (count > 0) QCOMPARE(kept.last(), last);
        const QStringList expected = kept;
        QVERIFY(!filtered()->isHidden());
        QVERIFY(all()->isHidden());
        // Filtering leaves the hidden full list in its own order.
        QCOMPARE(Column(all(), 0), fullOrder);
        QCOMPARE(LabelColour(info()), kBlack);
        QVERIFY(!button("cbt_YHsaixuan")->isEnabled());
        QCOMPARE(button("cbt_YHsave")->isEnabled(), !expected.isEmpty());
        QCOMPARE(info()->text(), expected.isEmpty() ? kNoFilterMatch
                                                    : QStringLiteral("筛选完成，桩数：%1 根").arg(expected.size()));
        QCOMPARE(form->pageOnView(), MainForm::Page::Search);
        // After filtering, both sort states read unsorted, even though the full list was sorted by
        // Ra.
        QCOMPARE(form->searchPage()->DSortState(), rockpile::SortState::Unsorted);
        QCOMPARE(form->searchPage()->RaSortState(), rockpile::SortState::Unsorted);
        QCOMPARE(Header(filtered(), 4), kRaHeader);
        // The first kept row has every cell the same as the matching row of the full list.
        if (!expected.isEmpty()) QCOMPARE(RowTexts(filtered(), 0), RowTexts(all(), fullOrder.indexOf(expected[0])));
    }

    void filterWindowsOfTheDefaultSearch()
    {
        // The default search in its own order: three capacities between 12000 and
        // 14000 (13470, 12796 and 13085), none of exactly 14000.
        openSearchPage();
        search();
        button("cbt_YHsaixuan")->click();
        // Without a sort, the kept rows follow the search order: 13470, 12796 and then 13085.
        QCOMPARE(Column(filtered(), 0), (QStringList{"ZH-0003", "ZH-0005", "ZH-0012"}));
        QCOMPARE(Column(filtered(), 4), (QStringList{"13470", "12796", "13085"}));
        typeInItem(12, 1, "0");
        typeInItem(12, 2, "0");
        button("cbt_YHsaixuan")->click();
        QCOMPARE(Column(filtered(), 0), Column(all(), 0));
        typeInItem(12, 1, "14000");
        typeInItem(12, 2, "12000");
        // Crossed bounds, 14000 over 12000, keep nothing and show the message for an empty filter.
        button("cbt_YHsaixuan")->click();
        QCOMPARE(Rows(filtered()), 0);
        QCOMPARE(info()->text(), kNoFilterMatch);
    }

    void filterWindowThatIsNoNumber_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << 2 << "abc" << "“筛选 Ra(kN)”最大值“abc”不是有效数值";
        QTest::newRow("empty") << 1 << "" << "“筛选 Ra(kN)”最小值“”不是有效数值";
    }
    void filterWindowThatIsNoNumber()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        openSearchPage();
        search();
        // Sorted first, so the refused filter can be seen to leave the order and the sort state
        // alone.
        clickHeader(all(), 2);
        typeInItem(12, column, text);
        const QStringList order = Column(all(), 0);
        button("cbt_YHsaixuan")->click();
        QCOMPARE(info()->text(), message);
        QCOMPARE(LabelColour(info()), kRed);
        QVERIFY(!all()->isHidden());
        QVERIFY(filtered()->isHidden());
        QCOMPARE(Rows(filtered()), 0);
        QCOMPARE(Column(all(), 0), order);
        // The filter button stays enabled, so the window can be corrected and the filter run
        // again.
        QVERIFY(button("cbt_YHsaixuan")->isEnabled());
        QCOMPARE(form->searchPage()->DSortState(), rockpile::SortState::Ascending);
    }

    void filterAfterAStoppedItemTest()
    {
        openSearchPage();
        // A negative diameter is refused, so the search leaves the list empty.
        typeInItem(1, 1, "-1");
        search();
        typeInItem(12, 1, "0");
        // Filtering an empty list shows the empty filtered grid with its message, and both the
        // filter and save buttons are disabled.
        button("cbt_YHsaixuan")->click();
        QCOMPARE(info()->text(), kNoFilterMatch);
        QVERIFY(!filtered()->isHidden());
        QCOMPARE(Rows(filtered()), 0);
        QVERIFY(!button("cbt_YHsaixuan")->isEnabled());
        QVERIFY(!button("cbt_YHsave")->isEnabled());
    }

    // ------------------------------------------------------------ fold button and page moves

    void foldButton()
    {
        openSearchPage();
        search();
        QPushButton* fold = button("cbt_zhangkai");
        // The indices of the columns on view in a grid, out of the 17.
        const auto shown = [](const QTableView* grid) {
            QList<int> columns;
            for (int c = 0; c < 17; ++c)
                if (!grid->isColumnHidden(c)) columns << c;
            return columns;
        };
        const QList<int> main{0, 1, 2, 3, 4};
        // When expanded, every column except column 7 is on view.
        const QList<int> expanded{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        struct Step {
            QString text;
            QList<int> columns;
            bool explanation;
        };
        // Three clicks switch between expanded and folded. The button's text names the next
        // action, and the item table's explanation column shows only when expanded.
        const Step steps[] = {{"折叠", expanded, true}, {"展开", main, false}, {"折叠", expanded, true}};
        for (const Step& step : steps) {
            fold->click();
            QCOMPARE(fold->text(), step.text);
            QCOMPARE(shown(all()), step.columns);
            QCOMPARE(shown(filtered()), step.columns);
            QCOMPARE(!items()->isColumnHidden(4), step.explanation);
            // Folding only hides columns. The rows of both tables stay as they are.
            QCOMPARE(Rows(all()), 1152);
            QCOMPARE(items()->rowCount(), 13);
        }
        // A new list keeps the columns of the fold state.
        button("cbt_YHsaixuan")->click();
        QCOMPARE(shown(filtered()), expanded);
        clickHeader(filtered(), 2);
        QCOMPARE(shown(filtered()), expanded);
    }

    void pageMoves()
    {
        // The window shows one of two page layers at a time.
        QVERIFY(find("MainFormLayer")->isVisible());
        openSearchPage();
        QVERIFY(find("YouHuaFormLayer")->isVisible());
        QVERIFY(!find("MainFormLayer")->isVisible());
        QCOMPARE(form->pageOnView(), MainForm::Page::Search);
        search();
        clickHeader(all(), 4);
        // The Ra-ascending order, to be found again after going back to the input page.
        const QStringList order = Column(all(), 0);

        button("cbt_YHfanhui")->click();
        QVERIFY(find("MainFormLayer")->isVisible());
        QVERIFY(!find("YouHuaFormLayer")->isVisible());
        QCOMPARE(form->pageOnView(), MainForm::Page::Input);

        // The page comes back as it was left.
        openSearchPage();
        QCOMPARE(form->pageOnView(), MainForm::Page::Search);
        QCOMPARE(Column(all(), 0), order);
        // The information line from before leaving the page is still there.
        QCOMPARE(info()->text(), QStringLiteral("Ra升序排列完成"));
        QVERIFY(!button("cbt_YHcompute")->isEnabled());
        QCOMPARE(Header(all(), 4), kRaUpHeader);
    }

    // ------------------------------------------------------------ figures whole, keyboard

    void resultColumnsFitTheirTexts_data()
    {
        // Window client sizes: the design size, a laptop screen's share, a large screen.
        QTest::addColumn<QSize>("size");
        // Window client sizes to resize to before the search page opens.
        QTest::newRow("370 x 800") << QSize(370, 800);
        QTest::newRow("316 x 683") << QSize(316, 683);
        QTest::newRow("463 x 1000") << QSize(463, 1000);
    }
    void resultColumnsFitTheirTexts()
    {
        QFETCH(QSize, size);
        form->resize(size);
        openSearchPage();
        search();  // 1152 rows: the vertical scroll bar is on view
        // Ra texts that the Ra column must show whole, up to ten digits with two decimals.
        const QStringList ras{"12345678.90", "99999999.99", "88888888.88", "223633"};
        const QStringList headers{"  Ra(kN)", "Ra(kN)▲", "Ra(kN)▼"};
        const QStringList dHeaders{" d|a(mm)", "d|a(mm)▲", "d|a(mm)▼"};
        for (QTableView* grid : {all(), filtered()}) {
            QHeaderView* header = grid->horizontalHeader();
            // The cell text margin used on each side by the item view's style, plus one.
            const int cellMargin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
            const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            // Checked for the filtered grid too, even though it is hidden, so both grids get the
            // same widths.
            for (const QString& ra : ras)
                QVERIFY2(grid->fontMetrics().horizontalAdvance(ra) + cellMargin <= header->sectionSize(4), qPrintable(ra));
            for (const QString& text : headers)
                QVERIFY2(header->fontMetrics().horizontalAdvance(text) + headerMargin <= header->sectionSize(4),
                         qPrintable(text));
            for (const QString& text : dHeaders)
                QVERIFY2(header->fontMetrics().horizontalAdvance(text) + headerMargin <= header->sectionSize(2),
                         qPrintable(text));
            // The five main columns lie beside the vertical scroll bar, none under it.
            int total = 0;
            for (int c = 0; c <= 4; ++c) total += header->sectionSize(c);
            // The width inside the frame, minus the width the vertical scroll bar asks for.
            const int room = grid->width() - 2 * grid->frameWidth() - grid->verticalScrollBar()->sizeHint().width();
            QVERIFY2(total <= room, qPrintable(QStringLiteral("%1 > %2").arg(total).arg(room)));
        }
        // Waited for, because the scroll bar is shown after layout.
        QTRY_VERIFY(all()->verticalScrollBar()->isVisible());
        QCOMPARE(all()->horizontalScrollBar()->maximum(), 0);
        // The Ra column ends inside the viewport, not under the scroll bar.
        QVERIFY(all()->columnViewportPosition(4) + all()->columnWidth(4) <= all()->viewport()->width());
    }

    void sortingKeepsThePileNumbersInView()
    {
        openSearchPage();
        search();
        // Expanding shows all columns, which no longer fit, so the grid gets a horizontal scroll
        // range.
        button("cbt_zhangkai")->click();  // every column: the grid scrolls sideways
        QTRY_VERIFY(all()->horizontalScrollBar()->maximum() > 0);
        // Ra, then d|a, then Ra. After each sort the grid is scrolled back to its left edge and
        // top, with row 0 current.
        for (int column : {4, 2, 4}) {
            all()->setCurrentIndex(QModelIndex());
            clickHeader(all(), column);
            QCOMPARE(all()->horizontalScrollBar()->value(), 0);
            QCOMPARE(all()->columnViewportPosition(0), 0);
            QCOMPARE(all()->currentIndex().row(), 0);
            QCOMPARE(all()->rowViewportPosition(0), 0);
        }
        // The d|a sort reset the Ra state, so the second Ra click sorted ascending again.
        QCOMPARE(Header(all(), 4), kRaUpHeader);
    }

    void explanationsShowWhole()
    {
        openSearchPage();
        QTableWidget* t = items();
        const QFontMetrics metrics(t->font());
        for (int row = 0; row < t->rowCount(); ++row) {
            const QTableWidgetItem* item = t->item(row, 4);
            // Each explanation's tooltip repeats its text, and the text fits inside the column.
            QCOMPARE(item->toolTip(), item->text());
            QVERIFY(metrics.horizontalAdvance(item->text()) < t->columnWidth(4));
        }
        QCOMPARE(t->item(12, 4)->toolTip(), QStringLiteral("输入0不起控制作用"));
    }

    void tabFollowsTheReadingOrder()
    {
        openSearchPage();
        QTableWidget* t = items();
        // Each key goes to whichever widget has focus at that moment, as when a user presses it.
        const auto tab = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        t->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
        // Within the item table Tab moves among the editable cells; the name column
        // and the steps of rows 11 and 12 are skipped.
        t->setCurrentCell(0, 3);
        tab(Qt::Key_Tab);
        QCOMPARE(t->currentRow(), 1);
        QCOMPARE(t->currentColumn(), 1);
        // In the filter row, Tab goes from the minimum to the maximum.
        t->setCurrentCell(12, 1);
        tab(Qt::Key_Tab);
        QCOMPARE(t->currentColumn(), 2);
        // After the last editable cell: the result grid, the fold button and the
        // enabled buttons of the bottom row, left to right; Shift+Tab goes back.
        const QStringList forward{"Grid2_Youhuajieguo", "cbt_zhangkai", "cbt_YHcompute", "cbt_YHfanhui"};
        for (const QString& name : forward) {
            tab(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // Starts from the second-to-last name, because focus is already on the last one.
        for (int i = forward.size() - 2; i >= 0; --i) {
            tab(Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget()->objectName(), forward[i]);
        }
        // Going back from the full list returns to the item table, at the filter's maximum where
        // Tab left it.
        tab(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
        QCOMPARE(t->currentRow(), 12);
        QCOMPARE(t->currentColumn(), 2);
        // After a search the filter and save buttons join in their place.
        search();
        button("cbt_YHsaixuan")->setFocus();
        tab(Qt::Key_Tab);
        // After a search, the save button follows the filter button in the Tab order.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cbt_YHsave"));
    }

    void escapeGoesBack()
    {
        openSearchPage();
        // The back button's tooltip names Esc as its key.
        QVERIFY(button("cbt_YHfanhui")->toolTip().contains(QStringLiteral("Esc")));
        // An open cell editor takes Esc for itself: the edit is dropped, the page stays.
        QTableWidget* t = items();
        t->setFocus();
        t->setCurrentCell(1, 1);
        t->editItem(t->item(1, 1));
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // A digit typed into the editor. It must be dropped when Esc ends the edit.
        QTest::keyClicks(editor, "9");
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(editor.isNull());
        // "返回" was not pressed (its key presses it at once, the click follows later).
        QVERIFY(!button("cbt_YHfanhui")->isDown());
        QVERIFY(find("YouHuaFormLayer")->isVisible());
        // The edit was dropped and the cell keeps its old value of 1000.
        QCOMPARE(t->item(1, 1)->text(), QStringLiteral("1000"));
        // Otherwise Esc is "返回".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(find("MainFormLayer")->isVisible());
        QVERIFY(!find("YouHuaFormLayer")->isVisible());
        QCOMPARE(form->pageOnView(), MainForm::Page::Input);
    }

    // ------------------------------------------------------------ taking a candidate back

    void takeBackReproducesTheRow_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("basis");
        // The expected index of the section combo on the input page. A square comes back as a
        // rectangle (index 2), and a circle gets c|b of "0" with that field disabled.
        QTest::addColumn<int>("sectionItem");
        QTest::addColumn<bool>("fromFilter");
        // Basis 1 takes back a class and basis 2 takes back an index. The other layer cell keeps
        // what it held before.
        QTest::newRow("circle with an index") << "圆  桩" << "1500" << "2" << 0 << false;
        QTest::newRow("ellipse with a class") << "椭圆桩" << "2000" << "1" << 1 << false;
        QTest::newRow("square as a rectangle") << "方  桩" << "1500" << "1" << 2 << false;
        QTest::newRow("rectangle from the filtered list") << "矩形桩" << "3000" << "2" << 2 << true;
    }
    void takeBackReproducesTheRow()
    {
        QFETCH(QString, section);
        QFETCH(QString, size);
        QFETCH(QString, basis);
        QFETCH(int, sectionItem);
        QFETCH(bool, fromFilter);
        openSearchPage();
        search();
        // Sorted by Ra, so the row taken back is not in search order.
        clickHeader(all(), 4);
        QTableView* grid = all();
        if (fromFilter) {
            typeInItem(12, 1, "0");
            typeInItem(12, 2, "0");
            button("cbt_YHsaixuan")->click();
            grid = filtered();
        }
        const int row = findRow(grid, section, size, basis);
        QVERIFY(row >= 0);
        const QStringList cells = RowTexts(grid, row);
        // Only the class or index cell that matches the basis is overwritten. The other one must
        // keep these earlier values.
        const QString classBefore = LayerCell(layers(), 0, 3);
        const QString indexBefore = LayerCell(layers(), 0, 4);
        const QStringList order = Column(grid, 0);

        doubleClickRow(grid, row);

        QVERIFY(find("MainFormLayer")->isVisible());
        QVERIFY(!find("YouHuaFormLayer")->isVisible());
        QCOMPARE(form->pageOnView(), MainForm::Page::Input);
        QCOMPARE(combo("cbb_jmlx")->currentIndex(), sectionItem);
        QCOMPARE(combo("cbe_dd")->currentText(), cells[2]);
        // A circle has no straight length. Its c|b field reads "0" and is disabled.
        QCOMPARE(combo("cbe_tyzd")->currentText(), sectionItem == 0 ? QStringLiteral("0") : cells[3]);
        QCOMPARE(combo("cbe_tyzd")->isEnabled(), sectionItem != 0);
        QCOMPARE(combo("cbb_yanchengshu")->currentIndex(), 0);
        QCOMPARE(combo("cbb_qiangduzhi")->currentIndex(), 1);
        QCOMPARE(combo("cbb_chezhuxishu")->currentIndex(), 1);
        // Basis 1 selects the first integrity item and basis 2 the second.
        QCOMPARE(combo("cbb_wanzhengchengdu")->currentIndex(), basis.toInt() - 1);
        // The depth, weathering, class or index, and frk of the row go into layer columns 1, 2, 3
        // or 4, and 5.
        QCOMPARE(LayerCell(layers(), 0, 1), cells[5]);
        QCOMPARE(LayerCell(layers(), 0, 2), cells[7]);
        QCOMPARE(LayerCell(layers(), 0, 3), basis == "1" ? cells[9] : classBefore);
        QCOMPARE(LayerCell(layers(), 0, 4), basis == "2" ? cells[9] : indexBefore);
        QCOMPARE(LayerCell(layers(), 0, 5), cells[6]);
        // The result fields are cleared, so the figures come only from a new compute.
        for (const char* name : {"edt_Quk", "edt_ra", "edt_percent"}) QCOMPARE(field(name), QString());
        QVERIFY(button("cbt_compute")->isVisible());
        QVERIFY(button("cbt_compute")->isEnabled());
        QVERIFY(!button("cbt_View")->isVisible());

        // "计算" reproduces the row and enters the reports.
        button("cbt_compute")->click();
        // The compute gives the same Ra as the list row, and unlike the search it adds a report.
        QCOMPARE(field("edt_ra"), cells[4]);
        QCOMPARE(form->resultsPage()->reports().reportCount(), 1);

        // The search page kept its content.
        openSearchPage();
        // Taking a row back changed neither the list nor its order.
        QCOMPARE(Column(grid, 0), order);
        QVERIFY(!button("cbt_YHcompute")->isEnabled());
    }

    // The mode of the smallest depth in the window: the layer table of the input page is
    // the profile, and a double click writes the socket cut at hr into it; "计算" then
    // gives the Ra of the list.
    void smallestDepthTakenBackIntoTheLayerTable()
    {
        // The example input file from the source tree gives a profile of several layers.
        QVERIFY(form->inputPage()->OpenInputFile(QStringLiteral(ROCKPILE_SOURCE_DIR "/examples/pile.json")));
        openSearchPage();
        // Circles only, with a largest diameter of 1000, so the single candidate is a circle of d
        // 1000.
        typeInItems({{0, 2, "1"}, {1, 2, "1000"}});
        combo("cbb_YHmoshi")->setCurrentIndex(1);
        find<QLineEdit>("cbe_YHNk")->setText(QStringLiteral("9000"));
        search();
        auto* list = find<QTableView>("Grid4_Zuishengjiemian");
        QCOMPARE(Rows(list), 1);
        // The smallest depth of 1.60 m ends in the second layer.
        QCOMPARE(RowTexts(list, 0),
                 (QStringList{"圆  桩", "1000", "-", "1.60", "10213", "1.13", "1.257", "第2层"}));

        doubleClickRow(list, 0);
        QCOMPARE(form->pageOnView(), MainForm::Page::Input);
        QCOMPARE(combo("cbe_dd")->currentText(), QStringLiteral("1000"));
        QCOMPARE(layers()->rowCount(), 2);
        // The first layer is kept whole at 1.50 m and the second is cut to 0.10 m, so 1.50 + 0.10
        // = 1.60, the hr of the row.
        QCOMPARE(LayerCell(layers(), 0, 1), QStringLiteral("1.50"));
        QCOMPARE(LayerCell(layers(), 1, 1), QStringLiteral("0.10"));
        // The cut layer keeps its own frk.
        QCOMPARE(LayerCell(layers(), 1, 5), QStringLiteral("30.00"));
        for (const char* name : {"edt_Quk", "edt_ra", "edt_percent"}) QCOMPARE(field(name), QString());
        button("cbt_compute")->click();
        // Computing the cut socket gives the Ra listed for it, 10213.
        QCOMPARE(field("edt_ra"), QStringLiteral("10213"));
    }

    // Nk typed on the input page is the mode's Nk when its own field is empty.
    void smallestDepthStartsFromTheInputPagesNk()
    {
        // Nk typed on the input page. The mode's own field is empty, so it takes this value when
        // the mode is entered.
        find<QLineEdit>("edt_nk")->setText(QStringLiteral("8500"));
        openSearchPage();
        combo("cbb_YHmoshi")->setCurrentIndex(1);
        QCOMPARE(find<QLineEdit>("cbe_YHNk")->text(), QStringLiteral("8500"));
    }

    // ------------------------------------------------------------ saving

    void saveWritesTheVisibleList()
    {
        openSearchPage();
        search();
        button("cbt_YHsave")->click();
        QVERIFY(!button("cbt_YHsave")->isEnabled());

        // The path of the full-list file inside the temporary documents folder.
        const QString path = rockpile::ResultFilePath(docs->path(), rockpile::SearchResultFileName());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Every line, the last one included, ends in CR LF.
        QVERIFY(bytes.endsWith("\r\n"));
        // Decoding as GBK with no error shows that the file is in that encoding.
        QStringDecoder gbk("GBK");
        const QString text = gbk.decode(bytes);
        QVERIFY(!gbk.hasError());
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // Splitting at CR LF leaves one empty piece after the final line ending.
        QCOMPARE(lines.takeLast(), QString());  // after the CR LF of the last line
        // One line per row, plus five lines before the rows (the first row is at index 5) and four
        // after them: the rule, the note, the closing rule and the time line.
        QCOMPARE(lines.size(), 1152 + 9);
        // Each line feed belongs to a CR LF pair. There is no bare LF anywhere.
        QCOMPARE(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
        QCOMPARE(lines[0], QStringLiteral("=================================================================== "
                                          "嵌岩桩优化计算原始结果 "
                                          "====================================================================="));
        QCOMPARE(lines[1], QString(160, QLatin1Char('-')));
        QCOMPARE(lines[5], QStringLiteral("  ZH-0001   圆  桩     1000        -         -         -       1.00     "
                                          "35.00      完整      0.420     0.042      4618      29%      11545      "
                                          "71%      16163  "));
        // Row 1152 is at index 5 + 1151 = 1156.
        QVERIFY(lines[1156].startsWith(QStringLiteral("  ZH-1152   方  桩       -         -       2000      2000  ")));
        QCOMPARE(lines[1157], QString(160, QLatin1Char('-')));
        QCOMPARE(lines[1158], QStringLiteral(" 注: 采用《建筑地基基础设计规范》(DBJ 15-31-2016)公式计算"));
        QCOMPARE(lines[1159], QString(160, QLatin1Char('=')));
        QCOMPARE(lines[1160], QStringLiteral("计算时间：2026/3/5 14:07:09"));
        // Only the list on view is saved. No filtered-list file is written.
        QVERIFY(!QFile::exists(rockpile::ResultFilePath(docs->path(), rockpile::FilteredResultFileName())));
    }

    void saveWritesTheFilteredList()
    {
        openSearchPage();
        search();
        clickHeader(all(), 4);
        clickHeader(all(), 4);  // Ra descending
        // From the twelfth largest Ra upwards.
        typeInItem(12, 1, Cell(all(), 11, 4));
        typeInItem(12, 2, "0");
        button("cbt_YHsaixuan")->click();
        const QStringList kept = Column(filtered(), 0);
        // A range that allows for ties, and is small enough to keep the numbers in two digits.
        QVERIFY(kept.size() >= 10 && kept.size() < 100);
        button("cbt_YHsave")->click();
        QVERIFY(!button("cbt_YHsave")->isEnabled());

        QFile file(rockpile::ResultFilePath(docs->path(), rockpile::FilteredResultFileName()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringDecoder gbk("GBK");
        QStringList lines = QString(gbk.decode(file.readAll())).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.takeLast(), QString());
        // The same five lines before the rows and four after them as in the full-list file.
        QCOMPARE(lines.size(), kept.size() + 9);
        QCOMPARE(lines[0], QStringLiteral("=================================================================== "
                                          "嵌岩桩筛选计算筛选结果 "
                                          "====================================================================="));
        // Numbered by position from ZH-01 on, in the order on view, largest Ra first.
        QVERIFY(lines[5].startsWith(QStringLiteral("   ZH-01  ")));
        // Each row line ends with its Ra and two spaces, in the order on view.
        QVERIFY(lines[5].endsWith(QStringLiteral(" %1  ").arg(Cell(filtered(), 0, 4))));
        QVERIFY(lines[5 + kept.size() - 1].endsWith(QStringLiteral(" %1  ").arg(Cell(filtered(), kept.size() - 1, 4))));
        // Only the filtered file is written when the filtered list is on view.
        QVERIFY(!QFile::exists(rockpile::ResultFilePath(docs->path(), rockpile::SearchResultFileName())));
    }

    // ------------------------------------------------------------ a wide search

    void wideSearchAndSortRunInTheWorker()
    {
        // 4001 diameters: 576,144 candidates, more than runs within the click, and more
        // rows than are sorted within it.
        openSearchPage();
        widenCircularSearch("0.25");
        const int n = 576144;
        // Above both thresholds, so the search and the first Ra sort run in the worker instead of
        // within the click.
        QVERIFY(std::uint64_t(n) > rockpile::kSearchInWorkerAbove);
        QVERIFY(std::size_t(n) > rockpile::kSortInWorkerAbove);
        auto* progress = find<QProgressBar>("pb_YH_jingdu");
        search();
        // While the worker runs, the compute button offers cancelling and stays enabled.
        QCOMPARE(button("cbt_YHcompute")->text(), QString::fromUtf8(rockpile::kCancelSearchText));
        QVERIFY(button("cbt_YHcompute")->isEnabled());
        QVERIFY(progress->isVisible());
        for (const char* name : {"cbt_YHfanhui", "cbt_zhangkai", "cbt_YHsaixuan", "cbt_YHsave"})
            QVERIFY(!find(name)->isEnabled());
        // The item table and the list are locked so the inputs of the run cannot change during it.
        QVERIFY(!items()->isEnabled());
        QVERIFY(!all()->isEnabled());
        // The window keeps working while the search runs, and shows how far it is.
        QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, 60000);
        // The list stays empty until the run is over, and is then filled all at once.
        QCOMPARE(Rows(all()), 0);
        QTRY_COMPARE_WITH_TIMEOUT(info()->text(), QStringLiteral("计算完成，桩数：576144 根"), 120000);

        QCOMPARE(Rows(all()), n);
        // With six-digit counts, the numbers are zero-padded to six digits.
        QCOMPARE(Cell(all(), 0, 0), QStringLiteral("ZH-000001"));
        QCOMPARE(Cell(all(), n - 1, 0), QStringLiteral("ZH-576144"));
        // The longer pile numbers of so long a list show whole.
        const int numberNeed = all()->fontMetrics().horizontalAdvance(QStringLiteral("ZH-576144"));
        // The number column widens for the longer numbers.
        QVERIFY2(all()->columnWidth(0) > numberNeed, qPrintable(QString::number(all()->columnWidth(0))));
        QCOMPARE(Cell(all(), n - 1, 2), QStringLiteral("2000"));
        QCOMPARE(button("cbt_YHcompute")->text(), QStringLiteral("计算"));
        QVERIFY(!button("cbt_YHcompute")->isEnabled());
        QVERIFY(button("cbt_YHsaixuan")->isEnabled());
        QVERIFY(button("cbt_YHsave")->isEnabled());
        QVERIFY(button("cbt_YHfanhui")->isEnabled());
        QVERIFY(items()->isEnabled());
        QVERIFY(progress->isHidden());
        // As in a short search, the last candidate is left on the input page.
        QCOMPARE(combo("cbe_dd")->currentText(), QStringLiteral("2000"));
        QCOMPARE(field("edt_ra"), Cell(all(), n - 1, 4));
        QCOMPARE(form->resultsPage()->reports().reportCount(), 0);

        // The first sort by Ra runs in the worker too; the reversal within the click.
        button("cbt_YHsave")->click();
        // A list this long is saved in the background; the page is locked until then.
        QVERIFY(progress->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(progress->isHidden(), 60000);
        QVERIFY(!button("cbt_YHsave")->isEnabled());
        // The first Ra sort of this long list runs in the worker, and the list is disabled until
        // it ends.
        clickHeader(all(), 4);
        QVERIFY(progress->isVisible());
        QVERIFY(!all()->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(info()->text(), QStringLiteral("Ra升序排列完成"), 60000);
        QVERIFY(progress->isHidden());
        QVERIFY(all()->isEnabled());
        QVERIFY(button("cbt_YHsave")->isEnabled());
        QVERIFY(!button("cbt_YHcompute")->isEnabled());
        QCOMPARE(Header(all(), 4), kRaUpHeader);
        QCOMPARE(form->searchPage()->RaSortState(), rockpile::SortState::Ascending);
        // After the sort, the first row is current.
        QCOMPARE(all()->currentIndex().row(), 0);
        const QList<double> ra = Numbers(all(), 4);
        QVERIFY(std::is_sorted(ra.begin(), ra.end()));
        const QString first = Cell(all(), 0, 0);
        // No waiting: reversing an order the list already has is done within the click.
        clickHeader(all(), 4);
        QCOMPARE(info()->text(), QStringLiteral("Ra降序排列完成"));
        // The first row of the ascending order becomes the last row of the descending one.
        QCOMPARE(Cell(all(), n - 1, 0), first);
    }

    void cancelledSearchLeavesThePageAsItWas()
    {
        openSearchPage();
        search();
        // A sort and a return trip set a state that the cancelled run must restore exactly.
        clickHeader(all(), 2);
        button("cbt_YHfanhui")->click();
        openSearchPage();
        // 10,001 diameters: 1,440,144 candidates.
        widenCircularSearch("0.1");
        // Taken after the item edits and before the run, so it includes the enabled compute
        // button.
        const PageSnapshot before = snapshot();

        search();
        auto* progress = find<QProgressBar>("pb_YH_jingdu");
        QVERIFY(progress->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, 60000);
        // The run is still going, so the cancel is tested on a partly done run.
        QVERIFY(progress->value() < 100);
        // The same button, now labelled as cancel, stops the run.
        button("cbt_YHcompute")->click();  // "取消"
        QTRY_COMPARE_WITH_TIMEOUT(button("cbt_YHcompute")->text(), QStringLiteral("计算"), 60000);

        // The information line says that the search was cancelled and how far it got;
        // everything else is as it was.
        PageSnapshot after = snapshot();
        static const QRegularExpression cancelled(
            QStringLiteral("^计算已取消，已算桩数：([0-9]+) 根（共 1440144 根）$"));
        const QRegularExpressionMatch match = cancelled.match(after.info);
        QVERIFY2(match.hasMatch(), qPrintable(after.info));
        // The count of candidates done before the cancel. It must lie strictly between none and
        // all.
        const int done = match.captured(1).toInt();
        QVERIFY(done > 0);
        QVERIFY(done < 1440144);
        QCOMPARE(after.infoColour, kBlack);
        // The information line is the only thing expected to change. It is copied from before, so
        // the comparison covers everything else.
        after.info = before.info;
        after.infoColour = before.infoColour;
        compareSnapshots(after, before);
        QVERIFY(progress->isHidden());
        QVERIFY(button("cbt_YHfanhui")->isEnabled());
        QVERIFY(items()->isEnabled());
        QVERIFY(all()->isEnabled());
        QCOMPARE(Rows(all()), 1152);
        QCOMPARE(form->resultsPage()->reports().reportCount(), 0);
    }

    void windowClosedDuringASearch()
    {
        // The worker is stopped and joined with the window: once the window is gone the
        // process runs no more threads than before the search, long before the
        // search (1,440,144 candidates) could have ended by itself.
#ifndef Q_OS_LINUX
        QSKIP("counts the process's threads in /proc");
#endif
        openSearchPage();
        widenCircularSearch("0.1");
        // Counted after the edits and before the search starts any thread.
        const int threadsBefore = ThreadCount();
        search();
        QTRY_VERIFY_WITH_TIMEOUT(find<QProgressBar>("pb_YH_jingdu")->value() > 0, 60000);
        // Far from the end, so a count that drops back to the old value can only come from the
        // window's teardown.
        QVERIFY(find<QProgressBar>("pb_YH_jingdu")->value() < 50);
        // The page's worker, and the threads it shares the enumeration with.
        QVERIFY(ThreadCount() > threadsBefore);
        form.reset();
        // Compared at once, without waiting: destroying the window must itself have stopped and
        // joined every thread the search started.
        QCOMPARE(ThreadCount(), threadsBefore);
    }
};

// Builds main, which creates the application after the locale override has already been set in the
// environment.
QTEST_MAIN(TestSearchPage)
#include "test_searchpage.moc"
