#include "ui/CandidateChart.h"

#include <QAreaSeries>
#include <QChart>
#include <QEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTimer>
#include <QValueAxis>
#include <QGraphicsLayout>
#include <QImageWriter>
#include <QPainter>
#include <QBuffer>
#include <algorithm>
#include <cmath>

#include "book/ChartPicture.h"
#include "files/ResultFile.h"
#include "report/Texts.h"
#include "ui/CandidateModel.h"

namespace rockpile {

namespace {

// Colours that readers with any common colour vision tell apart (Okabe and Ito), and a
// marker shape per section type, so that the series differ in grey as well.
struct SeriesLook {
    QRgb colour;
    QScatterSeries::MarkerShape shape;
    ChartMarker picture;  // the same shape in the saved picture
};
constexpr SeriesLook kLooks[kCloudSeries] = {
    {0xFF0072B2u, QScatterSeries::MarkerShapeCircle, ChartMarker::Circle},                      // circle: blue
    {0xFFE69F00u, QScatterSeries::MarkerShapeTriangle, ChartMarker::Triangle},                  // ellipse: orange
    {0xFF009E73u, QScatterSeries::MarkerShapeRectangle, ChartMarker::Rectangle},                // rectangle: bluish green
    {0xFFD55E00u, QScatterSeries::MarkerShapeRotatedRectangle, ChartMarker::RotatedRectangle},  // square: vermillion
};
constexpr double kMarkerSize = 7;
// The ring around the selected candidate's point.
constexpr double kMarkSize = 17;
// A band narrower than this many pixels (a window of one Ra, for one) is drawn this
// wide around its middle, so that it reads as a band and not as a line.
constexpr double kMinBandPixels = 8;

// The range an axis shows for values from lo to hi: a margin of 4 % either side, and a
// unit either side when all values are equal.
std::pair<double, double> Padded(double lo, double hi)
{
    const double margin = hi > lo ? (hi - lo) * 0.04 : std::max(1.0, std::abs(lo) * 0.05);
    return {lo - margin, hi + margin};
}

QString AxisTitle(CloudAxis axis)
{
    return axis == CloudAxis::Depth ? QStringLiteral("嵌岩深度 lr(m)") : QStringLiteral("d|a(mm)");
}

// The axes' ranges of a cloud, widened to round ticks; Ra is never negative: its axis
// starts at 0 rather than below it.
struct Axes {
    NiceAxis x, y;
};
Axes AxesOf(const CandidateCloud& cloud)
{
    const std::size_t total = cloud.count();
    const auto [xLo, xHi] = total ? Padded(cloud.xMin, cloud.xMax) : std::pair(0.0, 1.0);
    const auto [yLo, yHi] = total ? Padded(cloud.yMin, cloud.yMax) : std::pair(0.0, 1.0);
    return {NiceAxisOf(xLo, xHi, 6), NiceAxisOf(std::max(0.0, yLo), yHi, 6)};
}

// Decimals of an axis's tick texts: those its tick step needs, and at least one for
// the depth.
int TickDecimals(const NiceAxis& axis, int least)
{
    const double step = axis.ticks > 1 ? (axis.max - axis.min) / (axis.ticks - 1) : 0;
    const int needed = step > 0 ? int(std::ceil(-std::log10(step) - 1e-9)) : 0;
    return std::clamp(needed, least, 6);
}

int XDecimals(CloudAxis axis, const NiceAxis& range)
{
    return TickDecimals(range, axis == CloudAxis::Depth ? 1 : 0);
}

// The band of `window` on a y axis from yLo to yHi of `plotHeight` pixels: cut to the
// axis, at least kMinBandPixels high; none when it misses the axis.
std::optional<std::pair<double, double>> BandOn(const std::optional<RaWindow>& window, double yLo, double yHi,
                                                 double plotHeight)
{
    if (!window || !(window->hi >= yLo && window->lo <= yHi)) return std::nullopt;
    double bandLo = std::max(window->lo, yLo);
    double bandHi = std::min(window->hi, yHi);
    if (plotHeight > 0) {
        const double least = (yHi - yLo) * kMinBandPixels / plotHeight;
        if (bandHi - bandLo < least) {
            const double middle = (bandLo + bandHi) / 2;
            bandLo = std::max(yLo, middle - least / 2);
            bandHi = std::min(yHi, bandLo + least);
            bandLo = std::max(yLo, bandHi - least);
        }
    }
    return std::pair(bandLo, bandHi);
}

const QString kBandName = QStringLiteral("筛选 Ra");
const QColor kBandFill(0xF0, 0xE4, 0x42, 110);
const QColor kBandBorder(0xB8, 0xA9, 0x00, 200);

}  // namespace

CandidateChart::CandidateChart(QWidget* parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("Chart_Youhuajieguo"));
    setRenderHint(QPainter::Antialiasing, true);
    auto* chart = new QChart;
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->setAnimationOptions(QChart::NoAnimation);
    // The view comes with a chart of its own, which setChart hands back to us.
    QChart* given = QChartView::chart();
    setChart(chart);
    delete given;

