// Emits particles from uniformly random points of a solid ellipsoid whose
// axes are the emitter's ranges.
#pragma once
#include "General/ParticleSystem/particle/Emitter/OgreAreaEmitter.h"

namespace Ogre {

class EllipsoidEmitter : public AreaEmitter {
public:
    explicit EllipsoidEmitter(ParticleSystem* psys);
    void _initParticle(Particle* p) override;
};

}  // namespace Ogre
