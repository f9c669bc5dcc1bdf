#pragma once
// The cheapest section for a load: for every section size of the design search's
// ranges, the smallest socket depth at which the pile carries Nk in the rock profile of
// the input page, with the concrete volume of that socket.
//
// The sizes are those the design search runs through (rows 0 to 5 of the item table,
// in its loop order: section type, then d; d and c; a and b; the side of a square).
// Each size is set into the input page as the search sets it (FormatGeneral texts, "0"
// for c of a circular pile, a square as a rectangle with equal sides); the layers,
// modes and options are the page's, its layer table read as the profile
// (SolveSocketDepth). The other rows of the item table (depth, frk, integrity) are not
// used: the profile gives the rock and the solver the depth.

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/PileInput.h"
#include "core/SocketDepth.h"
#include "search/SearchItems.h"

namespace rockpile {

// One section size of the search's ranges.
struct SectionSize {
    std::uint8_t section = 1;  // SectionType code 1..4; 4 a square
    double size1 = 0;          // d, or the long side a, or the side of a square (mm)
    double size2 = 0;          // c, or the short side b, or the side of a square; 0 for a circle

    bool operator==(const SectionSize&) const = default;
};

// The number of section sizes of the ranges (saturating), and the sizes in the
// search's loop order.
std::uint64_t SectionSizeCount(const SearchItems& items);
std::vector<SectionSize> SectionSizes(const SearchItems& items);

// The input page with one size set as the design search sets it.
PileInput WithSize(const PileInput& page, const SectionSize& size);

// One row of the list.
struct CheapestRow {
    SectionSize size;
    // The solve for this size: Found, NotEnough (the largest Ra and where), or
    // ProfileRejected (the size fails a check of the core, e.g. a size of 0).
    SocketDepth depth;
    // Concrete volume of the socket, m³: Ap × hr, with Ap the area the core computed
    // (after the exchange of a rectangle's sides). 0 unless the depth was found.
    double volume = 0;
};

// The most sizes a list takes; a wider range is refused with a message naming its count.
inline constexpr std::uint64_t kMaxCheapestSizes = 100'000;

struct CheapestList {
    std::vector<CheapestRow> rows;  // in the search's order of sizes
    // A request refused before anything is listed: Nk, the step, the minimum depth or
    // a layer thickness (the message of SolveSocketDepth, the same for every size), or
    // too many sizes. Empty when the list was made.
    std::string error;
    bool cancelled = false;  // the stop token was set; the rows are those made before

    bool ok() const { return error.empty() && !cancelled; }
};

// Solves every size of `items` for the profile of `page`. `stop` is checked before
// every size.
CheapestList RunCheapestSize(const SearchItems& items, const PileInput& page, const DepthRequest& request,
                             std::stop_token stop = {});

// The order of the list by volume: rows whose depth was found by their volume
// (ascending or descending, equal volumes in the order of the sizes), then the other
// rows in the order of the sizes. Returns row indices.
std::vector<std::size_t> OrderByVolume(const std::vector<CheapestRow>& rows, bool ascending = true);

// The texts of a row, in the columns of the list:
//   截面类型 ("圆  桩", as the search list names them), d|a(mm), c|b(mm) ("-" for a
//   circle), hr(m) (the depth, "-" when none suffices), Ra(kN) (FormatFixed(Ra, 10, 0):
//   the Ra of the depth found, or the largest Ra of the profile), Ra/Nk (LoadRatioText),
//   V(m³) (FormatFixed(volume, 10, 3), "-" when none suffices), 桩端岩层 ("第2层", or
//   "无满足深度", or the refusal of the size).
inline constexpr int kCheapestColumns = 8;
inline constexpr const char* kNoSufficientDepth = "无满足深度";
std::vector<std::string> CheapestRowTexts(const CheapestRow& row);
std::vector<std::string> CheapestHeaders();

}  // namespace rockpile
