// The input page driven through its real controls: section type and sizes, the rock
// controls with their visibility and enabling rules over every combination, the layer
// count, the reduction factor, and editing the layer table.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "tests/support/MainFormTest.h"
#include "ui/Controls.h"
#include "ui/LayerTable.h"
#include "ui/MainForm.h"

namespace {

// Drives the input page of a real MainForm through its widgets, which are looked up by object
// name, and checks labels, item lists, colours, enabling, table columns and the result fields
// after each change. The MainFormTest base supplies find, form, OpenForm and CloseForm. Each test
// slot gets its own open form from init and loses it in cleanup. Data-driven slots pair a _data
// table with a body that fetches it. The rock rules are checked against two expectation tables.
// Each combination is looked up as a RockCase, applied by setRockCase and then checked by
// verifyRockCase.
const QColor kRed(0xFFFF0000u);
const QColor kBlack(0xFF000000u);
const QColor kMagenta(0xFFFF00FFu);

// Expected size labels. Item 0 (round) and item 1 (ellipse) share the round pair, and item 2
// (rectangle) uses the rect pair.
const QString kRoundDd = QStringLiteral("桩  身   直   径    d (mm)");
const QString kRoundTyzd = QStringLiteral("椭圆直段长度    c (mm)");
const QString kRectDd = QStringLiteral("矩形长边尺寸    a (mm)");
const QString kRectTyzd = QStringLiteral("矩形短边尺寸    b (mm)");
const QString kHint = QStringLiteral("提示：指定的系数需自行确定其合理性");
// kClause5 follows any change to strength mode 0 and kClause4 any change to mode 1. kClauseStart
// stays on a form whose strength mode has never been changed.
const QString kClause4 = QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.4条");
const QString kClause5 = QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.5条");
const QString kClauseStart = QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.4、10.2.5条");

// A label paints its text with the active WindowText role, so this reads the colour the page set
// on it.
QColor LabelColour(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::WindowText); }
// Only for editable combos: Qt returns a null lineEdit() for a non-editable one, and this would
// dereference it.
QColor FieldColour(const QComboBox* combo)
{
    return combo->lineEdit()->palette().color(QPalette::Active, QPalette::Text);
}

// Collects only the list items, never the edit text, so a typed value that is not in the list does
// not show up here.
QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// Counts from first up to last inclusive, when a step lands on it. Steps(100, 1200, 100) gives the
// 12 strings "100" to "1200". The step must be positive, or the loop never reaches last.
QStringList Steps(int first, int last, int step)
{
    QStringList items;
    for (int v = first; v <= last; v += step) items << QString::number(v);
    return items;
}

