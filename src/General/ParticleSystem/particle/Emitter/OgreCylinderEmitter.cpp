// The cylinder shape: points of the unit cube drawn until the first two
// factors lie in the unit disc; the third runs along the axis.
#include "General/ParticleSystem/particle/Emitter/OgreCylinderEmitter.h"

#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Random.h"

namespace Ogre {

CylinderEmitter::CylinderEmitter(ParticleSystem* psys) : AreaEmitter(psys) { initDefaults("Cylinder"); }

void CylinderEmitter::_initParticle(Particle* p) {
    p->resetDimensions();
    fx32 fx, fy, fz;
    do {
        fx = Random::sSymmetricRandom();
        fy = Random::sSymmetricRandom();
        fz = Random::sSymmetricRandom();
    } while (gMulFx32(fx, fx) + gMulFx32(fy, fy) > 4096);
    placeParticle(p, fx, fy, fz);
}

}  // namespace Ogre
