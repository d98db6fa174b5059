// Cost per call of the fixed-point functions that run for every kart in
// every frame: products and quotients, dot and cross products, lengths and
// normalisation, arc tangent and arc cosine lookups, 4x3 and 4x4
// concatenation and vector transforms.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "General/Math/FxMath.h"
#include "General/Math/FxMtx.h"
#include "General/Math/FxTrig.h"
#include "General/Math/FxVec.h"
#include "General/Math/Math3D.h"

namespace {

// Inputs cycled through: enough that neither the compiler nor the branch
// predictor can learn them.
const size_t kCount = 1 << 16;

// Returns kCount draws from the inclusive range [lo, hi]. The fixed seed gives every run the same
// inputs.
std::vector<fx32> values(uint32_t seed, fx32 lo, fx32 hi) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<fx32> d(lo, hi);
    std::vector<fx32> v(kCount);
    for (fx32& x : v) x = d(rng);
    return v;
}

std::vector<VecFx32> vectors(uint32_t seed) {
    // Each component comes from its own seed (seed, seed+1, seed+2) and lies within ±2^22. Callers
    // that need two sets space their seeds 3 apart so that no component list is shared.
    auto a = values(seed, -(1 << 22), 1 << 22), b = values(seed + 1, -(1 << 22), 1 << 22), c = values(seed + 2, -(1 << 22), 1 << 22);
    std::vector<VecFx32> v(kCount);
    for (size_t i = 0; i < kCount; ++i) v[i] = {a[i], b[i], c[i]};
    return v;
}

// Treats M as a flat run of sizeof(M)/sizeof(fx32) fx32 entries starting at m[0][0], so M must
// hold nothing but fx32 entries. Entry k of matrix i is a[(i + 7k) % kCount]; matrix 0, for
// example, gets a[0], a[7], a[14] and so on. All entries lie within ±8192.
template <typename M>
std::vector<M> matrices(uint32_t seed) {
    auto a = values(seed, -8192, 8192);
    std::vector<M> v(kCount);
    for (size_t i = 0; i < kCount; ++i) {
        fx32* p = &v[i].m[0][0];
        for (size_t k = 0; k < sizeof(M) / sizeof(fx32); ++k) p[k] = a[(i + k * 7) % kCount];
    }
    return v;
}

void BM_FX_MulFunc(benchmark::State& st) {
    auto a = values(1, -(1 << 24), 1 << 24), b = values(2, -(1 << 14), 1 << 14);
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(FX_MulFunc(a[i], b[i]));
        // kCount is a power of two, so masking with kCount-1 wraps 65535 back to 0 without a
        // division.
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_FX_MulFunc);

void BM_FX_Div(benchmark::State& st) {
    // Divisors are drawn from 1 upward, so none is zero.
    auto a = values(3, -(1 << 24), 1 << 24), b = values(4, 1, 1 << 20);
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(FX_Div(a[i], b[i]));
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_FX_Div);

void BM_FX_Inv(benchmark::State& st) {
    // Only positive, nonzero inputs, as with the divisors.
    auto a = values(5, 1, 1 << 20);
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(FX_Inv(a[i]));
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_FX_Inv);

void BM_VEC_DotProduct(benchmark::State& st) {
    auto a = vectors(6), b = vectors(9);
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(VEC_DotProduct(&a[i], &b[i]));
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_VEC_DotProduct);

