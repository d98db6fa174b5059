// The deflector plane. A particle is deflected when its motion of this pass
// ends on or behind the plane while it starts in front of it.
#include "General/ParticleSystem/particle/OgreDeflectorPlaneAffector.h"

#include "General/Math/FxArith.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "RacingEngine/Common/RacingMath.h"

namespace Ogre {

// Command objects shared by every deflector and registered by address in the constructor.
DeflectorPlaneAffector::CmdPlanePoint DeflectorPlaneAffector::msPlanePointCmd;
DeflectorPlaneAffector::CmdPlaneNormal DeflectorPlaneAffector::msPlaneNormalCmd;
DeflectorPlaneAffector::CmdBounce DeflectorPlaneAffector::msBounceCmd;

DeflectorPlaneAffector::DeflectorPlaneAffector(ParticleSystem* psys) : ParticleAffector(psys) {
    mType = "DeflectorPlane";
    if (!createParamDictionary("DeflectorPlaneAffector")) return;
    ParamDictionary* dict = getParamDictionary();
    dict->addParameter(
        ParameterDef("plane_point",
                     "A point on the deflector plane. Together with the normal vector it defines the plane.",
                     PT_VECTOR3),
        &msPlanePointCmd);
    dict->addParameter(
        ParameterDef("plane_normal",
                     "The normal vector of the deflector plane. Together with the point it defines the plane.",
                     PT_VECTOR3),
        &msPlaneNormalCmd);
    dict->addParameter(
        ParameterDef(
            "bounce",
            "The amount of bouncing when a particle is deflected. 0 means no deflection and 1 stands for 100 percent "
            "reflection.",
            PT_REAL),
        &msBounceCmd);
}

void DeflectorPlaneAffector::_affectParticles(ParticleSystem* system, fx32 dt) {
    // The plane is taken as n·x + planeDistance = 0. With the default UNIT_Y normal and a point at
    // y 4096 (1.0), planeDistance is -4096.
    const fx32 planeDistance =
        fxa::neg32(gDivFx32(VEC_DotProduct(&mPlaneNormal, &mPlanePoint), VEC_Mag(&mPlaneNormal)));
    ParticleIterator it = system->_getIterator();
    while (!it.end()) {
        Particle* p = it.getNext();
        const Vector3Fx d = p->mDirection * dt;
        const Vector3Fx end = p->mPosition + d;
        // The pass is skipped when its end lies strictly in front of the plane; an end exactly on
        // the plane still counts as a crossing.
        if (fxa::add32(VEC_DotProduct(&mPlaneNormal, &end), planeDistance) > 0) continue;
        const fx32 a = fxa::add32(VEC_DotProduct(&mPlaneNormal, &p->mPosition), planeDistance);
        // A particle that starts on or behind the plane is left alone, so only front-to-back
        // crossings are deflected.
        if (a <= 0) continue;
        // k is the share of this pass's motion d that reaches the plane. Example: start y 8192, d
        // of y -8192 and plane at y 4096 give a = 4096, d·n = -8192, so k = 2048 (0.5).
        const fx32 k = gDivFx32(fxa::neg32(a), VEC_DotProduct(&d, &mPlaneNormal));
        const Vector3Fx part = d * k;
        // Moves the particle to the crossing, then back along the unused motion scaled by bounce.
        // In the example with bounce 4096, y goes 8192 - 4096 + 4096 = 8192, the mirror of the end
        // point.
        p->mPosition = (p->mPosition + part) + (part - d) * mBounce;
        // 2(v·n), used below to mirror the velocity as v - 2(v·n)n.
        const fx32 twice = static_cast<fx32>(static_cast<uint32_t>(VEC_DotProduct(&p->mDirection, &mPlaneNormal)) << 1);
        // The mirrored velocity is scaled by bounce, so 0 stops the particle and 4096 keeps its
        // speed; the mirror is exact only for a unit-length normal.
        p->mDirection = (p->mDirection - mPlaneNormal * twice) * mBounce;
    }
}

}  // namespace Ogre
