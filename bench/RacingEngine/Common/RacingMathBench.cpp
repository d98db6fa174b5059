// Per-frame paths of the racing engine's math: the saturating product and
// guarded division, rotation matrices from axis and angle, the bone
// interpolation (Slerp then ToMatrix) and the deviated particle direction.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/Quaternion.h"
#include "RacingEngine/Common/QuaternionFx.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/Vector3Fx.h"

namespace {
// Every benchmark here runs 1024 inputs per iteration, and items processed is the iteration count
// × 1024.
constexpr size_t kCount = 1024;

std::vector<fx32> values(uint32_t seed, bool nonZero) {
    std::mt19937 rng(seed);
    std::vector<fx32> v(kCount);
    for (auto& x : v) {
        // A random 32-bit value is shifted right by 0..19 bits, so magnitudes range from the full
        // width down to small ones. A shift of 19 leaves at most 13 significant bits.
        x = static_cast<fx32>(rng()) >> (rng() % 20);
        // Zero is replaced with 1 so that the divisor list holds no zeros.
        if (nonZero && x == 0) x = 1;
    }
    return v;
}

void BM_gMulFx32(benchmark::State& state) {
    auto a = values(1, false), b = values(2, false);
    for (auto _ : state) {
        fx32 acc = 0;
        // XOR-folding each result into acc, with DoNotOptimize after the loop, keeps the calls
        // from being optimised away.
        for (size_t i = 0; i < kCount; ++i) acc ^= gMulFx32(a[i], b[i]);
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_gMulFx32);

void BM_gDivFx32(benchmark::State& state) {
    auto a = values(3, false), b = values(4, true);
    for (auto _ : state) {
        fx32 acc = 0;
        for (size_t i = 0; i < kCount; ++i) acc ^= gDivFx32(a[i], b[i]);
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_gDivFx32);

void BM_defRotate(benchmark::State& state) {
    std::mt19937 rng(5);
    std::vector<Vector3Fx> axes(kCount);
    std::vector<Angle> angles(kCount);
    for (size_t i = 0; i < kCount; ++i) {
        // x and y lie in [-4096, 4095] and z is fixed at 2048, so no axis is the zero vector
        // before it is normalised.
        axes[i] = Vector3Fx(static_cast<fx32>(rng() % 8192) - 4096, static_cast<fx32>(rng() % 8192) - 4096, 2048);
        axes[i].normalize();
        angles[i] = Angle(static_cast<fx32>(rng() % 1474560));
    }
    Matrix33Fx m;
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i) {
            m.defRotate(axes[i], angles[i]);
            benchmark::DoNotOptimize(m);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_defRotate);

// One bone: interpolate two key-frame rotations and build the bone matrix,
// with the wrapping class (Quaternion) and the saturating one (QuaternionFx).
template <class Q>
void BM_SlerpToMatrix(benchmark::State& state) {
    std::mt19937 rng(6);
    std::normal_distribution<double> n;
    // There is one key more than kCount, so that the pair i, i+1 exists for every i.
    std::vector<Q> keys(kCount + 1);
    for (auto& q : keys) {
        // Four normal samples divided by their length give a uniformly random unit quaternion,
        // which is then scaled by 4096.
        double x = n(rng), y = n(rng), z = n(rng), w = n(rng), l = std::sqrt(x * x + y * y + z * z + w * w);
        q = Q(fx32(x / l * 4096), fx32(y / l * 4096), fx32(z / l * 4096), fx32(w / l * 4096));
    }
    MtxFx33 m;
    Q out;
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i) {
            // The parameter stays in 0..4095. For example, i = 200 gives 7400 & 4095 = 3305.
            Slerp(out, keys[i], keys[i + 1], static_cast<fx32>((i * 37) & 4095));
            ToMatrix(m, out);
            benchmark::DoNotOptimize(m);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
// The same template is run on both quaternion classes under separate names.
BENCHMARK(BM_SlerpToMatrix<Quaternion>)->Name("BM_QuaternionSlerpToMatrix");
BENCHMARK(BM_SlerpToMatrix<QuaternionFx>)->Name("BM_QuaternionFxSlerpToMatrix");

void BM_randomDeviant(benchmark::State& state) {
    // Seeding the engine's Random makes the deviations repeat from run to run.
    Random::sSeed(8);
    std::vector<Vector3Fx> dirs(kCount);
    std::mt19937 rng(8);
    for (auto& d : dirs) {
        d = Vector3Fx(static_cast<fx32>(rng() % 8192) - 4096, static_cast<fx32>(rng() % 8192) - 4096, 4096);
        d.normalize();
    }
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i) {
            Vector3Fx r = dirs[i].randomDeviant(15 * 4096, Vector3Fx::ZERO);
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_randomDeviant);
}  // namespace