// A cell with no item and a cell with empty text both give an empty string, so the tests treat
// them alike.
QString Cell(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

// A combination of the rock controls: strength mode s, coefficient mode c,
// interpolation basis b, the fold state of the layer table and the bored-pile mark.
struct RockCase {
    // Indices set on cbb_qiangduzhi (s), cbb_chezhuxishu (c) and cbb_wanzhengchengdu (b), as
    // setRockCase applies them.
    int s, c, b;
    bool expanded, bored;
};

// The visible columns of the layer table for every combination, column by column from
// 0 to 21: 'V' visible, '.' hidden. The bored-pile mark shows or hides no column.
struct VisibleColumns {
    // The key is a RockCase without the bored mark.
    int s, c, b;
    bool expanded;
    const char* columns;
};
// 32 rows, one for each of 2 strength, 4 coefficient, 2 basis and 2 fold values. For example, S1
// C1 B0 collapsed shows columns 0, 1, 3 and 5, and B1 swaps 3 for 4. Expanding adds 8 to 18.
// Columns 19 to 21 are hidden in every row.
const VisibleColumns kVisibleColumns[] = {
    //                     0         1         2
    //                     0123456789012345678901
    {0, 0, 0, false,      "VV........VV.........."},
    {0, 0, 0, true,       "VV........VVVVVVVVV..."},
    {0, 0, 1, false,      "VV........VV.........."},
    {0, 0, 1, true,       "VV........VVVVVVVVV..."},
    {0, 1, 0, false,      "VV........VV.........."},
    {0, 1, 0, true,       "VV........VVVVVVVVV..."},
    {0, 1, 1, false,      "VV........VV.........."},
    {0, 1, 1, true,       "VV........VVVVVVVVV..."},
    {0, 2, 0, false,      "VV........VV.........."},
    {0, 2, 0, true,       "VV........VVVVVVVVV..."},
    {0, 2, 1, false,      "VV........VV.........."},
    {0, 2, 1, true,       "VV........VVVVVVVVV..."},
    {0, 3, 0, false,      "VV........VV.........."},
    {0, 3, 0, true,       "VV........VVVVVVVVV..."},
    {0, 3, 1, false,      "VV........VV.........."},
    {0, 3, 1, true,       "VV........VVVVVVVVV..."},
    {1, 0, 0, false,      "VV...VVV.............."},
    {1, 0, 0, true,       "VV...VVVVVVVVVVVVVV..."},
    {1, 0, 1, false,      "VV...VVV.............."},
    {1, 0, 1, true,       "VV...VVVVVVVVVVVVVV..."},
    {1, 1, 0, false,      "VV.V.V................"},
    {1, 1, 0, true,       "VV.V.V..VVVVVVVVVVV..."},
    {1, 1, 1, false,      "VV..VV................"},
    {1, 1, 1, true,       "VV..VV..VVVVVVVVVVV..."},
    {1, 2, 0, false,      "VV.V.VVV.............."},
    {1, 2, 0, true,       "VV.V.VVVVVVVVVVVVVV..."},
    {1, 2, 1, false,      "VV..VVVV.............."},
    {1, 2, 1, true,       "VV..VVVVVVVVVVVVVVV..."},
    {1, 3, 0, false,      "VV.V.VVV.............."},
    {1, 3, 0, true,       "VV.V.VVVVVVVVVVVVVV..."},
    {1, 3, 1, false,      "VV..VVVV.............."},
    {1, 3, 1, true,       "VV..VVVVVVVVVVVVVVV..."},
};

// The rock controls that are not always enabled, in the order of the masks below.
const char* const kSwitchedControls[] = {
    "lb_chezhuxishu",     "cbb_chezhuxishu", "lb_wanzhengchengdu", "cbb_wanzhengchengdu",
    "ckb_dixiashui",      "ckb_ruanzhiyan",  "lb_zhuanchongkong",  "cbe_zhuanchongkong",
};
// Their enabling for every strength mode, coefficient mode and bored-pile mark: 'E'
// enabled, '.' disabled. The basis and the fold state enable nothing.
struct EnabledControls {
    // The key leaves out the basis and the fold state. The string's characters line up with
    // kSwitchedControls by position.
    int s, c;
    bool bored;
    const char* controls;
};
// 16 rows. With strength mode 0 every switched control is off. For S1 C1 not bored, "EEEEEE.."
// turns off only the last two names, the reduction-factor label and field.
const EnabledControls kEnabledControls[] = {
    {0, 0, true,  "........"}, {0, 0, false, "........"},
    {0, 1, true,  "........"}, {0, 1, false, "........"},
    {0, 2, true,  "........"}, {0, 2, false, "........"},
    {0, 3, true,  "........"}, {0, 3, false, "........"},
    {1, 0, true,  "EE......"}, {1, 0, false, "EE......"},
    {1, 1, true,  "EEEEEEEE"}, {1, 1, false, "EEEEEE.."},
    {1, 2, true,  "EEEEEEEE"}, {1, 2, false, "EEEEEE.."},
    {1, 3, true,  "EEEEEEEE"}, {1, 3, false, "EEEEEE.."},
};
// Always enabled, whatever the modes.
const char* const kAlwaysEnabled[] = {"lb_yanchengshu",    "cbb_yanchengshu", "lb_qiangduquzhi",
                                      "cbb_qiangduzhi",    "cbt_kuozhanbiaoge", "StringGrid_QB2"};

// A linear search over the table. qFatal ends the whole test run, so a missing combination cannot
// pass silently.
const char* ExpectedColumns(const RockCase& k)
{
    for (const VisibleColumns& row : kVisibleColumns)
        if (row.s == k.s && row.c == k.c && row.b == k.b && row.expanded == k.expanded) return row.columns;
    qFatal("no visible columns for S%d C%d B%d", k.s, k.c, k.b);
}

// Matches on s, c and bored only, so both basis values and both fold states share one row.
const char* ExpectedEnabled(const RockCase& k)
{
    for (const EnabledControls& row : kEnabledControls)
        if (row.s == k.s && row.c == k.c && row.bored == k.bored) return row.controls;
    qFatal("no enabled controls for S%d C%d", k.s, k.c);
}

}  // namespace

// The second base is inherited privately, since class inheritance defaults to private, so its
// helpers are reachable only inside this class.
class TestInputPage : public QObject, rockpile::testing::MainFormTest {
    Q_OBJECT

    QComboBox* combo(const char* name, MainForm* owner = nullptr) { return find<QComboBox>(name, owner); }
    // Looked up on the form opened by init, unless a helper passes another owner.
    QTableWidget* table() { return find<QTableWidget>("StringGrid_QB2"); }
    QLabel* statusLine() { return find<QLabel>("lb_shuoming"); }

    // The state after a successful calculation: results shown, "结果" in place of "计算".
    void showCalculated()
    {
        // Writes the result texts and swaps the compute and view buttons by hand, without
        // calculating. A handler that resets the results then becomes visible to
        // verifyResultsCleared.
        find<QLineEdit>("edt_Quk")->setText("6597");
        find<QLineEdit>("edt_ra")->setText("9236");
        find<QLineEdit>("edt_percent")->setText("71%");
        find("cbt_compute")->setEnabled(false);
        find("cbt_compute")->hide();
        find("cbt_View")->show();
    }
    // A reset means three empty result fields, the compute button shown and enabled, and the view
    // button hidden.
    void verifyResultsCleared()
    {
        for (const char* name : {"edt_Quk", "edt_ra", "edt_percent"})
            QCOMPARE(find<QLineEdit>(name)->text(), QString());
        QVERIFY(find("cbt_compute")->isVisible());
        QVERIFY(find("cbt_compute")->isEnabled());
        QVERIFY(!find("cbt_View")->isVisible());
    }
    // Checks only the three texts, not the buttons, since some handlers swap the buttons and keep
    // the texts.
    void verifyResultsKept()
    {
        QCOMPARE(find<QLineEdit>("edt_Quk")->text(), QStringLiteral("6597"));
        QCOMPARE(find<QLineEdit>("edt_ra")->text(), QStringLiteral("9236"));
        QCOMPARE(find<QLineEdit>("edt_percent")->text(), QStringLiteral("71%"));
    }

