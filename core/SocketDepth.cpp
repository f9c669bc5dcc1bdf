#include "core/SocketDepth.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/LoadCheck.h"

namespace rockpile {

namespace {

constexpr double kMicrometresPerMetre = 1e6;

std::int64_t Micrometres(double metres) { return std::llround(metres * kMicrometresPerMetre); }

std::string Quoted(std::string_view text) { return "“" + std::string(text) + "”"; }

std::string Named(std::string_view field, std::string_view rest)
{
    std::string text(field);
    text.append(rest);
    return text;
}

std::string LayerField(int row, std::string_view rest)
{
    return "第" + std::to_string(row + 1) + "层" + std::string(kThicknessFieldName) + std::string(rest);
}

std::string TooDeepMessage()
{
    return "岩层总厚度超过" + std::to_string(static_cast<int>(kMaxProfileDepth)) + "m";
}

// The thicknesses of the profile in micrometres and the depths of the layer bottoms
// below the rock head, or the message of the first layer that is refused.
struct Thicknesses {
    std::vector<std::int64_t> thickness;
    std::vector<std::int64_t> bottom;
    std::string error;
};

Thicknesses ReadThicknesses(const PileInput& profile)
{
    Thicknesses out;
    const int n = LayerCount(profile);
    if (n < 1 || n > kMaxLayers) {
        out.error = "岩层数应为1～" + std::to_string(kMaxLayers) + "层";
        return out;
    }
    std::int64_t depth = 0;
    for (int row = 0; row < n; ++row) {
        const std::string& text = profile.layers[static_cast<std::size_t>(row)].lr;
        double metres = 0;
        switch (ExamineNumber(text, metres)) {
        case NumberText::Empty: out.error = LayerField(row, "未输入或为0"); return out;
        case NumberText::Malformed: out.error = LayerField(row, Quoted(text) + "不是有效数值"); return out;
        case NumberText::OutOfRange: metres = text.find('-') == std::string::npos ? HUGE_VAL : -1; break;
        case NumberText::Number: break;
        }
        if (metres < 0) {
            out.error = LayerField(row, "不能为负值");
            return out;
        }
        if (!(metres <= kMaxProfileDepth)) {
            out.error = TooDeepMessage();
            return out;
        }
        const std::int64_t t = Micrometres(metres);
        if (t == 0) {
            out.error = LayerField(row, "未输入或为0");
            return out;
        }
        depth += t;
        if (depth > Micrometres(kMaxProfileDepth)) {
            out.error = TooDeepMessage();
            return out;
        }
        out.thickness.push_back(t);
        out.bottom.push_back(depth);
    }
    return out;
}

// The layer in which a depth ends: the first whose bottom is at or below it.
int EndLayerAt(const std::vector<std::int64_t>& bottom, std::int64_t depth)
{
    const auto at = std::lower_bound(bottom.begin(), bottom.end(), depth);
    return at == bottom.end() ? static_cast<int>(bottom.size()) - 1 : static_cast<int>(at - bottom.begin());
}

// The end layer's lr text: its own text when penetrated whole, so that the deepest
// socket of a layer is the profile itself down to that layer.
void SetEndLength(PileInput& socket, const PileInput& profile, int layer, std::int64_t part, std::int64_t thickness)
{
    const auto index = static_cast<std::size_t>(layer);
    socket.layers[index].lr = part == thickness ? profile.layers[index].lr : MetresText(part);
}

// The calculations of the sockets of one profile. Moving the depth within one layer
// rewrites only the end layer's lr; moving to another layer copies the layers again.
class Sockets {
public:
    Sockets(const PileInput& profile, const Thicknesses& layers, std::int64_t step)
        : profile_(profile), layers_(layers), step_(step), socket_(profile)
    {
    }

