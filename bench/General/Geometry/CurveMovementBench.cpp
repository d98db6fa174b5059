// Cost of curve movement: one position (and direction) query per object per
// frame at 30 frames per second, for each curve type and path size, and the
// one-off set-up that measures the path.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "General/Geometry/RealTimeCurveMovement.h"

namespace {

RealTimeCurveMovement makePath(unsigned type, int points) {
    RealTimeCurveMovement m(type);
    std::mt19937 rng(1);
    std::uniform_int_distribution<int32_t> coord(0, 320 * 4096);
    for (int i = 0; i < points; ++i) m.add_data(Math3D::vec2(Fixed::fromRaw(coord(rng)), Fixed::fromRaw(coord(rng))));
    m.init(type, Fixed::fromRaw(40 * 4096));
    return m;
}

// One object followed along its whole path, one frame (1/30 s) per query.
void BM_PositionPerFrame(benchmark::State& state) {
    const RealTimeCurveMovement m = makePath(static_cast<unsigned>(state.range(0)), static_cast<int>(state.range(1)));
    const Fixed frame = Fixed::fromRaw(4096 / 30);
    const int32_t end = m.timeTable.back().raw();
    Fixed t;
    for (auto _ : state) {
        bool finished = false;
        Math3D::vec2 dir;
        benchmark::DoNotOptimize(m.get_pos_value(t, &finished, &dir));
        benchmark::DoNotOptimize(dir);
        t += frame;
        if (t.raw() > end) t = Fixed();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PositionPerFrame)->ArgsProduct({{0, 1, 2}, {8, 64}});

void BM_Init(benchmark::State& state) {
    RealTimeCurveMovement m = makePath(static_cast<unsigned>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(m.init(static_cast<unsigned>(state.range(0)), Fixed::fromRaw(40 * 4096)));
}
BENCHMARK(BM_Init)->ArgsProduct({{0, 2}, {8, 64}});

}  // namespace
