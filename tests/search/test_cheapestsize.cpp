// The cheapest section for a load: the sizes of the search's ranges in its order, the
// smallest socket depth of each in the page's profile, the order by volume, the row
// texts, and the requests refused before anything is listed.
#include <gtest/gtest.h>

#include <stop_token>
#include <string>
#include <vector>

#include "core/SocketDepth.h"
#include "tests/core/CoreTestSupport.h"
#include "search/CheapestSize.h"
#include "tests/support/ItemEdits.h"

namespace rockpile {
namespace {

using test::Given;

// Reads the default item table with the given cell edits applied, the same way the search reads
// it; if the reader refuses an edit, the test fails, but the outcome's items are still returned.
SearchItems Items(const std::vector<testing::CellEdit>& edits)
{
    const SearchItemsOutcome outcome = ReadSearchItems(testing::EditedItemTexts(edits));
    EXPECT_TRUE(outcome.ok());
    return outcome.items;
}

// Circles of d = 1000, 1500 and 2000 mm only.
SearchItems Circles() { return Items({{itemrow::SectionType, "1", "1", "1"}}); }

// 2 m of rock with qpa 5000 and qra 200 kPa over 3 m with 2000 and 100.
PileInput Page()
{
    // Given resistances make the layers' qpa and qra texts the values used directly, so the
    // expected Ra below follows from Ap × qpa + u × qra × hr.
    PileInput page = PileInput::StartDefaults();
    page.strengthMode = StrengthMode::GivenResistances;
    page.layers = {Given("2.00", "5000", "200"), Given("3.00", "2000", "100")};
    return page;
}

using Rows = std::vector<std::vector<std::string>>;

// Gives one row of display texts per list row, in list order, so each comparison checks the
// formatting as well as the values.
Rows Texts(const CheapestList& list)
{
    Rows rows;
    for (const CheapestRow& row : list.rows) rows.push_back(CheapestRowTexts(row));
    return rows;
}

TEST(CheapestSize, SizesOfTheRangesInSearchOrder)
{
    // The default table gives 24 sizes. Within a section type the second size varies fastest:
    // sizes[3] and sizes[4] share a = 1000 and step c from 1000 to 1500, and circles carry 0 as
    // their second size.
    const SearchItems defaults = Items({});
    EXPECT_EQ(SectionSizeCount(defaults), 24u);
    const std::vector<SectionSize> sizes = SectionSizes(defaults);
    ASSERT_EQ(sizes.size(), 24u);
    EXPECT_EQ(sizes[0], (SectionSize{1, 1000, 0}));
    EXPECT_EQ(sizes[2], (SectionSize{1, 2000, 0}));
    EXPECT_EQ(sizes[3], (SectionSize{2, 1000, 1000}));
    EXPECT_EQ(sizes[4], (SectionSize{2, 1000, 1500}));
    EXPECT_EQ(sizes[12], (SectionSize{3, 2000, 1000}));
    EXPECT_EQ(sizes[20], (SectionSize{3, 3000, 2000}));
    EXPECT_EQ(sizes[21], (SectionSize{4, 1000, 1000}));
    EXPECT_EQ(sizes[23], (SectionSize{4, 2000, 2000}));
}

TEST(CheapestSize, SizeSetAsTheSearchSetsIt)
{
    const PileInput page = Page();
    // Each size lands as text in the fields of its section type. Type 4 sets a and b to the same
    // side and reads back as Rectangle, while the page's layers and strength mode stay as they
    // were.
    const PileInput circle = WithSize(page, {1, 1200, 0});
    EXPECT_EQ(circle.sectionType, SectionType::Circular);
    EXPECT_EQ(circle.d, "1200");
    EXPECT_EQ(circle.c, "0");
    const PileInput ellipse = WithSize(page, {2, 1000, 500.5});
    EXPECT_EQ(ellipse.sectionType, SectionType::Ellipse);
    EXPECT_EQ(ellipse.c, "500.5");
    const PileInput square = WithSize(page, {4, 1200, 1200});
    EXPECT_EQ(square.sectionType, SectionType::Rectangle);
    EXPECT_EQ(square.a, "1200");
    EXPECT_EQ(square.b, "1200");
    EXPECT_EQ(square.layers.size(), 2u);
    EXPECT_EQ(square.strengthMode, StrengthMode::GivenResistances);
}

TEST(CheapestSize, SmallestDepthOfEverySizeAndTheOrderByVolume)
{
    // d = 1000: Ra = 3926.99 + 628.32 hr in the first layer; 5000 kN needs 1.8 m.
    // d = 1500 and 2000 carry it with the first step.
    const CheapestList list = RunCheapestSize(Circles(), Page(), {"5000", "", ""});
    ASSERT_TRUE(list.ok()) << list.error;
    // Worked through for d = 1000: 1.708 m is needed beyond the 3926.99 kN of the end, which
    // rounds up to 1.80 m in steps of 0.10 m. So Ra = 3926.99 + 628.32 × 1.80 = 5058, V = 0.785 ×
    // 1.80 = 1.414 and Ra/Nk = 5058 / 5000 = 1.01.
    EXPECT_EQ(Texts(list), (Rows{
                               {"圆  桩", "1000", "-", "1.80", "5058", "1.01", "1.414", "第1层"},
                               {"圆  桩", "1500", "-", "0.10", "8930", "1.78", "0.177", "第1层"},
                               {"圆  桩", "2000", "-", "0.10", "15834", "3.16", "0.314", "第1层"},
                           }));
    // By ascending volume the order is 0.177 (row 1), 0.314 (row 2), then 1.414 (row 0); passing
    // false reverses it.
    EXPECT_EQ(OrderByVolume(list.rows), (std::vector<std::size_t>{1, 2, 0}));
    EXPECT_EQ(OrderByVolume(list.rows, false), (std::vector<std::size_t>{0, 2, 1}));
    // A row carries the cut socket the window takes back.
    EXPECT_EQ(list.rows[0].depth.socket.d, "1000");
    EXPECT_EQ(list.rows[0].depth.socket.layers.size(), 1u);
    EXPECT_EQ(list.rows[0].depth.socket.layers[0].lr, "1.80");
}

TEST(CheapestSize, SizeThatCarriesNothingComesLast)
{
    // d = 1000 reaches 5183.63 kN at most, at the bottom of the first layer.
    const CheapestList list = RunCheapestSize(Circles(), Page(), {"9000", "", ""});
    // For d = 1500, 8835.73 + 942.48 hr ≥ 9000 needs hr ≥ 0.174, hence 0.20 m and Ra = 9024. For d
    // = 1000 the row keeps its best Ra, 5184, with dashes for depth and volume.
    ASSERT_TRUE(list.ok()) << list.error;
    EXPECT_EQ(Texts(list), (Rows{
                               {"圆  桩", "1000", "-", "-", "5184", "0.57", "-", "无满足深度"},
                               {"圆  桩", "1500", "-", "0.20", "9024", "1.00", "0.353", "第1层"},
                               {"圆  桩", "2000", "-", "0.10", "15834", "1.75", "0.314", "第1层"},
                           }));
    // The failing row still records the depth at which its largest Ra was reached.
    EXPECT_EQ(list.rows[0].depth.hrText, "2.00");
    // A row with no depth comes last in both directions. Ascending is 0.314 then 0.353, descending
    // is the reverse, and row 0 stays at the end either way.
    EXPECT_EQ(OrderByVolume(list.rows), (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_EQ(OrderByVolume(list.rows, false), (std::vector<std::size_t>{1, 2, 0}));
}

TEST(CheapestSize, EverySectionKind)
{
    // Setting min equal to max with step 0 pins each size to one value, and types 1 to 4 with step
    // 1 list one size of each kind.
    const SearchItems items = Items({{itemrow::SectionType, "1", "4", "1"},
                                     {itemrow::Diameter, "1000", "1000", "0"},
                                     {itemrow::EllipseStraight, "500", "500", "0"},
                                     {itemrow::RectangleLong, "1000", "1000", "0"},
                                     {itemrow::RectangleShort, "1500", "1500", "0"},
                                     {itemrow::SquareSide, "1000", "1000", "0"}});
    // Each Ra here is Ap × 5000 + u × 200 × 0.10, e.g. 1.285 × 5000 + 4.142 × 20 = 6510 for the
    // ellipse and 1.5 × 5000 + 5 × 20 = 7600 for the rectangle.
    const CheapestList list = RunCheapestSize(items, Page(), {"5000", "", ""});
    ASSERT_TRUE(list.ok()) << list.error;
    // Ellipse: Ap = 1.285 m², u = 4.142 m. Rectangle 1000 × 1500 (the core exchanges the
    // sides): Ap = 1.5 m², u = 5 m. Square: Ap = 1 m², u = 4 m.
    EXPECT_EQ(Texts(list), (Rows{
                               {"圆  桩", "1000", "-", "1.80", "5058", "1.01", "1.414", "第1层"},
                               {"椭圆桩", "1000", "500", "0.10", "6510", "1.30", "0.129", "第1层"},
                               {"矩形桩", "1000", "1500", "0.10", "7600", "1.52", "0.150", "第1层"},
                               {"方  桩", "1000", "1000", "0.10", "5080", "1.01", "0.100", "第1层"},
                           }));
}

TEST(CheapestSize, RefusedBeforeAnythingIsListed)
{
    // Each request is refused with its own message: an empty Nk, a negative Nk, a depth step
    // outside 0.01 to 1 m, and a minimum depth of 6 m, which is beyond the 2 + 3 = 5 m of rock.
    const struct {
        DepthRequest request;
        const char* error;
    } cases[] = {
        {{"", "", ""}, "请输入单桩竖向力特征值Nk"},
        {{"-1", "", ""}, "单桩竖向力特征值Nk应大于0"},
        {{"5000", "5", ""}, "嵌岩深度步长应在0.01～1m之间"},
        {{"5000", "", "6"}, "最小嵌岩深度超出岩层总厚度5.00m"},
    };
    // A refusal leaves the rows empty and the list not ok.
    for (const auto& c : cases) {
        const CheapestList list = RunCheapestSize(Circles(), Page(), c.request);
        EXPECT_EQ(list.error, c.error);
        EXPECT_TRUE(list.rows.empty());
        EXPECT_FALSE(list.ok());
    }
    PileInput emptyLayer = Page();
    // An empty thickness in the second layer is refused too, and the message names that layer.
    emptyLayer.layers[1].lr = "";
    EXPECT_EQ(RunCheapestSize(Circles(), emptyLayer, {"5000", "", ""}).error, "第2层岩层厚度未输入或为0");

    // Ellipse d and c both run from 1 to 1000 in steps of 1, giving 1000 × 1000 = 1000000 sizes.
    // That is more than the 100000 limit, so the request is refused before any size is listed.
    const SearchItems wide = Items({{itemrow::SectionType, "2", "2", "1"},
                                    {itemrow::Diameter, "1", "1000", "1"},
                                    {itemrow::EllipseStraight, "1", "1000", "1"}});
    EXPECT_EQ(RunCheapestSize(wide, Page(), {"5000", "", ""}).error,
              "截面尺寸组合数1000000，超过上限100000，请缩小取值范围");
}

TEST(CheapestSize, SizeRefusedByTheCoreKeepsItsRow)
{
    // Diameter 0 to 1000 in a step of 1000 gives the sizes 0 and 1000. The core refuses d = 0, and
    // that row is kept with dashes and the core's message as its remark.
    const SearchItems items = Items({{itemrow::SectionType, "1", "1", "1"}, {itemrow::Diameter, "0", "1000", "1000"}});
    const CheapestList list = RunCheapestSize(items, Page(), {"5000", "", ""});
    ASSERT_TRUE(list.ok()) << list.error;
    EXPECT_EQ(Texts(list), (Rows{
                               {"圆  桩", "0", "-", "-", "-", "-", "-", "桩身直径数据有错"},
                               {"圆  桩", "1000", "-", "1.80", "5058", "1.01", "1.414", "第1层"},
                           }));
    // The refused size sorts after the size that has a volume.
    EXPECT_EQ(OrderByVolume(list.rows), (std::vector<std::size_t>{1, 0}));
}

TEST(CheapestSize, StopsWhenAsked)
{
    std::stop_source source;
    // Stop is requested before the call, so the run reports cancelled without listing any row.
    source.request_stop();
    const CheapestList list = RunCheapestSize(Circles(), Page(), {"5000", "", ""}, source.get_token());
    EXPECT_TRUE(list.cancelled);
    EXPECT_TRUE(list.rows.empty());
}

TEST(CheapestSize, HeadersOfTheList)
{
    // There are eight headers, one for each of the eight texts that CheapestRowTexts gives per row
    // above.
    EXPECT_EQ(CheapestHeaders(),
              (std::vector<std::string>{"截面类型", "d|a(mm)", "c|b(mm)", "hr(m)", "Ra(kN)", "Ra/Nk", "V(m³)",
                                        "桩端岩层"}));
}

}  // namespace
}  // namespace rockpile
