/*
 * Applies a header click of the result grids to a vector of row indices. Click rejects lists of
 * fewer than two rows and unsortable columns. SortBy sorts or reverses the indices, updates the
 * SortStates shared by both grids and fills in the message and header texts. Both public overloads
 * feed the same template, one through a SortKey function and one through CandidateList::Key.
 */
#include "search/ResultSorting.h"

#include <algorithm>

#include "report/Format.h"
#include "search/ExchangeSort.h"

namespace rockpile {

namespace {

// KeyOf: double(std::uint32_t row, int column).
template <class KeyOf>
HeaderClickOutcome SortBy(SortStates& states, int column, std::vector<std::uint32_t>& order, const KeyOf& key)
{
    // Click has already passed only columns 2 and 4, so a column that is not Size1 is Ra.
    const bool byD = column == candcol::Size1;
    SortState& state = byD ? states.dSortState : states.raSortState;
    SortState& other = byD ? states.raSortState : states.dSortState;

    if (state == SortState::Unsorted) {
        // Keys are gathered in the current display order, so the permutation indexes positions of
        // order.
        std::vector<double> keys(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) keys[i] = key(order[i], column);
        ExchangeSortOrder(order, keys);
        state = SortState::Ascending;
    } else {
        // A sorted column only reverses; the numbers are not looked at again.
        std::reverse(order.begin(), order.end());
        state = state == SortState::Ascending ? SortState::Descending : SortState::Ascending;
    }
    // Resetting the other column keeps at most one header with an arrow.
    other = SortState::Unsorted;

    HeaderClickOutcome outcome;
    outcome.sorted = true;
    outcome.selectFirstRow = true;
    outcome.enableSave = true;
    outcome.message = std::string(byD ? "d" : "Ra") + (state == SortState::Ascending ? "升序排列完成" : "降序排列完成");
    outcome.dHeader = DHeaderText(states);
    outcome.raHeader = RaHeaderText(states);
    return outcome;
}

std::string HeaderWithArrow(const char* text, SortState state)
{
    std::string header = text;
    if (state == SortState::Ascending) header += "▲";
    if (state == SortState::Descending) header += "▼";
    // Padded after the arrow, to the same width as the plain grid headers.
    return PadLeft(header, ' ', 8);
}

template <class KeyOf>
HeaderClickOutcome Click(SortStates& states, int column, std::vector<std::uint32_t>& order, const KeyOf& key)
{
    HeaderClickOutcome outcome;
    // Fewer than two rows leave the states and the order untouched.
    if (order.size() < 2) {
        outcome.message = "无需排序";
        return outcome;
    }
    if (column != candcol::Size1 && column != candcol::Ra) {
        outcome.message = "仅支持d、Ra排序";
        outcome.selectFirstRow = true;
        return outcome;
    }
    return SortBy(states, column, order, key);
}

}  // namespace

HeaderClickOutcome ClickResultHeader(SortStates& states, int column, std::vector<std::uint32_t>& order,
                                     const SortKey& key)
{
    return Click(states, column, order, key);
}

HeaderClickOutcome ClickResultHeader(SortStates& states, int column, std::vector<std::uint32_t>& order,
                                     const CandidateList& list)
{
    return Click(states, column, order,
                 [&list](std::uint32_t row, int keyColumn) { return list.Key(row, keyColumn); });
}

std::string DHeaderText(const SortStates& states) { return HeaderWithArrow("d|a(mm)", states.dSortState); }

std::string RaHeaderText(const SortStates& states) { return HeaderWithArrow("Ra(kN)", states.raSortState); }

void ExchangeSortOrder(std::vector<std::uint32_t>& order, const std::vector<double>& keysInOrder)
{
    std::vector<std::uint32_t> permutation;
    ExchangeSorter sorter;
    sorter.Sort(keysInOrder, permutation);
    std::vector<std::uint32_t> sorted(order.size());
    // Each entry of the permutation is read as the old position of the row that takes new position
    // i.
    for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = order[permutation[i]];
    order.swap(sorted);
}

}  // namespace rockpile
