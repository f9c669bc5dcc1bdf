#pragma once
// The chart of the design search page (Chart_Youhuajieguo): the candidates of the result
// grid on view as points, Ra against the socket depth or against d|a, one series per
// section type, and the Ra window of the filter as a band.
//
// The chart shows a CandidateModel: the same shared list in the same order as the grid,
// read from the list's rows, never from texts. It keeps only the cloud's extent and
// counts and the grid positions of the points it draws: once a list is long they are
// thinned to the plot's pixels straight from the rows (ThinCloud), so a million
// candidates redraw in tens of milliseconds with memory of the plot's size, and the
// edges of the cloud stay where all points put them. A click on a point tells its grid
// position; so does a double click. The PNG saved beside a list is drawn without the
// chart (DrawCandidatePicture), in any thread.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QChartView>
#include <QFont>
#include <QImage>
#include <span>

#include "search/CandidateCloud.h"
#include "search/SearchItems.h"

class QAreaSeries;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace rockpile {

class CandidateModel;
struct ChartPictureJob;

// Lists of up to this many rows are drawn point by point; longer ones decimated.
inline constexpr std::size_t kChartDrawAllUpTo = 5000;

class CandidateChart : public QChartView {
    Q_OBJECT
public:
    explicit CandidateChart(QWidget* parent = nullptr);

    // The rows the chart follows; refresh() reads them again.
    void setSource(const CandidateModel* model);
    // Measures the cloud of the source's list and order again and redraws it.
    void refresh();

    CloudAxis axis() const { return axis_; }
    void setAxis(CloudAxis axis);
    // The grid position marked as the selected candidate (a ring around its point,
    // drawn over the chart, which takes no clicks); none marks nothing. The mark
    // follows the position through redraws.
    void setMarked(std::optional<std::uint32_t> position);
    std::optional<std::uint32_t> marked() const { return marked_; }
    // The point marked, in the chart's values, if one is.
    std::optional<QPointF> markedPoint() const { return markedPoint_; }
    // The Ra window drawn as a band; none when the filter row does not read.
    void setBand(std::optional<RaWindow> window);
    std::optional<RaWindow> band() const { return band_; }

    // The extent of the points and their number per section type.
    const CandidateCloud& cloud() const { return cloud_; }
    // The series of section code 1..4 and the band.
    QScatterSeries* series(int sectionCode) const { return series_[std::size_t(sectionCode - 1)]; }
    QAreaSeries* bandSeries() const { return bandArea_; }
    QValueAxis* xAxis() const { return xAxis_; }
    QValueAxis* yAxis() const { return yAxis_; }
    // The grid positions of the points drawn in the series of `sectionCode`, by point.
    const std::vector<std::uint32_t>& drawnPositions(int sectionCode) const
    {
        return drawn_[std::size_t(sectionCode - 1)];
    }
    // Whether the points wait for a redraw at the plot's new size.
    bool redrawPending() const { return redrawPending_; }
    // The grid position of a drawn point of a series, if it is one.
    std::optional<std::uint32_t> positionOf(const QScatterSeries* series, const QPointF& point) const;

    // The chart as it stands, drawn at `ratio` times its size in pixels; the points are
    // first brought up to date, also when the chart is not on view.
    QImage image(qreal ratio);
    // What the saved picture of the chart takes from it: its axis, band, mark, size and
    // font (see DrawCandidatePicture).
    ChartPictureJob pictureJob() const;

signals:
    void pointClicked(int position);
    void pointDoubleClicked(int position);

protected:
    void changeEvent(QEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    // Draws the cloud into the plot at its current size.
    void redraw();
    void drawBand();
    void drawMark();
    void applyFonts();
    void scheduleRedraw();

    const CandidateModel* model_ = nullptr;
    CloudAxis axis_ = CloudAxis::Depth;
    std::optional<RaWindow> band_;
    CandidateCloud cloud_;
    std::array<QScatterSeries*, kCloudSeries> series_{};
    CloudPoints drawn_;
    QLineSeries* bandUpper_ = nullptr;
    QLineSeries* bandLower_ = nullptr;
    QAreaSeries* bandArea_ = nullptr;
    std::optional<std::uint32_t> marked_;
    std::optional<QPointF> markedPoint_;
    QValueAxis* xAxis_ = nullptr;
    QValueAxis* yAxis_ = nullptr;
    // The plot size the points were decimated for.
    QSize drawnFor_;
    bool redrawPending_ = false;
};

// What the saved picture of a chart takes from the chart on the page.
struct ChartPictureJob {
    CloudAxis axis = CloudAxis::Depth;
    std::optional<RaWindow> band;
    std::optional<std::uint32_t> marked;
    QSize size;
    QFont font;
};

// The picture of the chart of the rows `order` of `list` shows, as the chart of `job`
// would show them, drawn at `ratio` times its size without a window (book/ChartPicture):
// may run in any thread, e.g. the worker that saved the list. The points are thinned
// straight from the rows, so its memory does not grow with the list.
QImage DrawCandidatePicture(const CandidateList& list, std::span<const std::uint32_t> order, const ChartPictureJob& job,
                            qreal ratio);

// The bytes of `image` as a PNG file; empty with the encoder's text in `error` when it
// cannot be encoded. Needs no window: may run in any thread.
QByteArray ChartImageBytes(const QImage& image, QString& error);

// Writes `image` as a PNG file at `path` through the atomic save of the result files
// (WriteBytes): the file is replaced whole, every byte checked, or left as it was.
// Returns false with the save failure message in `error`.
bool SaveChartImage(const QImage& image, const QString& path, QString& error);

}  // namespace rockpile