    xAxis_ = new QValueAxis(chart);
    yAxis_ = new QValueAxis(chart);
    xAxis_->setTitleText(AxisTitle(axis_));
    yAxis_->setTitleText(QStringLiteral("Ra(kN)"));
    chart->addAxis(xAxis_, Qt::AlignBottom);
    chart->addAxis(yAxis_, Qt::AlignLeft);

    // The band first, so that the points are drawn over it.
    bandUpper_ = new QLineSeries(chart);
    bandLower_ = new QLineSeries(chart);
    bandArea_ = new QAreaSeries(bandUpper_, bandLower_);
    bandArea_->setName(kBandName);
    bandArea_->setColor(kBandFill);
    bandArea_->setBorderColor(kBandBorder);
    chart->addSeries(bandArea_);
    bandArea_->attachAxis(xAxis_);
    bandArea_->attachAxis(yAxis_);

    for (int s = 0; s < kCloudSeries; ++s) {
        auto* series = new QScatterSeries(chart);
        const std::string_view name = SectionName(s + 1, SectionNameStyle::Plain);
        series->setName(QString::fromUtf8(name.data(), qsizetype(name.size())));
        series->setMarkerShape(kLooks[s].shape);
        series->setMarkerSize(kMarkerSize);
        series->setColor(QColor::fromRgba(kLooks[s].colour));
        series->setBorderColor(QColor::fromRgba(kLooks[s].colour).darker(130));
        chart->addSeries(series);
        series->attachAxis(xAxis_);
        series->attachAxis(yAxis_);
        series_[std::size_t(s)] = series;
        connect(series, &QXYSeries::clicked, this, [this, series](const QPointF& point) {
            if (const auto position = positionOf(series, point)) emit pointClicked(int(*position));
        });
        connect(series, &QXYSeries::doubleClicked, this, [this, series](const QPointF& point) {
            if (const auto position = positionOf(series, point)) emit pointDoubleClicked(int(*position));
        });
    }
    // The points are decimated for the plot's size in pixels: a new size draws again.
    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& plot) {
        if (plot.size().toSize() != drawnFor_) scheduleRedraw();
    });
    applyFonts();
    refresh();
}

void CandidateChart::setSource(const CandidateModel* model)
{
    model_ = model;
    refresh();
}

void CandidateChart::setAxis(CloudAxis axis)
{
    if (axis == axis_) return;
    axis_ = axis;
    xAxis_->setTitleText(AxisTitle(axis_));
    refresh();
}

void CandidateChart::setMarked(std::optional<std::uint32_t> position)
{
    marked_ = position;
    drawMark();
}

void CandidateChart::drawMark()
{
    const CandidateList* list = model_ ? model_->list().get() : nullptr;
    if (!marked_ || !list || *marked_ >= model_->order().size() || cloud_.count() == 0) {
        markedPoint_.reset();
    } else {
        const std::vector<std::uint32_t>& order = model_->order();
        markedPoint_ = QPointF(CloudX(*list, order, *marked_, axis_), CloudY(*list, order, *marked_));
    }
    viewport()->update();
}

void CandidateChart::drawForeground(QPainter* painter, const QRectF& rect)
{
    QChartView::drawForeground(painter, rect);
    if (!markedPoint_ || !series_[0]) return;
    const QPointF at = chart()->mapToScene(chart()->mapToPosition(*markedPoint_, series_[0]));
    if (!chart()->plotArea().adjusted(-kMarkSize, -kMarkSize, kMarkSize, kMarkSize).contains(chart()->mapFromScene(at)))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::white, 4.5));
    painter->drawEllipse(at, kMarkSize / 2, kMarkSize / 2);
    painter->setPen(QPen(Qt::black, 2.5));
    painter->drawEllipse(at, kMarkSize / 2, kMarkSize / 2);
    painter->restore();
}

void CandidateChart::setBand(std::optional<RaWindow> window)
{
    band_ = window;
    drawBand();
}

void CandidateChart::refresh()
{
    const CandidateList* list = model_ ? model_->list().get() : nullptr;
    if (list && model_->size() > 0)
        cloud_ = MeasureCloud(*list, model_->order(), axis_);
    else
        cloud_ = CandidateCloud{};
    redraw();
}

