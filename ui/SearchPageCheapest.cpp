// The design search page, its mode of the smallest socket depth (cbb_YHmoshi "最省桩径"):
// Nk, the construction step and the minimum depth typed on the page, the item table's
// ranges of section sizes and the input page's layer table as the rock profile below the
// rock head. Each size gets the smallest depth at which its Ra reaches Nk
// (search/CheapestSize.h, by the core's own computation), listed in Grid4_Zuishengjiemian
// with the concrete volume of the socket (a click on the V header sorts by it) and drawn
// as hr against d|a in Chart_Zuishengjiemian. A double click puts the cut socket on the
// input page, ready for "计算". The rest of the page is in SearchPage.cpp.
#include <QAbstractTableModel>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "report/Format.h"
#include "report/Texts.h"
#include "search/CheapestSize.h"
#include "ui/BackgroundTask.h"
#include "ui/CandidateChart.h"
#include "ui/Colours.h"
#include "ui/Controls.h"
#include "ui/PageParts.h"
#include "ui/SearchPage.h"

namespace rockpile {

// The rows of the list in the order on view: the order of the sizes, or by volume.
class CheapestModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<CheapestRow> rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        order_.resize(rows_.size());
        for (std::size_t at = 0; at < order_.size(); ++at) order_[at] = at;
        endResetModel();
    }
    void setOrder(std::vector<std::size_t> order)
    {
        emit layoutAboutToBeChanged();
        order_ = std::move(order);
        emit layoutChanged();
    }
    const std::vector<CheapestRow>& rows() const { return rows_; }
    const std::vector<std::size_t>& order() const { return order_; }
    const CheapestRow& rowAt(int position) const { return rows_[order_[std::size_t(position)]]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(order_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : kCheapestColumns;
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
        // A row's texts are made when drawn: a long list keeps only its numbers.
        const std::vector<std::string> texts = CheapestRowTexts(rowAt(index.row()));
        return Q(texts[std::size_t(index.column())]);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
        if (section < 0 || section >= kCheapestColumns) return {};
        static const std::vector<std::string> headers = CheapestHeaders();
        const QString header = Q(headers[std::size_t(section)]);
        return role == Qt::ToolTipRole ? header : OnTwoLines(header);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    // A header on two lines, so that eight columns fit the narrow grid: the unit under
    // the symbol ("d|a" over "(mm)"), a word of four characters halved ("桩端" over
    // "岩层"); a short one as it is.
    static QString OnTwoLines(QString header)
    {
        const qsizetype unit = header.indexOf(QLatin1Char('('));
        if (unit > 0) return header.insert(unit, QLatin1Char('\n'));
        if (header.size() == 4) return header.insert(2, QLatin1Char('\n'));
        return header;
    }

    std::vector<CheapestRow> rows_;
    std::vector<std::size_t> order_;
};

namespace {

const QString kSearchMode = QStringLiteral("优化搜索");
const QString kCheapestMode = QStringLiteral("最省桩径");


// Lists of up to this many sizes are solved within the click (each size a few dozen
// computations of the core); longer ones in the worker, with "取消".
constexpr std::uint64_t kCheapestInClickUpTo = 200;

// The size of a row for the information line: "圆桩1500", "椭圆桩1000×1000".
QString SizeText(const std::vector<std::string>& texts)
{
    QString section = Q(texts[0]);
    section.remove(QLatin1Char(' '));
    QString size = Q(texts[1]);
    if (texts[2] != "-") size += QStringLiteral("×") + Q(texts[2]);
    return section + size;
}

}  // namespace

void SearchPage::CreateCheapestMode()
{
    ScaledPage* page = this;
    // The mode beside the title, which leaves room on its right.
    cbb_YHmoshi = MakeCombo(page, page, "cbb_YHmoshi", {kSearchMode, kCheapestMode}, 0, Rect(290, 16, 76, 23),
                            kDefaultTextSize);
    cbb_YHmoshi->setToolTip(QStringLiteral("优化搜索：按优化范围逐根计算Ra\n"
                                           "最省桩径：按Nk求优化范围内各截面的最小嵌岩深度（输入页岩层表为嵌岩段岩层剖面）"));

    // Nk, the construction step and the minimum depth: one line over the list.
    const auto field = [&](const char* name, const QString& text, const QString& tip, const QRectF& rect) {
        auto* edit = Named(new QLineEdit(text, page), name);
        edit->setToolTip(tip);
        edit->setAlignment(Qt::AlignCenter);
        page->place(edit, rect);
        edit->hide();
        return edit;
    };
    const auto label = [&](const char* name, const QString& text, const QRectF& rect) {
        QLabel* line = MakeLabel(page, page, name, text, rect);
        line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->hide();
        return line;
    };
    lb_YHNk = label("lb_YHNk", QStringLiteral("Nk(kN)"), Rect(4, 415, 48, 24));
    cbe_YHNk = field("cbe_YHNk", QString(), QStringLiteral("单桩竖向力特征值Nk（kN）"), Rect(54, 415, 66, 24));
    lb_YHbuchang = label("lb_YHbuchang", QStringLiteral("步长(m)"), Rect(122, 415, 52, 24));
    cbe_YHbuchang = field("cbe_YHbuchang", Q(FormatGeneral(kDefaultDepthStep)),
                          QStringLiteral("嵌岩深度步长（m），0.01～1m"), Rect(176, 415, 44, 24));
    lb_YHzuixiao = label("lb_YHzuixiao", QStringLiteral("最小hr(m)"), Rect(222, 415, 72, 24));
    cbe_YHzuixiao = field("cbe_YHzuixiao", QString(), QStringLiteral("最小嵌岩深度（m），空：不限"),
                          Rect(296, 415, 60, 24));
    cbe_YHzuixiao->setPlaceholderText(QStringLiteral("不限"));

    Grid4_Zuishengjiemian = Named(new QTableView(page), "Grid4_Zuishengjiemian");
    cheapest_ = new CheapestModel(Grid4_Zuishengjiemian);
    Grid4_Zuishengjiemian->setModel(cheapest_);
    Grid4_Zuishengjiemian->setAlternatingRowColors(true);
    Grid4_Zuishengjiemian->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid4_Zuishengjiemian->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid4_Zuishengjiemian->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid4_Zuishengjiemian->setTabKeyNavigation(false);
    Grid4_Zuishengjiemian->setWordWrap(false);
    Grid4_Zuishengjiemian->verticalHeader()->hide();
    Grid4_Zuishengjiemian->horizontalHeader()->setSectionsClickable(true);
    Grid4_Zuishengjiemian->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    page->place(Grid4_Zuishengjiemian, Rect(4, 442, 362, 252));
    Grid4_Zuishengjiemian->hide();

    Chart_Zuishengjiemian = Named(new QChartView(page), "Chart_Zuishengjiemian");
    Chart_Zuishengjiemian->setRenderHint(QPainter::Antialiasing);
    Chart_Zuishengjiemian->setToolTip(QStringLiteral("各截面的最小嵌岩深度；双击点获取数据"));
    // The chart the view comes with, which it owns and frees (a chart given by setChart
    // would leave that one to us).
    QChart* chart = Chart_Zuishengjiemian->chart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    page->place(Chart_Zuishengjiemian, Rect(4, 442, 362, 252), 11);
    Chart_Zuishengjiemian->hide();

    connect(cbb_YHmoshi, &QComboBox::currentIndexChanged, this, &SearchPage::cbb_YHmoshiChange);
    connect(Grid4_Zuishengjiemian->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &SearchPage::Grid4_ZuishengjiemianHeaderClick);
    connect(Grid4_Zuishengjiemian, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        Grid4_ZuishengjiemianCellDblClick(index.row(), index.column());
    });
    const auto scaleRows = [this] {
        // Rows as high as those of the search's grids.
        Grid4_Zuishengjiemian->verticalHeader()->setMinimumSectionSize(1);
        Grid4_Zuishengjiemian->verticalHeader()->setDefaultSectionSize(int(std::lround(24 * scale())));
    };
    scaleRows();
    FitCheapestColumns();
    connect(this, &ScaledPage::scaleChanged, this, [this, scaleRows] {
        scaleRows();
        FitCheapestColumns();
        if (cheapestMode_ && chartShown_) RefreshCheapestChart();
    });
}

