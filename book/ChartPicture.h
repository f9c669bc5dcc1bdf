#pragma once
// A scatter chart drawn with QPainter on a QImage: the picture of the design search
// chart saved beside a list file. A QChart lives in the window's thread; this needs no
// window and may be drawn in any thread (painting on a QImage is allowed there), so a
// long list's picture is made in the worker that saved the list.
//
// It carries what the chart on the page shows: the axes with their round ticks, tick
// texts and titles, a marker per series (shape and colour) and the legend of the series
// that have points, the filter band, the ring of the selected point and a title.

#include <array>
#include <optional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

namespace rockpile {

enum class ChartMarker { Circle, Triangle, Rectangle, RotatedRectangle };

struct ChartPictureAxis {
    double min = 0, max = 1;
    int ticks = 2;     // tick marks from min to max, both included
    int decimals = 0;  // of the tick texts
    QString title;
};

struct ChartPictureSeries {
    QString name;
    QColor colour;
    ChartMarker marker = ChartMarker::Circle;
    std::vector<QPointF> points;  // in the axes' values
    bool inLegend = false;
};

struct ChartPicture {
    QSize size{360, 280};  // in logical pixels
    QFont font;            // of the titles; tick texts and legend a little smaller
    QString title;         // none when empty
    ChartPictureAxis x, y;
    std::vector<ChartPictureSeries> series;
    double markerSize = 7;
    // The band across the plot between two values of y, with its legend name.
    std::optional<std::pair<double, double>> band;
    QString bandName;
    QColor bandFill, bandBorder;
    // A ring around this point (in the axes' values).
    std::optional<QPointF> mark;
    double markSize = 17;
};

// The rectangle of the plot within the picture, in logical pixels.
QRectF ChartPicturePlot(const ChartPicture& chart);

// The picture drawn at `ratio` times its logical size (a null image when memory for it
// cannot be had).
QImage DrawChartPicture(const ChartPicture& chart, qreal ratio);

}  // namespace rockpile
