// Emits particles from uniformly random points of a box centred on the
// emitter and turned by its axes.
#pragma once
#include "General/ParticleSystem/particle/Emitter/OgreAreaEmitter.h"

namespace Ogre {

class BoxEmitter : public AreaEmitter {
public:
    explicit BoxEmitter(ParticleSystem* psys);
    void _initParticle(Particle* p) override;
};

}  // namespace Ogre
