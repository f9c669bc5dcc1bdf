// The main window right after start: window, pages, every control's text, items,
// place, state and colours (the places of every page and of the About popup in one
// table, in design units), the first layer row, the module state; the two shared
// steps ClearResultDisplay and ShowStatusMessage; page scaling; "退出".
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "tests/support/MainFormTest.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/MainForm.h"
#include "ui/ReportGridView.h"
#include "ui/ScaledPage.h"

namespace {

// Colours are QRgb values in 0xAARRGGBB form, each with full alpha, so a QCOMPARE against a
// palette colour passes only when the control's colour is opaque and exactly this shade.
const QColor kRed(0xFFFF0000u);
const QColor kGreen(0xFF008000u);
const QColor kBlack(0xFF000000u);
const QColor kMagenta(0xFFFF00FFu);
const QColor kBlue(0xFF0000FFu);
const QColor kBlueViolet(0xFF8A2BE2u);

// These helpers read only the Active colour group, so a colour set for another group does not show
// here. Labels draw with WindowText, line edits and text views with Text, and buttons with
// ButtonText, so each control is checked against the role it paints with.
QColor LabelColour(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::WindowText); }
QColor FieldColour(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::Text); }
QColor ButtonColour(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::ButtonText); }

// Returns one comparable string per kind of control, trying the casts in turn. A group box gives
// its title. A combo gives currentText, which for an editable combo is its line-edit text, so
// cbe_tyzd reads "0" even while no list item is chosen. The report grid gives its lines joined by
// newlines. Tables, sliders and progress bars give the fixed marker "<no text>", which the data
// table expects for those rows.
QString Text(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(w)) return box->title();
    if (auto* field = qobject_cast<const QLineEdit*>(w)) return field->text();
    if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
    if (auto* view = qobject_cast<const rockpile::ReportGridView*>(w)) return view->lines().join(QLatin1Char('\n'));
    return QStringLiteral("<no text>");
}

// Collects every item text in index order, whatever the current selection, so the whole list is
// checked even for editable combos whose shown text is no item.
QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

}  // namespace