    // Types into an editable combo as a user does; Enter ends the entry when asked to.
    void typeInto(QComboBox* box, const QString& text, bool pressEnter = true)
    {
        // Focus reaches the line edit through the event loop, hence the QTRY wait. Select-all plus
        // Backspace removes any earlier text, the default value included. Leaving out Enter keeps
        // the entry open so a test can check that keystrokes alone run nothing.
        QLineEdit* line = box->lineEdit();
        line->setFocus();
        QTRY_VERIFY(line->hasFocus());
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
        if (pressEnter) QTest::keyClick(line, Qt::Key_Return);
    }

    // Types into a cell of the layer table: the first key starts the editor.
    void typeInCell(int row, int column, const QString& text)
    {
        rockpile::testing::TypeInCell(table(), row, column, text);
    }

private slots:
    // init and cleanup run around every slot and every data row, so each row starts from the
    // form's defaults.
    void init() { OpenForm(Ready::Active); }
    void cleanup() { CloseForm(); }

    // ------------------------------------------------------------ section type

    void sectionType_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("ddLabel");
        QTest::addColumn<QString>("tyzdLabel");
        QTest::addColumn<bool>("tyzdEnabled");
        QTest::addColumn<QStringList>("tyzdItems");
        QTest::addColumn<QString>("tyzdText");
        QTest::addColumn<int>("tyzdIndex");
        // Ellipse: 12 items from 100 to 1200, with "500" at index 4, since 100, 200, 300, 400 come
        // before it. Rectangle: 11 items from 1000 to 2000, with "1000" at index 0.
        QTest::newRow("ellipse") << 1 << kRoundDd << kRoundTyzd << true << Steps(100, 1200, 100) << "500" << 4;
        QTest::newRow("rectangle") << 2 << kRectDd << kRectTyzd << true << Steps(1000, 2000, 100) << "1000" << 0;
    }
    void sectionType()
    {
        QFETCH(int, item);
        QFETCH(QString, ddLabel);
        QFETCH(QString, tyzdLabel);
        QFETCH(bool, tyzdEnabled);
        QFETCH(QStringList, tyzdItems);
        QFETCH(QString, tyzdText);
        QFETCH(int, tyzdIndex);
        // A typed diameter that is not in any list, so the test can see it survive the change of
        // the item list.
        typeInto(combo("cbe_dd"), "1234");
        showCalculated();
        // Setting the index by code fires the same change handler as a user's pick.
        combo("cbb_jmlx")->setCurrentIndex(item);

        QCOMPARE(find<QLabel>("lb_dd")->text(), ddLabel);
        QCOMPARE(find<QLabel>("lb_tyzd")->text(), tyzdLabel);
        QCOMPARE(find("lb_tyzd")->isEnabled(), tyzdEnabled);
        QCOMPARE(combo("cbe_tyzd")->isEnabled(), tyzdEnabled);
        QCOMPARE(Items(combo("cbe_tyzd")), tyzdItems);
        QCOMPARE(combo("cbe_tyzd")->currentText(), tyzdText);
        QCOMPARE(combo("cbe_tyzd")->currentIndex(), tyzdIndex);
        QCOMPARE(combo("cbe_dd")->currentText(), QStringLiteral("1234"));
        // The diameter list is 1000 to 2000 in steps of 100 for both non-round sections.
        QCOMPARE(Items(combo("cbe_dd")), Steps(1000, 2000, 100));
        verifyResultsCleared();

        // Back to the round section: the second size is "0", disabled, no item chosen.
        showCalculated();
        // The return to the round section must clear the results too, not just the first change.
        combo("cbb_jmlx")->setCurrentIndex(0);
        QCOMPARE(find<QLabel>("lb_dd")->text(), kRoundDd);
        QCOMPARE(find<QLabel>("lb_tyzd")->text(), kRoundTyzd);
        QVERIFY(!find("lb_tyzd")->isEnabled());
        QVERIFY(!combo("cbe_tyzd")->isEnabled());
        QCOMPARE(Items(combo("cbe_tyzd")), Steps(100, 1200, 100));
        QCOMPARE(combo("cbe_tyzd")->currentText(), QStringLiteral("0"));
        QCOMPARE(combo("cbe_tyzd")->currentIndex(), -1);
        QCOMPARE(combo("cbe_dd")->currentText(), QStringLiteral("1234"));
        verifyResultsCleared();
    }

    void sectionTypeRunsTheSecondSizeCheck()
    {
        // The diameter is wrong; choosing the ellipse writes a valid "500" into the
        // second field, whose check empties the shared status line.
        typeInto(combo("cbe_dd"), "abc");
        QCOMPARE(statusLine()->text(), QStringLiteral("桩身直径数据有错"));
        combo("cbb_jmlx")->setCurrentIndex(1);
        QCOMPARE(statusLine()->text(), QString());
        // The diameter field stays red while the message is gone: the field colour and the shared
        // message are set apart from each other.
        QCOMPARE(FieldColour(combo("cbe_tyzd")), kBlack);
        QCOMPARE(FieldColour(combo("cbe_dd")), kRed);
    }

    // Every value set below is the one the fresh form already holds. A Qt combo or check box given
    // its current value emits no change signal, so nothing must run.
    void choosingTheChosenItemRunsNothing()
    {
        showCalculated();
        combo("cbb_jmlx")->setCurrentIndex(0);
        combo("cbb_qiangduzhi")->setCurrentIndex(1);
        combo("cbb_chezhuxishu")->setCurrentIndex(1);
        combo("cbb_wanzhengchengdu")->setCurrentIndex(0);
        combo("cbb_yanchengshu")->setCurrentIndex(0);
        find<QCheckBox>("ckb_dixiashui")->setChecked(true);
        // The text equals the current one, so EditCombo must skip its check as well.
        static_cast<rockpile::EditCombo*>(combo("cbe_dd"))->setText(QStringLiteral("1000"));
        verifyResultsKept();
        QVERIFY(!statusLine()->isVisible());
        // The logo occupies the spot where the status line shows, so a visible logo means no
        // message was raised.
        QVERIFY(find("img_logo")->isVisible());
    }

    // ------------------------------------------------------------ size fields

    void sizeChecks_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // Rows that expect an error repeat the same two messages, dd for the first size and tyzd
        // for the second.
        QTest::addColumn<QString>("message");  // empty: accepted
        const QString dd = QStringLiteral("桩身直径数据有错");
        const QString tyzd = QStringLiteral("椭圆直段长度数据有错");
        // The first size must be a positive number: zero, negatives, letters and empty text all
        // fail. The second size accepts zero but not negatives or trailing letters. Surrounding
        // spaces do not stop " 0.5 " from passing.
        QTest::newRow("d 0") << 0 << "cbe_dd" << "0" << dd;
        QTest::newRow("d -300") << 0 << "cbe_dd" << "-300" << dd;
        QTest::newRow("d abc") << 0 << "cbe_dd" << "abc" << dd;
        QTest::newRow("d empty") << 0 << "cbe_dd" << "" << dd;
        QTest::newRow("d 1500") << 0 << "cbe_dd" << "1500" << "";
        QTest::newRow("d 0.5") << 0 << "cbe_dd" << " 0.5 " << "";
        QTest::newRow("a 0 rectangle") << 2 << "cbe_dd" << "0" << dd;
        QTest::newRow("c 0") << 1 << "cbe_tyzd" << "0" << "";
        QTest::newRow("c 750") << 1 << "cbe_tyzd" << "750" << "";
        QTest::newRow("c -1") << 1 << "cbe_tyzd" << "-1" << tyzd;
        QTest::newRow("c x") << 1 << "cbe_tyzd" << "12x" << tyzd;
        QTest::newRow("b -1 rectangle") << 2 << "cbe_tyzd" << "-1" << tyzd;
    }
    void sizeChecks()
    {
        QFETCH(int, section);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // The section comes first, since the second field is disabled for the round section. All
        // tyzd rows therefore use section 1 or 2.
        combo("cbb_jmlx")->setCurrentIndex(section);
        // A magenta message planted first, so the test can tell whether the check replaced only
        // the text or also the colour.
        form->inputPage()->ShowStatusMessage(QStringLiteral("earlier"), kMagenta);
        showCalculated();
        QComboBox* box = combo(field.toLatin1().constData());

        // Keystrokes alone run nothing.
        typeInto(box, text, false);
        verifyResultsKept();
        QCOMPARE(statusLine()->text(), QStringLiteral("earlier"));

        // Return ends the entry. The check and the reset of the results run only here.
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        verifyResultsCleared();
        // The field keeps exactly what was typed, spaces included, even when it is rejected.
        QCOMPARE(box->currentText(), text);
        if (message.isEmpty()) {
            QCOMPARE(statusLine()->text(), QString());
            QCOMPARE(LabelColour(statusLine()), kMagenta);  // only the text is emptied
            QCOMPARE(FieldColour(box), kBlack);
        } else {
            QCOMPARE(statusLine()->text(), message);
            QCOMPARE(LabelColour(statusLine()), kRed);
            QCOMPARE(FieldColour(box), kRed);
        }
    }

    // Moving focus elsewhere ends the entry as Return does. The focus-out arrives through the
    // event loop, hence QTRY_COMPARE.
    void sizeEntryEndsWhenTheFieldIsLeft()
    {
        showCalculated();
        typeInto(combo("cbe_dd"), "-5", false);
        verifyResultsKept();
        find<QComboBox>("cbb_yanchengshu")->setFocus();
        QTRY_COMPARE(statusLine()->text(), QStringLiteral("桩身直径数据有错"));
        verifyResultsCleared();
    }

    // Index 3 of the 1000-to-2000 list is "1300". Picking it reruns the check, which turns the
    // field black and empties the message.
    void sizeEntryByPickingAnItem()
    {
        typeInto(combo("cbe_dd"), "0");
        QCOMPARE(FieldColour(combo("cbe_dd")), kRed);
        combo("cbe_dd")->setCurrentIndex(3);
        QCOMPARE(combo("cbe_dd")->currentText(), QStringLiteral("1300"));
        QCOMPARE(FieldColour(combo("cbe_dd")), kBlack);
        QCOMPARE(statusLine()->text(), QString());
    }

    // One status line serves both size fields, so a valid second size empties the diameter's error
    // while the diameter stays red.
    void fixingOneSizeEmptiesTheOthersMessageButNotItsColour()
    {
        combo("cbb_jmlx")->setCurrentIndex(1);
        typeInto(combo("cbe_dd"), "-1");
        QCOMPARE(statusLine()->text(), QStringLiteral("桩身直径数据有错"));
        typeInto(combo("cbe_tyzd"), "300");
        QCOMPARE(statusLine()->text(), QString());
        QCOMPARE(FieldColour(combo("cbe_dd")), kRed);
        QCOMPARE(FieldColour(combo("cbe_tyzd")), kBlack);
    }

    // A changed text set by code runs the check once. Setting the same "0" again runs nothing, so
    // the planted "other" message survives.
    void sizeSetByCodeRunsItsCheckOnce()
    {
        auto* dd = static_cast<rockpile::EditCombo*>(combo("cbe_dd"));
        showCalculated();
        dd->setText(QStringLiteral("0"));
        QCOMPARE(statusLine()->text(), QStringLiteral("桩身直径数据有错"));
        verifyResultsCleared();
        form->inputPage()->ShowStatusMessage(QStringLiteral("other"), kBlack);
        dd->setText(QStringLiteral("0"));  // the same text: nothing runs
        QCOMPARE(statusLine()->text(), QStringLiteral("other"));
        dd->setText(QStringLiteral("1500"));
        QCOMPARE(statusLine()->text(), QString());
        // Text that matches an item also selects it: "1500" sits at index 5 of 1000 to 2000.
        QCOMPARE(dd->currentIndex(), 5);
    }

    // ------------------------------------------------------------ rock rules

    void visibilityAndEnablingOverEveryCombination()
    {
        // One window per case, set from the defaults in an order a user can follow
        // (each control is enabled when it is changed), and one window that walks
        // through all cases, to see that the rules do not depend on the path.
        MainForm walker;
        walker.show();
        int cases = 0;
        // 2 × 4 × 2 × 2 × 2 = 64 cases, a count the final QCOMPARE confirms.
        for (int s = 0; s <= 1; ++s)
            for (int c = 0; c <= 3; ++c)
                for (int b = 0; b <= 1; ++b)
                    for (bool expanded : {false, true})
                        for (bool bored : {true, false}) {
                            const RockCase k{s, c, b, expanded, bored};
                            const QString tag = QStringLiteral("S%1 C%2 B%3 %4 %5")
                                                    .arg(s).arg(c).arg(b)
                                                    .arg(expanded ? "expanded" : "collapsed")
                                                    .arg(bored ? "bored" : "not bored");
                            // A MainForm local to the iteration, built and shown without OpenForm
                            // and destroyed when the iteration ends.
                            MainForm fresh;
                            fresh.show();
                            setRockCase(&fresh, k, tag);
                            // The clause line changes only when the strength mode does.
                            verifyRockCase(&fresh, k, tag, s == 0 ? kClause5 : kClauseStart);
                            // A failed QVERIFY inside a helper returns only from that helper, so
                            // the loop stops here to avoid piling one failure on another.
                            if (QTest::currentTestFailed()) return;
                            setRockCase(&walker, k, tag);
                            // The walker has gone through strength mode 0 before any s == 1 case,
                            // so its clause line reads kClause4 rather than the starting text.
                            verifyRockCase(&walker, k, tag, s == 0 ? kClause5 : kClause4);
                            if (QTest::currentTestFailed()) return;
                            ++cases;
                        }
        QCOMPARE(cases, 64);
    }

    // Coefficient mode 0 turns the label red, shows the hint in magenta in place of the logo, and
    // clears the results. It also switches the table to columns 5 to 7, as in the S1 C0 row of
    // kVisibleColumns.
    void coefficientModeHintAndLabelColour()
    {
        showCalculated();
        combo("cbb_chezhuxishu")->setCurrentIndex(0);
        QCOMPARE(LabelColour(find("lb_chezhuxishu")), kRed);
        QVERIFY(statusLine()->isVisible());
        QVERIFY(!find("img_logo")->isVisible());
        QCOMPARE(statusLine()->text(), kHint);
        QCOMPARE(LabelColour(statusLine()), kMagenta);
        verifyResultsCleared();
        // Manual columns shown, integrity class hidden, the interpolation controls off.
        QVERIFY(!table()->isColumnHidden(5));
        QVERIFY(!table()->isColumnHidden(6));
        QVERIFY(!table()->isColumnHidden(7));
        QVERIFY(table()->isColumnHidden(3));
        for (const char* name : {"lb_wanzhengchengdu", "cbb_wanzhengchengdu", "ckb_dixiashui",
                                 "lb_zhuanchongkong", "cbe_zhuanchongkong", "ckb_ruanzhiyan"})
            QVERIFY2(!find(name)->isEnabled(), name);

        // The strength mode applies the coefficient columns again, but neither the
        // colour nor the hint.
        combo("cbb_qiangduzhi")->setCurrentIndex(0);
        // Planted text that shows the strength change below leaves the status line untouched.
        form->inputPage()->ShowStatusMessage(QStringLiteral("kept"), kBlack);
        combo("cbb_qiangduzhi")->setCurrentIndex(1);
        QCOMPARE(LabelColour(find("lb_chezhuxishu")), kRed);
        QCOMPARE(statusLine()->text(), QStringLiteral("kept"));

        // Modes 0 and 2 both raise the red label and the hint. Mode 1 turns the label black and
        // empties the message in black.
        combo("cbb_chezhuxishu")->setCurrentIndex(2);
        QCOMPARE(LabelColour(find("lb_chezhuxishu")), kRed);
        QCOMPARE(statusLine()->text(), kHint);
        combo("cbb_chezhuxishu")->setCurrentIndex(1);
        QCOMPARE(LabelColour(find("lb_chezhuxishu")), kBlack);
        QCOMPARE(statusLine()->text(), QString());
        QCOMPARE(LabelColour(statusLine()), kBlack);
        // The status line stays in place of the logo after its text is emptied.
        QVERIFY(statusLine()->isVisible());
        QVERIFY(!find("img_logo")->isVisible());
    }

    // Strength mode 0 on the collapsed table leaves columns 0, 1, 10 and 11, matching the S0
    // collapsed rows.
    void strengthModeSetsTheClauseLine()
    {
        showCalculated();
        combo("cbb_qiangduzhi")->setCurrentIndex(0);
        QCOMPARE(find<QLabel>("lb_guifan2")->text(), kClause5);
        verifyResultsCleared();
        for (int c = 0; c < 22; ++c)
            QCOMPARE(table()->isColumnHidden(c), !(c == 0 || c == 1 || c == 10 || c == 11));
        showCalculated();
        combo("cbb_qiangduzhi")->setCurrentIndex(1);
        QCOMPARE(find<QLabel>("lb_guifan2")->text(), kClause4);
        verifyResultsCleared();
    }

    // The fold button changes only the view: the label flips, columns 8 to 18 show or hide, and
    // the results stay.
    void expandButtonTogglesWithoutTouchingResults()
    {
        auto* button = find<QPushButton>("cbt_kuozhanbiaoge");
        showCalculated();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QStringLiteral("折叠"));
        for (int c = 8; c <= 18; ++c) QVERIFY(!table()->isColumnHidden(c));
        verifyResultsKept();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QStringLiteral("展开"));
        for (int c = 8; c <= 18; ++c) QVERIFY(table()->isColumnHidden(c));
        verifyResultsKept();
    }

    // Clearing the bored mark disables the reduction factor but keeps its "0.70", and checking it
    // again enables the pair once more.
    void boredPileSwitchesTheReductionFactor()
    {
        auto* bored = find<QCheckBox>("ckb_dixiashui");
        showCalculated();
        bored->setChecked(false);
        QVERIFY(!find("lb_zhuanchongkong")->isEnabled());
        QVERIFY(!find("cbe_zhuanchongkong")->isEnabled());
        verifyResultsCleared();
        QCOMPARE(combo("cbe_zhuanchongkong")->currentText(), QStringLiteral("0.70"));
        bored->setChecked(true);
        QVERIFY(find("lb_zhuanchongkong")->isEnabled());
        QVERIFY(find("cbe_zhuanchongkong")->isEnabled());
    }

    // The soft-rock box resets the results and raises no message, so the logo keeps its place.
    void softRockOnlyClearsTheResults()
    {
        showCalculated();
        find<QCheckBox>("ckb_ruanzhiyan")->setChecked(false);
        verifyResultsCleared();
        QVERIFY(!statusLine()->isVisible());
    }

    // ------------------------------------------------------------ layer count

    void layerCountGrowsAndShrinks()
    {
        // Index i of the layer count gives i + 1 rows. A new row has only its number in column 0.
        QTableWidget* t = table();
        combo("cbb_yanchengshu")->setCurrentIndex(2);
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(Cell(t, 1, 0), QStringLiteral("2"));
        QCOMPARE(Cell(t, 2, 0), QStringLiteral("3"));
        for (int c = 1; c < 22; ++c) {
            QCOMPARE(Cell(t, 1, c), QString());
            QCOMPARE(Cell(t, 2, c), QString());
        }
        // Data in the rows about to be removed, to show it does not come back.
        t->setItem(1, 1, new QTableWidgetItem("2.00"));
        t->setItem(2, 5, new QTableWidgetItem("30.00"));

        showCalculated();
        combo("cbb_yanchengshu")->setCurrentIndex(0);
        QCOMPARE(t->rowCount(), 1);
        verifyResultsCleared();
        // Growing again brings empty rows 2 and 3, and row 0 still holds the defaults listed
        // below.
        combo("cbb_yanchengshu")->setCurrentIndex(2);
        QCOMPARE(t->rowCount(), 3);
        const char* row0[22] = {"1", "1.00", "中风化", "较完整", "0.75", "25.00", "0.50", "0.04", "", "",
                                "8400.00", "840.00", "", "", "", "", "", "", "", "", "", ""};
        for (int c = 0; c < 22; ++c) QCOMPARE(Cell(t, 0, c), QString::fromUtf8(row0[c]));
        for (int row : {1, 2}) {
            QCOMPARE(Cell(t, row, 0), QString::number(row + 1));
            for (int c = 1; c < 22; ++c) QCOMPARE(Cell(t, row, c), QString());
        }
        combo("cbb_yanchengshu")->setCurrentIndex(8);
        QCOMPARE(t->rowCount(), 9);
        QCOMPARE(Cell(t, 8, 0), QStringLiteral("9"));
    }

    // Strength, fold, coefficient, basis and bored changes rearrange columns only: the four rows
    // and their numbers stay.
    void modeChangesKeepTheRows()
    {
        combo("cbb_yanchengshu")->setCurrentIndex(3);
        combo("cbb_qiangduzhi")->setCurrentIndex(0);
        QTest::mouseClick(find("cbt_kuozhanbiaoge"), Qt::LeftButton);
        combo("cbb_qiangduzhi")->setCurrentIndex(1);
        combo("cbb_chezhuxishu")->setCurrentIndex(3);
        combo("cbb_wanzhengchengdu")->setCurrentIndex(1);
        find<QCheckBox>("ckb_dixiashui")->setChecked(false);
        QCOMPARE(table()->rowCount(), 4);
        QCOMPARE(Cell(table(), 3, 0), QStringLiteral("4"));
    }

    // ------------------------------------------------------------ reduction factor

    void reductionFactor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // The accepted range is 0 to 1, both ends included.
        QTest::newRow("1.2") << "1.2" << false;
        QTest::newRow("-0.1") << "-0.1" << false;
        QTest::newRow("0") << "0" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0.85") << "0.85" << true;
    }
    void reductionFactor()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        form->inputPage()->ShowStatusMessage(QStringLiteral("earlier"), kMagenta);
        showCalculated();
        QComboBox* box = combo("cbe_zhuanchongkong");
        // Taken before typing, since this handler never recolours the field itself.
        const QColor fieldColour = FieldColour(box);
        typeInto(box, text);
        QCOMPARE(box->currentText(), text);
        QCOMPARE(FieldColour(box), fieldColour);
        verifyResultsKept();  // this handler never empties the result fields
        // An accepted factor empties the message in black and brings back the compute button,
        // while the result texts remain.
        if (accepted) {
            QCOMPARE(statusLine()->text(), QString());
            QCOMPARE(LabelColour(statusLine()), kBlack);
            QVERIFY(find("cbt_compute")->isVisible());
            QVERIFY(find("cbt_compute")->isEnabled());
            QVERIFY(!find("cbt_View")->isVisible());
        } else {
            QCOMPARE(statusLine()->text(), QStringLiteral("钻冲孔桩折减系数有错"));
            QCOMPARE(LabelColour(statusLine()), kRed);
            QVERIFY(!find("cbt_compute")->isVisible());
            QVERIFY(find("cbt_View")->isVisible());
        }
    }

    void reductionFactorThatIsNoNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty") << "";
        QTest::newRow("two points") << "0.7.5";
    }
    void reductionFactorThatIsNoNumber()
    {
        QFETCH(QString, text);
        form->inputPage()->ShowStatusMessage(QStringLiteral("earlier"), kMagenta);
        showCalculated();
        typeInto(combo("cbe_zhuanchongkong"), text);
        // The error box is found as a child of the form by object name, and its text quotes the
        // typed value.
        QPointer<QMessageBox> box = form->findChild<QMessageBox*>(QStringLiteral("ConversionErrorBox"));
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("'%1' is not a valid floating point value").arg(text));
        // Nothing else changed.
        QCOMPARE(statusLine()->text(), QStringLiteral("earlier"));
        QCOMPARE(LabelColour(statusLine()), kMagenta);
        verifyResultsKept();
        QVERIFY(find("cbt_View")->isVisible());
        box->close();
        // The QPointer nulls only when the box is destroyed, so the box must be deleted on
        // closing, not merely hidden.
        QTRY_VERIFY(box.isNull());
    }

    // ------------------------------------------------------------ layer table

    void onlyInputColumnsCanBeEdited()
    {
        QTableWidget* t = table();
        QTest::mouseClick(find("cbt_kuozhanbiaoge"), Qt::LeftButton);  // show 8 to 18
        // The table switches its edit triggers with the current cell: only columns 1 to 7, 10 and
        // 11 take input.
        for (int c = 0; c < 22; ++c) {
            if (t->isColumnHidden(c)) continue;
            t->setCurrentCell(0, c);
            const bool editable = (c >= 1 && c <= 7) || c == 10 || c == 11;
            QCOMPARE(t->editTriggers() != QAbstractItemView::NoEditTriggers, editable);
        }
        showCalculated();
        // Non-input columns, 0 and 8 among them. Typing there changes neither the cell nor the
        // results.
        for (int c : {0, 8, 9, 12}) {
            const QString before = Cell(t, 0, c);
            typeInCell(0, c, "7");
            QCOMPARE(Cell(t, 0, c), before);
        }
        verifyResultsKept();
    }

    void typedNumberKeepsTwoDecimalsAndEmptiesResults_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The editor keeps digits, a leading minus and the first point, and drops the rest.
        // "a1b.5c" leaves 1.5, stored as "1.50", and "1.2.3" leaves "1.23". 2.675001 lies above
        // the halfway point, so it rounds up to 2.68.
        QTest::newRow("lr 2.5") << 1 << "2.5" << "2.50";
        QTest::newRow("frk 30") << 5 << "30" << "30.00";
        QTest::newRow("letters filtered") << 1 << "a1b.5c" << "1.50";
        QTest::newRow("second point filtered") << 5 << "1.2.3" << "1.23";
        QTest::newRow("negative") << 5 << "-4" << "-4.00";
        QTest::newRow("rounded") << 5 << "1.004" << "1.00";
        QTest::newRow("round up") << 1 << "2.675001" << "2.68";
    }
    void typedNumberKeepsTwoDecimalsAndEmptiesResults()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        showCalculated();
        typeInCell(0, column, typed);
        QTRY_COMPARE(find<QLineEdit>("edt_Quk")->text(), QString());  // the edit has ended
        QCOMPARE(Cell(table(), 0, column), kept);
        verifyResultsCleared();
    }

    // Column 3 edits through a combo placed on the viewport. It starts at the cell's current text.
    void popupListColumnOffersItsTexts()
    {
        QTableWidget* t = table();
        showCalculated();
        t->setCurrentCell(0, 3);
        t->editItem(t->item(0, 3));
        auto* editor = t->viewport()->findChild<QComboBox*>();
        QVERIFY(editor);
        QCOMPARE(Items(editor), QStringList({"完整", "较完整", "较破碎", "破碎", "极破碎"}));
        QCOMPARE(editor->currentText(), QStringLiteral("较完整"));
        editor->setCurrentIndex(3);
        // setCurrentIndex by code does not emit activated, which Qt sends only for user picks, so
        // the signal is sent here to make the delegate commit.
        emit editor->activated(3);
        QTRY_COMPARE(Cell(t, 0, 3), QStringLiteral("破碎"));
        verifyResultsCleared();

        // The two items offered for the weathering column, one of which appears in the default
        // row.
        QCOMPARE(rockpile::WeatheringItems(), QStringList({"微风化", "中风化"}));
    }

    // Under the defaults only columns 0, 1, 3 and 5 are visible, so Tab skips hidden 2 and 4.
    void tabMovesBetweenVisibleCells()
    {
        QTableWidget* t = table();
        t->setFocus();
        t->setCurrentCell(0, 1);
        QTest::keyClick(t, Qt::Key_Tab);
        QCOMPARE(t->currentColumn(), 3);
        QTest::keyClick(t, Qt::Key_Tab);
        QCOMPARE(t->currentColumn(), 5);
    }

    // Sections can be moved, but logical column 0 is held at visual 0. Moving 5 to the front puts
    // it at visual 1, and dragging 0 away is undone.
    void layerNumberColumnStaysAtTheLeft()
    {
        QHeaderView* header = table()->horizontalHeader();
        QVERIFY(header->sectionsMovable());
        header->moveSection(header->visualIndex(5), 0);  // frk in front of the number
        QCOMPARE(header->visualIndex(0), 0);
        QCOMPARE(header->logicalIndex(1), 5);
        header->moveSection(0, 3);  // the number itself dragged to the right
        QCOMPARE(header->visualIndex(0), 0);
        QCOMPARE(header->logicalIndex(1), 5);
    }

    // A delegate with no parent paints column 17 of row 0 into a 200 by 24 image. Each draw
    // replaces that cell's item first.
    void shareColumnIsDrawnAsABar()
    {
        QTableWidget* t = table();
        rockpile::LayerTableDelegate delegate;
        auto draw = [&](const QString& share) {
            t->setItem(0, 17, new QTableWidgetItem(share));
            QImage image(200, 24, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = image.rect();
            option.widget = t;
            option.state = QStyle::State_Enabled;
            option.palette = t->palette();
            delegate.paint(&painter, option, t->model()->index(0, 17));
            painter.end();
            return image;
        };
        const QImage half = draw(QStringLiteral("50"));
        const QImage full = draw(QStringLiteral("100"));
        const QImage none = draw(QString());
        // Left of the middle the half bar is drawn as the full one; right of it as none.
        QCOMPARE(half.pixelColor(40, 12), full.pixelColor(40, 12));
        QVERIFY(half.pixelColor(40, 12) != none.pixelColor(40, 12));
        QCOMPARE(half.pixelColor(160, 12) == full.pixelColor(160, 12), false);
    }

private:
    // Applies a case in an order a user could follow. Strength and coefficient first go back to 1,
    // where every switched control is enabled. Then come bored, basis, coefficient and fold, and
    // strength last, since mode 0 disables the rest. The basis is set before the coefficient
    // because coefficient 0 disables it. The lambda skips values already in place, and a failing
    // QVERIFY2 returns only from the lambda.
    void setRockCase(MainForm* f, const RockCase& k, const QString& tag)
    {
        auto set = [&](const char* name, int index) {
            QComboBox* box = combo(name, f);
            if (box->currentIndex() == index) return;
            QVERIFY2(box->isEnabled(), qPrintable(tag + ": " + name));
            box->setCurrentIndex(index);
        };
        set("cbb_qiangduzhi", 1);
        set("cbb_chezhuxishu", 1);
        auto* bored = find<QCheckBox>("ckb_dixiashui", f);
        if (bored->isChecked() != k.bored) bored->setChecked(k.bored);
        set("cbb_wanzhengchengdu", k.b);
        set("cbb_chezhuxishu", k.c);
        auto* expand = find<QPushButton>("cbt_kuozhanbiaoge", f);
        // The fold state is read from the button label: "折叠" shows once the table is expanded.
        if ((expand->text() == QStringLiteral("折叠")) != k.expanded) QTest::mouseClick(expand, Qt::LeftButton);
        set("cbb_qiangduzhi", k.s);
    }

    // Checks that rows stay at 1, that columns and switched controls match their masks, and that
    // the always-enabled controls are on. It also checks that disabled controls keep the values
    // setRockCase gave them and that the clause line matches the path taken.
    void verifyRockCase(MainForm* f, const RockCase& k, const QString& tag, const QString& clause)
    {
        auto* t = find<QTableWidget>("StringGrid_QB2", f);
        QCOMPARE(t->rowCount(), 1);
        const char* columns = ExpectedColumns(k);
        for (int c = 0; c < 22; ++c)
            QVERIFY2(t->isColumnHidden(c) == (columns[c] != 'V'),
                     qPrintable(tag + QStringLiteral(": column %1").arg(c)));
        for (const char* name : kAlwaysEnabled)
            QVERIFY2(find(name, f)->isEnabled(), qPrintable(tag + ": " + name));
        const char* enabled = ExpectedEnabled(k);
        for (std::size_t i = 0; i < std::size(kSwitchedControls); ++i)
            QVERIFY2(find(kSwitchedControls[i], f)->isEnabled() == (enabled[i] == 'E'),
                     qPrintable(tag + ": " + kSwitchedControls[i]));
        // A disabled control keeps its value.
        QCOMPARE(find<QCheckBox>("ckb_dixiashui", f)->isChecked(), k.bored);
        QCOMPARE(combo("cbb_chezhuxishu", f)->currentIndex(), k.c);
        QCOMPARE(combo("cbb_wanzhengchengdu", f)->currentIndex(), k.b);
        QCOMPARE(find<QLabel>("lb_guifan2", f)->text(), clause);
    }
};

QTEST_MAIN(TestInputPage)
#include "test_inputpage.moc"
