// The load Nk read from its text, and the check Ra ≥ Nk on the values as computed.
#include <gtest/gtest.h>

#include "core/LoadCheck.h"
#include "core/PileInput.h"

namespace rockpile {
namespace {

// Each case fixes state, value and message together: blank text is Empty with no error, and every
// refused text leaves the value at 0.
TEST(ReadLoad, EmptyValidOrRefusedWithTheField)
{
    using State = LoadReading::State;
    // The upper limit is inclusive, so "1e8" is Valid while "100000001" is refused; "1e999"
    // overflows yet gets the range message, and "-1e999" the must-be-positive one.
    const struct {
        const char* text;
        State state;
        double value;
        const char* error;
    } cases[] = {
        {"", State::Empty, 0, ""},
        {"   ", State::Empty, 0, ""},
        {"9000", State::Valid, 9000, ""},
        {" 8500.5 ", State::Valid, 8500.5, ""},
        {"1.2e4", State::Valid, 12000, ""},
        {"1e8", State::Valid, 1e8, ""},
        {"0.5", State::Valid, 0.5, ""},
        {"0", State::Invalid, 0, "单桩竖向力特征值Nk应大于0"},
        {"-0", State::Invalid, 0, "单桩竖向力特征值Nk应大于0"},
        {"-100", State::Invalid, 0, "单桩竖向力特征值Nk应大于0"},
        {"-1e999", State::Invalid, 0, "单桩竖向力特征值Nk应大于0"},
        {"100000001", State::Invalid, 0, "单桩竖向力特征值Nk超出范围，应不大于100000000kN"},
        {"1e999", State::Invalid, 0, "单桩竖向力特征值Nk超出范围，应不大于100000000kN"},
        {"9000kN", State::Invalid, 0, "单桩竖向力特征值Nk“9000kN”不是有效数值"},
        {"9,000", State::Invalid, 0, "单桩竖向力特征值Nk“9,000”不是有效数值"},
        {"inf", State::Invalid, 0, "单桩竖向力特征值Nk“inf”不是有效数值"},
        {"NaN", State::Invalid, 0, "单桩竖向力特征值Nk“NaN”不是有效数值"},
        {"0x10", State::Invalid, 0, "单桩竖向力特征值Nk“0x10”不是有效数值"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // SCOPED_TRACE above tags every failed expectation here with the text being read.
        const LoadReading reading = ReadLoad(c.text);
        EXPECT_EQ(reading.state, c.state);
        EXPECT_EQ(reading.value, c.value);
        EXPECT_EQ(reading.error, c.error);
        // given() holds only for Valid readings, so Empty and Invalid alike count as no load.
        EXPECT_EQ(reading.given(), c.state == State::Valid);
    }
    EXPECT_EQ(LoadMissingMessage(), "请输入单桩竖向力特征值Nk");
}

TEST(CheckLoad, CarriedWhenRaReachesNkExactly)
{
    // Ra equal to Nk passes while 8999.999999 fails, so no rounding slack is allowed.
    EXPECT_TRUE(CheckLoad(9236.28, 9000).satisfied);
    EXPECT_TRUE(CheckLoad(9000, 9000).satisfied);
    EXPECT_FALSE(CheckLoad(8999.999999, 9000).satisfied);
    const LoadCheck check = CheckLoad(4500, 9000);
    // 4500 / 9000 gives exactly 0.5 in double, which lets EXPECT_EQ compare it.
    EXPECT_EQ(check.ratio, 0.5);
    EXPECT_EQ(check.ra, 4500);
    EXPECT_EQ(check.nk, 9000);
}

TEST(ExamineNumber, TellsTheFaultOfAText)
{
    // The -7 start proves that the failing calls below never write the value.
    double value = -7;
    EXPECT_EQ(ExamineNumber("", value), NumberText::Empty);
    EXPECT_EQ(ExamineNumber("  ", value), NumberText::Empty);
    EXPECT_EQ(ExamineNumber("+", value), NumberText::Malformed);
    EXPECT_EQ(ExamineNumber("1e", value), NumberText::Malformed);
    EXPECT_EQ(ExamineNumber("1.5x", value), NumberText::Malformed);
    // "1e400" is well formed but overflows a double, so it is OutOfRange rather than Malformed.
    EXPECT_EQ(ExamineNumber("1e400", value), NumberText::OutOfRange);
    EXPECT_EQ(ExamineNumber("-1e400", value), NumberText::OutOfRange);
    EXPECT_EQ(value, -7);  // untouched by a failure
    EXPECT_EQ(ExamineNumber(" 2.50 ", value), NumberText::Number);
    EXPECT_EQ(value, 2.5);
}

}  // namespace
}  // namespace rockpile
