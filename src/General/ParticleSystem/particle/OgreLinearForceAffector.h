// Applies a constant force to every live particle's velocity: added scaled
// by the pass length, or averaged with the velocity (which halves their
// difference each pass, whatever its length).
#pragma once
#include "General/ParticleSystem/particle/Base/OgreParamCommands.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"
#include "RacingEngine/Common/Vector3Fx.h"

namespace Ogre {

class LinearForceAffector : public ParticleAffector {
public:
    enum ForceApplication : int32_t {
        FA_AVERAGE = 0,
        FA_ADD = 1,
    };
    class CmdForceVector;
    class CmdForceApp;

    explicit LinearForceAffector(ParticleSystem* psys);
    void _affectParticles(ParticleSystem* system, fx32 dt) override;

    void setForceVector(const Vector3Fx& force) { mForceVector = force; }
    Vector3Fx getForceVector() const { return mForceVector; }
    void setForceApplication(ForceApplication fa) { mForceApplication = fa; }
    ForceApplication getForceApplication() const { return mForceApplication; }

protected:
    Vector3Fx mForceVector{0, -100, 0};  // raw -100, about -0.0244
    ForceApplication mForceApplication = FA_ADD;

    static CmdForceVector msForceVectorCmd;
    static CmdForceApp msForceAppCmd;
};

class LinearForceAffector::CmdForceVector
    : public VectorCommand<LinearForceAffector, &LinearForceAffector::getForceVector,
                           &LinearForceAffector::setForceVector> {};

// "average" or "add", exactly; other words change nothing.
class LinearForceAffector::CmdForceApp : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

}  // namespace Ogre
