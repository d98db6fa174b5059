// Grows or shrinks every live particle by a constant amount per second, the
// same for width and height. A particle without its own size starts from
// the system's default size and has its own from then on; sizes pass through
// zero to negative values without a limit.
#pragma once
#include "General/ParticleSystem/particle/Base/OgreParamCommands.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"

namespace Ogre {

class ScaleAffector : public ParticleAffector {
public:
    class CmdScaleAdjust;

    explicit ScaleAffector(ParticleSystem* psys);
    void _affectParticles(ParticleSystem* system, fx32 timeElapsed) override;

    void setAdjust(long rate) { mScaleAdj = static_cast<fx32>(rate); }
    long getAdjust() const { return mScaleAdj; }

protected:
    fx32 mScaleAdj = 0;

    static CmdScaleAdjust msScaleCmd;
};

class ScaleAffector::CmdScaleAdjust : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

}  // namespace Ogre
