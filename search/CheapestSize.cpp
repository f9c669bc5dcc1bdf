/*
 * Lists, for each section size in the design search's ranges, the shortest socket depth that
 * carries the load, with the concrete volume of that socket. SectionSizeCount counts the sizes
 * with saturating arithmetic, so RunCheapestSize can refuse an oversized range before SectionSizes
 * builds it. Each size is set into the page by WithSize and solved by SolveSocketDepth. A refused
 * request stops the whole run, and a stop request keeps the rows made so far. OrderByVolume and
 * CheapestRowTexts then order and format the finished rows.
 */
#include "search/CheapestSize.h"

#include <algorithm>
#include <limits>

#include "core/LoadCheck.h"
#include "report/Format.h"
#include "report/LoadTexts.h"
#include "report/Texts.h"

namespace rockpile {

namespace {

// Marks a count that overflowed; it still exceeds kMaxCheapestSizes, so such a range is refused.
constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

std::uint64_t CountOf(const OptimizationItem& item)
{
    // An item count below 1 is counted as 1.
    return static_cast<std::uint64_t>(std::max<std::int64_t>(item.count, 1));
}

// Saturating product: when a × b would overflow, the result is the maximum. A zero a gives 0 and
// skips the division.
std::uint64_t Times(std::uint64_t a, std::uint64_t b) { return a != 0 && b > kSaturated / a ? kSaturated : a * b; }

// The rows of the sizes of a section type: the outer loop and the inner one (-1: none).
struct SizeRows {
    int outer;
    int inner;
};

// Code 1 uses only the diameter, code 2 pairs the diameter with EllipseStraight, code 3 the long
// and short sides, and any other code, 4 included, the square side alone.
SizeRows RowsOf(int section)
{
    switch (section) {
    case 1: return {itemrow::Diameter, -1};
    case 2: return {itemrow::Diameter, itemrow::EllipseStraight};
    case 3: return {itemrow::RectangleLong, itemrow::RectangleShort};
    default: return {itemrow::SquareSide, -1};
    }
}

std::vector<int> SectionCodes(const SearchItems& items)
{
    std::vector<int> codes;
    // Codes are truncated to int.
    for (double code : items[itemrow::SectionType].Values()) codes.push_back(static_cast<int>(code));
    return codes;
}

}  // namespace

std::uint64_t SectionSizeCount(const SearchItems& items)
{
    std::uint64_t total = 0;
    for (int section : SectionCodes(items)) {
        const SizeRows rows = RowsOf(section);
        const std::uint64_t count =
            Times(CountOf(items[static_cast<std::size_t>(rows.outer)]),
                  rows.inner < 0 ? 1 : CountOf(items[static_cast<std::size_t>(rows.inner)]));
        // Saturating sum: a circle with 3 diameters plus a rectangle with 4 long and 2 short sides
        // gives 3 + 8 = 11.
        total = count > kSaturated - total ? kSaturated : total + count;
    }
    return total;
}

std::vector<SectionSize> SectionSizes(const SearchItems& items)
{
    std::vector<SectionSize> sizes;
    for (int section : SectionCodes(items)) {
        const SizeRows rows = RowsOf(section);
        const std::vector<double> outer = items[static_cast<std::size_t>(rows.outer)].Values();
        const std::vector<double> inner =
            rows.inner < 0 ? std::vector<double>{0.0} : items[static_cast<std::size_t>(rows.inner)].Values();
        for (double first : outer) {
            for (double second : inner) {
                SectionSize size;
                size.section = static_cast<std::uint8_t>(section);
                size.size1 = first;
                // A square repeats its side, so both sizes are equal.
                size.size2 = section == 4 ? first : second;
                sizes.push_back(size);
            }
        }
    }
    return sizes;
}

PileInput WithSize(const PileInput& page, const SectionSize& size)
{
    PileInput input = page;
    // Code 4 goes in as a rectangle with equal sides; the other codes map directly to SectionType.
    input.sectionType = size.section == 4 ? SectionType::Rectangle : static_cast<SectionType>(size.section);
    input.d = FormatGeneral(size.size1);
    input.c = size.section == 1 ? std::string("0") : FormatGeneral(size.size2);
    // a and b carry the same texts as d and c.
    input.a = input.d;
    input.b = input.c;
    return input;
}

CheapestList RunCheapestSize(const SearchItems& items, const PileInput& page, const DepthRequest& request,
                             std::stop_token stop)
{
    CheapestList list;
    const std::uint64_t count = SectionSizeCount(items);
    // The range is counted before the sizes are built, so an oversized range is never
    // materialised.
    if (count > kMaxCheapestSizes) {
        list.error = "截面尺寸组合数" + FormatGeneral(static_cast<double>(count)) + "，超过上限" +
                     FormatGeneral(static_cast<double>(kMaxCheapestSizes)) + "，请缩小取值范围";
        return list;
    }
    const std::vector<SectionSize> sizes = SectionSizes(items);
    list.rows.reserve(sizes.size());
    for (const SectionSize& size : sizes) {
        // Checked before each size; rows already solved stay in the list, with cancelled set.
        if (stop.stop_requested()) {
            list.cancelled = true;
            return list;
        }
        CheapestRow row;
        row.size = size;
        row.depth = SolveSocketDepth(WithSize(page, size), request);
        // A refused request does not depend on the size: it ends the list at once.
        if (row.depth.end == DepthEnd::BadRequest) {
            // The rows are cleared so that an error list has no rows.
            list.rows.clear();
            list.error = row.depth.error;
            return list;
        }
        // Dividing the area by 1e6 turns mm² into m², so d = 1000 (area about 785398) with hr = 2
        // gives about 1.571 m³.
        if (row.depth.found()) row.volume = row.depth.result.area / 1e6 * row.depth.hr;
        list.rows.push_back(std::move(row));
    }
    return list;
}

std::vector<std::size_t> OrderByVolume(const std::vector<CheapestRow>& rows, bool ascending)
{
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        const CheapestRow& a = rows[x];
        const CheapestRow& b = rows[y];
        // Found rows come first. Unfound rows compare equal, so stable_sort keeps them, and equal
        // volumes, in the order of the sizes.
        if (a.depth.found() != b.depth.found()) return a.depth.found();
        if (!a.depth.found()) return false;
        return ascending ? a.volume < b.volume : a.volume > b.volume;
    });
    return order;
}

