// Emits every particle at the emitter's own position.
#pragma once
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"

namespace Ogre {

class PointEmitter : public ParticleEmitter {
public:
    explicit PointEmitter(ParticleSystem* psys);
    unsigned short _getEmissionCount(fx32 timeElapsed) override { return genConstantEmissionCount(timeElapsed); }
    void _initParticle(Particle* p) override;
};

}  // namespace Ogre
