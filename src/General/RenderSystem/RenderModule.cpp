// Creating and deleting the render singletons in their fixed orders.
#include "General/RenderSystem/RenderModule.h"

#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/RenderSystem/Particle/ParticleRender.h"

// The texture manager comes first, the reverse of its last place in ReleaseAllRenderModule.
void LoadAllRenderModule() {
    GLTextureManager::create();
    AnimatedModel2DRender::create();
    AnimatedSpriteDataManager::create();
    XFontManager::create();
    TPS::ParticleRender::create();
}

void ReleaseAllRenderModule() {
    // The particle renderer, created last, is destroyed first.
    TPS::ParticleRender::destroy();
    AnimatedModel2DRender::destroy();
    AnimatedSpriteDataManager::destroy();
    XFontManager::destroy();
    GLTextureManager::destroy();
}
