// Emitter factories: the emitters they made are theirs to delete.
#include "General/ParticleSystem/particle/OgreParticleEmitterFactory.h"

#include <algorithm>

#include "General/ParticleSystem/particle/OgreParticleEmitter.h"

namespace Ogre {

ParticleEmitterFactory::~ParticleEmitterFactory() {
    for (ParticleEmitter* e : mEmitters) delete e;
    mEmitters.clear();
}

void ParticleEmitterFactory::destroyEmitter(ParticleEmitter* e) {
    const auto it = std::find(mEmitters.begin(), mEmitters.end(), e);
    if (it == mEmitters.end()) return;
    mEmitters.erase(it);
    delete e;
}

}  // namespace Ogre
