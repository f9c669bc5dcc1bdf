#pragma once
// The socket depth a load needs: the smallest depth hr into the rock, on a
// construction step, at which the pile carries Nk.
//
// The layer table is read as the rock profile below the rock head: each layer's lr is
// the thickness of that layer that is available. A socket of depth hr ends inside some
// layer j: the layers above it count whole, layer j counts with the part penetrated and
// carries the end resistance. Such a socket is an ordinary PileInput (the profile cut
// at hr: layers 0..j, the last one's lr the part penetrated), and its Ra is what
// ComputePile computes for it; the solver answers by the core itself.
//
// Depths are the multiples k·step of the step from the rock head (k ≥ 1), lengths kept
// in whole micrometres so that the grid and the layer boundaries compare exactly. A
// depth equal to a layer boundary ends in the layer above it, penetrated whole.
//
// Ra is not monotone in depth: it falls where a weaker layer lies below a stronger one
// (the end resistance changes layer), and it jumps up at hr = 0.5 m where the side
// resistance begins to count (clause 10.2.4). Within one layer it never falls: the
// layers above are the same, the end layer's qpa and qra do not depend on its length,
// and every step of the calculation is monotone in that length. So the solver looks at
// the layers from the top: the deepest step of a layer is the largest Ra the layer can
// give; in the first layer where it reaches Nk a bisection over that layer's steps
// finds the smallest one. Every Ra it compares is that of a ComputePile of the cut
// input (without status events, which a caller that only reads numbers does not need).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ComputePile.h"
#include "core/PileInput.h"

namespace rockpile {

// The construction step, m: default and allowed range.
inline constexpr double kDefaultDepthStep = 0.1;
inline constexpr double kMinDepthStep = 0.01;
inline constexpr double kMaxDepthStep = 1.0;
// The deepest profile the solver takes, m (the sum of the layer thicknesses).
inline constexpr double kMaxProfileDepth = 10000;

// The field names of the messages.
inline constexpr std::string_view kDepthStepFieldName = "嵌岩深度步长";
inline constexpr std::string_view kMinimumDepthFieldName = "最小嵌岩深度";
inline constexpr std::string_view kThicknessFieldName = "岩层厚度";

// What the user asks, as typed.
struct DepthRequest {
    std::string nk;            // kN; required
    std::string step;          // m; empty: kDefaultDepthStep
    std::string minimumDepth;  // m; empty: none
};

enum class DepthEnd {
    Found,            // the smallest depth on the grid with Ra >= Nk
    NotEnough,        // no depth of the profile suffices; the socket is that of the largest Ra
    BadRequest,       // Nk, the step, the minimum depth or a layer thickness is refused
    ProfileRejected,  // the calculation of the whole profile stops at a check of the core
};

struct SocketDepth {
    DepthEnd end = DepthEnd::BadRequest;
    // BadRequest: the message naming the field (and layer); ProfileRejected: the text
    // of the core's failed check (it names the layer where it has one).
    std::string error;

    double nk = 0;    // kN, as read
    double step = 0;  // m, as used (whole micrometres)

    // Found: the answer. NotEnough: the socket of the largest Ra, the shallowest of
    // equal ones (steps 0 when no depth of the grid could be computed at all).
    std::int64_t steps = 0;  // k: hr = k × step
    double hr = 0;           // m
    std::string hrText;      // hr in m, at least two decimals ("2.30", "2.345")
    int endLayer = -1;       // index of the end layer in the profile (0 = the first)
    double endLength = 0;    // m of the end layer penetrated
    double ra = 0;           // kN, as computed by ComputePile of `socket`
    double ratio = 0;        // Ra / Nk

    // The profile cut at hr: layers 0..endLayer with the end layer's lr the part
    // penetrated (its own text when penetrated whole), every other field as given. The
    // window writes it into the layer table and computes.
    PileInput socket;
    PileResult result;  // ComputePile(socket).result

    bool found() const { return end == DepthEnd::Found; }
};

// Solves for `profile` (section, options and 1 to 9 layers whose lr are the thicknesses
// available). Refused, in this order, each with a message naming the field:
//   Nk: empty 请输入单桩竖向力特征值Nk, or a fault of ReadLoad;
//   step: 嵌岩深度步长“x”不是有效数值, 嵌岩深度步长应在0.01～1m之间;
//   minimum depth: 最小嵌岩深度“x”不是有效数值, 最小嵌岩深度不能为负值;
//   layers: 岩层数应为1～9层; 第N层岩层厚度未输入或为0, 第N层岩层厚度“x”不是有效数值,
//     第N层岩层厚度不能为负值; 岩层总厚度超过10000m;
//   then the whole profile through ComputePile (ProfileRejected with its error);
//   then the grid: 岩层总厚度X m小于嵌岩深度步长Y m, 最小嵌岩深度超出岩层总厚度Y m,
//     最小嵌岩深度X m至岩层总厚度Y m之间无步长Z m的整数倍深度.
SocketDepth SolveSocketDepth(const PileInput& profile, const DepthRequest& request);

// The profile cut at depth `depthMicrometres` (> 0, at most the profile's depth; the
// thicknesses as SolveSocketDepth reads them): the socket that depth gives. For tests
// and for callers that show one depth of the profile.
PileInput CutProfile(const PileInput& profile, std::int64_t depthMicrometres);

// A length in whole micrometres as metres with at least two decimals and no trailing
// zero beyond them: 2300000 → "2.30", 2345000 → "2.345", 1 → "0.000001".
std::string MetresText(std::int64_t micrometres);

}  // namespace rockpile