void CandidateChart::scheduleRedraw()
{
    if (redrawPending_) return;
    redrawPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (redrawPending_) redraw();
    });
}

void CandidateChart::redraw()
{
    redrawPending_ = false;
    const std::size_t total = cloud_.count();
    const Axes axes = AxesOf(cloud_);
    xAxis_->setRange(axes.x.min, axes.x.max);
    yAxis_->setRange(axes.y.min, axes.y.max);
    xAxis_->setTickCount(axes.x.ticks);
    yAxis_->setTickCount(axes.y.ticks);
    xAxis_->setLabelFormat(QStringLiteral("%.%1f").arg(XDecimals(axis_, axes.x)));
    yAxis_->setLabelFormat(QStringLiteral("%.%1f").arg(TickDecimals(axes.y, 0)));

    const QRectF plot = chart()->plotArea();
    drawnFor_ = plot.size().toSize();
    CloudFrame frame;
    frame.xMin = axes.x.min, frame.xMax = axes.x.max, frame.yMin = axes.y.min, frame.yMax = axes.y.max;
    frame.columns = std::max(1, int(std::ceil(plot.width())));
    frame.rows = std::max(1, int(std::ceil(plot.height())));
    frame.cell = int(kMarkerSize);

    const CandidateList* list = total ? model_->list().get() : nullptr;
    const std::vector<std::uint32_t> none;
    const std::vector<std::uint32_t>& order = total ? model_->order() : none;
    // The points are thinned straight from the list's rows: no array over all rows.
    drawn_ = list ? ThinCloud(*list, order, axis_, frame, kChartDrawAllUpTo) : CloudPoints{};
    for (int s = 0; s < kCloudSeries; ++s) {
        const std::vector<std::uint32_t>& drawn = drawn_[std::size_t(s)];
        QList<QPointF> points;
        points.reserve(qsizetype(drawn.size()));
        for (std::uint32_t position : drawn)
            points.append(QPointF(CloudX(*list, order, position, axis_), CloudY(*list, order, position)));
        QScatterSeries* series = series_[std::size_t(s)];
        series->replace(points);
        // A section type the list does not hold stays out of the legend.
        for (QLegendMarker* marker : chart()->legend()->markers(series))
            marker->setVisible(cloud_.counts[std::size_t(s)] > 0);
    }

    drawBand();
    drawMark();
}

void CandidateChart::drawBand()
{
    // The band across the whole plot, cut to the axis: a window without an upper bound
    // reaches the top.
    const double xLo = xAxis_->min(), xHi = xAxis_->max(), yLo = yAxis_->min(), yHi = yAxis_->max();
    const auto shown = cloud_.count() > 0 ? BandOn(band_, yLo, yHi, chart()->plotArea().height()) : std::nullopt;
    const double bandLo = shown ? shown->first : 0;
    const double bandHi = shown ? shown->second : 0;
    bandUpper_->replace(QList<QPointF>{{xLo, bandHi}, {xHi, bandHi}});
    bandLower_->replace(QList<QPointF>{{xLo, bandLo}, {xHi, bandLo}});
    bandArea_->setVisible(shown.has_value());
    for (QLegendMarker* marker : chart()->legend()->markers(bandArea_)) marker->setVisible(shown.has_value());
}

std::optional<std::uint32_t> CandidateChart::positionOf(const QScatterSeries* series, const QPointF& point) const
{
    for (int s = 0; s < kCloudSeries; ++s) {
        if (series_[std::size_t(s)] != series) continue;
        const std::vector<std::uint32_t>& drawn = drawn_[std::size_t(s)];
        // The nearest drawn point, in plot pixels: the point a click reports is one of
        // them, but a scaled view may round it.
        std::optional<std::uint32_t> best;
        double bestDistance = 0;
        const QPointF at = chart()->mapToPosition(point, series_[std::size_t(s)]);
        for (qsizetype i = 0; i < series->count() && std::size_t(i) < drawn.size(); ++i) {
            const QPointF p = series->at(i);
            if (p == point) return drawn[std::size_t(i)];
            const QPointF d = chart()->mapToPosition(p, series_[std::size_t(s)]) - at;
            const double distance = d.x() * d.x() + d.y() * d.y();
            if (!best || distance < bestDistance) {
                best = drawn[std::size_t(i)];
                bestDistance = distance;
            }
        }
        if (best && bestDistance <= kMarkerSize * kMarkerSize) return best;
    }
    return std::nullopt;
}

