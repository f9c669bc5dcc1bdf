// The picture of the search chart drawn with QPainter on an image, without a window:
// its markers where their values put them, in their series' colours, the filter band
// behind them, the ring of the selected point, the texts of the axes and the legend,
// and the same picture when drawn in another thread.
#include <QGuiApplication>
#include <QImage>
#include <QtTest>

#include <thread>

#include "book/ChartPicture.h"

using namespace rockpile;

namespace {

constexpr QRgb kBlue = 0xFF0072B2u;
constexpr QRgb kOrange = 0xFFE69F00u;

ChartPicture Sample()
{
    ChartPicture chart;
    chart.size = QSize(360, 280);
    QFont font;
    font.setPixelSize(13);
    chart.font = font;
    chart.title = QStringLiteral("Ra – 嵌岩深度");
    chart.x = {0, 10, 6, 1, QStringLiteral("嵌岩深度 lr(m)")};
    chart.y = {0, 100, 6, 0, QStringLiteral("Ra(kN)")};
    chart.series.push_back({QStringLiteral("圆桩"), QColor::fromRgba(kBlue), ChartMarker::Circle, {{5, 50}, {9, 90}}, true});
    chart.series.push_back({QStringLiteral("椭圆桩"), QColor::fromRgba(kOrange), ChartMarker::Rectangle, {{2, 30}}, true});
    chart.band = std::pair(40.0, 60.0);
    chart.bandName = QStringLiteral("筛选 Ra");
    chart.bandFill = QColor(0xF0, 0xE4, 0x42, 110);
    chart.bandBorder = QColor(0xB8, 0xA9, 0x00, 200);
    chart.mark = QPointF(9, 90);
    return chart;
}

// The pixel of the image at a point of the chart's values (ratio 2).
QRgb PixelAt(const QImage& image, const ChartPicture& chart, double x, double y, QPointF shift = {})
{
    const QRectF plot = ChartPicturePlot(chart);
    const QPointF at(plot.left() + (x - chart.x.min) / (chart.x.max - chart.x.min) * plot.width(),
                     plot.bottom() - (y - chart.y.min) / (chart.y.max - chart.y.min) * plot.height());
    return image.pixel(((at + shift) * 2).toPoint());
}

int DarkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

}  // namespace

class TestChartPicture : public QObject {
    Q_OBJECT
private slots:
    void markersBandRingAndTexts()
    {
        const ChartPicture chart = Sample();
        const QImage image = DrawChartPicture(chart, 2);
        QCOMPARE(image.size(), QSize(720, 560));
        const QRectF plot = ChartPicturePlot(chart);
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(chart.size)).contains(plot));
        QVERIFY(plot.width() > 200 && plot.height() > 150);

        // The markers in their colours, the band's yellow behind, white elsewhere in
        // the plot (off the grid lines).
        QCOMPARE(PixelAt(image, chart, 5, 50), kBlue);
        QCOMPARE(PixelAt(image, chart, 2, 30), kOrange);
        const QColor band = QColor::fromRgb(PixelAt(image, chart, 3, 45));
        QVERIFY2(band.red() > 240 && band.green() > 230 && band.blue() < 200, qPrintable(band.name()));
        QCOMPARE(PixelAt(image, chart, 3, 75), QRgb(0xFFFFFFFFu));
        // The ring around the marked point: black on its circle, the point inside.
        QCOMPARE(PixelAt(image, chart, 9, 90), kBlue);
        QVERIFY(qGray(PixelAt(image, chart, 9, 90, QPointF(chart.markSize / 2, 0))) < 80);

        // Texts: the tick texts left of and below the plot, the axis titles, the title
        // and the legend above it.
        QVERIFY(DarkPixels(image, QRect(0, int(plot.top() * 2), int(plot.left() * 2) - 4, int(plot.height() * 2))) > 100);
        QVERIFY(DarkPixels(image, QRect(int(plot.left() * 2), int(plot.bottom() * 2) + 4, int(plot.width() * 2),
                                        image.height() - int(plot.bottom() * 2) - 4)) > 200);
        QVERIFY(DarkPixels(image, QRect(0, 0, image.width(), int(plot.top() * 2) - 2)) > 200);

        // Without a title or a band the plot grows upwards; without points nothing of
        // the series' colour is drawn.
        ChartPicture bare = chart;
        bare.title.clear();
        bare.band.reset();
        bare.mark.reset();
        for (ChartPictureSeries& series : bare.series) series.points.clear();
        QVERIFY(ChartPicturePlot(bare).top() < plot.top());
        const QImage empty = DrawChartPicture(bare, 2);
        int blue = 0;
        for (int y = int(plot.top() * 2) + 2; y < int(plot.bottom() * 2) - 2; ++y)
            for (int x = int(plot.left() * 2) + 2; x < int(plot.right() * 2) - 2; ++x) blue += empty.pixel(x, y) == kBlue;
        QCOMPARE(blue, 0);
    }

    // Drawn in a thread of its own, as the save's worker does, the picture is the same.
    void drawnAlikeInAnotherThread()
    {
        const ChartPicture chart = Sample();
        const QImage here = DrawChartPicture(chart, 2);
        QImage there;
        std::thread worker([&] { there = DrawChartPicture(chart, 2); });
        worker.join();
        QCOMPARE(there, here);
    }
};

QTEST_MAIN(TestChartPicture)
#include "test_chartpicture.moc"
