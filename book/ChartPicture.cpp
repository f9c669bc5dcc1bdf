/*
 * Draws the scatter chart picture on a QImage in one pass. LayOut works out from the fonts and the
 * tick texts where the title, the legend and the plot rectangle go; ChartPicturePlot returns that
 * rectangle, and DrawChartPicture uses the same layout to draw the title and legend, the grid with
 * tick texts and axis titles, then the band, the series markers and the ring clipped near the
 * plot, and last the plot's frame. Tick texts come from TickText both when measured and when
 * drawn, so the room kept for them matches what is drawn.
 */
#include "book/ChartPicture.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace rockpile {

namespace {

constexpr double kMargin = 4;
constexpr double kGap = 4;

// A pixel-sized font keeps its size as the base; a point-sized one takes three quarters of its
// line height. The small font is 90% of that, at least 8 pixels: 13 px gives 11.7, rounded to 12.
QFont SmallFont(const QFont& base)
{
    QFont small = base;
    const double size = base.pixelSize() > 0 ? base.pixelSize() : QFontMetricsF(base).height() * 0.75;
    small.setPixelSize(std::max(8, int(std::lround(size * 0.9))));
    return small;
}

double TickValue(const ChartPictureAxis& axis, int tick)
{
    // Ticks are spread evenly from min to max: min 0, max 10 and 5 ticks put tick 2 at 5. With one
    // tick or none only min is given.
    return axis.ticks > 1 ? axis.min + (axis.max - axis.min) * tick / (axis.ticks - 1) : axis.min;
}

QString TickText(const ChartPictureAxis& axis, int tick)
{
    double value = TickValue(axis, tick);
    // The tolerance is relative to the larger end of the axis, so rounding residue near zero on a
    // wide axis still prints as 0.
    if (std::abs(value) < 1e-12 * std::max(std::abs(axis.max), std::abs(axis.min))) value = 0;  // no "-0.0"
    return QString::number(value, 'f', axis.decimals);
}

// The legend's line: a marker and a name per entry.
struct LegendEntry {
    QString name;
    QColor fill, border;
    std::optional<ChartMarker> marker;  // none: the band's swatch
};

// The band's entry comes first, then the series marked inLegend in their order; a series' border
// is its colour darkened by 130, as its markers are drawn in the plot.
std::vector<LegendEntry> LegendOf(const ChartPicture& chart)
{
    std::vector<LegendEntry> entries;
    if (chart.band) entries.push_back({chart.bandName, chart.bandFill, chart.bandBorder, std::nullopt});
    for (const ChartPictureSeries& series : chart.series)
        if (series.inLegend) entries.push_back({series.name, series.colour, series.colour.darker(130), series.marker});
    return entries;
}

struct Layout {
    QRectF plot;
    double legendTop = 0;
    double titleTop = 0;
};

// Works from the top down: a title row only when there is a title, then the legend row with half a
// line more below it. The left side keeps room for the rotated y title and the widest y tick text,
// the right half the last x tick text so it is not cut at the edge, and the bottom the x tick row
// and the x title.
Layout LayOut(const ChartPicture& chart)
{
    const QFontMetricsF big(chart.font);
    const QFontMetricsF small(SmallFont(chart.font));
    Layout layout;
    double top = kMargin;
    layout.titleTop = top;
    if (!chart.title.isEmpty()) top += big.height() + kGap;
    layout.legendTop = top;
    top += small.height() + kGap + small.height() / 2;
    double yLabels = 0;
    for (int tick = 0; tick < chart.y.ticks; ++tick) yLabels = std::max(yLabels, small.horizontalAdvance(TickText(chart.y, tick)));
    // Margin, one big line for the rotated y title, a gap, the widest y tick text, and a gap
    // before the plot.
    const double left = kMargin + big.height() + kGap + yLabels + kGap;
    const double lastLabel = chart.x.ticks > 0 ? small.horizontalAdvance(TickText(chart.x, chart.x.ticks - 1)) : 0;
    const double right = chart.size.width() - kMargin - lastLabel / 2;
    const double bottom = chart.size.height() - kMargin - big.height() - kGap - small.height() - kGap;
    // The plot keeps at least one pixel of width and height even in a picture too small for its
    // texts.
    layout.plot = QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    return layout;
}

// A polygon `size` across centred on `at`; a circle gives an empty polygon, since DrawMarker draws
// it as an ellipse.
QPolygonF MarkerShape(ChartMarker marker, const QPointF& at, double size)
{
    const double h = size / 2;
    switch (marker) {
    case ChartMarker::Triangle:
        return QPolygonF({at + QPointF(0, -h), at + QPointF(h, h), at + QPointF(-h, h)});
    case ChartMarker::Rectangle:
        return QPolygonF(QRectF(at.x() - h, at.y() - h, size, size));
    case ChartMarker::RotatedRectangle:
        return QPolygonF({at + QPointF(0, -h), at + QPointF(h, 0), at + QPointF(0, h), at + QPointF(-h, 0)});
    case ChartMarker::Circle:
        break;
    }
    return {};
}

void DrawMarker(QPainter& painter, ChartMarker marker, const QPointF& at, double size)
{
    if (marker == ChartMarker::Circle)
        painter.drawEllipse(at, size / 2, size / 2);
    else
        painter.drawPolygon(MarkerShape(marker, at, size));
}

}  // namespace

