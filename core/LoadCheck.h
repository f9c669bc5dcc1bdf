#pragma once
// The load a pile must carry and its check against the bearing capacity.
//
// Nk is the characteristic value of the vertical force on one pile (单桩竖向力特征值,
// kN). It is optional on the input page: empty text means no load was given and
// nothing is checked. When given, the pile carries it when Ra ≥ Nk, with Ra as the
// calculation computed it (never as rounded for display). This check concerns the
// load; the verdict 合规/超规 concerns the coefficients and stays as it is.

#include <string>
#include <string_view>

namespace rockpile {

// The largest load accepted, kN. Far above any single pile; it keeps Ra/Nk and every
// text made from Nk within plain numbers.
inline constexpr double kMaxLoad = 1e8;

// The field as the messages name it.
inline constexpr std::string_view kLoadFieldName = "单桩竖向力特征值Nk";

// Nk read from its text.
struct LoadReading {
    enum class State {
        Empty,    // nothing typed (blanks only): no load given
        Valid,    // 0 < value ≤ kMaxLoad
        Invalid,  // `error` says why, naming the field
    };
    State state = State::Empty;
    double value = 0;
    std::string error;

    bool given() const { return state == State::Valid; }
};

// Reads the text of Nk. Faults, each a message naming the field:
//   not a number    单桩竖向力特征值Nk“abc”不是有效数值
//   0 or negative   单桩竖向力特征值Nk应大于0
//   too large       单桩竖向力特征值Nk超出范围，应不大于100000000kN  (also "1e999")
// Empty text is State::Empty, not a fault: whether a load is required is the caller's.
LoadReading ReadLoad(std::string_view text);

// The message for a load that is required but not given: 请输入单桩竖向力特征值Nk.
std::string LoadMissingMessage();

// The check of a computed Ra (finite, > 0) against a valid Nk.
struct LoadCheck {
    double ra = 0;
    double nk = 0;
    double ratio = 0;        // Ra / Nk as computed (finite for finite Ra and valid Nk)
    bool satisfied = false;  // Ra >= Nk
};
LoadCheck CheckLoad(double ra, double nk);

}  // namespace rockpile
