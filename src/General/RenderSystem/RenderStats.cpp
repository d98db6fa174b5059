// The display-list renderer's statistics record and its console report.
#include "General/RenderSystem/RenderStats.h"

#include <GLES/gl.h>

#include <cstdio>

#include "General/Base/ScreenSize.h"
#include "General/RenderSystem/Font/XFontManager.h"

namespace DisplayListForGL {

// The single record that both report functions read.
RenderStats GDSPLRenderStats;

void RenderStats::showIncreasedUsage() {
    // The previous values live in statics shared by every call. The first call therefore reports
    // the full usage as growth: heap 5000 then 5200 prints IncMemory 5000, then 200.
    static int32_t OldHeapMem = 0;
    static int32_t OldVram = 0;
    std::printf("\n\n[Memory %d] [Vram %d]\n", heapMemoryUsage, vramMemoryUsage);
    std::printf("[IncMemory %d] [IncVram %d]\n", heapMemoryUsage - OldHeapMem, vramMemoryUsage - OldVram);
    OldHeapMem = heapMemoryUsage;
    OldVram = vramMemoryUsage;
}

void RenderStats::showStats2D() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // glOrthox takes 16.16 fixed values, hence the shifts by 16. Passing the height as bottom and
    // 0 as top puts y = 0 at the top of the screen with y growing downward, and -65536 to 65536 is
    // a depth of -1 to 1.
    glOrthox(0, kScreenWidth << 16, kScreenHeight << 16, 0, -65536, 65536);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const struct {
        const char* format;
        int32_t value;
    } lines[] = {{"HeapMemoryUsage %d\n", heapMemoryUsage}, {"VramMemoryUsage %d\n", vramMemoryUsage},
                 {"DrawCallNum %d\n", drawCallNum},         {"TextureSwapNum %d\n", textureSwapNum},
                 {"GraphicFadeInNum %d\n", graphicFadeInNum}, {"GraphicFadeOutNum %d\n", graphicFadeOutNum}};
    char text[1024];
    XFontManager* fonts = XFontManager::instance();
    // Six entries, one per counter, drawn 30 pixels apart from y = 10.
    for (int i = 0; i < 6; ++i) {
        std::snprintf(text, sizeof text, lines[i].format, lines[i].value);
        fonts->drawString(2, 10, 10 + 30 * i, text, false);
    }
    // Pops both matrices pushed above. Blending and its function stay as they were set here.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

}  // namespace DisplayListForGL
