// The input page and the About popup from the keyboard: Tab out of the layer table, tab
// order in reading order, Enter on a focused button, the shortcuts of "计算" (which end
// the edit in progress first).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "tests/support/WidgetTestSupport.h"
#include "ui/AboutPopup.h"
#include "ui/Controls.h"
#include "ui/MainForm.h"

using rockpile::testing::Find;

namespace {

// The named control that holds the focus (an editable combo's line edit counts as the
// combo, a cell editor as its table).
QString FocusName()
{
    // Walks up from the focused widget to the first ancestor with a name that does not start with
    // "qt_", skipping Qt's own inner widgets. A cell editor inside the table's viewport therefore
    // reports "StringGrid_QB2". Returns an empty string if no widget qualifies.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QString();
}

void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Keys go to whichever widget holds the focus, as a real keypress would. Without a focused
    // widget, QVERIFY ends the calling test function.
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

}  // namespace

// Each test function gets a new MainForm, shown and active, because keyboard focus only moves
// inside the active window.
class TestKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<MainForm> form;
    QTableWidget* table() { return Find<QTableWidget>(form.get(), "StringGrid_QB2"); }

private slots:
    void init()
    {
        form = std::make_unique<MainForm>();
        form->show();
        form->activateWindow();
        // Waits until the window is active; until then setFocus and focusWidget are unreliable.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void tabLeavesTheLayerTable_data();
    void tabLeavesTheLayerTable();
    void tabOutOfAnOpenEditorLeavesAfterTheLastCell();
    void tabOrderFollowsReadingOrder();
    void enterPressesTheFocusedButton();
    void computeShortcuts();
    void computeShortcutsTakeTheValueBeingTyped_data();
    void computeShortcutsTakeTheValueBeingTyped();
    void aboutPopupTabOrder();
};

void TestKeyboard::tabLeavesTheLayerTable_data()
{
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<int>("columnAfter");
    // Per row: the number of layers, the starting cell, the key and its modifiers, then the
    // expected focus and the current cell afterwards.
    const int none = Qt::NoModifier;
    // Leaving the table keeps its current cell where it was, so the expected cell after equals the
    // starting one.
    QTest::newRow("Tab after the last input cell")
        << 1 << 0 << 5 << int(Qt::Key_Tab) << none << "edt_nk" << 0 << 5;
    // Shift+Tab arrives as Key_Backtab together with ShiftModifier.
    QTest::newRow("Shift+Tab before the first input cell")
        << 1 << 0 << 1 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "ckb_ruanzhiyan" << 0 << 1;
    // Tab moves between the input columns 1, 3 and 5 only, so column 1 goes to 3 and column 2 is
    // skipped.
    QTest::newRow("Tab within the table") << 1 << 0 << 1 << int(Qt::Key_Tab) << none << "StringGrid_QB2" << 0 << 3;
    // With three layers, Tab from the last input cell of row 0, cell (0,5), wraps to cell (1,1).
    QTest::newRow("Tab to the next row") << 3 << 0 << 5 << int(Qt::Key_Tab) << none << "StringGrid_QB2" << 1 << 1;
    QTest::newRow("Tab after the last row") << 3 << 2 << 5 << int(Qt::Key_Tab) << none << "edt_nk" << 2 << 5;
    // Ctrl+Tab leaves the table from any cell, not only from the last.
    QTest::newRow("Ctrl+Tab from the middle")
        << 1 << 0 << 3 << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "edt_nk" << 0 << 3;
    QTest::newRow("Ctrl+Shift+Tab from the middle")
        << 1 << 0 << 3 << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier)
        << "ckb_ruanzhiyan" << 0 << 3;
}

void TestKeyboard::tabLeavesTheLayerTable()
{
    QFETCH(int, layers);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focusAfter);
    QFETCH(int, rowAfter);
    QFETCH(int, columnAfter);
    // The layer-count combo lists counts from one, so three layers is index 2.
    Find<QComboBox>(form.get(), "cbb_yanchengshu")->setCurrentIndex(layers - 1);
    QTableWidget* t = table();
    t->setFocus();
    t->setCurrentCell(row, column);
    Press(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(FocusName(), focusAfter);
    QCOMPARE(t->currentRow(), rowAfter);
    QCOMPARE(t->currentColumn(), columnAfter);
}

