#pragma once
// The texts of the load check and of the socket depth a load needs: one definition
// each, for the window, the calculation book and the batch summary.

#include <string>
#include <string_view>

#include "core/LoadCheck.h"
#include "core/SocketDepth.h"

namespace rockpile {

inline constexpr std::string_view kLoadCarried = "满足";
inline constexpr std::string_view kLoadNotCarried = "不满足";

// Ra/Nk with two decimals, cut toward zero rather than rounded, so that the figure
// never contradicts the word beside it: a load carried shows at least "1.00", one not
// carried at most "0.99" (Ra a hair below Nk shows "0.99", not "1.00"). A ratio of a
// million or more shows ">999999.99". Never a non-finite text.
std::string LoadRatioText(const LoadCheck& check);

// "满足" when Ra ≥ Nk, "不满足" otherwise.
std::string_view LoadVerdictText(const LoadCheck& check);

// Nk in kN as the reports print it: FormatGeneral of the value read ("9000", "8500.5").
std::string LoadValueText(double nk);

// A layer of the profile by its index: "第2层" for index 1.
std::string LayerNameText(int index);

// The check in one line: "Ra/Nk=1.02，满足".
std::string LoadCheckText(const LoadCheck& check);

// The answer of SolveSocketDepth in one line, Ra with two decimals and the end layer's
// length as the cut socket holds it:
//   Found:     "嵌岩深度hr=1.50m，止于第2层（嵌入0.50m），Ra=4000.00kN，Ra/Nk=1.00，满足"
//   NotEnough: "岩层范围内无满足Nk的嵌岩深度，最大Ra=6600.00kN（hr=2.00m，止于第1层），Ra/Nk=0.99，不满足"
//              ("岩层范围内无满足Nk的嵌岩深度" alone when no depth could be computed)
//   refused:   the error, which names the field.
std::string SocketDepthText(const SocketDepth& answer);

}  // namespace rockpile
