// The box shape: three uniform factors from -1 to 1.
#include "General/ParticleSystem/particle/Emitter/OgreBoxEmitter.h"

#include "RacingEngine/Common/SR_Random.h"

namespace Ogre {

BoxEmitter::BoxEmitter(ParticleSystem* psys) : AreaEmitter(psys) { initDefaults("Box"); }

void BoxEmitter::_initParticle(Particle* p) {
    p->resetDimensions();
    const fx32 fx = Random::sGetFx32(-4096, 4096);
    const fx32 fy = Random::sGetFx32(-4096, 4096);
    const fx32 fz = Random::sGetFx32(-4096, 4096);
    placeParticle(p, fx, fy, fz);
}

}  // namespace Ogre
