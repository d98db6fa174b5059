// Loading, releasing and drawing the launch quiz widgets' pictures.
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightTexture.h"

#include "General/Debug/Trace.h"
#include "General/Math/GLFixed.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/QuizControls.h"

namespace StagingLight {

// A picture that fails to load is traced only when FirstReport lets the pair ("picture", name)
// through, so one missing name asked for again and again does not flood the trace; the null is
// still returned to every caller.
GLTexture* LoadWidgetTexture(const char* name) {
    GLTexture* texture = GLTextureManager::instance()->LoadTextureNoExpand(XGUI::GetUIArchive(), name, nullptr);
    if (texture == nullptr && FirstReport("picture", name))
        TRACE("launch quiz: no picture \"%s\"; its widget draws nothing", name);
    return texture;
}

// The exists() check lets a widget be destroyed after the texture manager is gone without touching
// it.
void ReleaseWidgetTexture(GLTexture* texture) {
    if (texture != nullptr && GLTextureManager::exists()) GLTextureManager::instance()->ReleaseTexture(texture);
}

unsigned int WidgetTextureName(const GLTexture* texture) { return texture != nullptr ? texture->glName() : 0; }

// Corner A is written twice, so the quad A, A, B, C is degenerate on one edge and covers only
// triangle ABC; each call makes its own begin/end batch, with clamp passed to end.
void DrawFanTriangle(unsigned int glName, const FanPoint& a, const FanPoint& b, const FanPoint& c, int clamp) {
    AnimatedModel2DRender* render = AnimatedModel2DRender::instance();
    render->begin();
    render->swapTexture(glName, 1, Fixed());
    const FanPoint* corners[4] = {&a, &a, &b, &c};
    GLfixed xy[AnimatedModel2DRender::kQuadValues];
    GLfixed uv[AnimatedModel2DRender::kQuadValues];
    // Corner i fills slots 2i and 2i+1 in both arrays; for example, corner 3 (C) lands at indices
    // 6 and 7.
    for (int i = 0; i < 4; ++i) {
        xy[2 * i] = toGLFixed(corners[i]->x);
        xy[2 * i + 1] = toGLFixed(corners[i]->y);
        uv[2 * i] = toGLFixed(corners[i]->u);
        uv[2 * i + 1] = toGLFixed(corners[i]->v);
    }
    render->writeQuad(xy, uv);
    render->end(clamp);
}

}  // namespace StagingLight
