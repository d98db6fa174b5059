// Creating and deleting the render singletons in their fixed orders.
#include "General/RenderSystem/RenderModule.h"

#include "General/RenderSystem/AnimatedModel2DRender.h"
#include "General/RenderSystem/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/GLTextureManager.h"
#include "General/RenderSystem/ParticleRender.h"
#include "General/RenderSystem/XFontManager.h"

namespace {

template <class T>
void createIfMissing() {
    if (!T::exists()) T::instance();
}

}  // namespace

void LoadAllRenderModule() {
    createIfMissing<GLTextureManager>();
    createIfMissing<AnimatedModel2DRender>();
    createIfMissing<AnimatedSpriteDataManager>();
    createIfMissing<XFontManager>();
    createIfMissing<TPS::ParticleRender>();
}

void ReleaseAllRenderModule() {
    TPS::ParticleRender::destroy();
    AnimatedModel2DRender::destroy();
    AnimatedSpriteDataManager::destroy();
    XFontManager::destroy();
    GLTextureManager::destroy();
}
