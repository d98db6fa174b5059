// The rotation affector: two unit draws per new particle, even for empty
// ranges.
#include "General/ParticleSystem/particle/OgreRotationAffector.h"

#include "General/Math/FxArith.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Random.h"

namespace Ogre {

// One command object per parameter serves every rotation affector. Each call is given the affector
// it acts on.
RotationAffector::CmdRotationSpeedRangeStart RotationAffector::msRotationSpeedRangeStartCmd;
RotationAffector::CmdRotationSpeedRangeEnd RotationAffector::msRotationSpeedRangeEndCmd;
RotationAffector::CmdRotationRangeStart RotationAffector::msRotationRangeStartCmd;
RotationAffector::CmdRotationRangeEnd RotationAffector::msRotationRangeEndCmd;

RotationAffector::RotationAffector(ParticleSystem* psys) : ParticleAffector(psys) {
    mType = "Rotator";
    // When the "RotationAffector" dictionary already exists, this returns false. Only the first
    // instance adds the four parameters; later ones share them.
    if (!createParamDictionary("RotationAffector")) return;
    ParamDictionary* dict = getParamDictionary();
    dict->addParameter(
        ParameterDef("rotation_speed_range_start",
                     "The start of a range of rotation speed to be assigned to emitted particles.", PT_REAL),
        &msRotationSpeedRangeStartCmd);
    dict->addParameter(
        ParameterDef("rotation_speed_range_end",
                     "The end of a range of rotation speed to be assigned to emitted particles.", PT_REAL),
        &msRotationSpeedRangeEndCmd);
    dict->addParameter(
        ParameterDef("rotation_range_start",
                     "The start of a range of rotation angles to be assigned to emitted particles.", PT_REAL),
        &msRotationRangeStartCmd);
    dict->addParameter(
        ParameterDef("rotation_range_end", "The end of a range of rotation angles to be assigned to emitted particles.",
                     PT_REAL),
        &msRotationRangeEndCmd);
}

// Each value is start + u·(end − start), with the rotation drawn before the speed. Example: a
// rotation range of 0 to 10 with u1 = 0.5 gives rotation 5. A range of 10 to 2 gives values
// falling from 10 toward 2.
void RotationAffector::_initParticle(Particle* p) {
    const fx32 u1 = Random::sUnitRandom();
    p->setRotation(fxa::add32(mRotationRangeStart, gMulFx32(u1, fxa::sub32(mRotationRangeEnd, mRotationRangeStart))));
    const fx32 u2 = Random::sUnitRandom();
    const fx32 speedSpan = fxa::sub32(mRotationSpeedRangeEnd, mRotationSpeedRangeStart);
    p->mRotationSpeed = fxa::add32(mRotationSpeedRangeStart, gMulFx32(u2, speedSpan));
}

// The iterator walks every active particle, emitter parts included. Each turns by dt times its own
// speed, so a speed of 0 leaves its rotation fixed.
void RotationAffector::_affectParticles(ParticleSystem* system, fx32 dt) {
    ParticleIterator it = system->_getIterator();
    while (!it.end()) {
        Particle* p = it.getNext();
        p->setRotation(fxa::add32(p->mRotation, gMulFx32(dt, p->mRotationSpeed)));
    }
}

}  // namespace Ogre
