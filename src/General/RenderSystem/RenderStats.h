// RenderStats: the display-list renderer's counters, the console report
// of memory growth and the on-screen statistics panel.
#pragma once
#include <cstdint>

namespace DisplayListForGL {

struct RenderStats {
    int32_t drawCallNum = 0;
    int32_t textureSwapNum = 0;
    int32_t heapMemoryUsage = 0;
    int32_t vramMemoryUsage = 0;
    int32_t graphicFadeInNum = 0;
    int32_t graphicFadeOutNum = 0;

    void Report() {}
    // Prints the heap and video memory use and their growth since the last call.
    void showIncreasedUsage();
    // Draws the six counters as text lines at the top left of the screen.
    void showStats2D();
};

extern RenderStats GDSPLRenderStats;

}  // namespace DisplayListForGL
