// Fades every live particle's colour by a constant rate per second and
// channel (20.12 channel units: 4096 moves a channel from 0 to full in one
// second). The byte is re-quantised at each pass, so a change below 16 raw
// units a pass never raises a channel.
#pragma once
#include "General/ParticleSystem/particle/Base/OgreParamCommands.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"

namespace Ogre {

class ColourFaderAffector : public ParticleAffector {
public:
    class CmdRedAdjust;
    class CmdGreenAdjust;
    class CmdBlueAdjust;
    class CmdAlphaAdjust;

    explicit ColourFaderAffector(ParticleSystem* psys);
    void _affectParticles(ParticleSystem* system, fx32 timeElapsed) override;

    void setAdjust(fx32 red, fx32 green, fx32 blue, fx32 alpha);
    void setRedAdjust(fx32 red) { mRedAdj = red; }
    fx32 getRedAdjust() const { return mRedAdj; }
    void setGreenAdjust(fx32 green) { mGreenAdj = green; }
    fx32 getGreenAdjust() const { return mGreenAdj; }
    void setBlueAdjust(fx32 blue) { mBlueAdj = blue; }
    fx32 getBlueAdjust() const { return mBlueAdj; }
    void setAlphaAdjust(fx32 alpha) { mAlphaAdj = alpha; }
    fx32 getAlphaAdjust() const { return mAlphaAdj; }

protected:
    fx32 mRedAdj = 0;
    fx32 mGreenAdj = 0;
    fx32 mBlueAdj = 0;
    fx32 mAlphaAdj = 0;

    static CmdRedAdjust msRedCmd;
    static CmdGreenAdjust msGreenCmd;
    static CmdBlueAdjust msBlueCmd;
    static CmdAlphaAdjust msAlphaCmd;
};

class ColourFaderAffector::CmdRedAdjust
    : public RealCommand<ColourFaderAffector, &ColourFaderAffector::getRedAdjust, &ColourFaderAffector::setRedAdjust> {
};
class ColourFaderAffector::CmdGreenAdjust
    : public RealCommand<ColourFaderAffector, &ColourFaderAffector::getGreenAdjust,
                         &ColourFaderAffector::setGreenAdjust> {};
class ColourFaderAffector::CmdBlueAdjust : public RealCommand<ColourFaderAffector, &ColourFaderAffector::getBlueAdjust,
                                                              &ColourFaderAffector::setBlueAdjust> {};
class ColourFaderAffector::CmdAlphaAdjust
    : public RealCommand<ColourFaderAffector, &ColourFaderAffector::getAlphaAdjust,
                         &ColourFaderAffector::setAlphaAdjust> {};

}  // namespace Ogre