void TestKeyboard::tabOutOfAnOpenEditorLeavesAfterTheLastCell()
{
    QTableWidget* t = table();
    t->setFocus();
    t->setCurrentCell(0, 5);
    // F2 opens an editor on the current cell; the next check confirms the editor is a widget other
    // than the table.
    Press(Qt::Key_F2);  // edit frk
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != t);
    QTest::keyClicks(editor, QStringLiteral("31"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_COMPARE(FocusName(), QStringLiteral("edt_nk"));
    // The cell keeps its value with two decimals, so typing "31" is stored as "31.00". QTRY allows
    // for the commit arriving after the key event.
    QTRY_COMPARE(t->item(0, 5)->text(), QStringLiteral("31.00"));

    // And Ctrl+Tab out of the editor of a middle cell.
    t->setFocus();
    t->setCurrentCell(0, 1);
    Press(Qt::Key_F2);
    editor = QApplication::focusWidget();
    QTest::keyClicks(editor, QStringLiteral("2"));
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
    QTRY_COMPARE(FocusName(), QStringLiteral("edt_nk"));
    QTRY_COMPARE(t->item(0, 1)->text(), QStringLiteral("2.00"));
}

void TestKeyboard::tabOrderFollowsReadingOrder()
{
    // Every enabled control of the input page at start, as the page reads; the layer
    // table takes three Tabs (its input cells lr, integrity and frk).
    const QStringList reading{
        "cbt_DaKai", "cbt_BaoCun", "cbt_CopyRight", "edt_zhuanghao", "cbb_jmlx", "cbe_dd",
        "cbb_yanchengshu", "cbb_qiangduzhi", "cbb_chezhuxishu", "cbb_wanzhengchengdu",
        "ckb_dixiashui", "cbe_zhuanchongkong", "cbt_kuozhanbiaoge", "ckb_ruanzhiyan",
        "StringGrid_QB2", "StringGrid_QB2", "StringGrid_QB2",
        "edt_nk", "cbt_qiuhr", "cbt_JingDu", "edt_Quk", "edt_ra", "edt_percent",
        "cbt_compute", "cbt_YouHua", "cbt_tuichu"};
    // TabFocusReason gives the start the same focus handling as arriving by Tab.
    Find<QWidget>(form.get(), "cbt_DaKai")->setFocus(Qt::TabFocusReason);
    QStringList forward{FocusName()};
    // reading holds 26 names, so 26 Tabs are pressed and forward collects 27 names. The extra name
    // must wrap back to the first button.
    for (int i = 1; i < reading.size() + 1; ++i) {
        Press(Qt::Key_Tab);
        forward << FocusName();
    }
    QCOMPARE(forward.mid(0, reading.size()), reading);
    QCOMPARE(forward.last(), QStringLiteral("cbt_DaKai"));  // round again

    // Shift+Tab walks the same way back.
    QStringList backward{FocusName()};
    // Starting again from cbt_DaKai, the first Shift+Tab must reach cbt_tuichu. The reversed list
    // therefore gets cbt_DaKai put in front to line up.
    for (int i = 1; i < reading.size() + 1; ++i) {
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        backward << FocusName();
    }
    QStringList reversed(reading.rbegin(), reading.rend());
    reversed.prepend(QStringLiteral("cbt_DaKai"));
    QCOMPARE(backward, reversed);
}

void TestKeyboard::enterPressesTheFocusedButton()
{
    // This button flips its text between "折叠" and "展开" on each press, so two presses check both
    // the Return key and the keypad Enter key.
    auto* expand = Find<QPushButton>(form.get(), "cbt_kuozhanbiaoge");
    expand->setFocus();
    Press(Qt::Key_Return);
    QCOMPARE(expand->text(), QStringLiteral("折叠"));
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(expand->text(), QStringLiteral("展开"));

    // Any round button, on any page.
    rockpile::RoundButton button(QStringLiteral("存盘"), 10, 33, nullptr);
    QSignalSpy clicks(&button, &QPushButton::clicked);
    QTest::keyClick(&button, Qt::Key_Return);
    QTest::keyClick(&button, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks.size(), 2);
    QTest::keyClick(&button, Qt::Key_Return, Qt::ControlModifier);  // a shortcut, not a press
    QCOMPARE(clicks.size(), 2);
    // A disabled button ignores Return, so the click count stays at two.
    button.setEnabled(false);
    QTest::keyClick(&button, Qt::Key_Return);
    QCOMPARE(clicks.size(), 2);

    // Enter on "计算" computes.
    auto* compute = Find<QPushButton>(form.get(), "cbt_compute");
    compute->setFocus();
    // Return on the focused "计算" runs a computation, fills ra and shows "结果".
    Press(Qt::Key_Return);
    QVERIFY(!Find<QLineEdit>(form.get(), "edt_ra")->text().isEmpty());
    QVERIFY(Find<QPushButton>(form.get(), "cbt_View")->isVisible());
}

void TestKeyboard::computeShortcuts()
{
    auto* compute = Find<QPushButton>(form.get(), "cbt_compute");
    QVERIFY(compute->toolTip().contains(QStringLiteral("F5")));
    QVERIFY(compute->toolTip().contains(QStringLiteral("Ctrl+Enter")));
    auto* ra = Find<QLineEdit>(form.get(), "edt_ra");
    auto* view = Find<QPushButton>(form.get(), "cbt_View");

    // The focus sits in a combo, not on the button, so F5 is shown to work from elsewhere on the
    // page.
    Find<QWidget>(form.get(), "cbb_jmlx")->setFocus();
    Press(Qt::Key_F5);
    QVERIFY(!ra->text().isEmpty());
    QVERIFY(view->isVisible());
    // Snapshot of the report text after the first run. A second F5 must leave this text unchanged.
    const QString reportAfterOne = Find<QWidget>(form.get(), "meo_jisuanjieguo_Xls")->property("plainText").toString();
    // While "结果" stands in its place the shortcut rests: no second report entry.
    Press(Qt::Key_F5);
    QCOMPARE(Find<QWidget>(form.get(), "meo_jisuanjieguo_Xls")->property("plainText").toString(), reportAfterOne);

    // Unchecking the box clears the results, which brings "计算" back so that Ctrl+Return can run
    // again.
    Find<QCheckBox>(form.get(), "ckb_ruanzhiyan")->setChecked(false);  // clears the results
    QVERIFY(ra->text().isEmpty());
    Press(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!ra->text().isEmpty());
}

void TestKeyboard::computeShortcutsTakeTheValueBeingTyped_data()
{
    // The field typed into (an editable combo, or a cell of the layer table), the text
    // typed there without Enter, and what the shortcut then computes.
    QTest::addColumn<QString>("field");
    // column is -1 when field is an editable combo, otherwise the layer-table column typed into (1
    // for lr, 5 for frk).
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("ra");
    const int f5 = Qt::Key_F5, ctrlReturn = Qt::Key_Return, none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    QTest::newRow("diameter, F5") << "cbe_dd" << -1 << "1500" << f5 << none << "18802";
    QTest::newRow("diameter, Ctrl+Return") << "cbe_dd" << -1 << "1500" << ctrlReturn << ctrl << "18802";
    QTest::newRow("reduction factor, F5") << "cbe_zhuanchongkong" << -1 << "0.9" << f5 << none << "11875";
    QTest::newRow("reduction factor, Ctrl+Return")
        << "cbe_zhuanchongkong" << -1 << "0.9" << ctrlReturn << ctrl << "11875";
    QTest::newRow("layer cell lr, F5") << "StringGrid_QB2" << 1 << "3" << f5 << none << "14514";
    QTest::newRow("layer cell lr, Ctrl+Return") << "StringGrid_QB2" << 1 << "3" << ctrlReturn << ctrl << "14514";
    QTest::newRow("layer cell frk, F5") << "StringGrid_QB2" << 5 << "40" << f5 << none << "18473";
    QTest::newRow("layer cell frk, Ctrl+Return") << "StringGrid_QB2" << 5 << "40" << ctrlReturn << ctrl << "18473";
}

void TestKeyboard::computeShortcutsTakeTheValueBeingTyped()
{
    QFETCH(QString, field);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, ra);
    auto* result = Find<QLineEdit>(form.get(), "edt_ra");
    auto* view = Find<QPushButton>(form.get(), "cbt_View");

    // A first run: "结果" stands in place of "计算".
    Find<QWidget>(form.get(), "cbb_jmlx")->setFocus();
    Press(Qt::Key_F5);
    QCOMPARE(result->text(), QStringLiteral("9236"));
    QVERIFY(view->isVisible());

    // A value typed, neither Enter pressed nor the field left.
    if (column < 0) {
        auto* combo = Find<rockpile::EditCombo>(form.get(), field.toLatin1().constData());
        combo->setFocus();
        // Selecting everything first makes the typed text replace the old value instead of being
        // appended to it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
        // The combo has not taken the typed value yet, proving the shortcut itself must end the
        // edit.
        QCOMPARE(combo->committedText() == typed, false);
    } else {
        QTableWidget* grid = table();
        grid->setFocus();
        grid->setCurrentCell(0, column);
        QTest::keyClick(grid, typed.at(0).toLatin1());
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClicks(editor, typed.mid(1));
    }
    Press(key, Qt::KeyboardModifiers(modifiers));

    // The edit ended as leaving the field would, and the run computed what is on screen.
    QCOMPARE(result->text(), ra);
    QVERIFY(view->isVisible());
    if (column >= 0) {
        // Ending the edit closes the editor and hands the focus back to the table.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table()));  // the editor closed
        // The stored cell gets the two-decimal form, so "3" becomes "3.00"; only the prefix is
        // compared.
        QVERIFY(table()->item(0, column)->text().startsWith(typed));
    }
    // Two reports: the first run and the one started by the shortcut.
    QCOMPARE(form->resultsPage()->reports().reportCount(), 2);
}

