// The socket depth a load needs: the solver against a scan of the core at every step
// of random profiles, hand-worked profiles at layer boundaries and at Ra = Nk exactly,
// the minimum depth, a profile that cannot carry the load, and every refused input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/ComputePile.h"
#include "core/LoadCheck.h"
#include "core/SocketDepth.h"
#include "tests/core/CoreTestSupport.h"

namespace rockpile {
namespace {

using test::Given;

// A square pile of 1 m side: u = 4000 mm and Ap = 1 m², so that Rpa is qpa in kN and a
// layer's Rria is 4 × qra × lr.
PileInput Square(std::vector<RockLayer> layers)
{
    // Starts from the start defaults, so every field not set here keeps its default value. With
    // given resistances, the layers' qpa and qra are used as they stand. For example,
    // Given("2.00", "5000", "200") contributes 5000 kN at the end and 800 kN per metre along the
    // side.
    PileInput input = PileInput::StartDefaults();
    input.sectionType = SectionType::Rectangle;
    input.a = "1000";
    input.b = "1000";
    input.strengthMode = StrengthMode::GivenResistances;
    input.layers = std::move(layers);
    return input;
}

// Ra = 5000 + 800 hr in the first 2 m, then 3600 + 400 p in the 3 m below: the weaker
// layer below makes Ra fall from 6600 to 3640 at the boundary.
PileInput StrongOverWeak() { return Square({Given("2.00", "5000", "200"), Given("3.00", "2000", "100")}); }

// Ra = 1000 + 400 hr in the first metre, 3400 + 1200 p in the 2 m below, then
// 4300 + 200 p in the last metre.
PileInput WeakStrongWeak()
{
    return Square({Given("1.00", "1000", "100"), Given("2.00", "3000", "300"), Given("1.00", "500", "50")});
}

// Empty step and minimum texts leave both to the solver. In the hand cases an empty step answers
// in steps of 0.1 m, so the first depth tried is 0.10 m. An empty minimum starts the search at the
// first step.
DepthRequest Request(const char* nk, const char* step = "", const char* minimum = "")
{
    return {nk, step, minimum};
}

// Compares a profile by the exact thickness texts, so a check sees "0.35" and would fail on
// "0.350" or "0.3500000".
std::vector<std::string> Thicknesses(const PileInput& input)
{
    std::vector<std::string> texts;
    for (const RockLayer& layer : input.layers) texts.push_back(layer.lr);
    return texts;
}

using Texts = std::vector<std::string>;

// MetresText takes micrometres. Trailing zeros are dropped, but never below two decimals:
// 2'300'000 µm gives "2.30" and 2'345'000 µm keeps "2.345". A single micrometre needs all six
// decimals.
TEST(MetresText, WholeMicrometresWithAtLeastTwoDecimals)
{
    EXPECT_EQ(MetresText(2'300'000), "2.30");
    EXPECT_EQ(MetresText(2'345'000), "2.345");
    EXPECT_EQ(MetresText(1), "0.000001");
    EXPECT_EQ(MetresText(100'000), "0.10");
    EXPECT_EQ(MetresText(12'000'000), "12.00");
    EXPECT_EQ(MetresText(0), "0.00");
}

// The depth is in micrometres. At 2'350'000 µm in StrongOverWeak, the 2 m layer is kept whole and
// the next is cut to 0.35 m. Exactly at the 2'000'000 µm boundary, no zero-thickness layer
// follows.
TEST(CutProfile, LayersAboveWholeTheEndLayerPenetrated)
{
    const PileInput profile = StrongOverWeak();
    EXPECT_EQ(Thicknesses(CutProfile(profile, 100'000)), (Texts{"0.10"}));
    // At a boundary the socket ends in the layer above, penetrated whole: its own text.
    EXPECT_EQ(Thicknesses(CutProfile(profile, 2'000'000)), (Texts{"2.00"}));
    EXPECT_EQ(Thicknesses(CutProfile(profile, 2'350'000)), (Texts{"2.00", "0.35"}));
    EXPECT_EQ(Thicknesses(CutProfile(profile, 5'000'000)), (Texts{"2.00", "3.00"}));
    // Every other field of the kept layers, and the pile, as given.
    const PileInput cut = CutProfile(profile, 2'350'000);
    EXPECT_EQ(cut.layers[1].qpaGiven, "2000");
    EXPECT_EQ(cut.a, "1000");
    EXPECT_EQ(cut.strengthMode, StrengthMode::GivenResistances);
}

// One solver call and its expected answer. hr is the depth text. endLayer is the zero-based index
// of the layer the socket ends in. ra is the expected Ra, met to within test::kCent. socket holds
// the expected thickness texts of the cut profile.
struct HandCase {
    const char* name;
    PileInput profile;
    DepthRequest request;
    DepthEnd end;
    const char* hr;
    int endLayer;
    double ra;
    Texts socket;
};

TEST(SolveSocketDepth, HandWorkedProfiles)
{
    PileInput defaults = PileInput::StartDefaults();
    defaults.layers[0].lr = "2.00";
    // Worked through StrongOverWeak, where Ra = 5000 + 800 hr: Nk 5400 is met exactly at 0.50 m,
    // while 5400.001 needs 0.60 m, where Ra is 5480. With a minimum of 2.5 m the steps start
    // there: at 2.5 m Ra is 3600 + 400 × 0.5 = 3800, too low, and at 3.0 m it is 4000, so the
    // answer is 3.00 m in layer 1. With a minimum of 2.1 m the best reachable Ra is 4800 at 5.00
    // m. The 6600 above the minimum is not reported.
    const HandCase cases[] = {
        // Strong over weak.
        {"first step suffices", StrongOverWeak(), Request("4000"), DepthEnd::Found, "0.10", 0, 5080, {"0.10"}},
        {"Ra = Nk exactly", StrongOverWeak(), Request("5400"), DepthEnd::Found, "0.50", 0, 5400, {"0.50"}},
        {"just above Ra of 0.50 m", StrongOverWeak(), Request("5400.001"), DepthEnd::Found, "0.60", 0, 5480,
         {"0.60"}},
        {"bottom of the stronger layer", StrongOverWeak(), Request("6600"), DepthEnd::Found, "2.00", 0, 6600,
         {"2.00"}},
        {"nothing suffices: the largest Ra and where", StrongOverWeak(), Request("6601"), DepthEnd::NotEnough,
         "2.00", 0, 6600, {"2.00"}},
        {"minimum depth within the layer", StrongOverWeak(), Request("4000", "", "1.25"), DepthEnd::Found, "1.30",
         0, 6040, {"1.30"}},
        {"minimum depth into the weaker layer", StrongOverWeak(), Request("4000", "", "2.5"), DepthEnd::Found,
         "3.00", 1, 4000, {"2.00", "1.00"}},
        {"minimum depth on a step", StrongOverWeak(), Request("4000", "", "0.3"), DepthEnd::Found, "0.30", 0, 5240,
         {"0.30"}},
        {"step of 0.25 m", StrongOverWeak(), Request("5400", "0.25"), DepthEnd::Found, "0.50", 0, 5400, {"0.50"}},
        {"step of 1 m", StrongOverWeak(), Request("5400", "1"), DepthEnd::Found, "1.00", 0, 5800, {"1.00"}},
        {"minimum below the strong layer, nothing suffices", StrongOverWeak(), Request("4801", "", "2.1"),
         DepthEnd::NotEnough, "5.00", 1, 4800, {"2.00", "3.00"}},
        // Weak, strong, weak.
        {"first step past a boundary", WeakStrongWeak(), Request("1500"), DepthEnd::Found, "1.10", 1, 3520,
         {"1.00", "0.10"}},
        {"Ra = Nk exactly in the second layer", WeakStrongWeak(), Request("4000"), DepthEnd::Found, "1.50", 1,
         4000, {"1.00", "0.50"}},
        {"a fine step", WeakStrongWeak(), Request("4000", "0.01"), DepthEnd::Found, "1.50", 1, 4000,
         {"1.00", "0.50"}},
        {"bottom of the middle layer", WeakStrongWeak(), Request("5800"), DepthEnd::Found, "3.00", 1, 5800,
         {"1.00", "2.00"}},
        {"nothing suffices beyond the middle layer", WeakStrongWeak(), Request("5801"), DepthEnd::NotEnough,
         "3.00", 1, 5800, {"1.00", "2.00"}},
        // The start defaults as a profile of 2 m: Ra = 6597.34 below 0.5 m, where the
        // side resistance does not count, and 6597.34 + 2638.94 hr from 0.5 m on.
        {"side resistance from 0.5 m on", defaults, Request("6598"), DepthEnd::Found, "0.50", 0, 7916.81, {"0.50"}},
        {"end resistance alone", defaults, Request("6597"), DepthEnd::Found, "0.10", 0, 6597.34, {"0.10"}},
        {"the worked example", defaults, Request("9000"), DepthEnd::Found, "1.00", 0, 9236.28, {"1.00"}},
    };
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed ASSERT returns from the whole test, so the cases after a wrong end are not
        // checked. The solver's error text is printed with the failure.
        const SocketDepth answer = SolveSocketDepth(c.profile, c.request);
        ASSERT_EQ(answer.end, c.end) << answer.error;
        EXPECT_EQ(answer.hrText, c.hr);
        EXPECT_EQ(answer.endLayer, c.endLayer);
        // Ra of the default-profile cases is given only to two decimals (6597.34), so Ra is
        // compared within a tolerance. The ratio and the recomputed Ra below must match exactly.
        EXPECT_NEAR(answer.ra, c.ra, test::kCent);
        EXPECT_EQ(Thicknesses(answer.socket), c.socket);
        // The ratio is the plain quotient of the reported doubles, with no rounding before or
        // after.
        EXPECT_EQ(answer.ratio, answer.ra / answer.nk);
        // The answer is the core's: the cut input computes the Ra reported.
        EXPECT_EQ(ComputePile(answer.socket).result.ra, answer.ra);
    }
}

// Carrying means Ra >= Nk, compared on the doubles themselves, not on any displayed rounding.
TEST(SolveSocketDepth, EqualityIsExactNotRounded)
{
    // Ra of the 0.50 m socket is 5400 exactly; a load a hair above it is not carried
    // there although Ra shows as 5400 at any precision.
    const SocketDepth at = SolveSocketDepth(StrongOverWeak(), Request("5400"));
    ASSERT_TRUE(at.found());
    EXPECT_EQ(at.ra, 5400.0);
    EXPECT_EQ(at.ratio, 1.0);
    // "5400.000000001" reads as a double just above 5400, so the 0.50 m step fails and the next
    // step, 0.60 m with Ra 5480, answers.
    const SocketDepth above = SolveSocketDepth(StrongOverWeak(), Request("5400.000000001"));
    ASSERT_TRUE(above.found());
    EXPECT_EQ(above.hrText, "0.60");
}

// With a step of 0.05 m in WeakStrongWeak, Ra = 3400 + 1200 × 0.5 = 4000 is met at 1.5 m, which is
// 30 steps. The socket goes 0.5 m into the second layer, and the 1 m square gives an area of 1e6
// mm².
TEST(SolveSocketDepth, AnswerCarriesEverythingTheWindowShows)
{
    const SocketDepth answer = SolveSocketDepth(WeakStrongWeak(), Request("4000", "0.05"));
    ASSERT_TRUE(answer.found());
    EXPECT_EQ(answer.nk, 4000.0);
    EXPECT_EQ(answer.step, 0.05);
    EXPECT_EQ(answer.steps, 30);
    EXPECT_EQ(answer.hr, 1.5);
    EXPECT_EQ(answer.endLength, 0.5);
    EXPECT_EQ(answer.result.hr, 1.5);
    EXPECT_EQ(answer.result.area, 1e6);
    EXPECT_EQ(answer.result.layers.size(), 2u);
    EXPECT_TRUE(answer.error.empty());
}

// One refused input. end is the expected kind of refusal and message the exact error text.
struct BadCase {
    const char* name;
    PileInput profile;
    DepthRequest request;
    DepthEnd end;
    const char* message;
};

TEST(SolveSocketDepth, RefusedInputNamesTheField)
{
    // Each faulty profile is StrongOverWeak, or a default profile, with a single field changed, so
    // only that field can be the cause.
    PileInput emptySecond = StrongOverWeak();
    emptySecond.layers[1].lr = "";
    PileInput zeroFirst = StrongOverWeak();
    zeroFirst.layers[0].lr = "0";
    PileInput negative = StrongOverWeak();
    negative.layers[1].lr = "-1";
    PileInput letters = StrongOverWeak();
    letters.layers[1].lr = "2m";
    PileInput deep = StrongOverWeak();
    deep.layers[1].lr = "9999";
    PileInput huge = StrongOverWeak();
    huge.layers[0].lr = "1e999";
    PileInput noLayers = StrongOverWeak();
    noLayers.layers.clear();
    PileInput badStrength = test::Defaults(3);
    badStrength.layers[2].frk = "0";
    PileInput badQra = StrongOverWeak();
    badQra.layers[1].qraGiven = "-5";
    // A qpa and qra of zero give Ra = 0 at every depth, so no step can carry any load.
    PileInput zeroCapacity = Square({Given("1.00", "0", "0")});
    // "1e999" overflows a double. As a positive load it is refused for size, and as a negative one
    // as not above 0. The texts "inf" and "nan" are refused as not numbers. With a minimum of 4.9
    // m and a step of 0.3 m, the first multiple at or past the minimum is 5.1 m, below the 5.00 m
    // bottom. The ProfileRejected cases ask for only 100 kN, which the first step would carry, so
    // their faults can only be found by checking the whole profile.
    const BadCase cases[] = {
        {"Nk empty", StrongOverWeak(), Request(""), DepthEnd::BadRequest, "请输入单桩竖向力特征值Nk"},
        {"Nk blanks", StrongOverWeak(), Request("  "), DepthEnd::BadRequest, "请输入单桩竖向力特征值Nk"},
        {"Nk zero", StrongOverWeak(), Request("0"), DepthEnd::BadRequest, "单桩竖向力特征值Nk应大于0"},
        {"Nk negative", StrongOverWeak(), Request("-3000"), DepthEnd::BadRequest, "单桩竖向力特征值Nk应大于0"},
        {"Nk letters", StrongOverWeak(), Request("3000kN"), DepthEnd::BadRequest,
         "单桩竖向力特征值Nk“3000kN”不是有效数值"},
        {"Nk nan", StrongOverWeak(), Request("nan"), DepthEnd::BadRequest, "单桩竖向力特征值Nk“nan”不是有效数值"},
        {"Nk inf", StrongOverWeak(), Request("inf"), DepthEnd::BadRequest, "单桩竖向力特征值Nk“inf”不是有效数值"},
        {"Nk huge", StrongOverWeak(), Request("1e9"), DepthEnd::BadRequest,
         "单桩竖向力特征值Nk超出范围，应不大于100000000kN"},
        {"Nk beyond a double", StrongOverWeak(), Request("1e999"), DepthEnd::BadRequest,
         "单桩竖向力特征值Nk超出范围，应不大于100000000kN"},
        {"Nk negative beyond a double", StrongOverWeak(), Request("-1e999"), DepthEnd::BadRequest,
         "单桩竖向力特征值Nk应大于0"},
        {"step too small", StrongOverWeak(), Request("4000", "0.005"), DepthEnd::BadRequest,
         "嵌岩深度步长应在0.01～1m之间"},
        {"step too large", StrongOverWeak(), Request("4000", "1.5"), DepthEnd::BadRequest,
         "嵌岩深度步长应在0.01～1m之间"},
        {"step zero", StrongOverWeak(), Request("4000", "0"), DepthEnd::BadRequest, "嵌岩深度步长应在0.01～1m之间"},
        {"step beyond a double", StrongOverWeak(), Request("4000", "1e999"), DepthEnd::BadRequest,
         "嵌岩深度步长应在0.01～1m之间"},
        {"step letters", StrongOverWeak(), Request("4000", "0.1m"), DepthEnd::BadRequest,
         "嵌岩深度步长“0.1m”不是有效数值"},
        {"minimum letters", StrongOverWeak(), Request("4000", "", "x"), DepthEnd::BadRequest,
         "最小嵌岩深度“x”不是有效数值"},
        {"minimum negative", StrongOverWeak(), Request("4000", "", "-0.5"), DepthEnd::BadRequest,
         "最小嵌岩深度不能为负值"},
        {"minimum beyond the profile", StrongOverWeak(), Request("4000", "", "5.01"), DepthEnd::BadRequest,
         "最小嵌岩深度超出岩层总厚度5.00m"},
        {"minimum far beyond the profile", StrongOverWeak(), Request("4000", "", "1e300"), DepthEnd::BadRequest,
         "最小嵌岩深度超出岩层总厚度5.00m"},
        {"no step between the minimum and the bottom", StrongOverWeak(), Request("4000", "0.3", "4.9"),
         DepthEnd::BadRequest, "最小嵌岩深度4.90m至岩层总厚度5.00m之间无嵌岩深度步长0.30m的整数倍深度"},
        {"profile thinner than a step", Square({Given("0.05", "5000", "200")}), Request("4000", "0.1"),
         DepthEnd::BadRequest, "岩层总厚度0.05m小于嵌岩深度步长0.10m"},
        {"empty layer", emptySecond, Request("4000"), DepthEnd::BadRequest, "第2层岩层厚度未输入或为0"},
        {"zero layer", zeroFirst, Request("4000"), DepthEnd::BadRequest, "第1层岩层厚度未输入或为0"},
        {"negative layer", negative, Request("4000"), DepthEnd::BadRequest, "第2层岩层厚度不能为负值"},
        {"layer letters", letters, Request("4000"), DepthEnd::BadRequest, "第2层岩层厚度“2m”不是有效数值"},
        {"profile too deep", deep, Request("4000"), DepthEnd::BadRequest, "岩层总厚度超过10000m"},
        {"layer beyond a double", huge, Request("4000"), DepthEnd::BadRequest, "岩层总厚度超过10000m"},
        {"no layers", noLayers, Request("4000"), DepthEnd::BadRequest, "岩层数应为1～9层"},
        // A fault below the depth that would answer is found all the same.
        {"frk of the third layer", badStrength, Request("100"), DepthEnd::ProfileRejected, "岩石单轴抗压强度值错"},
        {"qra of the second layer", badQra, Request("100"), DepthEnd::ProfileRejected, "第2层岩石侧阻qsrk<0"},
        {"no resistance at all", zeroCapacity, Request("100"), DepthEnd::ProfileRejected,
         "单桩竖向承载力特征值Ra为0，请检查岩层参数"},
    };
    // EXPECT is used rather than ASSERT, so every case is checked even after one fails. found()
    // must be false for both BadRequest and ProfileRejected.
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SocketDepth answer = SolveSocketDepth(c.profile, c.request);
        EXPECT_EQ(answer.end, c.end);
        EXPECT_EQ(answer.error, c.message);
        EXPECT_FALSE(answer.found());
    }
}

// ---- The solver against a scan of the core at every step -------------------------

// The answer a scan gives: ComputePile (with its status events, as the window runs it)
// of the cut profile at every step from the minimum down; the first that carries Nk,
// or the largest Ra, the shallowest of equal ones.
struct Scan {
    // ra starts at -1, below any Ra computed without a stop. steps is the count k of steps, so the
    // depth is k × step.
    bool found = false;
    std::int64_t steps = 0;
    double ra = -1;
    int drops = 0;  // steps where Ra fell below that of the step above
};

// first rounds the minimum up to a whole number of steps, with at least one step. For example, a
// minimum of 2.5 m with a step of 0.3 m gives (2'500'000 + 299'999) / 300'000 = 9, that is 2.7 m.
Scan ScanEveryStep(const PileInput& profile, double nk, std::int64_t stepUm, std::int64_t minimumUm,
                   std::int64_t totalUm)
{
    Scan scan;
    double previous = -1;
    const std::int64_t first = std::max<std::int64_t>(1, (minimumUm + stepUm - 1) / stepUm);
    for (std::int64_t k = first; k * stepUm <= totalUm; ++k) {
        const ComputeOutcome outcome = ComputePile(CutProfile(profile, k * stepUm));
        // A stopped step counts as Ra -1. It never carries a load and never becomes the largest,
        // but when it follows a valid Ra it counts as a drop.
        const double ra = outcome.stopped() ? -1 : outcome.result.ra;
        if (ra < previous) ++scan.drops;
        previous = ra;
        // The scan returns at the first carrying step, so drops after it are not counted.
        if (!outcome.stopped() && ra >= nk) {
            scan.found = true;
            scan.steps = k;
            scan.ra = ra;
            return scan;
        }
        // The comparison is strict, so among equal largest Ra values the shallowest step is kept.
        if (ra > scan.ra) {
            scan.ra = ra;
            scan.steps = k;
        }
    }
    return scan;
}

// The whole part is uniform in [low, high], followed by the given number of random digits.
// Decimal(random, 0, 0, 2) gives "0.00" to "0.99".
std::string Decimal(std::mt19937& random, int low, int high, int decimals)
{
    std::uniform_int_distribution<int> whole(low, high);
    std::string text = std::to_string(whole(random));
    if (decimals > 0) {
        std::uniform_int_distribution<int> digit(0, 9);
        text += '.';
        for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + digit(random));
    }
    return text;
}

template <typename T>
T Pick(std::mt19937& random, std::initializer_list<T> values)
{
    // Each value is equally likely. The list must not be empty.
    std::uniform_int_distribution<std::size_t> at(0, values.size() - 1);
    return *(values.begin() + at(random));
}

// A random profile of 1 to 9 layers in any section and mode. Strengths fall from the
// top in about half of them, so that a weaker layer lies below a stronger one.
PileInput RandomProfile(std::mt19937& random, std::int64_t stepUm)
{
    PileInput input = PileInput::StartDefaults();
    input.sectionType = Pick(random, {SectionType::Circular, SectionType::Ellipse, SectionType::Rectangle});
    input.d = Decimal(random, 600, 2500, 0);
    input.c = input.sectionType == SectionType::Ellipse ? Decimal(random, 200, 1500, 0) : "0";
    input.a = Decimal(random, 600, 2500, 0);
    input.b = Decimal(random, 600, 2500, 0);  // either side may be the longer one
    input.strengthMode = Pick(random, {StrengthMode::GivenResistances, StrengthMode::CompressiveStrength});
    input.coefficientMode = Pick(random, {CoefficientMode::Manual, CoefficientMode::Automatic,
                                          CoefficientMode::Larger, CoefficientMode::Smaller});
    input.interpolationBasis = Pick(random, {InterpolationBasis::IntegrityClass, InterpolationBasis::IntegrityIndex});
    input.boredPile = Pick(random, {true, false});
    input.softRockExposed = Pick(random, {true, false});
    input.reductionFactor = Pick(random, {"0.70", "0.80", "0.90"});

    const int n = std::uniform_int_distribution<int>(1, kMaxLayers)(random);
    // Keep the scan short: about 40 steps per layer at most.
    const double maxThickness = static_cast<double>(stepUm) * 40 / 1e6;
    const bool falling = Pick(random, {true, false});
    input.layers.clear();
    double strength = std::uniform_real_distribution<double>(20, 80)(random);
    for (int i = 0; i < n; ++i) {
        RockLayer layer = RockLayer::StartRow();
        const double thickness = std::uniform_real_distribution<double>(0.01, maxThickness)(random);
        char text[32];
        // Thicknesses are printed to two decimals and never below 0.01, so no layer is refused as
        // zero.
        std::snprintf(text, sizeof text, "%.2f", std::max(0.01, thickness));
        layer.lr = text;
        // In a falling profile, each layer keeps 30–95 % of the strength above it. Otherwise each
        // layer draws a strength of its own between 2 and 80.
        strength = falling ? strength * std::uniform_real_distribution<double>(0.3, 0.95)(random)
                           : std::uniform_real_distribution<double>(2, 80)(random);
        std::snprintf(text, sizeof text, "%.2f", std::max(0.5, strength));
        layer.frk = text;
        // Draws an index from 0 to 4, so kIntegrityClasses must hold at least five entries.
        layer.integrityText = kIntegrityClasses[std::uniform_int_distribution<int>(0, 4)(random)];
        layer.kv = Decimal(random, 0, 0, 2);
        // A kv of "0.00" is replaced by 0.05, so kv is never zero.
        if (layer.kv == "0.00") layer.kv = "0.05";
        layer.c1Manual = Pick(random, {"0.40", "0.50", "0.60", "0.30"});
        layer.c2Manual = Pick(random, {"0.04", "0.05", "0.06", "0.03"});
        // qpa = 200 × strength and qra = 20 × strength. In the given-resistance mode, Ra then
        // rises and falls with strength just as frk does.
        std::snprintf(text, sizeof text, "%.0f", strength * 200);
        layer.qpaGiven = text;
        std::snprintf(text, sizeof text, "%.1f", strength * 20);
        layer.qraGiven = text;
        input.layers.push_back(layer);
    }
    return input;
}

TEST(SolveSocketDepth, AgreesWithScanOfEveryStep)
{
    // The fixed seed repeats every round. The round number in the trace finds a failing profile
    // again.
    std::mt19937 random(20);
    int found = 0;
    int notEnough = 0;
    int withDrops = 0;
    int foundBelowDrop = 0;
    int equalities = 0;
    for (int round = 0; round < 1500; ++round) {
        const char* step = Pick(random, {"0.1", "0.05", "0.25", "0.01", "1", "0.3", ""});
        // An empty step is read as 0.1 m, the step the solver uses when none is given.
        const double stepValue = *step ? std::stod(step) : 0.1;
        const std::int64_t stepUm = std::llround(stepValue * 1e6);
        const PileInput profile = RandomProfile(random, stepUm);
        std::int64_t totalUm = 0;
        // The total is the sum of the rounded layer texts. Profiles thinner than one step are
        // skipped, since the solver refuses them.
        for (const RockLayer& layer : profile.layers) totalUm += std::llround(std::stod(layer.lr) * 1e6);
        if (totalUm < stepUm) continue;

        // The minimum depth now and then.
        std::string minimum;
        if (std::uniform_int_distribution<int>(0, 3)(random) == 0) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f",
                          std::uniform_real_distribution<double>(0, static_cast<double>(totalUm) / 1e6)(random));
            minimum = text;
        }
        const std::int64_t minimumUm = minimum.empty() ? 0 : std::llround(std::stod(minimum) * 1e6);
        // Also skipped is any round whose first step at or past the minimum lies below the bottom;
        // that refusal is tested by hand instead.
        if ((std::max<std::int64_t>(1, (minimumUm + stepUm - 1) / stepUm)) * stepUm > totalUm) continue;

        // Nk: the Ra of a random step (Ra = Nk exactly), or a fraction of the largest Ra.
        const std::int64_t kMax = totalUm / stepUm;
        // kAt ranges over every step of the profile, including steps shallower than the minimum.
        const std::int64_t kAt = std::uniform_int_distribution<std::int64_t>(1, kMax)(random);
        const ComputeOutcome at = ComputePile(CutProfile(profile, kAt * stepUm));
        const ComputeOutcome whole = ComputePile(profile);
        // Every fraction-of-Ra load is based on the full-depth Ra, so that Ra must compute.
        ASSERT_FALSE(whole.stopped()) << *whole.stopError;
        double nk = 0;
        const int kind = std::uniform_int_distribution<int>(0, 2)(random);
        // When kind is 0, about a third of rounds, Nk equals the Ra of a real step exactly.
        // Fractions up to 1.6 often exceed every reachable Ra, which gives NotEnough rounds.
        if (kind == 0 && !at.stopped()) {
            nk = at.result.ra;
            ++equalities;
        } else {
            nk = whole.result.ra * std::uniform_real_distribution<double>(0.2, 1.6)(random);
        }
        char nkText[40];
        // "%.17g" writes a double that reads back to the same value, so the solver compares
        // against exactly the nk the scan uses.
        std::snprintf(nkText, sizeof nkText, "%.17g", nk);
        ASSERT_EQ(ReadNumber(nkText), nk);

        const SocketDepth answer = SolveSocketDepth(profile, {nkText, step, minimum});
        const Scan scan = ScanEveryStep(profile, nk, stepUm, minimumUm, totalUm);
        SCOPED_TRACE(testing::Message() << "round " << round << ", Nk " << nkText << ", step " << step
                                        << ", minimum " << minimum);
        if (scan.drops > 0) ++withDrops;
        ASSERT_EQ(answer.found(), scan.found) << answer.error;
        EXPECT_EQ(answer.steps, scan.steps);
        EXPECT_EQ(answer.ra, scan.ra);
        // When nothing carries the load, scan.steps marks the shallowest step with the largest Ra,
        // so the reported socket must be cut at that step.
        EXPECT_EQ(Thicknesses(answer.socket), Thicknesses(CutProfile(profile, scan.steps * stepUm)));
        EXPECT_EQ(ComputePile(answer.socket).result.ra, answer.ra);
        EXPECT_EQ(answer.ratio, answer.ra / nk);
        if (answer.found()) {
            ++found;
            if (scan.drops > 0) ++foundBelowDrop;
        } else {
            ++notEnough;
            EXPECT_EQ(answer.end, DepthEnd::NotEnough);
        }
    }
    // The random profiles did reach the cases that matter.
    EXPECT_GT(found, 300);
    EXPECT_GT(notEnough, 100);
    EXPECT_GT(withDrops, 200);
    EXPECT_GT(foundBelowDrop, 30);
    EXPECT_GT(equalities, 200);
}

}  // namespace
}  // namespace rockpile
