// The display-list renderer's statistics record and its console report.
#include "General/RenderSystem/RenderStats.h"

#include <cstdio>

namespace DisplayListForGL {

RenderStats GDSPLRenderStats;

void RenderStats::showIncreasedUsage() {
    static int32_t OldHeapMem = 0;
    static int32_t OldVram = 0;
    std::printf("\n\n[Memory %d] [Vram %d]\n", heapMemoryUsage, vramMemoryUsage);
    std::printf("[IncMemory %d] [IncVram %d]\n", heapMemoryUsage - OldHeapMem, vramMemoryUsage - OldVram);
    OldHeapMem = heapMemoryUsage;
    OldVram = vramMemoryUsage;
}

}  // namespace DisplayListForGL