    // The calculation of the socket of depth k × step, which ends in `layer`.
    ComputeOutcome At(std::int64_t k, int layer)
    {
        const std::int64_t depth = k * step_;
        const auto index = static_cast<std::size_t>(layer);
        if (socket_.layers.size() != index + 1)
            socket_.layers.assign(profile_.layers.begin(), profile_.layers.begin() + layer + 1);
        const std::int64_t above = layer == 0 ? 0 : layers_.bottom[index - 1];
        SetEndLength(socket_, profile_, layer, depth - above, layers_.thickness[index]);
        return ComputePile(socket_, ComputeRecord::ResultOnly);
    }

private:
    const PileInput& profile_;
    const Thicknesses& layers_;
    const std::int64_t step_;
    PileInput socket_;
};

// Ra of an outcome for the comparisons: a calculation that stops (a shallow socket in
// rock whose end resistance is 0 has Ra = 0, which the core refuses) carries nothing.
double ComparedRa(const ComputeOutcome& outcome) { return outcome.stopped() ? -1.0 : outcome.result.ra; }

}  // namespace

std::string MetresText(std::int64_t micrometres)
{
    const bool negative = micrometres < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(micrometres)
                                             : static_cast<std::uint64_t>(micrometres);
    std::string fraction = std::to_string(magnitude % 1'000'000);
    fraction.insert(0, 6 - fraction.size(), '0');
    while (fraction.size() > 2 && fraction.back() == '0') fraction.pop_back();
    return (negative ? "-" : "") + std::to_string(magnitude / 1'000'000) + "." + fraction;
}

PileInput CutProfile(const PileInput& profile, std::int64_t depthMicrometres)
{
    const Thicknesses layers = ReadThicknesses(profile);
    if (!layers.error.empty() || depthMicrometres <= 0) return profile;
    const std::int64_t depth = std::min(depthMicrometres, layers.bottom.back());
    const int layer = EndLayerAt(layers.bottom, depth);
    const auto index = static_cast<std::size_t>(layer);
    PileInput socket = profile;
    socket.layers.resize(index + 1);
    const std::int64_t above = layer == 0 ? 0 : layers.bottom[index - 1];
    SetEndLength(socket, profile, layer, depth - above, layers.thickness[index]);
    return socket;
}

SocketDepth SolveSocketDepth(const PileInput& profile, const DepthRequest& request)
{
    SocketDepth answer;
    const auto refuse = [&answer](std::string message) {
        answer.end = DepthEnd::BadRequest;
        answer.error = std::move(message);
        return answer;
    };

    // Nk.
    const LoadReading load = ReadLoad(request.nk);
    if (load.state == LoadReading::State::Empty) return refuse(LoadMissingMessage());
    if (!load.given()) return refuse(load.error);
    answer.nk = load.value;

    // The step.
    double step = kDefaultDepthStep;
    switch (ExamineNumber(request.step, step)) {
    case NumberText::Empty: step = kDefaultDepthStep; break;
    case NumberText::Malformed:
        return refuse(Named(kDepthStepFieldName, Quoted(request.step) + "不是有效数值"));
    case NumberText::OutOfRange: step = HUGE_VAL; break;
    case NumberText::Number: break;
    }
    if (!(step >= kMinDepthStep && step <= kMaxDepthStep))
        return refuse(Named(kDepthStepFieldName, "应在0.01～1m之间"));
    const std::int64_t stepUm = Micrometres(step);
    answer.step = static_cast<double>(stepUm) / kMicrometresPerMetre;

    // The minimum depth.
    double minimum = 0;
    switch (ExamineNumber(request.minimumDepth, minimum)) {
    case NumberText::Empty: minimum = 0; break;
    case NumberText::Malformed:
        return refuse(Named(kMinimumDepthFieldName, Quoted(request.minimumDepth) + "不是有效数值"));
    case NumberText::OutOfRange: minimum = request.minimumDepth.find('-') == std::string::npos ? HUGE_VAL : -1; break;
    case NumberText::Number: break;
    }
    if (minimum < 0) return refuse(Named(kMinimumDepthFieldName, "不能为负值"));

    // The layers.
    const Thicknesses layers = ReadThicknesses(profile);
    if (!layers.error.empty()) return refuse(layers.error);
    const std::int64_t total = layers.bottom.back();

    // The whole profile must pass every check of the core: a layer the socket does
    // not reach would otherwise hide a fault that the next, deeper answer meets.
    ComputeOutcome whole = ComputePile(profile, ComputeRecord::ResultOnly);
    if (whole.stopped()) {
        answer.end = DepthEnd::ProfileRejected;
        answer.error = *whole.stopError;
        return answer;
    }

    // The grid.
    const std::int64_t kMax = total / stepUm;
    if (kMax < 1) {
        return refuse("岩层总厚度" + MetresText(total) + "m小于" + std::string(kDepthStepFieldName) +
                      MetresText(stepUm) + "m");
    }
    if (minimum > kMaxProfileDepth || Micrometres(minimum) > total)
        return refuse(Named(kMinimumDepthFieldName, "超出岩层总厚度" + MetresText(total) + "m"));
    const std::int64_t minimumUm = Micrometres(minimum);
    const std::int64_t kMin = std::max<std::int64_t>(1, (minimumUm + stepUm - 1) / stepUm);
    if (kMin > kMax) {
        return refuse(Named(kMinimumDepthFieldName, MetresText(minimumUm) + "m至岩层总厚度" + MetresText(total) +
                                                        "m之间无" + std::string(kDepthStepFieldName) +
                                                        MetresText(stepUm) + "m的整数倍深度"));
    }

    Sockets sockets(profile, layers, stepUm);
    const auto ra = [&](std::int64_t k, int layer) -> ComputeOutcome {
        // The deepest socket of the profile is the profile itself, computed already.
        if (k * stepUm == total) return whole;
        return sockets.At(k, layer);
    };
    const auto settle = [&](DepthEnd end, std::int64_t k, int layer, ComputeOutcome&& outcome) {
        answer.end = end;
        answer.steps = k;
        answer.hr = static_cast<double>(k * stepUm) / kMicrometresPerMetre;
        answer.hrText = MetresText(k * stepUm);
        answer.endLayer = layer;
        const std::int64_t above = layer == 0 ? 0 : layers.bottom[static_cast<std::size_t>(layer) - 1];
        answer.endLength = static_cast<double>(k * stepUm - above) / kMicrometresPerMetre;
        answer.socket = CutProfile(profile, k * stepUm);
        answer.result = std::move(outcome.result);
        answer.ra = answer.result.ra;
        answer.ratio = CheckLoad(answer.ra, answer.nk).ratio;
        return answer;
    };

    // The first step in first..last whose Ra reaches `target`, given the outcome of
    // `last`, which does. Ra does not fall within a layer, so the steps that reach it
    // are those from some step on: a bisection finds it.
    const auto firstReaching = [&](std::int64_t first, std::int64_t last, double target, ComputeOutcome&& atLast,
                                   int layer) {
        std::int64_t low = first;
        std::int64_t high = last;
        ComputeOutcome reached = std::move(atLast);
        while (low < high) {
            const std::int64_t middle = low + (high - low) / 2;
            ComputeOutcome outcome = ra(middle, layer);
            if (ComparedRa(outcome) >= target) {
                high = middle;
                reached = std::move(outcome);
            } else {
                low = middle + 1;
            }
        }
        return std::pair<std::int64_t, ComputeOutcome>(high, std::move(reached));
    };

    struct Steps {
        std::int64_t first;
        std::int64_t last;
        int layer;
    };
    std::optional<Steps> best;
    ComputeOutcome bestOutcome;
    double bestRa = -1;
    for (int layer = 0; layer < LayerCount(profile); ++layer) {
        const auto index = static_cast<std::size_t>(layer);
        const std::int64_t top = layer == 0 ? 0 : layers.bottom[index - 1];
        const std::int64_t first = std::max(kMin, top / stepUm + 1);
        const std::int64_t last = std::min(kMax, layers.bottom[index] / stepUm);
        if (first > last) continue;  // no step ends in this layer

        // The deepest step of the layer gives the largest Ra the layer can give.
        ComputeOutcome deepest = ra(last, layer);
        const double deepestRa = ComparedRa(deepest);
        if (deepestRa >= answer.nk) {
            // The first step of the layer that carries Nk.
            auto [k, outcome] = firstReaching(first, last, answer.nk, std::move(deepest), layer);
            return settle(DepthEnd::Found, k, layer, std::move(outcome));
        }
        if (deepestRa > bestRa) {
            bestRa = deepestRa;
            best = {first, last, layer};
            bestOutcome = std::move(deepest);
        }
    }
    if (!best) {
        // Every socket of the grid stopped at a check; nothing to show but the refusal.
        answer.end = DepthEnd::NotEnough;
        return answer;
    }
    // Where the largest Ra is first reached: the shallowest step of its layer with it.
    auto [k, outcome] = firstReaching(best->first, best->last, bestRa, std::move(bestOutcome), best->layer);
    return settle(DepthEnd::NotEnough, k, best->layer, std::move(outcome));
}

}  // namespace rockpile