QImage CandidateChart::image(qreal ratio)
{
    // A chart that is not on view has its size, but its layout and its points may wait
    // for events that only come when it is shown.
    ensurePolished();
    if (chart()->size() != QSizeF(viewport()->size())) chart()->resize(viewport()->size());
    chart()->layout()->activate();
    if (chart()->plotArea().size().toSize() != drawnFor_ || redrawPending_) redraw();
    QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    render(&painter);
    painter.end();
    return picture;
}

ChartPictureJob CandidateChart::pictureJob() const
{
    ChartPictureJob job;
    job.axis = axis_;
    job.band = band_;
    job.marked = marked_;
    job.size = size();
    job.font = font();
    return job;
}

QImage DrawCandidatePicture(const CandidateList& list, std::span<const std::uint32_t> order, const ChartPictureJob& job,
                            qreal ratio)
{
    const CandidateCloud cloud = MeasureCloud(list, order, job.axis);
    const Axes axes = AxesOf(cloud);
    ChartPicture picture;
    picture.size = job.size;
    picture.font = job.font;
    picture.x = {axes.x.min, axes.x.max, axes.x.ticks, XDecimals(job.axis, axes.x), AxisTitle(job.axis)};
    picture.y = {axes.y.min, axes.y.max, axes.y.ticks, TickDecimals(axes.y, 0), QStringLiteral("Ra(kN)")};
    picture.markerSize = kMarkerSize;
    picture.markSize = kMarkSize;
    const QRectF plot = ChartPicturePlot(picture);

    CloudFrame frame;
    frame.xMin = axes.x.min, frame.xMax = axes.x.max, frame.yMin = axes.y.min, frame.yMax = axes.y.max;
    frame.columns = std::max(1, int(std::ceil(plot.width())));
    frame.rows = std::max(1, int(std::ceil(plot.height())));
    frame.cell = int(kMarkerSize);
    const CloudPoints drawn = ThinCloud(list, order, job.axis, frame, kChartDrawAllUpTo);
    for (int s = 0; s < kCloudSeries; ++s) {
        ChartPictureSeries series;
        const std::string_view name = SectionName(s + 1, SectionNameStyle::Plain);
        series.name = QString::fromUtf8(name.data(), qsizetype(name.size()));
        series.colour = QColor::fromRgba(kLooks[s].colour);
        series.marker = kLooks[s].picture;
        series.inLegend = cloud.counts[std::size_t(s)] > 0;
        series.points.reserve(drawn[std::size_t(s)].size());
        for (std::uint32_t position : drawn[std::size_t(s)])
            series.points.emplace_back(CloudX(list, order, position, job.axis), CloudY(list, order, position));
        picture.series.push_back(std::move(series));
    }
    if (cloud.count() > 0) picture.band = BandOn(job.band, axes.y.min, axes.y.max, plot.height());
    picture.bandName = kBandName;
    picture.bandFill = kBandFill;
    picture.bandBorder = kBandBorder;
    if (job.marked && *job.marked < order.size())
        picture.mark = QPointF(CloudX(list, order, *job.marked, job.axis), CloudY(list, order, *job.marked));
    return DrawChartPicture(picture, ratio);
}

QByteArray ChartImageBytes(const QImage& image, QString& error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (writer.write(image)) return bytes;
    error = writer.errorString();
    return {};
}

bool SaveChartImage(const QImage& image, const QString& path, QString& error)
{
    // Encoded in memory first (a few hundred kilobytes at most), then written through
    // the atomic save of the result files, which checks every byte: a picture the disk
    // cuts short fails the save and leaves an earlier file as it was.
    QString encodeError;
    const QByteArray bytes = ChartImageBytes(image, encodeError);
    if (bytes.isEmpty()) {
        error = SaveFailureMessage(path, image.isNull() ? SaveFailure::OutOfMemory : SaveFailure::Other, encodeError);
        return false;
    }
    return WriteBytes(path, bytes, error);
}

void CandidateChart::changeEvent(QEvent* event)
{
    QChartView::changeEvent(event);
    if (event->type() == QEvent::FontChange) applyFonts();
}

void CandidateChart::applyFonts()
{
    // The chart's texts follow the view's font, which the page scales with the window.
    const QFont base = font();
    QFont small = base;
    small.setPixelSize(std::max(8, int(std::lround(QFontInfo(base).pixelSize() * 0.9))));
    for (QValueAxis* axis : {xAxis_, yAxis_}) {
        axis->setLabelsFont(small);
        axis->setTitleFont(base);
    }
    chart()->legend()->setFont(small);
}

}  // namespace rockpile
