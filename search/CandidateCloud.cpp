/*
 * Turns a grid's order over a CandidateList into chart data without storing points. CloudX and
 * CloudY read each coordinate from the list through order. MeasureCloud gathers per-series counts
 * and the extent. ThinCloud picks the positions to draw: all of them up to a threshold, otherwise
 * a Thinning per series. SeriesOf is shared by both, so counts and point sets agree, and every
 * index returned is a position in order, not a list row.
 */
#include "search/CandidateCloud.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rockpile {

std::size_t CandidateCloud::count() const
{
    std::size_t total = 0;
    for (std::size_t n : counts) total += n;
    return total;
}

double CloudX(const CandidateList& list, std::span<const std::uint32_t> order, std::uint32_t position,
              CloudAxis axis)
{
    const std::uint32_t row = order[position];
    return axis == CloudAxis::Size ? list.Key(row, candcol::Size1) : list.Depth(row);
}

double CloudY(const CandidateList& list, std::span<const std::uint32_t> order, std::uint32_t position)
{
    return list.Key(order[position], candcol::Ra);
}

namespace {

// The series of the row at `position`: its section code less one.
std::size_t SeriesOf(const CandidateList& list, std::span<const std::uint32_t> order, std::size_t position)
{
    // Clamping keeps the index within 0..3 for any code: code 3 gives 2, while code 0 joins series
    // 0 and code 9 joins series 3.
    return std::size_t(std::clamp(int(list.Section(order[position])), 1, kCloudSeries) - 1);
}

// The pixel of `value` on an axis of `pixels` pixels from lo to hi, clamped into it.
int PixelOf(double value, double lo, double hi, int pixels)
{
    // Value 7.5 on 5..10 over 200 pixels: floor(0.5 × 200) = 100; the value 10 gives 200, clamped
    // to 199. An empty or reversed range puts every value in pixel 0.
    if (!(hi > lo)) return 0;
    const double at = std::floor((value - lo) / (hi - lo) * pixels);
    if (!(at >= 0)) return 0;  // below, or not a number
    return at >= pixels ? pixels - 1 : int(at);
}

// The thinning of one series, fed its points in ascending index order: per pixel column
// the lowest and the highest point, per marker cell the first. Its memory is that of
// the frame's columns and cells.
class Thinning {
public:
    // Each dimension is at least 1, and cell columns and rows round up: 500 columns in cells of 8
    // give 63 cell columns, the last one part-filled.
    explicit Thinning(const CloudFrame& frame)
        : frame_(frame), columns_(std::max(frame.columns, 1)), rows_(std::max(frame.rows, 1)),
          cell_(std::max(frame.cell, 1)), cellColumns_((columns_ + cell_ - 1) / cell_),
          lowest_(std::size_t(columns_)), highest_(std::size_t(columns_)),
          cells_(std::size_t(cellColumns_) * std::size_t((rows_ + cell_ - 1) / cell_), kNone)
    {
    }

    void add(std::uint32_t index, double x, double y)
    {
        const int column = PixelOf(x, frame_.xMin, frame_.xMax, columns_);
        const int row = PixelOf(y, frame_.yMin, frame_.yMax, rows_);
        Extreme& low = lowest_[std::size_t(column)];
        Extreme& high = highest_[std::size_t(column)];
        // Strict comparisons keep the earlier point among equal values, which is the lowest index
        // only while add is called in ascending index order.
        if (low.index == kNone || y < low.y) low = {index, y};
        if (high.index == kNone || y > high.y) high = {index, y};
        // Cells are stored row by row, cellColumns_ to a row; the first point to reach a cell
        // keeps it.
        std::uint32_t& occupant = cells_[std::size_t(row / cell_) * std::size_t(cellColumns_) + std::size_t(column / cell_)];
        if (occupant == kNone) occupant = index;
    }

