// The linear force.
#include "General/ParticleSystem/particle/OgreLinearForceAffector.h"

#include "General/ParticleSystem/particle/OgreParticleSystem.h"

namespace Ogre {

// Command objects shared by every linear-force affector.
LinearForceAffector::CmdForceVector LinearForceAffector::msForceVectorCmd;
LinearForceAffector::CmdForceApp LinearForceAffector::msForceAppCmd;

LinearForceAffector::LinearForceAffector(ParticleSystem* psys) : ParticleAffector(psys) {
    mType = "LinearForce";
    if (!createParamDictionary("LinearForceAffector")) return;
    ParamDictionary* dict = getParamDictionary();
    dict->addParameter(ParameterDef("force_vector", "The vector representing the force to apply.", PT_VECTOR3),
                       &msForceVectorCmd);
    dict->addParameter(ParameterDef("force_application", "How to apply the force vector to partices.", PT_STRING),
                       &msForceAppCmd);
}

void LinearForceAffector::_affectParticles(ParticleSystem* system, fx32 dt) {
    ParticleIterator it = system->_getIterator();
    if (mForceApplication == FA_ADD) {
        // Scaled once per pass and added the same way to every particle. With the default y -100
        // and dt 4096 (1 s), each pass adds -100 raw.
        const Vector3Fx scaled = mForceVector * dt;
        while (!it.end()) it.getNext()->mDirection += scaled;
        return;
    }
    // Half, 0.5 in 20.12, formed by a fixed-point divide.
    const fx32 half = FX_DivAsync(4096, 8192);
    while (!it.end()) {
        Particle* p = it.getNext();
        // Averaging ignores dt: with force y -100, a velocity of y 0 goes to -50, then -75,
        // halving its gap from the force each pass.
        p->mDirection = (p->mDirection + mForceVector) * half;
    }
}

String LinearForceAffector::CmdForceApp::doGet(const void* target) const {
    switch (commandTarget<LinearForceAffector>(target)->getForceApplication()) {
        // Both enum values have a case; the empty string below is reached only for a value outside
        // the enum.
        case FA_AVERAGE: return "average";
        case FA_ADD: return "add";
    }
    return "";
}

void LinearForceAffector::CmdForceApp::doSet(void* target, const String& val) {
    LinearForceAffector* a = commandTarget<LinearForceAffector>(target);
    // Two independent tests: any word other than "average" or "add" leaves the mode unchanged.
    if (val == "average") a->setForceApplication(FA_AVERAGE);
    if (val == "add") a->setForceApplication(FA_ADD);
}

}  // namespace Ogre
