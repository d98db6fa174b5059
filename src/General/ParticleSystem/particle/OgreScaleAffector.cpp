// The scale affector: one change per pass, added to both sizes.
#include "General/ParticleSystem/particle/OgreScaleAffector.h"

#include "General/Math/FxArith.h"
#include "General/ParticleSystem/particle/Base/OgreParticle.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "RacingEngine/Common/RacingMath.h"

namespace Ogre {

// A single command object serves every scale affector.
ScaleAffector::CmdScaleAdjust ScaleAffector::msScaleCmd;

// The type name is "Scaler". The "rate" parameter is added only when this call creates the
// "ScaleAffector" dictionary.
ScaleAffector::ScaleAffector(ParticleSystem* psys) : ParticleAffector(psys) {
    mType = "Scaler";
    if (!createParamDictionary("ScaleAffector")) return;
    getParamDictionary()->addParameter(
        ParameterDef("rate", "The amount by which to adjust the x and y scale components of particles per second.",
                     PT_REAL),
        &msScaleCmd);
}

void ScaleAffector::_affectParticles(ParticleSystem* system, fx32 timeElapsed) {
    // The change is computed once per pass and added to both sizes without any limit. Example: a
    // rate of 2 over 0.5 gives 1, so a 4 by 3 particle becomes 5 by 4. A negative rate shrinks
    // particles.
    const fx32 ds = gMulFx32(mScaleAdj, timeElapsed);
    ParticleIterator it = system->_getIterator();
    while (!it.end()) {
        Particle* p = it.getNext();
        // A particle without its own dimensions starts from the system's current default size.
        const fx32 width = p->mHasOwnDimensions ? p->mWidth : system->getDefaultWidth();
        const fx32 height = p->mHasOwnDimensions ? p->mHeight : system->getDefaultHeight();
        p->setDimensions(fxa::add32(width, ds), fxa::add32(height, ds));
    }
}

String ScaleAffector::CmdScaleAdjust::doGet(const void* target) const {
    // The adjust value is turned into fx32 before being written as text.
    return realCommandText(static_cast<fx32>(commandTarget<ScaleAffector>(target)->getAdjust()));
}

void ScaleAffector::CmdScaleAdjust::doSet(void* target, const String& val) {
    // The text is parsed as a real number and stored through setAdjust.
    commandTarget<ScaleAffector>(target)->setAdjust(StringConverter::parseReal(val));
}

}  // namespace Ogre
