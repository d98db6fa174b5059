// Renderer factories own what they made.
#include "General/ParticleSystem/particle/Render/OgreParticleSystemRenderer.h"

namespace Ogre {

ParticleSystemRendererFactory::~ParticleSystemRendererFactory() {
    for (ParticleSystemRenderer* r : mRenderers) delete r;
    mRenderers.clear();
}

}  // namespace Ogre