void SearchPage::ShowModeViews()
{
    const bool cheap = cheapestMode_;
    Grid2_Youhuajieguo->setVisible(!cheap && !filteredOnView_);
    Grid3_Youhuasaixuan->setVisible(!cheap && filteredOnView_);
    Chart_Youhuajieguo->setVisible(!cheap && chartShown_);
    cbb_YHhengzhou->setVisible(!cheap && chartShown_);
    lb_huzhu->setVisible(cheap || !chartShown_);
    for (QWidget* control : std::initializer_list<QWidget*>{lb_YHNk, cbe_YHNk, lb_YHbuchang, cbe_YHbuchang,
                                                            lb_YHzuixiao, cbe_YHzuixiao, Grid4_Zuishengjiemian})
        control->setVisible(cheap);
    Chart_Zuishengjiemian->setVisible(cheap && chartShown_);
    if (cheap && chartShown_) Chart_Zuishengjiemian->raise();
    if (!cheap && chartShown_) RefreshChart();
}

void SearchPage::cbb_YHmoshiChange(int item)
{
    const bool cheap = item == 1;
    if (Busy() || cheap == cheapestMode_) return;
    if (cheap) {
        // The search's list and its buttons wait behind the mode as they are.
        filteredOnView_ = Grid2_Youhuajieguo->isHidden();
        searchComputeEnabled_ = cbt_YHcompute->isEnabled();
        searchFilterEnabled_ = cbt_YHsaixuan->isEnabled();
        searchSaveEnabled_ = cbt_YHsave->isEnabled();
        cbt_YHcompute->setEnabled(true);
        cbt_YHsaixuan->setEnabled(false);
        cbt_YHsave->setEnabled(false);
    } else {
        cbt_YHcompute->setEnabled(searchComputeEnabled_);
        cbt_YHsaixuan->setEnabled(searchFilterEnabled_);
        cbt_YHsave->setEnabled(searchSaveEnabled_);
    }
    cheapestMode_ = cheap;
    if (cheap) PrefillLoad();
    ShowModeViews();
    ShowInformation(lb_YHxingxi, cheap ? QStringLiteral("输入Nk后点“计算”：按输入页岩层表求各截面的最小嵌岩深度") : QString(),
         colour::Black);
    if (cheap) cbe_YHNk->setFocus();
}