    std::vector<std::uint32_t> kept() const
    {
        std::vector<std::uint32_t> indices;
        // A point may be a column's lowest and highest and also hold a cell, so the gathered
        // indices are sorted and made unique.
        for (const auto* extremes : {&lowest_, &highest_})
            for (const Extreme& extreme : *extremes)
                if (extreme.index != kNone) indices.push_back(extreme.index);
        for (std::uint32_t index : cells_)
            if (index != kNone) indices.push_back(index);
        std::sort(indices.begin(), indices.end());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        return indices;
    }

private:
    // This value marks an empty extreme or cell, so every index passed to add must stay below it.
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    struct Extreme {
        std::uint32_t index = kNone;
        double y = 0;
    };
    CloudFrame frame_;
    int columns_, rows_, cell_, cellColumns_;
    std::vector<Extreme> lowest_;
    std::vector<Extreme> highest_;
    std::vector<std::uint32_t> cells_;
};

// A value of the form 1, 2 or 5 times a power of ten near x: at least x when `above`,
// the nearest otherwise.
double NiceNumber(double x, bool above)
{
    // x must be positive for the logarithm. For x = 370: power 100, q 3.7, giving 500 either way.
    // For x = 0.24 not above: power 0.1, q 2.4 < 3, giving 0.2.
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double q = x / power;
    double nice = 10;
    if (above)
        nice = q <= 1 ? 1 : q <= 2 ? 2 : q <= 5 ? 5 : 10;
    else
        nice = q < 1.5 ? 1 : q < 3 ? 2 : q < 7 ? 5 : 10;
    return nice * power;
}

}  // namespace

CandidateCloud MeasureCloud(const CandidateList& list, std::span<const std::uint32_t> order, CloudAxis axis)
{
    CandidateCloud cloud;
    cloud.xMin = cloud.yMin = std::numeric_limits<double>::infinity();
    cloud.xMax = cloud.yMax = -std::numeric_limits<double>::infinity();
    for (std::size_t p = 0; p < order.size(); ++p) {
        const auto position = static_cast<std::uint32_t>(p);
        ++cloud.counts[SeriesOf(list, order, p)];
        const double x = CloudX(list, order, position, axis);
        const double y = CloudY(list, order, position);
        cloud.xMin = std::min(cloud.xMin, x);
        cloud.xMax = std::max(cloud.xMax, x);
        cloud.yMin = std::min(cloud.yMin, y);
        cloud.yMax = std::max(cloud.yMax, y);
    }
    // An empty order would leave the infinite starting bounds, so zeros are stored instead.
    if (order.empty()) cloud.xMin = cloud.xMax = cloud.yMin = cloud.yMax = 0;
    return cloud;
}

CloudPoints ThinCloud(const CandidateList& list, std::span<const std::uint32_t> order, CloudAxis axis,
                      const CloudFrame& frame, std::size_t drawAllUpTo)
{
    CloudPoints points;
    if (order.size() <= drawAllUpTo) {
        for (std::size_t p = 0; p < order.size(); ++p)
            points[SeriesOf(list, order, p)].push_back(static_cast<std::uint32_t>(p));
        return points;
    }
    // One thinning per series, each a copy sized from the frame, so each series keeps its own
    // extremes and cells.
    std::vector<Thinning> thinnings(kCloudSeries, Thinning(frame));
    for (std::size_t p = 0; p < order.size(); ++p) {
        const auto position = static_cast<std::uint32_t>(p);
        thinnings[SeriesOf(list, order, p)].add(position, CloudX(list, order, position, axis),
                                                CloudY(list, order, position));
    }
    for (std::size_t s = 0; s < points.size(); ++s) points[s] = thinnings[s].kept();
    return points;
}

std::vector<std::uint32_t> DecimateCloud(std::span<const double> xs, std::span<const double> ys,
                                         const CloudFrame& frame)
{
    Thinning thinning(frame);
    const std::size_t count = std::min(xs.size(), ys.size());
    for (std::size_t i = 0; i < count; ++i) thinning.add(static_cast<std::uint32_t>(i), xs[i], ys[i]);
    return thinning.kept();
}

NiceAxis NiceAxisOf(double lo, double hi, int ticks)
{
    NiceAxis axis;
    // A reversed, empty, NaN or infinite range is returned unchanged, with at least 2 ticks.
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) {
        axis.min = lo, axis.max = hi, axis.ticks = std::max(ticks, 2);
        return axis;
    }
    // lo 12, hi 87, 5 ticks: range NiceNumber(75) = 100, step NiceNumber(25) = 20, so min 0, max
    // 100 and 6 ticks. Asking for fewer than 2 ticks divides the range by 1.
    const double range = NiceNumber(hi - lo, true);
    const double step = NiceNumber(range / std::max(ticks - 1, 1), false);
    const double first = std::floor(lo / step);
    const double last = std::ceil(hi / step);
    axis.ticks = int(last - first) + 1;
    axis.min = first * step;
    axis.max = last * step;
    return axis;
}

}  // namespace rockpile
