// Creating and deleting the render singletons in their fixed orders.
#include "General/RenderSystem/RenderModule.h"

#include "General/RenderSystem/AnimatedModel2DRender.h"
#include "General/RenderSystem/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/GLTextureManager.h"
#include "General/RenderSystem/ParticleRender.h"
#include "General/RenderSystem/XFontManager.h"

void LoadAllRenderModule() {
    GLTextureManager::create();
    AnimatedModel2DRender::create();
    AnimatedSpriteDataManager::create();
    XFontManager::create();
    TPS::ParticleRender::create();
}

void ReleaseAllRenderModule() {
    TPS::ParticleRender::destroy();
    AnimatedModel2DRender::destroy();
    AnimatedSpriteDataManager::destroy();
    XFontManager::destroy();
    GLTextureManager::destroy();
}