void BM_VEC_CrossProduct(benchmark::State& st) {
    auto a = vectors(12), b = vectors(15);
    VecFx32 out;
    size_t i = 0;
    for (auto _ : st) {
        VEC_CrossProduct(&a[i], &b[i], &out);
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_VEC_CrossProduct);

void BM_VEC_Mag(benchmark::State& st) {
    auto a = vectors(18);
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(VEC_Mag(&a[i]));
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_VEC_Mag);

void BM_VEC_Normalize(benchmark::State& st) {
    auto a = vectors(21);
    VecFx32 out;
    size_t i = 0;
    for (auto _ : st) {
        VEC_Normalize(&a[i], &out);
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_VEC_Normalize);

void BM_Math3D_vec3_normalize(benchmark::State& st) {
    auto a = vectors(22);
    size_t i = 0;
    for (auto _ : st) {
        // The vec3 is built inside the timed loop, so the conversion from raw values counts in the
        // measured time, unlike VEC_Normalize, which works on the stored vector in place.
        Math3D::vec3 v(Fixed::fromRaw(a[i].x), Fixed::fromRaw(a[i].y), Fixed::fromRaw(a[i].z));
        v.normalize();
        benchmark::DoNotOptimize(v);
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_Math3D_vec3_normalize);

void BM_FX_Atan2Idx(benchmark::State& st) {
    // Both arguments span ±2^24 and may fall in any quadrant.
    auto y = values(24, -(1 << 24), 1 << 24), x = values(25, -(1 << 24), 1 << 24);
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(FX_Atan2Idx(y[i], x[i]));
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_FX_Atan2Idx);

void BM_FX_Atan2(benchmark::State& st) {
    auto y = values(26, -(1 << 24), 1 << 24), x = values(27, -(1 << 24), 1 << 24);
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(FX_Atan2(y[i], x[i]));
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_FX_Atan2);

void BM_FX_AcosIdx(benchmark::State& st) {
    // Inputs cover -4096 to 4096, which is -1 to 1 at 4096 per unit.
    auto c = values(28, -4096, 4096);
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(FX_AcosIdx(c[i]));
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_FX_AcosIdx);

void BM_FX_SinFx64c(benchmark::State& st) {
    auto a = values(29, -25736, 25736);
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(FX_SinFx64c(a[i]));
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_FX_SinFx64c);

void BM_MTX_Concat43(benchmark::State& st) {
    auto a = matrices<MtxFx43>(30), b = matrices<MtxFx43>(31);
    MtxFx43 out;
    size_t i = 0;
    for (auto _ : st) {
        MTX_Concat43(&a[i], &b[i], &out);
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_MTX_Concat43);

void BM_MTX_Concat44(benchmark::State& st) {
    auto a = matrices<MtxFx44>(32), b = matrices<MtxFx44>(33);
    MtxFx44 out;
    size_t i = 0;
    for (auto _ : st) {
        MTX_Concat44(&a[i], &b[i], &out);
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_MTX_Concat44);

void BM_MTX_MultVec43(benchmark::State& st) {
    auto m = matrices<MtxFx43>(34);
    auto v = vectors(35);
    VecFx32 out;
    size_t i = 0;
    for (auto _ : st) {
        // The vector comes first and the matrix second, the reverse of the concatenation calls'
        // operand roles.
        MTX_MultVec43(&v[i], &m[i], &out);
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_MTX_MultVec43);

void BM_MTX_MultVec44(benchmark::State& st) {
    auto m = matrices<MtxFx44>(36);
    auto v = vectors(37);
    VecFx32 out;
    size_t i = 0;
    for (auto _ : st) {
        MTX_MultVec44(&v[i], &m[i], &out);
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_MTX_MultVec44);

void BM_Math3D_mul(benchmark::State& st) {
    auto a = matrices<MtxFx44>(38), b = matrices<MtxFx44>(39);
    std::vector<Math3D::mat4> ma(kCount), mb(kCount);
    // Copies each MtxFx44 into a mat4 outside the timed loop. Flat index k maps to row k/4 and
    // column k%4; for example, k = 6 reads m[1][2].
    for (size_t i = 0; i < kCount; ++i)
        for (int k = 0; k < 16; ++k) {
            ma[i][k] = Fixed::fromRaw(a[i].m[k / 4][k % 4]);
            mb[i][k] = Fixed::fromRaw(b[i].m[k / 4][k % 4]);
        }
    size_t i = 0;
    for (auto _ : st) {
        // Only the product is timed, on the same cycling indices as the other benchmarks.
        benchmark::DoNotOptimize(Math3D::mul(ma[i], mb[i]));
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_Math3D_mul);

}  // namespace
