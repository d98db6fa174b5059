// The ellipsoid shape: points of the unit cube drawn until one lies in the
// unit ball.
#include "General/ParticleSystem/particle/Emitter/OgreEllipsoidEmitter.h"

#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Random.h"

namespace Ogre {

EllipsoidEmitter::EllipsoidEmitter(ParticleSystem* psys) : AreaEmitter(psys) { initDefaults("Ellipsoid"); }

void EllipsoidEmitter::_initParticle(Particle* p) {
    p->resetDimensions();
    fx32 fx, fy, fz;
    do {
        fx = Random::sSymmetricRandom();
        fy = Random::sSymmetricRandom();
        fz = Random::sSymmetricRandom();
    } while (gMulFx32(fx, fx) + gMulFx32(fy, fy) + gMulFx32(fz, fz) > 4096);
    placeParticle(p, fx, fy, fz);
}

}  // namespace Ogre
