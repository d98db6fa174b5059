// Projecting world points onto the screen through a race camera: what the
// word games and the rainbow pay per effect and per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "General/Math/FxMtx.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"

namespace {

void BM_ProjectPoints(benchmark::State& state) {
    Camera camera;
    const VecFx32 eye{0, 2 * 4096, 10 * 4096}, up{0, 4096, 0}, target{0, 2 * 4096, 0};
    MTX_LookAt(&eye, &up, &target, &camera.view);
    // A grid of points in front of the camera, and some behind it.
    std::vector<Vector3Fx> points;
    for (int x = -8; x < 8; ++x)
        for (int z = -12; z < 12; ++z) points.emplace_back(x * 4096, 4096, z * 4096);
    for (auto _ : state)
        for (const Vector3Fx& p : points) benchmark::DoNotOptimize(transformWorldPosToScreen(&camera, p));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_ProjectPoints);

}  // namespace