void SearchPage::PrefillLoad()
{
    // Nk typed here stays; an empty field starts from the load of the input page.
    if (cbe_YHNk->text().trimmed().isEmpty()) cbe_YHNk->setText(host_.CurrentLoad().trimmed());
}

void SearchPage::showEvent(QShowEvent* event)
{
    ScaledPage::showEvent(event);
    if (cheapestMode_) PrefillLoad();
}

void SearchPage::CheapestComputeClick()
{
    const SearchItemsOutcome read = ReadSearchItems(ItemTexts());
    if (!read.ok()) {
        ShowInformation(lb_YHxingxi, Q(read.error->message), colour::Red);
        return;
    }
    const DepthRequest request{S(cbe_YHNk->text()), S(cbe_YHbuchang->text()), S(cbe_YHzuixiao->text())};
    const PileInput page = host_.CurrentInput();
    const std::uint64_t count = SectionSizeCount(read.items);
    if (count <= kCheapestInClickUpTo || count > kMaxCheapestSizes) {
        CheapestList list = RunCheapestSize(read.items, page, request);
        ShowCheapestList(list);
        return;
    }

    // A wide range runs in the worker; the list changes only when it has ended.
    auto list = std::make_shared<CheapestList>();
    BackgroundTask& task = NewTask([list, items = read.items, page, request](std::stop_token stop) {
        *list = RunCheapestSize(items, page, request, stop);
    });
    connect(&task, &BackgroundTask::finished, this, [this, list] {
        const bool cancelPressed = StopRequested();
        const std::optional<QString> failure = TaskFailure();
        EndBackgroundWork();
        if (failure) {
            ShowInformation(lb_YHxingxi, QStringLiteral("最省桩径计算未能完成：%1，列表未改动").arg(*failure), colour::Red);
            return;
        }
        if (cancelPressed || list->cancelled) {
            ShowInformation(lb_YHxingxi, QStringLiteral("计算已取消，列表未改动"), colour::Black);
            return;
        }
        ShowCheapestList(*list);
    });
    StartBackgroundWork(true, QStringLiteral("最省桩径计算未能开始：%1，列表未改动"));
    // The solver cannot tell how far it is: the bar shows that it is busy.
    if (Busy()) pb_YH_jingdu->setRange(0, 0);
}

