/*
 * Builds the one-line load check and socket depth texts; kN figures come from FormatFixed to two
 * decimals, and the ratio is cut rather than rounded.
 */
#include "report/LoadTexts.h"

#include <cmath>

#include "report/Format.h"

namespace rockpile {

namespace {

constexpr double kLargestShownRatio = 1e6;

std::string Kilonewtons(double value) { return FormatFixed(value, 15, 2) + "kN"; }

}  // namespace

std::string LoadRatioText(const LoadCheck& check)
{
    // Ratios of a million or more fail this test and show the fixed text, and so does a NaN ratio.
    if (!(check.ratio < kLargestShownRatio)) return ">999999.99";
    // Six decimals first take up the representation error of the quotient (1.15 is
    // stored a hair below), then the text is cut to two.
    std::string text = FormatFixed(check.ratio, 18, 6);
    // Dropping the last four characters keeps two decimals: 1.023456 becomes "1.02".
    text.resize(text.size() - 4);
    // Six decimals can round up, so 0.9999996 prints "1.000000" and would cut to "1.00"; an
    // unsatisfied check at 0.99 or above shows "0.99".
    if (!check.satisfied && check.ratio >= 0.99) return "0.99";
    return text;
}

std::string_view LoadVerdictText(const LoadCheck& check) { return check.satisfied ? kLoadCarried : kLoadNotCarried; }

std::string LayerNameText(int index) { return "第" + std::to_string(index + 1) + "层"; }

std::string LoadValueText(double nk) { return FormatGeneral(nk); }

std::string LoadCheckText(const LoadCheck& check)
{
    return "Ra/Nk=" + LoadRatioText(check) + "，" + std::string(LoadVerdictText(check));
}

std::string SocketDepthText(const SocketDepth& answer)
{
    const LoadCheck check = CheckLoad(answer.ra, answer.nk);
    switch (answer.end) {
    case DepthEnd::Found:
        return "嵌岩深度hr=" + answer.hrText + "m，止于" + LayerNameText(answer.endLayer) + "（嵌入" +
               answer.socket.layers.back().lr + "m），Ra=" + Kilonewtons(answer.ra) + "，" +
               LoadCheckText(check);
    case DepthEnd::NotEnough: {
        std::string text = "岩层范围内无满足Nk的嵌岩深度";
        // A negative end layer means no depth was computed, so no Ra follows.
        if (answer.endLayer < 0) return text;
        return text + "，最大Ra=" + Kilonewtons(answer.ra) + "（hr=" + answer.hrText + "m，止于" +
               LayerNameText(answer.endLayer) + "），" + LoadCheckText(check);
    }
    case DepthEnd::BadRequest:
    // Refused requests fall through to the error text.
    case DepthEnd::ProfileRejected: break;
    }
    return answer.error;
}

}  // namespace rockpile
