/*
 * Reads the load Nk from its text and checks a computed Ra against it. ReadLoad sorts the text
 * through ExamineNumber: blanks only mean no load, while a non-number, a value of 0 or less, or
 * one above kMaxLoad or beyond a double gives an Invalid reading whose error names the field.
 */
#include "core/LoadCheck.h"

#include "core/PileInput.h"

namespace rockpile {

namespace {

std::string Field(std::string_view rest)
{
    std::string text(kLoadFieldName);
    text.append(rest);
    return text;
}

}  // namespace

LoadReading ReadLoad(std::string_view text)
{
    LoadReading reading;
    double value = 0;
    switch (ExamineNumber(text, value)) {
    case NumberText::Empty: reading.state = LoadReading::State::Empty; return reading;
    case NumberText::Malformed:
        reading.state = LoadReading::State::Invalid;
        reading.error = Field("“" + std::string(text) + "”不是有效数值");
        return reading;
    case NumberText::OutOfRange:
        // "-1e999" is negative before it is huge.
        if (text.find_first_not_of(' ') != std::string_view::npos && text[text.find_first_not_of(' ')] == '-') {
            reading.state = LoadReading::State::Invalid;
            reading.error = Field("应大于0");
            return reading;
        }
        // A positive overflow such as "1e999" falls through to the range message below.
        break;
    case NumberText::Number:
        // Written as a negation so that "-0", which reads as -0.0, is also refused as not above 0.
        if (!(value > 0)) {
            reading.state = LoadReading::State::Invalid;
            reading.error = Field("应大于0");
            return reading;
        }
        // 100000000 is still Valid; 100000001 breaks to the range message.
        if (value <= kMaxLoad) {
            reading.state = LoadReading::State::Valid;
            reading.value = value;
            return reading;
        }
        break;
    }
    reading.state = LoadReading::State::Invalid;
    reading.error = Field("超出范围，应不大于100000000kN");
    return reading;
}

std::string LoadMissingMessage() { return "请输入" + std::string(kLoadFieldName); }

LoadCheck CheckLoad(double ra, double nk)
{
    LoadCheck check;
    check.ra = ra;
    check.nk = nk;
    // A valid Nk is above 0, so the division has a nonzero divisor.
    check.ratio = ra / nk;
    check.satisfied = ra >= nk;
    return check;
}

}  // namespace rockpile
