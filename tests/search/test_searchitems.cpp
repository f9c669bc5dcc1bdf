/*
 * Checks how ReadSearchItems turns the search rows' minimum, maximum and step texts into value
 * sequences, and how it stops at the first conversion or range error with that error's kind, row,
 * column and message. Each test starts from the default table's texts and applies cell edits. It
 * then reads back Values(), count, step and inMultiples of the resulting items. ReadFilterWindow
 * is checked on its own for how it normalises the Ra window. The three cell predicates are checked
 * for which cells a user may edit and what such an edit enables.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "search/SearchItems.h"
#include "tests/support/ItemEdits.h"

namespace rockpile {
namespace {

using testing::CellEdit;

// The search rows of the default item table, the starting point that every edit replaces cells of.
SearchItemTexts DefaultTexts() { return SearchRowsOf(DefaultItemTable()); }

// Each edit gives one row, by its index, new minimum, maximum and step texts; rows not named keep
// their default texts.
SearchItemTexts Edited(std::initializer_list<CellEdit> edits) { return testing::EditedItemTexts(edits); }

TEST(SearchItems, DefaultsGiveTheSequencesOfTheSearch)
{
    const SearchItemsOutcome outcome = ReadSearchItems(DefaultTexts());
    ASSERT_TRUE(outcome.ok()) << outcome.error->message;
    const SearchItems& items = outcome.items;
    EXPECT_EQ(items[itemrow::SectionType].Values(), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(items[itemrow::Diameter].Values(), (std::vector<double>{1000, 1500, 2000}));
    EXPECT_EQ(items[itemrow::EllipseStraight].Values(), (std::vector<double>{1000, 1500, 2000}));
    EXPECT_EQ(items[itemrow::RectangleLong].Values(), (std::vector<double>{2000, 2500, 3000}));
    EXPECT_EQ(items[itemrow::RectangleShort].Values(), (std::vector<double>{1000, 1500, 2000}));
    EXPECT_EQ(items[itemrow::SquareSide].Values(), (std::vector<double>{1000, 1500, 2000}));
    EXPECT_EQ(items[itemrow::SocketDepth].Values(), (std::vector<double>{1, 2, 3}));
    // The socket depth row is the only one whose defaults read as multiples, so its 1, 2, 3 are
    // multiples rather than millimetres.
    EXPECT_TRUE(items[itemrow::SocketDepth].inMultiples);
    EXPECT_EQ(items[itemrow::Frk].Values(), (std::vector<double>{35, 40}));
    EXPECT_EQ(items[itemrow::Basis].Values(), (std::vector<double>{1, 2}));
    EXPECT_EQ(items[itemrow::IntegrityClass].Values(), (std::vector<double>{1, 2, 3}));
    // Every other row of the search range must not be in multiples; the row index is streamed so
    // that a failure names it.
    for (int row = 0; row < itemrow::SearchRows; ++row) {
        if (row != itemrow::SocketDepth) {
            EXPECT_FALSE(items[static_cast<std::size_t>(row)].inMultiples) << row;
        }
    }
}

TEST(SearchItems, IndexStepsAccumulateInDoublePrecision)
{
    // 0.40 and four steps of 0.10 lie a hair below 0.80, so the fifth value is the sum,
    // not the maximum.
    const SearchItemsOutcome outcome = ReadSearchItems(DefaultTexts());
    ASSERT_TRUE(outcome.ok());
    const OptimizationItem& index = outcome.items[itemrow::IntegrityIndex];
    // A span of 0.40 over a step of 0.10 gives four steps, and the first value makes five.
    EXPECT_EQ(index.count, 5);
    const std::vector<double> values = index.Values();
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[0], 0.40);
    // Computing min + 4 * step would land exactly on 0.80, because scaling 0.10 by four and
    // doubling 0.40 are both exact; only repeated addition gives the smaller sum.
    EXPECT_EQ(values[4], 0.40 + 0.10 + 0.10 + 0.10 + 0.10);
    EXPECT_LT(values[4], 0.80);
}

// One edited row: its three cell texts and the sequence and multiples flag that reading them must
// give.
struct RangeCase {
    const char* what;
    // Index of the search row as numbered by itemrow, for example 0 for section types and 6 for
    // socket depth.
    int row;
    const char* min;
    const char* max;
    const char* step;
    std::vector<double> values;
    // Defaults to false, so only the depth cases state it.
    bool inMultiples = false;
};
// Each case by what it shows or by its cells, in test names and messages.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.what; }

class RangeRules : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeRules, GiveTheSequence)
{
    const RangeCase& c = GetParam();
    const SearchItemsOutcome outcome = ReadSearchItems(Edited({{c.row, c.min, c.max, c.step}}));
    ASSERT_TRUE(outcome.ok()) << outcome.error->message;
    const OptimizationItem& item = outcome.items[static_cast<std::size_t>(c.row)];
    EXPECT_EQ(item.Values(), c.values);
    // The count must agree with the number of values that Values() produces.
    EXPECT_EQ(item.count, static_cast<std::int64_t>(c.values.size()));
    EXPECT_EQ(item.inMultiples, c.inMultiples);
    // Reading never leaves max below min, even when the max cell is lower; such a row reads as its
    // min alone.
    EXPECT_GE(item.max, item.min);
    // A single-value item keeps a step of zero, whatever the step cell said.
    if (item.count == 1) {
        EXPECT_EQ(item.step, 0);
    }
}

// Rows 0, 8 and 9 read integers clamped to their limits and divide the span by the step dropping
// the remainder: 1..5 step 3 gives 4/3 = 1 step, so {1, 4}. Other rows round the span over the
// step. With step 300, 1000..2000 gives round(3.33) = 3 steps ending at 1900. With step 400 it
// gives round(2.5) = 3 steps, whose last value 2200 is held at 2000. A step of zero or below, or
// one past the span, gives both ends.
INSTANTIATE_TEST_SUITE_P(
    SearchItems, RangeRules,
    ::testing::Values(
        RangeCase{"section types limited to 1..4", 0, "0", "9", "1", {1, 2, 3, 4}},
        RangeCase{"section max below min: one type", 0, "3", "2", "1", {3}},
        RangeCase{"integer step below 1 becomes the span", 0, "1", "4", "-1", {1, 4}},
        RangeCase{"integer step beyond any int", 0, "1", "4", "99999999999999", {1, 4}},
        RangeCase{"integer division drops the remainder", 9, "1", "5", "3", {1, 4}},
        RangeCase{"classes limited to 1..5", 9, "-3", "12", "2", {1, 3, 5}},
        RangeCase{"basis limited to 1..2", 8, "0", "7", "1", {1, 2}},
        RangeCase{"blanks and a sign around an integer", 8, " +2 ", "2", "1", {2}},
        RangeCase{"step 0: both ends", 1, "1000", "2000", "0", {1000, 2000}},
        RangeCase{"negative step: both ends", 1, "1000", "2000", "-500", {1000, 2000}},
        RangeCase{"step beyond the span: both ends", 1, "1000", "2000", "3000", {1000, 2000}},
        RangeCase{"max below min: one value", 1, "2000", "1000", "500", {2000}},
        RangeCase{"overshooting step ends at max", 1, "1000", "2000", "400", {1000, 1400, 1800, 2000}},
        RangeCase{"rounded count leaves a remainder", 1, "1000", "2000", "300", {1000, 1300, 1600, 1900}},
        RangeCase{"half a step rounds up", 7, "35", "40", "2", {35, 37, 39, 40}},
        RangeCase{"zero passes the sign test", 2, "0", "1000", "500", {0, 500, 1000}},
        RangeCase{"exponent form", 5, "1.2E3", "1200", "1", {1200}},
        RangeCase{"depth in millimetres", 6, "1000", "3000", "1000", {1000, 2000, 3000}, false},
        RangeCase{"depth in multiples, text after d ignored", 6, "1.5d", "3d", "0.5dxyz", {1.5, 2, 2.5, 3}, true},
        RangeCase{"depth has no sign test", 6, "-1000", "1000", "1000", {-1000, 0, 1000}, false},
        RangeCase{"index of 1 passes", 10, "1", "1", "0.1", {1}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return "case" + std::to_string(info.index); });

// A minimum and maximum that convert but fail their row's range test, with the message expected.
struct MessageCase {
    int row;
    const char* min;
    const char* max;
    const char* message;
};
void PrintTo(const MessageCase& c, std::ostream* os) { *os << "row " << c.row << ": " << c.min << " .. " << c.max; }

class RangeMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(RangeMessages, StopTheReading)
{
    const MessageCase& c = GetParam();
    // The step is fixed at 1, so the minimum and maximum alone decide the error.
    const SearchItemsOutcome outcome = ReadSearchItems(Edited({{c.row, c.min, c.max, "1"}}));
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error->kind, ItemError::Kind::RangeTest);
    EXPECT_EQ(outcome.error->row, c.row);
    EXPECT_EQ(outcome.error->message, c.message);
}

// A negative value at either end fails, as does zero for the integrity index; -0.1 to 2 reports
// the zero-or-negative message, so the lower test runs before the test against 1.
INSTANTIATE_TEST_SUITE_P(SearchItems, RangeMessages,
                         ::testing::Values(MessageCase{1, "-1000", "2000", "桩径不能为负值"},
                                           MessageCase{1, "1000", "-1", "桩径不能为负值"},
                                           MessageCase{2, "-1", "2000", "椭圆直段不能为负值"},
                                           MessageCase{3, "-1", "2000", "矩形长边不能为负值"},
                                           MessageCase{4, "-1", "2000", "矩形短边不能为负值"},
                                           MessageCase{5, "-1", "2000", "方形边长不能为负值"},
                                           MessageCase{7, "-35", "40", "岩石单轴抗压强度不能为负值"},
                                           MessageCase{10, "0.00", "0.80", "岩体完整性指数不能为负值或0"},
                                           MessageCase{10, "0.40", "-0.5", "岩体完整性指数不能为负值或0"},
                                           MessageCase{10, "0.40", "1.20", "岩体完整性指数不能大于1"},
                                           MessageCase{10, "-0.1", "2", "岩体完整性指数不能为负值或0"}));

TEST(SearchItems, EveryRowIsTestedWhateverTheSectionTypes)
{
    // Only circular piles are searched, yet the long side of a rectangle is tested.
    const SearchItemsOutcome outcome = ReadSearchItems(Edited({{0, "1", "1", "1"}, {3, "-5", "3000", "500"}}));
    // Row 0 is read as one section type, yet row 3 is still range-tested and stops the reading.
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error->message, "矩形长边不能为负值");
}

// Rows 1 and 2 both fail their range test; the error is row 1's, so reading stops at the first
// failing row in row order.
TEST(SearchItems, RowsAreReadInOrder)
{
    const SearchItemsOutcome outcome = ReadSearchItems(Edited({{1, "-1000", "2000", "500"}, {2, "-1", "0", "0"}}));
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error->message, "桩径不能为负值");
}

// Column numbers the cell that failed to convert: 1 for the minimum, 2 for the maximum, 3 for the
// step.
struct ConversionCase {
    int row;
    const char* min;
    const char* max;
    const char* step;
    int column;
    const char* message;
};
void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << "row " << c.row << ": " << c.min << " .. " << c.max << " step " << c.step;
}

class ConversionErrors : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionErrors, NameTheItemAndTheCell)
{
    const ConversionCase& c = GetParam();
    const SearchItemsOutcome outcome = ReadSearchItems(Edited({{c.row, c.min, c.max, c.step}}));
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error->kind, ItemError::Kind::Conversion);
    EXPECT_EQ(outcome.error->row, c.row);
    EXPECT_EQ(outcome.error->column, c.column);
    EXPECT_EQ(outcome.error->message, c.message);
}

// Integer rows reject decimals, empty text and exponent form. Other rows reject any text that is
// not a number, such as a decimal comma. The depth row needs all three cells to agree on the
// lower-case d suffix, and a bare d or an upper-case D fails.
INSTANTIATE_TEST_SUITE_P(
    SearchItems, ConversionErrors,
    ::testing::Values(
        ConversionCase{0, "1", "2.5", "1", 2, "“桩身截面类型”最大值“2.5”不是有效整数"},
        ConversionCase{9, "", "3", "1", 1, "“岩体完整程度”最小值“”不是有效整数"},
        ConversionCase{8, "1", "2", "1e0", 3, "“自动插值依据”步进值“1e0”不是有效整数"},
        ConversionCase{1, "abc", "2000", "500", 1, "“桩身直径 d(mm)”最小值“abc”不是有效数值"},
        // The cells are converted before the sign test of their row.
        ConversionCase{1, "-1000", "2000", "x", 3, "“桩身直径 d(mm)”步进值“x”不是有效数值"},
        ConversionCase{7, "35", "40", "5,0", 3, "“岩石强度 frk(MPa)”步进值“5,0”不是有效数值"},
        ConversionCase{10, "0.40", "", "0.10", 2, "“岩体完整性指数”最大值“”不是有效数值"},
        ConversionCase{6, "1.0d", "3000", "1.0d", 2, "“嵌岩深度 hr(mm)”最大值“3000”不是有效倍数，倍数与数值不可混用"},
        ConversionCase{6, "1000", "3.0d", "1000", 2, "“嵌岩深度 hr(mm)”最大值“3.0d”不是有效数值，倍数与数值不可混用"},
        ConversionCase{6, "d", "3d", "1d", 1, "“嵌岩深度 hr(mm)”最小值“d”不是有效倍数"},
        ConversionCase{6, "1.0D", "3.0D", "1.0D", 1, "“嵌岩深度 hr(mm)”最小值“1.0D”不是有效数值"}));

TEST(SearchItems, TheFirstFailedConversionWins)
{
    // Row 0 has two bad cells and row 1 a negative value; only the first bad cell of the first
    // row, its minimum, is reported.
    const SearchItemsOutcome outcome = ReadSearchItems(Edited({{0, "x", "y", "1"}, {1, "-1000", "2000", "500"}}));
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error->message, "“桩身截面类型”最小值“x”不是有效整数");
}

TEST(SearchItems, AFineStepSaturatesTheCount)
{
    // A span of 1e300 over a step of 1e-300 is far beyond any 64-bit count, yet the reading
    // succeeds.
    const SearchItemsOutcome outcome = ReadSearchItems(Edited({{1, "0", "1e300", "1e-300"}}));
    ASSERT_TRUE(outcome.ok());
    // The count saturates at the largest int64_t instead of overflowing or failing.
    EXPECT_EQ(outcome.items[itemrow::Diameter].count, std::numeric_limits<std::int64_t>::max());
}

struct WindowCase {
    const char* min;
    const char* max;
    RaWindow window;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.min << " .. " << c.max; }

class FilterWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(FilterWindows, AreNormalised)
{
    const WindowCase& c = GetParam();
    // The filter row's texts: its name, minimum, maximum and an empty fourth cell.
    const FilterWindowOutcome outcome = ReadFilterWindow({"筛选 Ra(kN)", c.min, c.max, ""});
    ASSERT_TRUE(outcome.ok()) << outcome.error->message;
    EXPECT_EQ(outcome.window, c.window);
}

// A maximum of zero or below means no upper bound and becomes 1e15, a negative minimum becomes 0,
// and a maximum below the minimum is raised to it: 14000..12000 gives 14000..14000.
INSTANTIATE_TEST_SUITE_P(SearchItems, FilterWindows,
                         ::testing::Values(WindowCase{"12000", "14000", {12000, 14000}},
                                           WindowCase{"0", "0", {0, 1e15}},
                                           WindowCase{"13000", "0", {13000, 1e15}},
                                           WindowCase{"14000", "12000", {14000, 14000}},
                                           WindowCase{"-500", "14000", {0, 14000}},
                                           WindowCase{"-1", "-1", {0, 1e15}}));

TEST(SearchItems, AFilterWindowThatDoesNotConvertNamesItsCell)
{
    // The default table's filter row supplies the name and the cell that is not edited.
    const ItemRowTexts row = FilterRowOf(DefaultItemTable());
    // An empty minimum fails and names column 1.
    FilterWindowOutcome outcome = ReadFilterWindow({row.name, "", row.max, ""});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error->message, "“筛选 Ra(kN)”最小值“”不是有效数值");
    EXPECT_EQ(outcome.error->column, 1);
    // A maximum with trailing non-numeric text fails and names column 2.
    outcome = ReadFilterWindow({row.name, row.min, "14千", ""});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error->message, "“筛选 Ra(kN)”最大值“14千”不是有效数值");
    EXPECT_EQ(outcome.error->column, 2);
}

TEST(SearchItems, EditableCellsAndWhatTheirEditsEnable)
{
    struct Cell {
        int row;
        int column;
        bool editable;
        bool compute;
        bool filter;
    };
    // In these cells, column 0 and the step of row 12 are never editable. A minimum, maximum or
    // step of the search rows enables a computation. The minimum and maximum of row 12 enable the
    // filter only. Rows 11 and 13, column 4 and a negative row are not editable.
    const Cell cells[] = {
        {0, 0, false, false, false},  {0, 1, true, true, false},   {10, 3, true, true, false},
        {5, 4, false, false, false},  {11, 1, false, false, false}, {11, 2, false, false, false},
        {12, 1, true, false, true},   {12, 2, true, false, true},   {12, 3, false, false, false},
        {12, 0, false, false, false}, {13, 1, false, false, false}, {-1, 1, false, false, false},
    };
    for (const Cell& cell : cells) {
        // Names the cell being checked in any failure inside this iteration.
        SCOPED_TRACE(::testing::Message() << "row " << cell.row << " column " << cell.column);
        EXPECT_EQ(ItemCellEditable(cell.row, cell.column), cell.editable);
        EXPECT_EQ(ItemEditEnablesCompute(cell.row, cell.column), cell.compute);
        EXPECT_EQ(ItemEditEnablesFilter(cell.row, cell.column), cell.filter);
    }
}

}  // namespace
}  // namespace rockpile