void SearchPage::ShowCheapestList(CheapestList& list)
{
    if (!list.error.empty()) {
        // A refused Nk, step, minimum depth or layer: the message names it; the list
        // on view stays.
        ShowInformation(lb_YHxingxi, Q(list.error), colour::Red);
        return;
    }
    const std::size_t sizes = list.rows.size();
    cheapest_->setRows(std::move(list.rows));
    Grid4_Zuishengjiemian->horizontalHeader()->setSortIndicatorShown(false);
    FitCheapestColumns();
    RefreshCheapestChart();

    const std::vector<std::size_t> byVolume = OrderByVolume(cheapest_->rows());
    const auto found = std::count_if(cheapest_->rows().begin(), cheapest_->rows().end(),
                                     [](const CheapestRow& row) { return row.depth.found(); });
    QString text = QStringLiteral("计算完成：%1/%2 个截面满足Nk")
                       .arg(Q(FormatGeneral(double(found))), Q(FormatGeneral(double(sizes))));
    QString whole = text;
    if (found > 0) {
        // The cheapest size named, and its row selected; the tooltip adds its depth and
        // volume.
        const std::vector<std::string> cheapest = CheapestRowTexts(cheapest_->rows()[byVolume.front()]);
        text += QStringLiteral("，最省：%1").arg(SizeText(cheapest));
        whole = text + QStringLiteral("，hr=%1m，V=%2m³").arg(Q(cheapest[3]), Q(cheapest[6]));
        const QModelIndex row = cheapest_->index(int(byVolume.front()), 0);
        Grid4_Zuishengjiemian->setCurrentIndex(row);
        Grid4_Zuishengjiemian->scrollTo(row);
    }
    ShowInformation(lb_YHxingxi, text, colour::Black);
    lb_YHxingxi->setToolTip(whole);
}

