// The direction randomiser: one scope draw per particle, three axis draws
// per jittered one.
#include "General/ParticleSystem/particle/OgreDirectionRandomiserAffector.h"

#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Random.h"

namespace Ogre {

// Command objects shared by every randomiser.
DirectionRandomiserAffector::CmdRandomness DirectionRandomiserAffector::msRandomnessCmd;
DirectionRandomiserAffector::CmdScope DirectionRandomiserAffector::msScopeCmd;
DirectionRandomiserAffector::CmdKeepVelocity DirectionRandomiserAffector::msKeepVelocityCmd;

DirectionRandomiserAffector::DirectionRandomiserAffector(ParticleSystem* psys) : ParticleAffector(psys) {
    mType = "DirectionRandomiser";
    if (!createParamDictionary("DirectionRandomiserAffector")) return;
    ParamDictionary* dict = getParamDictionary();
    dict->addParameter(
        ParameterDef("randomness", "The amount of randomness (chaos) to apply to the particle movement.", PT_REAL),
        &msRandomnessCmd);
    dict->addParameter(ParameterDef("scope", "The percentage of particles which is affected.", PT_REAL), &msScopeCmd);
    dict->addParameter(
        ParameterDef("keep_velocity", "Detemines whether the velocity of the particles is changed.", PT_BOOL),
        &msKeepVelocityCmd);
}

void DirectionRandomiserAffector::_affectParticles(ParticleSystem* system, fx32 dt) {
    ParticleIterator it = system->_getIterator();
    while (!it.end()) {
        Particle* p = it.getNext();
        // One draw per particle on each pass; the particle is jittered only when the draw is below
        // mScope.
        if (mScope <= Random::sUnitRandom()) continue;
        const fx32 length = VEC_Mag(&p->mDirection);
        // A particle at rest is skipped before any axis draw, which also keeps the rescale below
        // from dividing by a zero length.
        if (length == 0) continue;
        // Each axis gets an independent draw in [-mRandomness, mRandomness] scaled by dt.
        // Randomness 4096 with dt 410 bounds each axis near ±410, so a longer pass gives more
        // jitter.
        const fx32 jx = gMulFx32(Random::sGetFx32(fxa::neg32(mRandomness), mRandomness), dt);
        const fx32 jy = gMulFx32(Random::sGetFx32(fxa::neg32(mRandomness), mRandomness), dt);
        const fx32 jz = gMulFx32(Random::sGetFx32(fxa::neg32(mRandomness), mRandomness), dt);
        p->mDirection += Vector3Fx(jx, jy, jz);
        // Restores the length measured before the jitter, so only the direction changes.
        if (mKeep) p->mDirection *= gDivFx32(length, VEC_Mag(&p->mDirection));
    }
}

}  // namespace Ogre
