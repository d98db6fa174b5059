// The billboard renderer factory.
#include "General/ParticleSystem/particle/Render/OgreBillboardParticleRendererFactory.h"

#include <algorithm>

#include "General/Debug/Assert.h"
#include "General/ParticleSystem/particle/Render/OgreBillboardParticleRenderer.h"

namespace Ogre {

// Creates billboard renderers on request and keeps each in a list, so destroyInstance deletes only
// renderers this factory made and ignores any other pointer, including one already destroyed.
const String& BillboardParticleRendererFactory::getType() const { return rendererTypeName; }

ParticleSystemRenderer* BillboardParticleRendererFactory::createInstance(const String&) {
    ParticleSystemRenderer* p = new BillboardParticleRenderer;
    QZK_ASSERT(p);
    // The list is what destroyInstance searches; a renderer missing from it is never deleted here.
    mRenderers.push_back(p);
    return p;
}

void BillboardParticleRendererFactory::destroyInstance(ParticleSystemRenderer* renderer) {
    const auto it = std::find(mRenderers.begin(), mRenderers.end(), renderer);
    if (it == mRenderers.end()) return;
    mRenderers.erase(it);
    delete renderer;
}

}  // namespace Ogre
