// The point shape: no draws of its own.
#include "General/ParticleSystem/particle/Emitter/OgrePointEmitter.h"

namespace Ogre {

PointEmitter::PointEmitter(ParticleSystem* psys) : ParticleEmitter(psys) {
    mType = "Point";
    if (createParamDictionary("PointEmitter")) addBaseParameters();
}

void PointEmitter::_initParticle(Particle* p) {
    p->resetDimensions();
    p->mPosition = mPosition;
    genParticleDetails(p);
}

}  // namespace Ogre
