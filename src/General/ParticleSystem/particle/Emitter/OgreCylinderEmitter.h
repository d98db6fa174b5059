// Emits particles from uniformly random points of a cylinder whose axis is
// the emitter's direction (its z range).
#pragma once
#include "General/ParticleSystem/particle/Emitter/OgreAreaEmitter.h"

namespace Ogre {

class CylinderEmitter : public AreaEmitter {
public:
    explicit CylinderEmitter(ParticleSystem* psys);
    void _initParticle(Particle* p) override;
};

}  // namespace Ogre
