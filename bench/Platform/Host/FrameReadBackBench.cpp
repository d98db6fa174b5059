// What showing or saving a frame costs the host per frame: reading the
// 320 x 240 frame back from the headless GL context as top-down RGB.
#include <benchmark/benchmark.h>

#include <vector>

#include <GLES/gl.h>

#include "Platform/Host/FrameReader.h"
#include "Platform/OpenGLConfig.h"

static void BM_ReadFrameRgb(benchmark::State& state) {
    VeskOpenGLConfig gl(4, 12);
    if (!gl.IsValid()) {
        state.SkipWithError("no GL context");
        return;
    }
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> rgb;
    for (auto _ : state) {
        if (!readFrameRgb(Platform::Display::kWidth, Platform::Display::kHeight, rgb)) {
            state.SkipWithError("read-back failed");
            break;
        }
        benchmark::DoNotOptimize(rgb.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Platform::Display::kWidth *
                            Platform::Display::kHeight * 3);
}
BENCHMARK(BM_ReadFrameRgb);
