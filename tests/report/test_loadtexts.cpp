// The texts of the load check and of the socket depth answer, against literal lines.
#include <gtest/gtest.h>

#include <cmath>

#include "core/LoadCheck.h"
#include "core/SocketDepth.h"
#include "tests/core/CoreTestSupport.h"
#include "report/LoadTexts.h"

namespace rockpile {
namespace {

using test::Given;

struct RatioCase {
    double ra;
    double nk;
    const char* ratio;
    const char* verdict;
    const char* line;
};

TEST(LoadTexts, RatioCutToTwoDecimalsAndNeverContradictsTheWord)
{
    const RatioCase cases[] = {
        {9236.28, 9000, "1.02", "满足", "Ra/Nk=1.02，满足"},
        {5400, 5400, "1.00", "满足", "Ra/Nk=1.00，满足"},
        // Rounded these would show 1.00 and 1.03.
        {8999.99, 9000, "0.99", "不满足", "Ra/Nk=0.99，不满足"},
        {10299, 10000, "1.02", "满足", "Ra/Nk=1.02，满足"},
        // 1.15 is stored a hair below; the cut does not turn it into 1.14.
        {1.15, 1, "1.15", "满足", "Ra/Nk=1.15，满足"},
        {115, 100, "1.15", "满足", "Ra/Nk=1.15，满足"},
        // A hair below Nk, and a quotient that rounds to 1: still 0.99.
        {5400 - 1e-9, 5400, "0.99", "不满足", "Ra/Nk=0.99，不满足"},
        {std::nextafter(5400.0, 0.0), 5400, "0.99", "不满足", "Ra/Nk=0.99，不满足"},
        {2000, 6000, "0.33", "不满足", "Ra/Nk=0.33，不满足"},
        {1, 1e8, "0.00", "不满足", "Ra/Nk=0.00，不满足"},
        {123456.7, 1, "123456.70", "满足", "Ra/Nk=123456.70，满足"},
        {1e300, 1e-300, ">999999.99", "满足", "Ra/Nk=>999999.99，满足"},
        {1e7, 1, ">999999.99", "满足", "Ra/Nk=>999999.99，满足"},
    };
    for (const RatioCase& c : cases) {
        SCOPED_TRACE(c.line);
        const LoadCheck check = CheckLoad(c.ra, c.nk);
        EXPECT_EQ(LoadRatioText(check), c.ratio);
        EXPECT_EQ(LoadVerdictText(check), c.verdict);
        EXPECT_EQ(LoadCheckText(check), c.line);
    }
}

TEST(LoadTexts, LoadValue)
{
    EXPECT_EQ(LoadValueText(9000), "9000");
    EXPECT_EQ(LoadValueText(8500.5), "8500.5");
    EXPECT_EQ(LoadValueText(1e8), "100000000");
}

// A square of 1 m with two layers: Ra = 1000 + 400 hr in the first metre, then
// 3400 + 1200 p in the 2 m below.
PileInput WeakOverStrong()
{
    PileInput input = PileInput::StartDefaults();
    input.sectionType = SectionType::Rectangle;
    input.a = "1000";
    input.b = "1000";
    input.strengthMode = StrengthMode::GivenResistances;
    input.layers = {Given("1.00", "1000", "100"), Given("2.00", "3000", "300")};
    return input;
}

TEST(LoadTexts, SocketDepthAnswer)
{
    const struct {
        DepthRequest request;
        const char* line;
    } cases[] = {
        {{"4000", "", ""}, "嵌岩深度hr=1.50m，止于第2层（嵌入0.50m），Ra=4000.00kN，Ra/Nk=1.00，满足"},
        {{"1200", "", ""}, "嵌岩深度hr=0.50m，止于第1层（嵌入0.50m），Ra=1200.00kN，Ra/Nk=1.00，满足"},
        {{"1400", "0.125", ""}, "嵌岩深度hr=1.00m，止于第1层（嵌入1.00m），Ra=1400.00kN，Ra/Nk=1.00，满足"},
        {{"3500", "0.125", ""}, "嵌岩深度hr=1.125m，止于第2层（嵌入0.125m），Ra=3550.00kN，Ra/Nk=1.01，满足"},
        {{"6000", "", ""},
         "岩层范围内无满足Nk的嵌岩深度，最大Ra=5800.00kN（hr=3.00m，止于第2层），Ra/Nk=0.96，不满足"},
        {{"abc", "", ""}, "单桩竖向力特征值Nk“abc”不是有效数值"},
        {{"4000", "2", ""}, "嵌岩深度步长应在0.01～1m之间"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SocketDepthText(SolveSocketDepth(WeakOverStrong(), c.request)), c.line);
    }
}

}  // namespace
}  // namespace rockpile