std::vector<std::string> CheapestHeaders()
{
    return {"截面类型", "d|a(mm)", "c|b(mm)", "hr(m)", "Ra(kN)", "Ra/Nk", "V(m³)", "桩端岩层"};
}

std::vector<std::string> CheapestRowTexts(const CheapestRow& row)
{
    const SocketDepth& depth = row.depth;
    std::vector<std::string> texts;
    texts.reserve(kCheapestColumns);
    texts.emplace_back(SectionName(row.size.section, SectionNameStyle::Column));
    texts.push_back(FormatGeneral(row.size.size1));
    texts.push_back(row.size.section == 1 ? std::string("-") : FormatGeneral(row.size.size2));
    const bool found = depth.found();
    // Ra exists when a depth was found, or when none sufficed but an end layer was reached;
    // otherwise "-".
    const bool computed = depth.end == DepthEnd::Found || (depth.end == DepthEnd::NotEnough && depth.endLayer >= 0);
    texts.push_back(found ? depth.hrText : std::string("-"));
    texts.push_back(computed ? FormatFixed(depth.ra, 10, 0) : std::string("-"));
    texts.push_back(computed ? LoadRatioText(CheckLoad(depth.ra, depth.nk)) : std::string("-"));
    texts.push_back(found ? FormatFixed(row.volume, 10, 3) : std::string("-"));
    // Last column: the end layer, the no-sufficient-depth text, or the solver's error.
    if (found) {
        texts.push_back(LayerNameText(depth.endLayer));
    } else if (depth.end == DepthEnd::NotEnough) {
        texts.emplace_back(kNoSufficientDepth);
    } else {
        texts.push_back(depth.error);
    }
    return texts;
}

}  // namespace rockpile