void SearchPage::Grid4_ZuishengjiemianHeaderClick(int column)
{
    if (Busy() || cheapest_->rowCount() == 0) return;
    QHeaderView* header = Grid4_Zuishengjiemian->horizontalHeader();
    // V: ascending first, then each click the other way; the section type: the order
    // of the sizes again. The selected row stays selected.
    std::optional<std::size_t> selected;
    const QModelIndex current = Grid4_Zuishengjiemian->currentIndex();
    if (current.isValid()) selected = cheapest_->order()[std::size_t(current.row())];
    if (column == kCheapestVolumeColumn) {
        const bool ascending = !(header->isSortIndicatorShown() && header->sortIndicatorSection() == kCheapestVolumeColumn &&
                                 header->sortIndicatorOrder() == Qt::AscendingOrder);
        cheapest_->setOrder(OrderByVolume(cheapest_->rows(), ascending));
        header->setSortIndicatorShown(true);
        header->setSortIndicator(kCheapestVolumeColumn, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    } else if (column == 0) {
        std::vector<std::size_t> order(cheapest_->rows().size());
        for (std::size_t at = 0; at < order.size(); ++at) order[at] = at;
        cheapest_->setOrder(std::move(order));
        header->setSortIndicatorShown(false);
    } else {
        return;
    }
    const std::vector<std::size_t>& order = cheapest_->order();
    const int row = selected ? int(std::find(order.begin(), order.end(), *selected) - order.begin()) : 0;
    Grid4_Zuishengjiemian->setCurrentIndex(cheapest_->index(row, column));
    Grid4_Zuishengjiemian->scrollTo(cheapest_->index(row, column));
}

void SearchPage::Grid4_ZuishengjiemianCellDblClick(int row, int /*column*/)
{
    if (Busy() || row < 0 || row >= cheapest_->rowCount()) return;
    const CheapestRow& taken = cheapest_->rowAt(row);
    if (!taken.depth.found()) {
        ShowInformation(lb_YHxingxi, QStringLiteral("该截面在岩层范围内无满足Nk的嵌岩深度，未取回"), colour::Red);
        return;
    }
    // The socket cut at hr: the layer table then holds the layers it passes through,
    // the last one with the part penetrated, and "计算" gives the ordinary reports.
    host_.PutSocket(taken.depth.socket);
    emit candidateTaken();
}

void SearchPage::RefreshCheapestChart()
{
    QChart* chart = Chart_Zuishengjiemian->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    QFont font = Chart_Zuishengjiemian->font();
    chart->legend()->setFont(font);

    auto* x = new QValueAxis();
    auto* y = new QValueAxis();
    x->setTitleText(QStringLiteral("d|a (mm)"));
    y->setTitleText(QStringLiteral("hr (m)"));
    for (QValueAxis* axis : {x, y}) {
        axis->setLabelsFont(font);
        axis->setTitleFont(font);
        axis->setLabelFormat(QStringLiteral("%g"));
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    double xMin = std::numeric_limits<double>::max(), xMax = 0, yMax = 0;
    for (auto& points : cheapestPoints_) points.clear();
    std::array<QScatterSeries*, 4> series{};
    for (std::size_t position = 0; position < cheapest_->order().size(); ++position) {
        const CheapestRow& row = cheapest_->rows()[cheapest_->order()[position]];
        if (!row.depth.found()) continue;
        const std::size_t code = std::size_t(std::clamp<int>(row.size.section, 1, 4) - 1);
        if (!series[code]) {
            series[code] = new QScatterSeries();
            series[code]->setName(Q(std::string(SectionName(int(code + 1), SectionNameStyle::Plain))));
            // A shape per section and smaller marks for the later series, so that sizes
            // of equal d|a and hr stay apart.
            constexpr QScatterSeries::MarkerShape kShapes[] = {
                QScatterSeries::MarkerShapeCircle, QScatterSeries::MarkerShapeTriangle,
                QScatterSeries::MarkerShapePentagon, QScatterSeries::MarkerShapeRectangle};
            constexpr double kSizes[] = {15, 12, 9, 6};
            series[code]->setMarkerShape(kShapes[code]);
            series[code]->setMarkerSize(kSizes[code] * scale());
        }
        series[code]->append(row.size.size1, row.depth.hr);
        cheapestPoints_[code].push_back(position);
        xMin = std::min(xMin, row.size.size1);
        xMax = std::max(xMax, row.size.size1);
        yMax = std::max(yMax, row.depth.hr);
    }
    for (std::size_t code = 0; code < series.size(); ++code) {
        QScatterSeries* points = series[code];
        if (!points) continue;
        chart->addSeries(points);
        points->attachAxis(x);
        points->attachAxis(y);
        connect(points, &QScatterSeries::doubleClicked, this, [this, points, code](const QPointF& point) {
            const QList<QPointF> all = points->points();
            const auto at = std::find(all.begin(), all.end(), point);
            if (at == all.end()) return;
            Grid4_ZuishengjiemianCellDblClick(int(cheapestPoints_[code][std::size_t(at - all.begin())]), 0);
        });
    }
    if (xMax == 0) {
        xMin = 0;
        xMax = 1;
        yMax = 1;
    }
    const double pad = std::max(50.0, (xMax - xMin) * 0.05);
    x->setRange(std::max(0.0, xMin - pad), xMax + pad);
    y->setRange(0, yMax * 1.1);
    x->applyNiceNumbers();
    y->applyNiceNumbers();
    chart->legend()->setVisible(chart->series().size() > 1);
}

}  // namespace rockpile