void TestKeyboard::aboutPopupTabOrder()
{
    rockpile::AboutTexts texts;
    texts.organisationAddress = QStringLiteral("https://org.example/");
    texts.webAddress = QStringLiteral("www.example.org");
    texts.mailAddress = QStringLiteral("team@example.org");
    texts.updateAddress = QStringLiteral("https://www.example.org/rockpile.zip");
    rockpile::CopyRightForm about(texts);
    QList<QUrl> opened;
    // URLs are recorded instead of being opened, so Enter on a link can be checked without leaving
    // the test.
    about.urlOpener = [&](const QUrl& url) { opened.append(url); };
    about.ShowCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    Find<QWidget>(&about, "lb_danwei")->setFocus(Qt::TabFocusReason);
    QStringList walked{FocusName()};
    // Four Tabs through the three focusable rows, the last one wrapping back to lb_danwei.
    for (int i = 0; i < 4; ++i) {
        Press(Qt::Key_Tab);
        walked << FocusName();
    }
    QCOMPARE(walked, QStringList({"lb_danwei", "lb_wangzhi", "cbt_update", "lb_lianxiUr", "lb_danwei"}));
    // A focused link opens with Enter, and looks as under the pointer.
    Press(Qt::Key_Tab);
    QVERIFY(Find<QLabel>(&about, "lb_wangzhi")->font().underline());
    Press(Qt::Key_Return);
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://www.example.org"))});

    // The program's own About window: no update archive, so "更新" is not offered and
    // Tab walks the two links.
    rockpile::CopyRightForm own(rockpile::ProjectAboutTexts());
    own.ShowCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&own));
    QVERIFY(!Find<QPushButton>(&own, "cbt_update")->isEnabled());
    Find<QWidget>(&own, "lb_wangzhi")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("lb_lianxiUr"));
    Press(Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("lb_wangzhi"));
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
