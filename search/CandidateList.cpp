/*
 * Turns the candidates of one design search into the 17 cell texts of the result grids. A row
 * comes either from CandidateRow values appended one by one or, with a search plan, from
 * recomputing the candidate at that position. Text, Texts and TextMaker all format through
 * CellText, so they give the same texts. TextMaker also moves one plan cursor from row to row and
 * reformats only the cells whose source fields differ from the previous row, as SameText judges.
 * Key, Section and Depth answer from stored keys or from the position alone, without computing the
 * pile.
 */
#include "search/CandidateList.h"

#include <bit>
#include <numeric>

#include "core/ComputePile.h"
#include "report/Format.h"
#include "report/RunTexts.h"
#include "report/Texts.h"
#include "search/SearchPlan.h"

namespace rockpile {

namespace {

// Counts digits by repeated division by ten: 0 and 9 give 1, and 150 gives 3 (150, 15, 1).
int DecimalDigits(std::size_t value)
{
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// A share already in percent is formatted with no decimals and followed by a percent sign.
std::string ShareText(double share) { return FormatFixed(share, 10, 0) + "%"; }

}  // namespace

const std::array<const char*, candcol::Count>& CandidateHeaderTexts()
{
    // Built once on first call and returned by reference, so callers share one array of pointers
    // to the literals.
    static const std::array<const char*, candcol::Count> headers = {
        "桩编号",   "截面类型", "d|a(mm)", "c|b(mm)", "Ra(kN)",   "hr(m)",   "frk(MPa)", "风化程度", "插值依据",
        "完整程度", "系数 c1",  "系数 c2", "Qsr(kN)", "侧阻占比", "Qpr(kN)", "端阻占比", "备注",
    };
    return headers;
}

std::array<std::string, candcol::Count> CandidateHeaders()
{
    std::array<std::string, candcol::Count> headers;
    for (int column = 0; column < candcol::Count; ++column)
        headers[static_cast<std::size_t>(column)] = PadLeft(CandidateHeaderTexts()[static_cast<std::size_t>(column)], ' ', 8);
    return headers;
}

CandidateList::CandidateList(std::string weathering, int precisionMode)
    : weathering_(std::move(weathering)), precisionMode_(precisionMode)
{
}

// Without a plan, weathering_ and precisionMode_ keep their defaults and size() counts rows_, so
// the list behaves as one of appended rows.
CandidateList::CandidateList(std::shared_ptr<const SearchPlan> plan, std::vector<CandidateKeys> keys)
    : plan_(std::move(plan)), keys_(std::move(keys))
{
    if (plan_) {
        weathering_ = plan_->weathering();
        precisionMode_ = plan_->precisionMode();
    }
}

CandidateRow CandidateList::row(std::size_t index) const
{
    // The index is not checked here: callers keep it below size(). With a plan, the row is
    // recomputed on each call.
    return plan_ ? plan_->RowAt(index) : rows_[index];
}

std::string CandidateList::Text(std::size_t index, int column) const
{
    // Column 0 and the columns that do not depend on the candidate need no calculation.
    if (column == candcol::Number || column == candcol::Weathering || column == candcol::Remark || column < 0 ||
        column >= candcol::Count)
        return CellText(CandidateRow{}, index, column);
    return CellText(row(index), index, column);
}

std::string CandidateList::CellText(const CandidateRow& r, std::size_t index, int column) const
{
    switch (column) {
    case candcol::Number:
        // Example: index 4 of 150 rows gives "ZH-005" once numbered, and "5" before.
        return numbered_ ? PileNumber(index, size()) : std::to_string(index + 1);
    case candcol::Section: return std::string(SectionName(r.section, SectionNameStyle::Column));
    case candcol::Size1: return FormatGeneral(r.size1);
    case candcol::Size2: return r.section == SectionType::Circular ? std::string("-") : FormatGeneral(r.size2);
    case candcol::Ra: {
        // edt_ra as the compute run writes it: only Ra enters its text.
        PileResult result;
        result.ra = r.ra;
        return FormatResultFields(result, precisionMode_).ra;
    }
    case candcol::Depth: return FormatFixed(r.depth, 10, 2);
    case candcol::Frk: return FormatFixed(r.frk, 10, 2);
    case candcol::Weathering: return weathering_;
    case candcol::Basis: return r.basis == InterpolationBasis::IntegrityIndex ? "2" : "1";
    case candcol::Integrity:
        if (r.basis == InterpolationBasis::IntegrityIndex) return FormatFixed(r.kv, 10, 2);
        // Classes 1 to 5 map to entries 0 to 4 of kIntegrityClasses; any other class gives empty
        // text.
        return (r.integrityClass >= 1 && r.integrityClass <= 5) ? kIntegrityClasses[r.integrityClass - 1] : "";
    case candcol::C1: return FormatFixed(r.c1, 10, 3);
    case candcol::C2: return FormatFixed(r.c2, 10, 3);
    case candcol::SideResistance: return FormatFixed(r.sumRria, 10, 0);
    // The side share is the complement of the end share: rpaCell 300 of raCell 1200 gives an end
    // share of 25 and a side share of 75.
    case candcol::SideShare: return ShareText((1 - r.rpaCell / r.raCell) * 100);
    case candcol::EndResistance: return FormatFixed(r.rpaCell, 10, 0);
    case candcol::EndShare: return ShareText(r.rpaCell * 100 / r.raCell);
    default: return {};
    }
}

CandidateTexts CandidateList::Texts(std::size_t index) const
{
    // The row is computed once and reused for all 17 cells, whereas Text recomputes it on every
    // call.
    const CandidateRow r = row(index);
    CandidateTexts texts;
    for (int column = 0; column < candcol::Count; ++column)
        texts[static_cast<std::size_t>(column)] = CellText(r, index, column);
    return texts;
}

namespace {

// Compares bit patterns, so equal bits always give equal texts. Values such as 0.0 and -0.0 count
// as different, which only costs a reformat.
bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Whether the text of `column` (by CellText) is the same for both rows of one list: the
// fields it is made of are equal. Column 0 depends on the row's position and is always
// made again.
bool SameText(const CandidateRow& a, const CandidateRow& b, int column)
{
    switch (column) {
    case candcol::Section: return a.section == b.section;
    case candcol::Size1: return Same(a.size1, b.size1);
    // Section is part of the test because a circular row shows "-" whatever size2 holds.
    case candcol::Size2: return a.section == b.section && Same(a.size2, b.size2);
    case candcol::Ra: return Same(a.ra, b.ra);
    case candcol::Depth: return Same(a.depth, b.depth);
    case candcol::Frk: return Same(a.frk, b.frk);
    case candcol::Weathering:
    // Weathering comes from the list and Remark is empty, so neither can change between rows.
    case candcol::Remark: return true;
    case candcol::Basis: return a.basis == b.basis;
    case candcol::Integrity: return a.basis == b.basis && Same(a.kv, b.kv) && a.integrityClass == b.integrityClass;
    case candcol::C1: return Same(a.c1, b.c1);
    case candcol::C2: return Same(a.c2, b.c2);
    case candcol::SideResistance: return Same(a.sumRria, b.sumRria);
    case candcol::SideShare:
    case candcol::EndShare: return Same(a.rpaCell, b.rpaCell) && Same(a.raCell, b.raCell);
    case candcol::EndResistance: return Same(a.rpaCell, b.rpaCell);
    // Columns not listed, and column 0, report a difference, so their text is made on every row.
    default: return false;
    }
}

}  // namespace

// The cursor over the search of the list's plan, kept from row to row.
struct CandidateList::TextMaker::Walk {
    explicit Walk(const SearchPlan& plan) : cursor(plan) {}
    SearchPlan::Cursor cursor;
};

CandidateList::TextMaker::TextMaker(const CandidateList& list) : list_(list)
{
    // Only a list with a plan gets a cursor; otherwise Texts copies from rows_.
    if (list_.plan_) walk_ = std::make_unique<Walk>(*list_.plan_);
}

CandidateList::TextMaker::~TextMaker() = default;

const CandidateTexts& CandidateList::TextMaker::Texts(std::size_t index)
{
    CandidateRow r;
    if (walk_) {
        SearchPlan::Cursor& cursor = walk_->cursor;
        // The cursor's input is rewritten for this index; nearby indices change fewer fields.
        cursor.MoveTo(index);
        // The texts need neither the status events nor the sort keys.
        r = cursor.Row(ComputePile(cursor.input(), ComputeRecord::ResultOnly), false);
    } else {
        r = list_.rows_[index];
    }
    // On the first call every cell is formatted. Afterwards a cell of texts_ is kept when its
    // fields are bit-equal to last_, so the returned reference changes on the next call.
    for (int column = 0; column < candcol::Count; ++column)
        if (!haveLast_ || !SameText(r, last_, column))
            texts_[static_cast<std::size_t>(column)] = list_.CellText(r, index, column);
    // Stored after formatting, so the next call compares against this row.
    last_ = r;
    haveLast_ = true;
    return texts_;
}

double CandidateList::Key(std::size_t index, int column) const
{
    if (plan_) {
        // With a plan the keys come from keys_. Otherwise they come from dKey and raKey of the
        // appended rows; any other column gives 0.
        if (column == candcol::Size1) return keys_[index].d;
        if (column == candcol::Ra) return keys_[index].ra;
        return 0;
    }
    if (column == candcol::Size1) return rows_[index].dKey;
    if (column == candcol::Ra) return rows_[index].raKey;
    return 0;
}

SectionType CandidateList::Section(std::size_t index) const
{
    // A plan answers from the position alone, without computing the pile.
    return plan_ ? plan_->SectionAt(index) : rows_[index].section;
}

double CandidateList::Depth(std::size_t index) const
{
    return plan_ ? plan_->DepthAt(index) : rows_[index].depth;
}

std::vector<std::uint32_t> SearchOrder(const CandidateList& list)
{
    std::vector<std::uint32_t> order(list.size());
    // Fills 0, 1, ..., size - 1 as 32-bit indices.
    std::iota(order.begin(), order.end(), std::uint32_t{0});
    return order;
}

std::string PileNumber(std::size_t position, std::size_t rowCount)
{
    // Example: position 41 of 1000 rows pads "42" to four digits, giving "ZH-0042".
    return "ZH-" + PadLeft(std::to_string(position + 1), '0', DecimalDigits(rowCount));
}

}  // namespace rockpile
