// Emitter factories: the emitters they made are theirs to delete.
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitterFactory.h"

#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"

namespace Ogre {

ParticleEmitterFactory::~ParticleEmitterFactory() {
    for (ParticleEmitter* e : mEmitters) delete e;
    mEmitters.clear();
}

void ParticleEmitterFactory::destroyEmitter(ParticleEmitter* e) {
    if (mEmitters.erase(e) == 0) return;
    delete e;
}

}  // namespace Ogre