QRectF ChartPicturePlot(const ChartPicture& chart)
{
    return LayOut(chart).plot;
}

// The image has chart.size times `ratio` device pixels and that device pixel ratio, so all drawing
// below is in logical pixels.
QImage DrawChartPicture(const ChartPicture& chart, qreal ratio)
{
    QImage picture(chart.size * ratio, QImage::Format_ARGB32_Premultiplied);
    // Memory for the image could not be had: the null image goes back untouched.
    if (picture.isNull()) return picture;
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    const Layout layout = LayOut(chart);
    const QRectF plot = layout.plot;
    const QFont small = SmallFont(chart.font);
    const QFontMetricsF smallMetrics(small);
    const QFontMetricsF bigMetrics(chart.font);
    // Maps an x value to a pixel across the plot; an axis whose max is not above its min puts
    // every point at the plot's centre instead of dividing by zero.
    const auto xOf = [&](double x) {
        return chart.x.max > chart.x.min ? plot.left() + (x - chart.x.min) / (chart.x.max - chart.x.min) * plot.width()
                                         : plot.center().x();
    };
    // Pixel y grows downwards, so min sits at the plot's bottom and max at its top.
    const auto yOf = [&](double y) {
        return chart.y.max > chart.y.min ? plot.bottom() - (y - chart.y.min) / (chart.y.max - chart.y.min) * plot.height()
                                         : plot.center().y();
    };

    // The title and the legend above the plot.
    painter.setPen(Qt::black);
    if (!chart.title.isEmpty()) {
        painter.setFont(chart.font);
        painter.drawText(QRectF(0, layout.titleTop, chart.size.width(), bigMetrics.height()), Qt::AlignCenter,
                         chart.title);
    }
    painter.setFont(small);
    const std::vector<LegendEntry> legend = LegendOf(chart);
    const double swatch = smallMetrics.height() * 0.7;
    double legendWidth = 0;
    // Each entry takes a swatch, a gap, its name and three gaps before the next; the whole row is
    // centred, but starts no further left than the margin when wider than the picture.
    for (const LegendEntry& entry : legend) legendWidth += swatch + kGap + smallMetrics.horizontalAdvance(entry.name) + 3 * kGap;
    double at = std::max(kMargin, (chart.size.width() - legendWidth) / 2);
    const double legendMiddle = layout.legendTop + smallMetrics.height() / 2;
    for (const LegendEntry& entry : legend) {
        painter.setPen(QPen(entry.border, 1));
        painter.setBrush(entry.fill);
        const QPointF centre(at + swatch / 2, legendMiddle);
        // A series shows its own marker shape in the legend; the band shows a square swatch.
        if (entry.marker)
            DrawMarker(painter, *entry.marker, centre, swatch);
        else
            painter.drawRect(QRectF(at, legendMiddle - swatch / 2, swatch, swatch));
        at += swatch + kGap;
        painter.setPen(Qt::black);
        const double width = smallMetrics.horizontalAdvance(entry.name);
        // One pixel more than the measured width so rounding does not cut the name's end.
        painter.drawText(QRectF(at, layout.legendTop, width + 1, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         entry.name);
        at += width + 3 * kGap;
    }

    // The grid at the ticks, the tick texts and the axis titles.
    painter.setBrush(Qt::NoBrush);
    for (int tick = 0; tick < chart.x.ticks; ++tick) {
        const double x = xOf(TickValue(chart.x, tick));
        painter.setPen(QPen(QColor(0xD8, 0xD8, 0xD8), 1));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(Qt::black);
        const QString text = TickText(chart.x, tick);
        const double width = smallMetrics.horizontalAdvance(text);
        // Each x tick text is centred under its grid line, with a pixel of slack on either side.
        painter.drawText(QRectF(x - width / 2 - 1, plot.bottom() + kGap, width + 2, smallMetrics.height()),
                         Qt::AlignCenter, text);
    }
    for (int tick = 0; tick < chart.y.ticks; ++tick) {
        const double y = yOf(TickValue(chart.y, tick));
        painter.setPen(QPen(QColor(0xD8, 0xD8, 0xD8), 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        const QString text = TickText(chart.y, tick);
        // The y tick texts are right-aligned in the column between the margin and the plot,
        // centred on their grid lines.
        painter.drawText(QRectF(kMargin, y - smallMetrics.height() / 2, plot.left() - kGap - kMargin, smallMetrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }
    painter.setFont(chart.font);
    painter.drawText(QRectF(plot.left(), chart.size.height() - kMargin - bigMetrics.height(), plot.width(),
                            bigMetrics.height()),
                     Qt::AlignCenter, chart.x.title);
    painter.save();
    // Turned by -90 degrees about a point at the left margin level with the plot's middle, the y
    // title reads bottom to top; in the turned frame its rectangle spans the plot's height centred
    // on that point.
    painter.translate(kMargin, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), bigMetrics.height()), Qt::AlignCenter, chart.y.title);
    painter.restore();

    // The band, the points and the ring, inside the plot.
    painter.save();
    // The clip reaches one marker size beyond the plot, so markers at its edge show whole while
    // points and band far outside the axes are cut off.
    painter.setClipRect(plot.adjusted(-chart.markerSize, -chart.markerSize, chart.markerSize, chart.markerSize));
    if (chart.band) {
        // The band spans from the pixel of its first value up to that of its second.
        const double top = yOf(chart.band->second), bottom = yOf(chart.band->first);
        painter.setPen(QPen(chart.bandBorder, 1));
        painter.setBrush(chart.bandFill);
        painter.drawRect(QRectF(QPointF(plot.left(), top), QPointF(plot.right(), bottom)));
    }
    for (const ChartPictureSeries& series : chart.series) {
        painter.setPen(QPen(series.colour.darker(130), 1));
        painter.setBrush(series.colour);
        for (const QPointF& point : series.points)
            DrawMarker(painter, series.marker, QPointF(xOf(point.x()), yOf(point.y())), chart.markerSize);
    }
    // A wide white ring under a narrower black one keeps the ring clear over markers of any
    // colour.
    if (chart.mark) {
        const QPointF centre(xOf(chart.mark->x()), yOf(chart.mark->y()));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 4.5));
        painter.drawEllipse(centre, chart.markSize / 2, chart.markSize / 2);
        painter.setPen(QPen(Qt::black, 2.5));
        painter.drawEllipse(centre, chart.markSize / 2, chart.markSize / 2);
    }
    painter.restore();
    // The frame is drawn after the clip is restored, over the band and the markers at the plot's
    // edge.
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    // Painting ends before the image is returned.
    painter.end();
    return picture;
}

}  // namespace rockpile
