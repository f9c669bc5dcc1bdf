// The input page: its creation, the section controls, the rock controls, the layer
// table and the keys.
//
// The visible columns of the layer table and the enabled rock controls follow from the
// strength mode, the coefficient mode, the interpolation basis, the expanded state and
// the bored-pile mark alone; every handler that changes one of them applies the whole
// rule set (RockRules) once, then does its own further effects.
#include "ui/InputPage.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QShortcut>
#include <QTableWidget>

#include "core/InputChecks.h"
#include "core/PileInput.h"
#include "report/Texts.h"
#include "ui/Banner.h"
#include "ui/Colours.h"
#include "ui/Controls.h"
#include "ui/FitTextField.h"
#include "ui/LayerTable.h"
#include "ui/PageParts.h"
#include "ui/SearchPage.h"

namespace rockpile {

namespace {

// Combos drawn "at 0.8": the control and its text are drawn at 0.8 of their size.
constexpr double kSmall = 0.8;

// The items of a combo from the texts the reports share.
template <std::size_t N>
QStringList Items(const char* const (&texts)[N])
{
    QStringList items;
    for (const char* text : texts) items << QString::fromUtf8(text);
    return items;
}

}  // namespace

int SectionItem(SectionType section)
{
    switch (section) {
    case SectionType::Circular: return 0;
    case SectionType::Ellipse: return 1;
    case SectionType::Rectangle:
    case SectionType::Square: break;
    }
    return 2;
}

namespace {

// A decimal number as the user types it: blanks around it, an optional sign, an
// optional exponent; the decimal point is ".".
bool ConvertNumber(const QString& text, double& value) { return TryConvertNumber(text.toStdString(), value); }

}  // namespace

InputPage::InputPage(InputPageHost& host, QWidget* parent) : ScaledPage(QSizeF(370, 800), parent), host_(host)
{
    setObjectName(QStringLiteral("MainFormLayer"));
    CreateControls();
    FillFirstLayerRow();
    ConnectHandlers();
    SetUpKeys();
}

InputPage::~InputPage()
{
    // The controls outlive this part of the page by a moment: the base destructor hides
    // them, which ends an open cell edit or a typed size entry and lets them signal
    // their handlers. No handler may run on a page being destroyed.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

// ---------------------------------------------------------------- creation

void InputPage::CreateControls()
{
    ScaledPage* page = this;

    // Two small buttons in the free corner left of the title, in the manner of "©"
    // on the right.
    cbt_DaKai = MakeButton(page, page, "cbt_DaKai", QStringLiteral("打开"), 3, Rect(6, 6, 34, 21));
    cbt_DaKai->setToolTip(QStringLiteral("打开输入文件 (Ctrl+O)"));
    cbt_BaoCun = MakeButton(page, page, "cbt_BaoCun", QStringLiteral("保存"), 3, Rect(44, 6, 34, 21));
    cbt_BaoCun->setToolTip(QStringLiteral("保存输入文件 (Ctrl+Shift+S)"));

    lb_cxm = MakeLabel(page, page, "lb_cxm", QStringLiteral("嵌岩桩承载力计算"), Rect(88, 10, 209, 33), 24);
    SetBold(lb_cxm);
    SetTextColour(lb_cxm, colour::BlueViolet);
    cbt_CopyRight = MakeButton(page, page, "cbt_CopyRight", QStringLiteral("©"), 3, Rect(340, 6, 21, 21));
    cbt_CopyRight->setToolTip(QStringLiteral("版权信息"));

    gpb_srcs = Named(new QGroupBox(QStringLiteral("基桩参数"), page), "gpb_srcs");
    page->place(gpb_srcs, Rect(4, 56, 362, 145));
    gpb_yscs = Named(new QGroupBox(QStringLiteral("基岩参数"), page), "gpb_yscs");
    page->place(gpb_yscs, Rect(4, 204, 362, 334));
    gpb_scjg = Named(new QGroupBox(QStringLiteral("计算结果"), page), "gpb_scjg");
    page->place(gpb_scjg, Rect(4, 542, 362, 184));

    cbt_compute = MakeButton(page, page, "cbt_compute", QStringLiteral("计算"), 10, Rect(40, 732, 100, 33));
    cbt_View = MakeButton(page, page, "cbt_View", QStringLiteral("结果"), 10, Rect(40, 732, 100, 33));
    cbt_View->hide();
    cbt_YouHua = MakeButton(page, page, "cbt_YouHua", QStringLiteral("★"), 10, Rect(172, 738, 20, 20), 14);
    SetTextColour(cbt_YouHua, colour::Red);
    cbt_YouHua->setToolTip(QStringLiteral("筛选优化"));
    cbt_tuichu = MakeButton(page, page, "cbt_tuichu", QStringLiteral("退出"), 10, Rect(224, 732, 100, 33));

    img_logo = Named(new QLabel(page), "img_logo");
    img_logo->setPixmap(DrawBanner(QSize(370, 32)));
    img_logo->setScaledContents(true);
    page->place(img_logo, Rect(0, 768, 370, 32));
    lb_shuoming = MakeLabel(page, page, "lb_shuoming", QString(), Rect(16, 768, 340, 33));
    SetTextColour(lb_shuoming, colour::Red);
    lb_shuoming->hide();

    // Group "基桩参数". The pile's own designation from the drawings sits on the group's
    // title line, in the manner of "≈" on that of "计算结果", so that the rows below keep
    // their places.
    QWidget* g = gpb_srcs;
    lb_zhuanghao = MakeLabel(page, g, "lb_zhuanghao", QStringLiteral("设计桩号"), Rect(168, 2, 96, 26));
    lb_zhuanghao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edt_zhuanghao = Named(new QLineEdit(g), "edt_zhuanghao");
    edt_zhuanghao->setToolTip(QStringLiteral("图纸上的桩号，如 ZH-02；计算书中写在序号旁"));
    SetBold(edt_zhuanghao);
    page->place(edt_zhuanghao, Rect(268, 2, 89, 26));
    lb_zhuanghao->setBuddy(edt_zhuanghao);
    lb_jmlx = MakeLabel(page, g, "lb_jmlx", QStringLiteral("桩身截面类型"), Rect(8, 32, 200, 32));
    cbb_jmlx = MakeCombo(page, g, "cbb_jmlx", Items(kSectionItems), 0, Rect(268, 32, 89, 32), kDefaultTextSize);
    lb_dd = MakeLabel(page, g, "lb_dd", QStringLiteral("桩  身   直   径    d (mm)"), Rect(8, 67, 200, 32));
    cbe_dd = Named(new EditCombo(g), "cbe_dd");
    cbe_dd->addItems(Steps(1000, 2000, 100));
    cbe_dd->setCurrentIndex(0);
    cbe_dd->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    SetBold(cbe_dd);
    page->place(cbe_dd, Rect(268, 67, 89, 32));
    lb_tyzd = MakeLabel(page, g, "lb_tyzd", QStringLiteral("椭圆直段长度    c (mm)"), Rect(8, 102, 200, 32));
    lb_tyzd->setEnabled(false);
    cbe_tyzd = Named(new EditCombo(g), "cbe_tyzd");
    // The list at start differs from the one the section type handler sets.
    QStringList startList;
    for (int v = 100; v <= 900; v += 100) startList << QStringLiteral("  ") + QString::number(v);
    startList << QStringLiteral("1000") << QStringLiteral("1100") << QStringLiteral("1200");
    cbe_tyzd->replaceItems(startList);
    cbe_tyzd->setText(QStringLiteral("0"));
    cbe_tyzd->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    cbe_tyzd->setEnabled(false);
    SetBold(cbe_tyzd);
    page->place(cbe_tyzd, Rect(268, 102, 89, 32));

    // Group "基岩参数".
    g = gpb_yscs;
    const double small = kDefaultTextSize * kSmall;
    lb_yanchengshu = MakeLabel(page, g, "lb_yanchengshu", QStringLiteral("嵌岩段岩层数"), Rect(8, 28, 120, 32));
    cbb_yanchengshu = MakeCombo(page, g, "cbb_yanchengshu", Steps(1, 9, 1), 0, Rect(132, 32, 280, 32, kSmall), small);
    lb_qiangduquzhi = MakeLabel(page, g, "lb_qiangduquzhi", QStringLiteral("岩石强度取值"), Rect(8, 58, 120, 32));
    cbb_qiangduzhi =
        MakeCombo(page, g, "cbb_qiangduzhi", Items(kStrengthItems), 1, Rect(132, 62, 280, 32, kSmall), small);
    lb_chezhuxishu = MakeLabel(page, g, "lb_chezhuxishu", QStringLiteral("侧阻端阻系数"), Rect(8, 88, 120, 32));
    SetTextColour(lb_chezhuxishu, colour::Black);
    cbb_chezhuxishu =
        MakeCombo(page, g, "cbb_chezhuxishu", Items(kCoefficientItems), 1, Rect(132, 92, 280, 32, kSmall), small);
    lb_wanzhengchengdu =
        MakeLabel(page, g, "lb_wanzhengchengdu", QStringLiteral("系数插值依据"), Rect(8, 118, 120, 32));
    cbb_wanzhengchengdu =
        MakeCombo(page, g, "cbb_wanzhengchengdu", Items(kBasisItems), 0, Rect(132, 122, 280, 32, kSmall), small);
    ckb_dixiashui = Named(new QCheckBox(QStringLiteral("钻冲孔桩"), g), "ckb_dixiashui");
    ckb_dixiashui->setChecked(true);
    page->place(ckb_dixiashui, Rect(8, 158, 100, 17));
    lb_zhuanchongkong = MakeLabel(page, g, "lb_zhuanchongkong", QStringLiteral("折减系数"), Rect(136, 150, 80, 32));
    cbe_zhuanchongkong = Named(new EditCombo(g), "cbe_zhuanchongkong");
    cbe_zhuanchongkong->addItems({QStringLiteral("0.70"), QStringLiteral("0.75"), QStringLiteral("0.80"),
                                  QStringLiteral("0.85"), QStringLiteral("0.90")});
    cbe_zhuanchongkong->setCurrentIndex(0);
    cbe_zhuanchongkong->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    page->place(cbe_zhuanchongkong, Rect(204, 154, 100, 32, kSmall), small);
    cbt_kuozhanbiaoge = MakeButton(page, g, "cbt_kuozhanbiaoge", kExpand, 15, Rect(316, 162, 40, 32));
    ckb_ruanzhiyan =
        Named(new QCheckBox(QStringLiteral("软化系数≤0.6的软质岩，桩端岩石长时间暴露"), g), "ckb_ruanzhiyan");
    ckb_ruanzhiyan->setChecked(true);
    page->place(ckb_ruanzhiyan, Rect(8, 188, 310, 17));
    StringGrid_QB2 = Named(new LayerGrid(g), "StringGrid_QB2");
    SetUpLayerTable(StringGrid_QB2);
    SetBold(StringGrid_QB2);
    page->place(StringGrid_QB2, Rect(8, 208, 348, 120));
    connect(page, &ScaledPage::scaleChanged, StringGrid_QB2,
            [this](double scale) { ScaleLayerTable(StringGrid_QB2, scale); });

    // Group "计算结果".
    g = gpb_scjg;
    auto resultField = [&](const char* name, double y) {
        // Shrinks its text to show the whole figure; nominally size 18 at height 32.
        auto* field = Named(new FitTextField(18, 32, g), name);
        field->setReadOnly(true);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetBold(field);
        SetTextColour(field, colour::Green);
        page->place(field, Rect(268, y, 89, 32), 18);
        return field;
    };
    lb_kesair = MakeLabel(page, g, "lb_kesair", QStringLiteral("桩端总端阻力特征值  Rpa(kN)"), Rect(8, 32, 260, 33));
    edt_Quk = resultField("edt_Quk", 32);
    lb_ra = MakeLabel(page, g, "lb_ra", QStringLiteral("单桩竖向承载力特征值Ra(kN)"), Rect(8, 67, 260, 33));
    edt_ra = resultField("edt_ra", 67);
    lb_rc = MakeLabel(page, g, "lb_rc", QStringLiteral("其中桩端总端阻力所占百分比"), Rect(8, 102, 260, 33));
    edt_percent = resultField("edt_percent", 102);
    lb_guifan1 = MakeLabel(page, g, "lb_guifan1", QStringLiteral("《建筑地基基础设计规范》(DBJ15-31-2016)"),
                           Rect(8, 134, 360, 31));
    lb_guifan1->setAlignment(Qt::AlignCenter);
    lb_guifan2 = MakeLabel(page, g, "lb_guifan2", QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.4、10.2.5条"),
                           Rect(8, 154, 360, 31));
    lb_guifan2->setAlignment(Qt::AlignCenter);
    cbt_JingDu = MakeButton(page, g, "cbt_JingDu", QStringLiteral("≈"), 3, Rect(330, 10, 21, 21));
    cbt_JingDu->setToolTip(QStringLiteral("调整精度"));
    popbox_jingdu =
        MakeCombo(page, g, "popbox_jingdu", Items(kPrecisionItems), kUnits, Rect(240, 0, 90, 32), kDefaultTextSize);
    popbox_jingdu->hide();

    // The load Nk: optional, in the free top line of the group between its title and
    // "≈"; its check stands beside Ra, in the room the label of Ra leaves free.
    lb_nk = MakeLabel(page, g, "lb_nk", QStringLiteral("竖向力Nk(kN)"), Rect(64, 10, 90, 21));
    lb_nk->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lb_nk->setToolTip(QStringLiteral("单桩竖向力特征值Nk(kN)，可不填；填写后计算给出Ra/Nk及是否满足"));
    edt_nk = Named(new QLineEdit(g), "edt_nk");
    edt_nk->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edt_nk->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edt_nk->setPlaceholderText(QStringLiteral("可不填"));
    edt_nk->setToolTip(lb_nk->toolTip());
    page->place(edt_nk, Rect(158, 10, 72, 21));
    cbt_qiuhr = MakeButton(page, g, "cbt_qiuhr", QStringLiteral("求嵌岩深度"), 3, Rect(236, 10, 88, 21));
    cbt_qiuhr->setToolTip(QStringLiteral("求满足Nk的最小嵌岩深度（岩层表按岩层剖面读取）"));
    // Its room is set by each check shown (ShowLoadCheck).
    lb_nkcheck = MakeLabel(page, g, "lb_nkcheck", QString(), Rect(166, 67, 100, 33));
    lb_nkcheck->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetBold(lb_nkcheck);
}

void InputPage::FillFirstLayerRow()
{
    const RockLayer row = RockLayer::StartRow();
    const std::pair<int, std::string> cells[] = {
        {col::Number, "1"},
        {col::Lr, row.lr},
        {col::Weathering, row.weathering},
        {col::Integrity, row.integrityText},
        {col::Kv, row.kv},
        {col::Frk, row.frk},
        {col::C1Manual, row.c1Manual},
        {col::C2Manual, row.c2Manual},
        {col::Qpa, row.qpaGiven},
        {col::Qra, row.qraGiven},
    };
    for (const auto& [column, text] : cells) StringGrid_QB2->setItem(0, column, new QTableWidgetItem(Q(text)));
}

void InputPage::ConnectHandlers()
{
    // Buttons: the page's own, and those that ask the window for another page.
    const std::pair<RoundButton*, void (InputPage::*)()> clicks[] = {
        {cbt_compute, &InputPage::cbt_computeClick},
        {cbt_kuozhanbiaoge, &InputPage::cbt_kuozhanbiaogeClick},
        {cbt_JingDu, &InputPage::cbt_JingDuClick},
        {cbt_DaKai, &InputPage::cbt_DaKaiClick},
        {cbt_BaoCun, &InputPage::cbt_BaoCunClick},
        {cbt_View, &InputPage::resultsRequested},
        {cbt_YouHua, &InputPage::searchRequested},
        {cbt_tuichu, &InputPage::quitRequested},
        {cbt_CopyRight, &InputPage::aboutRequested},
    };
    for (const auto& [button, handler] : clicks) connect(button, &QPushButton::clicked, this, handler);

    // A change handler runs when the value changes, by the user or by code; setting the
    // value already held runs nothing.
    connect(cbb_jmlx, &QComboBox::currentIndexChanged, this, &InputPage::cbb_jmlxChange);
    connect(cbe_dd, &EditCombo::committed, this, &InputPage::cbe_ddChange);
    // A new designation changes what the report entry would say: "计算" again.
    connect(edt_zhuanghao, &QLineEdit::textEdited, this, &InputPage::ClearResultDisplay);
    connect(cbe_tyzd, &EditCombo::committed, this, &InputPage::cbe_tyzdChange);
    connect(cbb_yanchengshu, &QComboBox::currentIndexChanged, this, &InputPage::cbb_yanchengshuChange);
    connect(cbb_qiangduzhi, &QComboBox::currentIndexChanged, this, &InputPage::cbb_qiangduzhiChange);
    connect(cbb_chezhuxishu, &QComboBox::currentIndexChanged, this, &InputPage::cbb_chezhuxishuChange);
    connect(cbb_wanzhengchengdu, &QComboBox::currentIndexChanged, this, &InputPage::cbb_wanzhengchengduChange);
    connect(ckb_dixiashui, &QCheckBox::toggled, this, &InputPage::ckb_dixiashuiChange);
    connect(ckb_ruanzhiyan, &QCheckBox::toggled, this, &InputPage::ckb_ruanzhiyanChange);
    connect(cbe_zhuanchongkong, &EditCombo::committed, this, &InputPage::cbe_zhuanchongkongChange);
    connect(StringGrid_QB2, &QTableWidget::currentCellChanged, this, &InputPage::StringGrid_QB2SelectCell);
    connect(StringGrid_QB2->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            &InputPage::StringGrid_QB2EditingDone);
    connect(popbox_jingdu, &QComboBox::currentIndexChanged, this, &InputPage::popbox_jingduChange);
    connect(edt_nk, &QLineEdit::textChanged, this, &InputPage::edt_nkChange);
    connect(edt_nk, &QLineEdit::editingFinished, this, &InputPage::edt_nkEditingDone);
    connect(cbt_qiuhr, &QPushButton::clicked, this, &InputPage::cbt_qiuhrClick);
}

void InputPage::ClearResultDisplay()
{
    edt_Quk->clear();
    edt_ra->clear();
    edt_percent->clear();
    lb_nkcheck->clear();
    cbt_compute->setEnabled(true);
    cbt_compute->show();
    cbt_View->hide();
}

void InputPage::ShowStatusMessage(const QString& text, const QColor& colour)
{
    img_logo->hide();
    lb_shuoming->show();
    SetTextColour(lb_shuoming, colour);
    lb_shuoming->setText(text);
}

// ---------------------------------------------------------------- pile section

void InputPage::cbb_jmlxChange()
{
    const int item = cbb_jmlx->currentIndex();
    if (item == 2) {
        lb_dd->setText(QStringLiteral("矩形长边尺寸    a (mm)"));
        lb_tyzd->setText(QStringLiteral("矩形短边尺寸    b (mm)"));
        lb_tyzd->setEnabled(true);
        cbe_tyzd->setEnabled(true);
        cbe_tyzd->replaceItems(Steps(1000, 2000, 100));
        cbe_tyzd->setCurrentIndex(0);  // "1000"; runs cbe_tyzdChange when the text changes
    } else {
        lb_dd->setText(QStringLiteral("桩  身   直   径    d (mm)"));
        lb_tyzd->setText(QStringLiteral("椭圆直段长度    c (mm)"));
        const bool ellipse = item == 1;
        lb_tyzd->setEnabled(ellipse);
        cbe_tyzd->setEnabled(ellipse);
        cbe_tyzd->replaceItems(Steps(100, 1200, 100));
        if (ellipse)
            cbe_tyzd->setCurrentIndex(4);  // "500"
        else
            cbe_tyzd->setText(QStringLiteral("0"));
    }
    ClearResultDisplay();
}

void InputPage::cbe_ddChange()
{
    ClearResultDisplay();
    double value = 0;
    if (ConvertNumber(cbe_dd->currentText(), value) && checks::SizeValid(value)) {
        lb_shuoming->setText(QString());
        SetTextColour(cbe_dd, colour::Black);
    } else {
        // One message for d and for the long side a, as the field holds either.
        ShowStatusMessage(Q(checks::kDiameterError), colour::Red);
        SetTextColour(cbe_dd, colour::Red);
    }
}

void InputPage::cbe_tyzdChange()
{
    ClearResultDisplay();
    double value = 0;
    // Unlike the calculation, the field accepts 0: it holds "0" for a circular section,
    // whose c is not tested, and the section handler writes that "0" through this
    // handler. A 0 for an ellipse or a rectangle is refused by the calculation's own
    // test when "计算" runs.
    if (ConvertNumber(cbe_tyzd->currentText(), value) && (checks::SizeValid(value) || value == 0)) {
        lb_shuoming->setText(QString());
        SetTextColour(cbe_tyzd, colour::Black);
    } else {
        // One message for c and for the short side b, as the field holds either.
        ShowStatusMessage(Q(checks::kStraightSegmentError), colour::Red);
        SetTextColour(cbe_tyzd, colour::Red);
    }
}

// ---------------------------------------------------------------- rock parameters

void InputPage::ApplyCoefficientColumns()
{
    const RockControlRules rules = RockRules(static_cast<StrengthMode>(cbb_qiangduzhi->currentIndex()),
                                             static_cast<CoefficientMode>(cbb_chezhuxishu->currentIndex()),
                                             static_cast<InterpolationBasis>(cbb_wanzhengchengdu->currentIndex()),
                                             layerTableExpanded_, ckb_dixiashui->isChecked());
    for (int c = 0; c < col::Count; ++c)
        StringGrid_QB2->setColumnHidden(c, !rules.columnVisible[static_cast<size_t>(c)]);
    lb_chezhuxishu->setEnabled(rules.coefficientModeEnabled);
    cbb_chezhuxishu->setEnabled(rules.coefficientModeEnabled);
    for (QWidget* w : std::initializer_list<QWidget*>{lb_wanzhengchengdu, cbb_wanzhengchengdu, ckb_dixiashui,
                                                      ckb_ruanzhiyan})
        w->setEnabled(rules.interpolationEnabled);
    lb_zhuanchongkong->setEnabled(rules.reductionEnabled);
    cbe_zhuanchongkong->setEnabled(rules.reductionEnabled);
}

void InputPage::cbb_yanchengshuChange()
{
    // Rows beyond the new count go with their cells; new rows hold only their number.
    const int n = cbb_yanchengshu->currentIndex() + 1;
    StringGrid_QB2->setRowCount(n);
    for (int row = 0; row < n; ++row) {
        const QString number = QString::number(row + 1);
        if (QTableWidgetItem* item = StringGrid_QB2->item(row, col::Number))
            item->setText(number);
        else
            StringGrid_QB2->setItem(row, col::Number, new QTableWidgetItem(number));
    }
    ClearResultDisplay();
}

void InputPage::cbb_qiangduzhiChange()
{
    ApplyCoefficientColumns();
    lb_guifan2->setText(cbb_qiangduzhi->currentIndex() == 0
                            ? QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.5条")
                            : QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.4条"));
    ClearResultDisplay();
}

void InputPage::cbb_chezhuxishuChange()
{
    ApplyCoefficientColumns();
    if (cbb_chezhuxishu->currentIndex() == 1) {
        SetTextColour(lb_chezhuxishu, colour::Black);
        ShowStatusMessage(QString(), colour::Black);
    } else {
        SetTextColour(lb_chezhuxishu, colour::Red);
        ShowStatusMessage(QStringLiteral("提示：指定的系数需自行确定其合理性"), colour::Magenta);
    }
    ClearResultDisplay();
}

void InputPage::cbb_wanzhengchengduChange()
{
    ApplyCoefficientColumns();
    ClearResultDisplay();
}

void InputPage::cbt_kuozhanbiaogeClick()
{
    layerTableExpanded_ = !layerTableExpanded_;
    cbt_kuozhanbiaoge->setText(layerTableExpanded_ ? kFold : kExpand);
    ApplyCoefficientColumns();
}

void InputPage::ckb_dixiashuiChange()
{
    ApplyCoefficientColumns();
    ClearResultDisplay();
}

void InputPage::ckb_ruanzhiyanChange() { ClearResultDisplay(); }

void InputPage::cbe_zhuanchongkongChange()
{
    const QString text = cbe_zhuanchongkong->currentText();
    double factor = 0;
    if (!ConvertNumber(text, factor)) {
        // The conversion error, reported as the platform reports an error that a
        // handler leaves: a message box that does not hold up the window.
        auto* box = new QMessageBox(QMessageBox::Critical, window()->windowTitle(),
                                    QStringLiteral("'%1' is not a valid floating point value").arg(text),
                                    QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("ConversionErrorBox"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    if (!checks::ReductionFactorValid(factor)) {
        ShowStatusMessage(Q(checks::kReductionFactorError), colour::Red);
        return;
    }
    SetTextColour(lb_shuoming, colour::Black);
    lb_shuoming->setText(QString());
    cbt_compute->setEnabled(true);
    cbt_compute->show();
    cbt_View->hide();
}

// ---------------------------------------------------------------- layer table

void InputPage::StringGrid_QB2SelectCell(int /*row*/, int column)
{
    StringGrid_QB2->setEditTriggers(IsLayerInputColumn(column)
                                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                              QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
}

void InputPage::StringGrid_QB2EditingDone() { ClearResultDisplay(); }

// ---------------------------------------------------------------- keyboard

void InputPage::SetUpKeys()
{
    // Tab walks the page as it reads: the buttons beside the title, each group from its
    // top, its result fields, then the buttons at the foot. Hidden and disabled controls
    // are passed over when their turn comes.
    QWidget* const order[] = {
        cbt_DaKai, cbt_BaoCun, cbt_CopyRight,
        edt_zhuanghao, cbb_jmlx, cbe_dd, cbe_tyzd,
        cbb_yanchengshu, cbb_qiangduzhi, cbb_chezhuxishu, cbb_wanzhengchengdu,
        ckb_dixiashui, cbe_zhuanchongkong, cbt_kuozhanbiaoge, ckb_ruanzhiyan, StringGrid_QB2,
        edt_nk, cbt_qiuhr, cbt_JingDu, popbox_jingdu, edt_Quk, edt_ra, edt_percent,
        cbt_compute, cbt_View, cbt_YouHua, cbt_tuichu,
    };
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    // "计算" from anywhere on the page while the page is shown. The edit in progress ends
    // first, as leaving its field would; a changed value brings "计算" back in place of
    // "结果", and the run computes what is on screen. With nothing changed while "结果"
    // stands, the keys do nothing.
    const QKeySequence keys[] = {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return),
                                 QKeySequence(Qt::CTRL | Qt::Key_Enter)};
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setObjectName(QStringLiteral("cbt_computeShortcut"));
        connect(shortcut, &QShortcut::activated, this, &InputPage::ComputeFromKeyboard);
    }
    cbt_compute->setToolTip(QStringLiteral("计算 (F5, Ctrl+Enter)"));

    // The keys of the input files work while the page is shown, as the buttons do.
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    connect(open, &QShortcut::activated, this, &InputPage::cbt_DaKaiClick);
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &InputPage::cbt_BaoCunClick);
}

void InputPage::FinishEdit()
{
    const QWidget* focus = QApplication::focusWidget();
    for (EditCombo* field : {cbe_dd, cbe_tyzd, cbe_zhuanchongkong})
        if (focus && (focus == field || field->isAncestorOf(focus))) field->commit();
    if (focus == edt_nk) edt_nkEditingDone();
    StringGrid_QB2->finishEdit();
}

void InputPage::ComputeFromKeyboard()
{
    FinishEdit();
    if (cbt_compute->isVisible() && cbt_compute->isEnabled()) cbt_compute->click();
}

// ---------------------------------------------------------------- what the design search sets

void InputPage::PrepareForSearch()
{
    img_logo->hide();
    lb_shuoming->show();
    cbb_yanchengshu->setCurrentIndex(0);
    cbb_qiangduzhi->setCurrentIndex(1);
    cbb_chezhuxishu->setCurrentIndex(1);
}

void InputPage::PutCandidate(const SearchCandidate& candidate)
{
    const auto setCell = [this](int column, const QString& text) {
        if (QTableWidgetItem* item = StringGrid_QB2->item(0, column))
            item->setText(text);
        else
            StringGrid_QB2->setItem(0, column, new QTableWidgetItem(text));
    };
    // The section first: its change handler writes a default size into cbe_tyzd, which
    // the candidate's size then replaces.
    cbb_jmlx->setCurrentIndex(SectionItem(candidate.section));
    cbe_dd->setText(candidate.first);
    cbe_tyzd->setText(candidate.second);
    cbb_yanchengshu->setCurrentIndex(0);
    cbb_qiangduzhi->setCurrentIndex(1);
    cbb_chezhuxishu->setCurrentIndex(1);
    cbb_wanzhengchengdu->setCurrentIndex(static_cast<int>(candidate.basis));
    setCell(col::Lr, candidate.lr);
    if (candidate.weathering) setCell(col::Weathering, *candidate.weathering);
    if (candidate.integrityClass) setCell(col::Integrity, *candidate.integrityClass);
    if (candidate.kv) setCell(col::Kv, *candidate.kv);
    setCell(col::Frk, candidate.frk);
}

}  // namespace rockpile