// The MainFormTest base supplies form, find, OpenForm and CloseForm. Because of init and cleanup,
// every test function and every data row works on a window it opened itself.
class TestMainWindow : public QObject, rockpile::testing::MainFormTest {
    Q_OBJECT

private slots:
    // QtTest runs init before each test function and before each data row, so no row sees edits,
    // pages or popups left over from another.
    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    void windowFrameAndCaption()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("嵌岩桩承载力计算 (DBJ15-31-2016)"));
        // 370×800 is the design size, the same size the scaling test builds its page with. At this
        // size the scale is 1, so the design-unit geometries in the data table apply unchanged.
        QCOMPARE(form->size(), QSize(370, 800));
        // The user may resize it; the pages scale with it.
        QCOMPARE(form->minimumSize(), QSize(370 / 3, 800 / 3));
        // QWIDGETSIZE_MAX on both axes means no upper limit. The minimum is a third of the design
        // size, which integer division makes 123×266.
        QCOMPARE(form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        // CustomizeWindowHint with only WindowTitleHint set leaves a title bar with no close,
        // minimize, maximize or system-menu control. The frame therefore offers no way to close
        // the window.
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    }

    // Grabs the rendered window and samples two pixels at x = 1. The top pixel must lie within 3
    // of 0x1E red and 0x90 green, with blue at least 0xFC. The bottom pixel must be near white.
    // The tolerance absorbs rounding in the gradient.
    void backgroundRunsFromDodgerBlueToWhite()
    {
        const QImage image = form->grab().toImage();
        // A strip at the left edge that no control covers.
        const QColor top = image.pixelColor(1, 1);
        // Sampled 40 rows above the bottom because img_logo covers the bottom 32 rows across the
        // full width (y 768 to 800 at design size). At 800 pixels high the sample lands on row
        // 760, just above the banner.
        const QColor bottom = image.pixelColor(1, image.height() - 40);
        QVERIFY2(qAbs(top.red() - 0x1E) <= 3 && qAbs(top.green() - 0x90) <= 3 && top.blue() >= 0xFC,
                 qPrintable(top.name()));
        QVERIFY2(bottom.red() >= 0xF0 && bottom.green() >= 0xF0 && bottom.blue() >= 0xF8,
                 qPrintable(bottom.name()));
    }

    void onlyTheInputPageIsShown()
    {
        QVERIFY(find("MainFormLayer")->isVisible());
        QVERIFY(!find("JieGuo_DocLayer")->isVisible());
        QVERIFY(!find("YouHuaFormLayer")->isVisible());
        QVERIFY(!find("ComFormLayer")->isVisible());
        // The input layer's geometry is relative to the window and spans all of it at scale 1.
        QCOMPARE(find("MainFormLayer")->geometry(), QRect(0, 0, 370, 800));
    }

    // Right after start there are no reports, nothing is unsaved, the input page is on view, and
    // both sort columns of the search page are Unsorted.
    void moduleStateStartsAtZero()
    {
        QCOMPARE(form->resultsPage()->reports().reportCount(), 0);
        QVERIFY(form->resultsPage()->reports().textLines().empty());
        QVERIFY(form->resultsPage()->reports().tableLines().empty());
        QCOMPARE(form->resultsPage()->UnsavedReports(), 0);
        QCOMPARE(form->pageOnView(), MainForm::Page::Input);
        QCOMPARE(form->searchPage()->DSortState(), rockpile::SortState::Unsorted);
        QCOMPARE(form->searchPage()->RaSortState(), rockpile::SortState::Unsorted);
    }

    // Each row's tag is a control's object name, which the test function looks up through
    // QTest::currentDataTag, so tags must be unique. Geometry is relative to the direct parent.
    // Controls inside a group box therefore carry small offsets, such as lb_yanchengshu at y 28
    // inside gpb_yscs.
    void controlsAtTheirPlacesWithTheirTexts_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("geometry");  // relative to the parent at scale 1
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        // Plain char pointers keep the table a simple aggregate. When rows are added, text is
        // decoded as UTF-8 and page as Latin-1.
        struct Row {
            const char* name;
            const char* page;
            const char* text;
            QRect geometry;
            bool visible;
            bool enabled;
        };
        // Some controls share a place and are swapped by visibility: cbt_compute and cbt_View, the
        // two report views, Grid2 and Grid3, and img_logo and lb_shuoming. In each pair exactly
        // one starts visible, as the visible column shows.
        const Row rows[] = {
            // Input page.
            {"lb_cxm", "MainFormLayer", "嵌岩桩承载力计算", {88, 10, 209, 33}, true, true},
            {"cbt_CopyRight", "MainFormLayer", "©", {340, 6, 21, 21}, true, true},
            {"gpb_srcs", "MainFormLayer", "基桩参数", {4, 56, 362, 145}, true, true},
            {"gpb_yscs", "MainFormLayer", "基岩参数", {4, 204, 362, 334}, true, true},
            {"gpb_scjg", "MainFormLayer", "计算结果", {4, 542, 362, 184}, true, true},
            {"cbt_compute", "MainFormLayer", "计算", {40, 732, 100, 33}, true, true},
            {"cbt_View", "MainFormLayer", "结果", {40, 732, 100, 33}, false, true},
            {"cbt_YouHua", "MainFormLayer", "★", {172, 738, 20, 20}, true, true},
            {"cbt_tuichu", "MainFormLayer", "退出", {224, 732, 100, 33}, true, true},
            {"img_logo", "MainFormLayer", "", {0, 768, 370, 32}, true, true},
            {"lb_shuoming", "MainFormLayer", "", {16, 768, 340, 33}, false, true},
            {"lb_zhuanghao", "MainFormLayer", "设计桩号", {168, 2, 96, 26}, true, true},
            {"edt_zhuanghao", "MainFormLayer", "", {268, 2, 89, 26}, true, true},
            {"lb_jmlx", "MainFormLayer", "桩身截面类型", {8, 32, 200, 32}, true, true},
            {"cbb_jmlx", "MainFormLayer", "圆桩", {268, 32, 89, 32}, true, true},
            {"lb_dd", "MainFormLayer", "桩  身   直   径    d (mm)", {8, 67, 200, 32}, true, true},
            {"cbe_dd", "MainFormLayer", "1000", {268, 67, 89, 32}, true, true},
            {"lb_tyzd", "MainFormLayer", "椭圆直段长度    c (mm)", {8, 102, 200, 32}, true, false},
            {"cbe_tyzd", "MainFormLayer", "0", {268, 102, 89, 32}, true, false},
            {"lb_yanchengshu", "MainFormLayer", "嵌岩段岩层数", {8, 28, 120, 32}, true, true},
            {"cbb_yanchengshu", "MainFormLayer", "1", {132, 32, 224, 26}, true, true},
            {"lb_qiangduquzhi", "MainFormLayer", "岩石强度取值", {8, 58, 120, 32}, true, true},
            {"cbb_qiangduzhi", "MainFormLayer", "岩样天然湿度单轴抗压强度", {132, 62, 224, 26}, true, true},
            {"lb_chezhuxishu", "MainFormLayer", "侧阻端阻系数", {8, 88, 120, 32}, true, true},
            {"cbb_chezhuxishu", "MainFormLayer", "程序自动插值", {132, 92, 224, 26}, true, true},
            {"lb_wanzhengchengdu", "MainFormLayer", "系数插值依据", {8, 118, 120, 32}, true, true},
            {"cbb_wanzhengchengdu", "MainFormLayer", "岩体完整程度", {132, 122, 224, 26}, true, true},
            {"ckb_dixiashui", "MainFormLayer", "钻冲孔桩", {8, 158, 100, 17}, true, true},
            {"lb_zhuanchongkong", "MainFormLayer", "折减系数", {136, 150, 80, 32}, true, true},
            {"cbe_zhuanchongkong", "MainFormLayer", "0.70", {204, 154, 80, 26}, true, true},
            {"cbt_kuozhanbiaoge", "MainFormLayer", "展开", {316, 162, 40, 32}, true, true},
            {"ckb_ruanzhiyan", "MainFormLayer", "软化系数≤0.6的软质岩，桩端岩石长时间暴露", {8, 188, 310, 17}, true, true},
            {"StringGrid_QB2", "MainFormLayer", "<no text>", {8, 208, 348, 120}, true, true},
            {"lb_kesair", "MainFormLayer", "桩端总端阻力特征值  Rpa(kN)", {8, 32, 260, 33}, true, true},
            {"edt_Quk", "MainFormLayer", "", {268, 32, 89, 32}, true, true},
            {"lb_ra", "MainFormLayer", "单桩竖向承载力特征值Ra(kN)", {8, 67, 260, 33}, true, true},
            {"edt_ra", "MainFormLayer", "", {268, 67, 89, 32}, true, true},
            {"lb_rc", "MainFormLayer", "其中桩端总端阻力所占百分比", {8, 102, 260, 33}, true, true},
            {"edt_percent", "MainFormLayer", "", {268, 102, 89, 32}, true, true},
            {"lb_guifan1", "MainFormLayer", "《建筑地基基础设计规范》(DBJ15-31-2016)", {8, 134, 360, 31}, true, true},
            {"lb_guifan2", "MainFormLayer", "单桩竖向承载力特征值计算依据：第10.2.4、10.2.5条", {8, 154, 360, 31}, true, true},
            {"cbt_JingDu", "MainFormLayer", "≈", {330, 10, 21, 21}, true, true},
            {"popbox_jingdu", "MainFormLayer", "个位取整", {240, 0, 90, 32}, false, true},
            // Results page.
            {"lb_jisuanjieguo", "JieGuo_DocLayer", "计算结果", {88, 10, 192, 33}, true, true},
            {"cbt_PageBook", "JieGuo_DocLayer", "1", {340, 6, 21, 21}, true, true},
            {"meo_jisuanjieguo_Doc", "JieGuo_DocLayer", "", {4, 56, 362, 670}, true, true},
            {"meo_jisuanjieguo_Xls", "JieGuo_DocLayer", "", {4, 56, 362, 670}, false, true},
            {"cbt_Exit", "JieGuo_DocLayer", "返回", {40, 732, 100, 33}, true, true},
            {"cbt_Save", "JieGuo_DocLayer", "保存", {224, 732, 100, 33}, true, true},
            {"cbt_sanchu", "JieGuo_DocLayer", "x", {350, 728, 16, 16}, true, false},
            {"cbt_GongCheng", "JieGuo_DocLayer", "工程信息", {148, 737, 68, 24}, true, true},
            {"tcb_meoFontSize", "JieGuo_DocLayer", "<no text>", {40, 768, 281, 32}, true, true},
            // Design search page.
            {"lb_youhuabiaoti", "YouHuaFormLayer", "嵌岩桩优化设计", {48, 10, 280, 33}, true, true},
            {"Grid1_Youhuaxuanxiang", "YouHuaFormLayer", "<no text>", {4, 56, 362, 350}, true, true},
            {"Grid2_Youhuajieguo", "YouHuaFormLayer", "<no text>", {4, 414, 362, 280}, true, true},
            {"Grid3_Youhuasaixuan", "YouHuaFormLayer", "<no text>", {4, 414, 362, 280}, false, true},
            {"pb_YH_jingdu", "YouHuaFormLayer", "<no text>", {28, 648, 280, 10}, false, true},
            {"lb_huzhu", "YouHuaFormLayer", "1、点击表头排序   2、双击获取数据", {12, 696, 260, 25}, true, true},
            {"cbt_zhangkai", "YouHuaFormLayer", "展开", {318, 696, 40, 25}, true, true},
            {"cbt_YHcompute", "YouHuaFormLayer", "计算", {32, 732, 70, 33}, true, true},
            {"cbt_YHsaixuan", "YouHuaFormLayer", "筛选", {112, 732, 70, 33}, true, false},
            {"cbt_YHsave", "YouHuaFormLayer", "存盘", {192, 732, 70, 33}, true, false},
            {"cbt_YHfanhui", "YouHuaFormLayer", "返回", {272, 732, 70, 33}, true, true},
            {"lb_YHxingxi", "YouHuaFormLayer", "", {10, 770, 360, 25}, true, true},
            // About popup, opened with "©".
            {"lb_mokuaiming", "CopyRightLayer", "嵌岩桩承载力计算", {0, 16, 265, 33}, true, true},
            {"lb_chanpin", "CopyRightLayer", "(工程计算工具)", {0, 48, 265, 17}, true, true},
            {"lB_copyright", "CopyRightLayer", "© 2026 嵌岩桩计算 开发组", {32, 72, 217, 25}, true, true},
            {"lb_sheji", "CopyRightLayer", "设计： 开发组", {32, 104, 100, 25}, true, true},
            {"lb_zhucheshi1", "CopyRightLayer", "", {122, 96, 128, 25}, true, true},
            {"lb_zhuceshi2", "CopyRightLayer", "", {122, 112, 128, 25}, true, true},
            {"lb_danwei", "CopyRightLayer", "（嵌岩桩计算开发组）", {32, 128, 218, 25}, true, true},
            {"lb_wangzhilb", "CopyRightLayer", "网址：", {32, 152, 50, 25}, true, true},
            {"lb_wangzhi", "CopyRightLayer", "www.example.org", {70, 152, 146, 25}, true, true},
            {"cbt_update", "CopyRightLayer", "更新", {216, 156, 20, 40}, true, false},
            {"lb_lianxi", "CopyRightLayer", "邮箱：", {32, 176, 50, 25}, true, true},
            {"lb_lianxiUr", "CopyRightLayer", "dev@example.org", {70, 176, 146, 25}, true, true},
            {"ImageQQ", "CopyRightLayer", "", {72, 212, 100, 100}, true, true},
        };
        // newRow takes row.name as the tag, so each object name may appear only once in the table.
        for (const Row& row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.page) << QString::fromUtf8(row.text)
                                    << row.geometry << row.visible << row.enabled;
    }
    void controlsAtTheirPlacesWithTheirTexts()
    {
        QFETCH(QString, page);
        QFETCH(QString, text);
        QFETCH(QRect, geometry);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        // The About popup is a window of its own, made by the first press on "©".
        const QObject* window = form.get();
        if (page == QLatin1String("CopyRightLayer")) {
            find<QPushButton>("cbt_CopyRight")->click();
            for (QWidget* topLevel : QApplication::topLevelWidgets())
                if (topLevel->objectName() == QLatin1String("CopyRightForm")) window = topLevel;
            // This check fails the row when the click produced no window of that name.
            QVERIFY(window != form.get());
        }
        // The control and its page are both searched under the chosen root. Names in the About
        // popup are therefore found in the popup and not in the main form.
        QWidget* w = find(QTest::currentDataTag(), window);
        QWidget* pageWidget = find(page.toLatin1().constData(), window);
        // Checks that the control really lies on the named page. A control moved to another layer
        // could still match the expected text and geometry.
        QVERIFY(pageWidget->isAncestorOf(w));
        QCOMPARE(Text(w), text);
        QCOMPARE(w->geometry(), geometry);
        // isVisibleTo(pageWidget) ignores whether the page itself is shown. Rows of the hidden
        // results and search layers can thus be checked without switching pages.
        QCOMPARE(w->isVisibleTo(pageWidget), visible);
        // isEnabled reflects disabled ancestors. Other rows on every page expect true, so the
        // pages are enabled, and a false here means the control itself is disabled.
        QCOMPARE(w->isEnabled(), enabled);
    }

    // Compares the direct parent, not just any ancestor. This is what makes the group-relative
    // geometries in the data table meaningful.
    void groupChildrenLieInTheirGroups()
    {
        for (const char* name : {"lb_zhuanghao", "edt_zhuanghao", "lb_jmlx", "cbb_jmlx", "lb_dd", "cbe_dd", "lb_tyzd", "cbe_tyzd"})
            QCOMPARE(find(name)->parentWidget(), find("gpb_srcs"));
        for (const char* name : {"lb_yanchengshu", "cbb_yanchengshu", "cbb_qiangduzhi", "cbb_chezhuxishu",
                                 "cbb_wanzhengchengdu", "ckb_dixiashui", "cbe_zhuanchongkong",
                                 "cbt_kuozhanbiaoge", "ckb_ruanzhiyan", "StringGrid_QB2"})
            QCOMPARE(find(name)->parentWidget(), find("gpb_yscs"));
        for (const char* name : {"edt_Quk", "edt_ra", "edt_percent", "lb_guifan2", "cbt_JingDu", "popbox_jingdu"})
            QCOMPARE(find(name)->parentWidget(), find("gpb_scjg"));
    }

    // The cbe_tyzd items below 1000 carry two leading blanks, so they are compared with those
    // blanks. Its currentIndex of -1 means no list item is chosen.
    void listsAndChosenItems()
    {
        QCOMPARE(Items(find<QComboBox>("cbb_jmlx")),
                 QStringList({"圆桩", "椭圆桩", "矩形桩"}));
        QCOMPARE(Items(find<QComboBox>("cbe_dd")),
                 QStringList({"1000", "1100", "1200", "1300", "1400", "1500", "1600", "1700", "1800", "1900", "2000"}));
        QCOMPARE(find<QComboBox>("cbe_dd")->currentIndex(), 0);
        QCOMPARE(Items(find<QComboBox>("cbe_tyzd")),
                 QStringList({"  100", "  200", "  300", "  400", "  500", "  600", "  700", "  800", "  900",
                              "1000", "1100", "1200"}));
        QCOMPARE(find<QComboBox>("cbe_tyzd")->currentIndex(), -1);
        QCOMPARE(Items(find<QComboBox>("cbb_yanchengshu")),
                 QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
        QCOMPARE(Items(find<QComboBox>("cbb_qiangduzhi")),
                 QStringList({"基岩桩侧、桩端阻力特征值", "岩样天然湿度单轴抗压强度"}));
        QCOMPARE(Items(find<QComboBox>("cbb_chezhuxishu")),
                 QStringList({"人工指定系数", "程序自动插值", "自动插值与人工指定取大值", "自动插值与人工指定取小值"}));
        QCOMPARE(Items(find<QComboBox>("cbb_wanzhengchengdu")), QStringList({"岩体完整程度", "岩体完整性指数"}));
        QCOMPARE(Items(find<QComboBox>("cbe_zhuanchongkong")),
                 QStringList({"0.70", "0.75", "0.80", "0.85", "0.90"}));
        QCOMPARE(Items(find<QComboBox>("popbox_jingdu")),
                 QStringList({"两位小数", "一位小数", "个位取整", "十位取整", "百位取整"}));
        // Index 2 is "个位取整", the same text the popbox_jingdu row of the data table expects.
        QCOMPARE(find<QComboBox>("popbox_jingdu")->currentIndex(), 2);
        QVERIFY(find<QComboBox>("cbe_dd")->isEditable());
        QVERIFY(find<QComboBox>("cbe_tyzd")->isEditable());
        QVERIFY(find<QComboBox>("cbe_zhuanchongkong")->isEditable());
        QVERIFY(!find<QComboBox>("cbb_qiangduzhi")->isEditable());
        QVERIFY(find<QCheckBox>("ckb_dixiashui")->isChecked());
        QVERIFY(find<QCheckBox>("ckb_ruanzhiyan")->isChecked());
    }

    // Pixel sizes are compared, so these fonts must be set in pixels. QFont::pixelSize returns -1
    // for a font sized in points, which would fail every size check here.
    void fontsColoursAndToolTips()
    {
        auto* title = find("lb_cxm");
        QCOMPARE(title->font().pixelSize(), 24);
        QVERIFY(title->font().bold());
        QCOMPARE(LabelColour(title), kBlueViolet);
        QCOMPARE(ButtonColour(find("cbt_YouHua")), kRed);
        QCOMPARE(find("cbt_YouHua")->font().pixelSize(), 14);
        QCOMPARE(LabelColour(find("lb_shuoming")), kRed);
        QCOMPARE(LabelColour(find("lb_chezhuxishu")), kBlack);
        for (const char* name : {"edt_Quk", "edt_ra", "edt_percent"}) {
            auto* field = find<QLineEdit>(name);
            QVERIFY(field->isReadOnly());
            QCOMPARE(field->font().pixelSize(), 18);
            QVERIFY(field->font().bold());
            QCOMPARE(FieldColour(field), kGreen);
            // Only the horizontal bits are masked, so any vertical alignment passes.
            QCOMPARE(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        }
        QVERIFY(find("cbe_dd")->font().bold());
        QVERIFY(find("cbe_tyzd")->font().bold());
        QVERIFY(find("StringGrid_QB2")->font().bold());
        // The combos drawn at 0.8 draw their text at 0.8 of the default size.
        QCOMPARE(find("cbb_qiangduzhi")->font().pixelSize(), qRound(find("lb_qiangduquzhi")->font().pixelSize() * 0.8));
        QCOMPARE(find<QLabel>("lb_guifan2")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

        QCOMPARE(find("lb_jisuanjieguo")->font().pixelSize(), 24);
        QCOMPARE(LabelColour(find("lb_jisuanjieguo")), kBlue);
        QCOMPARE(LabelColour(find("lb_youhuabiaoti")), kBlueViolet);
        QVERIFY(find("lb_youhuabiaoti")->font().bold());

        // Pairs of object name and expected tooltip. The tooltip texts are decoded as UTF-8 before
        // comparing.
        const std::pair<const char*, const char*> tips[] = {
            {"cbt_CopyRight", "版权信息"}, {"cbt_YouHua", "筛选优化"}, {"cbt_JingDu", "调整精度"},
            {"cbt_PageBook", "切换计算书"}, {"cbt_sanchu", "删除最末数据"}, {"tcb_meoFontSize", "调整字体大小"},
        };
        for (const auto& [name, tip] : tips) QCOMPARE(find(name)->toolTip(), QString::fromUtf8(tip));
    }

    void reportViewsUseAMonospacedCjkFont()
    {
        // An empty result passes. Any other text becomes the failure message, so it shows what is
        // wrong with the report font.
        const QString missingFont = rockpile::testing::MissingReportFont();
        QVERIFY2(missingFont.isEmpty(), qPrintable(missingFont));
        for (const char* name : {"meo_jisuanjieguo_Doc", "meo_jisuanjieguo_Xls"}) {
            // The grid view takes no edits and never wraps: a line wider than the view
            // scrolls.
            auto* view = find<rockpile::ReportGridView>(name);
            QCOMPARE(view->font().pixelSize(), 14);
            QCOMPARE(FieldColour(view), kBlack);
            // A wide character is exactly as wide as two narrow ones.
            const QFontMetrics metrics(view->font());
            QCOMPARE(metrics.horizontalAdvance(QStringLiteral("桩")), metrics.horizontalAdvance(QStringLiteral("ab")));
            QCOMPARE(metrics.horizontalAdvance(QStringLiteral("i")), metrics.horizontalAdvance(QStringLiteral("W")));
        }
        // The slider runs from 4 to 24 and starts at 14, the same pixel size the report views
        // start with.
        auto* slider = find<QSlider>("tcb_meoFontSize");
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        QCOMPARE(slider->minimum(), 4);
        QCOMPARE(slider->maximum(), 24);
        QCOMPARE(slider->value(), 14);
    }

    void searchPageGrids()
    {
        // The options grid has 13 rows. The result and filter views select whole rows, and their
        // headers can be clicked and dragged.
        auto* items = find<QTableWidget>("Grid1_Youhuaxuanxiang");
        QCOMPARE(items->rowCount(), 13);
        QVERIFY(items->alternatingRowColors());
        QVERIFY(items->tabKeyNavigation());
        for (const char* name : {"Grid2_Youhuajieguo", "Grid3_Youhuasaixuan"}) {
            auto* grid = find<QTableView>(name);
            QVERIFY(grid->alternatingRowColors());
            QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
            QVERIFY(grid->horizontalHeader()->sectionsClickable());
            QVERIFY(grid->horizontalHeader()->sectionsMovable());
        }
        QCOMPARE(find<QProgressBar>("pb_YH_jingdu")->orientation(), Qt::Horizontal);
    }

    void firstLayerRowAndColumns()
    {
        auto* table = find<QTableWidget>("StringGrid_QB2");
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->columnCount(), 22);
        // An absent cell item compares as an empty string, so blank columns pass whether or not an
        // item exists.
        const char* expected[22] = {"1", "1.00", "中风化", "较完整", "0.75", "25.00", "0.50", "0.04", "", "",
                                    "8400.00", "840.00", "", "", "", "", "", "", "", "", "", ""};
        for (int c = 0; c < 22; ++c) {
            const QTableWidgetItem* item = table->item(0, c);
            QCOMPARE(item ? item->text() : QString(), QString::fromUtf8(expected[c]));
        }
        const char* headers[22] = {"岩层", "嵌岩 lr(m)", " 风化程度", " 完整程度", "完整性指数", "frk (MPa)",
                                   "端阻系数 C1", "侧阻系数 C2", "计算采用 C1", "计算采用 C2", "端阻 qpa(kPa)",
                                   "侧阻 qra(kPa)", "   Ra (kN)", "   Rpa (kN)", " ∑Rria (kN)", "   Rria (kN)",
                                   "   Rria/Ra", "侧阻占比图例", "       备        注", "", "插值系数C1",
                                   "插值系数C2"};
        for (int c = 0; c < 22; ++c)
            QCOMPARE(table->horizontalHeaderItem(c)->text(), QString::fromUtf8(headers[c]));
        // Only columns 0, 1, 3 and 5 are shown. For example, column 2 (风化程度) and column 4 (完整性指数)
        // are hidden.
        for (int c = 0; c < 22; ++c)
            QCOMPARE(table->isColumnHidden(c), !(c == 0 || c == 1 || c == 3 || c == 5));
        QVERIFY(table->showGrid());
        QVERIFY(table->horizontalHeader()->isVisible());
        QVERIFY(table->tabKeyNavigation());
    }

    // Sets up by hand the state a computation leaves: output fields filled, "计算" hidden and
    // disabled, "结果" shown. ClearResultDisplay must undo all three.
    void clearResultDisplayBringsBackCompute()
    {
        auto* compute = find("cbt_compute");
        auto* view = find("cbt_View");
        for (const char* name : {"edt_Quk", "edt_ra", "edt_percent"}) find<QLineEdit>(name)->setText("123");
        compute->hide();
        compute->setEnabled(false);
        view->show();
        form->inputPage()->ClearResultDisplay();
        for (const char* name : {"edt_Quk", "edt_ra", "edt_percent"}) QCOMPARE(find<QLineEdit>(name)->text(), QString());
        QVERIFY(compute->isVisible());
        QVERIFY(compute->isEnabled());
        QVERIFY(!view->isVisible());
    }

    // The first message hides the banner image, shows the text line and colours it. A later empty
    // message keeps the banner hidden and only changes the text and colour.
    void statusMessageReplacesTheBannerForGood()
    {
        auto* logo = find("img_logo");
        auto* line = find<QLabel>("lb_shuoming");
        QVERIFY(logo->isVisible());
        QVERIFY(!find<QLabel>("img_logo")->pixmap().isNull());
        form->inputPage()->ShowStatusMessage(QStringLiteral("提示：指定的系数需自行确定其合理性"), kMagenta);
        QVERIFY(!logo->isVisible());
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("提示：指定的系数需自行确定其合理性"));
        QCOMPARE(LabelColour(line), kMagenta);
        form->inputPage()->ShowStatusMessage(QString(), kBlack);
        QVERIFY(!logo->isVisible());
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QString());
        QCOMPARE(LabelColour(line), kBlack);
    }

    void exitClosesTheWindowWithoutAsking()
    {
        // Calls the handler directly rather than through a click. The assertion below shows that
        // one computation leaves a count of 3 unsaved.
        form->inputPage()->cbt_computeClick();  // both reports unsaved
        QCOMPARE(form->resultsPage()->UnsavedReports(), 3);
        QTest::mouseClick(find("cbt_tuichu"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        // The window is only hidden, not destroyed, so it is still counted among the top-level
        // widgets until cleanup. No modal question was left open.
        QVERIFY(QApplication::topLevelWidgets().size() >= 1);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Destroys the window twice: first with a table cell editor open, then with uncommitted text
    // in an editable combo. The test passes if neither teardown crashes.
    void windowCanGoWhileEditsAreOpen()
    {
        // Destroying the window hides its controls, which ends open edits; their
        // handlers must not run on the window being destroyed.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto* table = find<QTableWidget>("StringGrid_QB2");
        table->setFocus();
        table->setCurrentCell(0, 5);
        QTest::keyClick(table, '3');
        QVERIFY(QApplication::focusWidget() != table);  // the cell editor is open
        form.reset();

        // Calls init directly to get a fresh window for the second case. cleanup still runs
        // afterwards as usual.
        init();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto* size = find<QComboBox>("cbe_dd")->lineEdit();
        size->setFocus();
        QTRY_VERIFY(size->hasFocus());
        QTest::keyClicks(size, "77");  // typed, not yet committed
        form.reset();
        // Lets queued events run after the destruction, so a handler queued during teardown would
        // execute while the test is still running.
        QTest::qWait(10);
    }

    // The scale is s = min(width/370, height/800), and the leftover space on the other axis is
    // split evenly. "wide": s = 1, and (570 − 370) / 2 = 100 moves x from 40 to 140. "tall half
    // width": s = 0.5, and (600 − 400) / 2 = 100 moves y to 366 + 100. The height 16.5 rounds to
    // 17, and text 12 becomes 6.
    void pageScalesUniformlyAndCentres_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("expected");  // of a control placed at 40,732 100×33, text 12
        QTest::addColumn<int>("textSize");
        QTest::newRow("design size") << QSize(370, 800) << QRect(40, 732, 100, 33) << 12;
        QTest::newRow("twice") << QSize(740, 1600) << QRect(80, 1464, 200, 66) << 24;
        // Wider than the design: scale by height, content centred horizontally.
        QTest::newRow("wide") << QSize(570, 800) << QRect(140, 732, 100, 33) << 12;
        // Taller: scale by width, centred vertically.
        QTest::newRow("tall half width") << QSize(185, 600) << QRect(20, 100 + 366, 50, 17) << 6;
    }
    void pageScalesUniformlyAndCentres()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, expected);
        QFETCH(int, textSize);
        // Builds a bare page with the same design size. The button is placed without a text size,
        // and the "design size" row shows it then gets 12 pixels at scale 1.
        rockpile::ScaledPage page(QSizeF(370, 800));
        auto* button = new QPushButton(QStringLiteral("计算"), &page);
        page.place(button, QRectF(40, 732, 100, 33));
        auto* box = new QGroupBox(&page);
        page.place(box, QRectF(4, 542, 362, 184));
        auto* inside = new QLabel(box);
        page.place(inside, QRectF(8, 32, 260, 33), 18);
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(button->geometry(), expected);
        QCOMPARE(button->font().pixelSize(), textSize);
        // Children of a group are placed relative to the group: no centring offset.
        const double s = std::min(size.width() / 370.0, size.height() / 800.0);
        QCOMPARE(inside->geometry().topLeft(), QPoint(qRound(8 * s), qRound(32 * s)));
        QCOMPARE(inside->font().pixelSize(), qRound(18 * s));
        // QCOMPARE on doubles is a fuzzy comparison, so small floating-point differences in the
        // page's own calculation pass.
        QCOMPARE(page.scale(), s);
    }
};

// QTEST_MAIN supplies main and the application object. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
