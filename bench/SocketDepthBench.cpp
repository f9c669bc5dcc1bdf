// The socket depth a load needs: one solve as the window makes it, and a schedule of
// 100,000 piles of 1 to 9 layers solved on two threads, as the batch calculator would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/ComputePile.h"
#include "core/SocketDepth.h"

namespace {

using namespace rockpile;

constexpr int kPiles = 100000;

// Pile i of the schedule: every section, strength and coefficient mode, 1 to 9 layers
// of 1 to 4 m whose strength rises and falls, and a load from a third of the whole
// profile's Ra to a little more than it, so that some piles find no depth.
struct Row {
    PileInput profile;
    DepthRequest request;
};

Row MakeRow(int i)
{
    static const char* const integrity[] = {"完整", "较完整", "较破碎", "破碎", "极破碎"};
    Row row;
    PileInput& p = row.profile;
    p = PileInput::StartDefaults();
    const int section = i % 3;
    p.sectionType = static_cast<SectionType>(section + 1);
    p.d = std::to_string(1000 + 100 * (i % 11));
    p.c = section == 1 ? "500" : "0";
    p.a = p.d;
    p.b = std::to_string(900 + 100 * (i % 5));
    p.strengthMode = i % 7 == 0 ? StrengthMode::GivenResistances : StrengthMode::CompressiveStrength;
    p.coefficientMode = static_cast<CoefficientMode>(i % 4);
    p.interpolationBasis = static_cast<InterpolationBasis>(i % 2);
    p.boredPile = i % 5 != 0;
    const int layers = 1 + i % 9;
    p.layers.clear();
    for (int k = 0; k < layers; ++k) {
        RockLayer layer = RockLayer::StartRow();
        layer.lr = std::to_string(1 + (i + k) % 4) + "." + std::to_string((i * 3 + k) % 10) + "0";
        layer.integrityText = integrity[(i + k) % 5];
        layer.kv = "0." + std::to_string(3 + (i + k) % 7);
        layer.frk = std::to_string(10 + (i * 7 + k * 13) % 50) + ".00";
        layer.c1Manual = "0.45";
        layer.qpaGiven = std::to_string(3000 + (i * 11 + k * 17) % 6000);
        layer.qraGiven = std::to_string(300 + (i * 5 + k * 7) % 600);
        p.layers.push_back(layer);
    }
    const double whole = ComputePile(p, ComputeRecord::ResultOnly).result.ra;
    const double fraction = 0.3 + 0.1 * (i % 11);
    row.request.nk = std::to_string(static_cast<long long>(whole * fraction));
    row.request.step = i % 10 == 0 ? "0.01" : "";
    return row;
}

const std::vector<Row>& Schedule()
{
    static const std::vector<Row> rows = [] {
        std::vector<Row> made;
        made.reserve(kPiles);
        for (int i = 0; i < kPiles; ++i) made.push_back(MakeRow(i));
        return made;
    }();
    return rows;
}

// A profile of five layers of 3 m in frk, automatic coefficients: the window's case.
PileInput FiveLayers()
{
    PileInput profile = PileInput::StartDefaults();
    profile.layers.clear();
    const char* const frk[] = {"40.00", "15.00", "30.00", "8.00", "25.00"};
    for (int k = 0; k < 5; ++k) {
        RockLayer layer = RockLayer::StartRow();
        layer.lr = "3.00";
        layer.frk = frk[k];
        profile.layers.push_back(layer);
    }
    return profile;
}

// Args: Nk (20000 is carried in the first layer, 90000 by none) and the step (0: the
// default 0.1 m, 1: 0.01 m).
void BM_SingleSolve(benchmark::State& state)
{
    const PileInput profile = FiveLayers();
    const DepthRequest request{std::to_string(state.range(0)), state.range(1) ? "0.01" : "", ""};
    for (auto _ : state) {
        SocketDepth answer = SolveSocketDepth(profile, request);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_SingleSolve)->Args({20000, 0})->Args({20000, 1})->Args({90000, 0})->Unit(benchmark::kMicrosecond);

// For comparison: what the solver saves, a calculation of the cut profile at every
// step of the same profile (150 steps of 0.1 m), without status events.
void BM_ScanEveryStep(benchmark::State& state)
{
    const PileInput profile = FiveLayers();
    for (auto _ : state) {
        double largest = 0;
        for (std::int64_t k = 1; k <= 150; ++k)
            largest = std::max(largest, ComputePile(CutProfile(profile, k * 100'000), ComputeRecord::ResultOnly).result.ra);
        benchmark::DoNotOptimize(largest);
    }
}
BENCHMARK(BM_ScanEveryStep)->Unit(benchmark::kMicrosecond);

// The schedule on two threads, each taking the next piece of rows.
void BM_Schedule(benchmark::State& state)
{
    const std::vector<Row>& rows = Schedule();
    const unsigned threads = static_cast<unsigned>(state.range(0));
    std::vector<SocketDepth> answers(rows.size());
    for (auto _ : state) {
        std::atomic<std::size_t> next{0};
        constexpr std::size_t kPiece = 256;
        const auto work = [&] {
            for (std::size_t first = next.fetch_add(kPiece); first < rows.size(); first = next.fetch_add(kPiece)) {
                const std::size_t end = std::min(rows.size(), first + kPiece);
                for (std::size_t i = first; i < end; ++i)
                    answers[i] = SolveSocketDepth(rows[i].profile, rows[i].request);
            }
        };
        std::vector<std::thread> pool;
        for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (std::thread& thread : pool) thread.join();
        benchmark::DoNotOptimize(answers.data());
    }
    std::size_t found = 0;
    for (const SocketDepth& answer : answers) found += answer.found() ? 1 : 0;
    state.counters["found"] = static_cast<double>(found);
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_Schedule)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
