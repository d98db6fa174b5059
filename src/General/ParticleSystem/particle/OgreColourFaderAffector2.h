// The two-state colour fader: one set of rates per second while a particle
// has more than the state-change time to live, the second set from then on
// (a particle with exactly that time left already takes the second set).
#pragma once
#include "General/ParticleSystem/particle/Base/OgreParamCommands.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"

namespace Ogre {

// Fades particle colour at one of two sets of per-second rates. _affectParticles picks the set for
// each particle on each pass by comparing its time to live with mStateChangeVal.
class ColourFaderAffector2 : public ParticleAffector {
public:
    // One command class per parameter. Each is defined below as a RealCommand bound to the
    // matching getter and setter.
    class CmdRedAdjust1;
    class CmdGreenAdjust1;
    class CmdBlueAdjust1;
    class CmdAlphaAdjust1;
    class CmdRedAdjust2;
    class CmdGreenAdjust2;
    class CmdBlueAdjust2;
    class CmdAlphaAdjust2;
    class CmdStateChange;

    explicit ColourFaderAffector2(ParticleSystem* psys);
    void _affectParticles(ParticleSystem* system, fx32 timeElapsed) override;

    // The grouped setters write the same fields as the single-channel setters below, so the two
    // kinds can be mixed freely.
    void setAdjust1(fx32 red, fx32 green, fx32 blue, fx32 alpha);
    void setAdjust2(fx32 red, fx32 green, fx32 blue, fx32 alpha);
    void setRedAdjust1(fx32 v) { mRedAdj1 = v; }
    fx32 getRedAdjust1() const { return mRedAdj1; }
    void setRedAdjust2(fx32 v) { mRedAdj2 = v; }
    fx32 getRedAdjust2() const { return mRedAdj2; }
    void setGreenAdjust1(fx32 v) { mGreenAdj1 = v; }
    fx32 getGreenAdjust1() const { return mGreenAdj1; }
    void setGreenAdjust2(fx32 v) { mGreenAdj2 = v; }
    fx32 getGreenAdjust2() const { return mGreenAdj2; }
    void setBlueAdjust1(fx32 v) { mBlueAdj1 = v; }
    fx32 getBlueAdjust1() const { return mBlueAdj1; }
    void setBlueAdjust2(fx32 v) { mBlueAdj2 = v; }
    fx32 getBlueAdjust2() const { return mBlueAdj2; }
    void setAlphaAdjust1(fx32 v) { mAlphaAdj1 = v; }
    fx32 getAlphaAdjust1() const { return mAlphaAdj1; }
    void setAlphaAdjust2(fx32 v) { mAlphaAdj2 = v; }
    fx32 getAlphaAdjust2() const { return mAlphaAdj2; }
    // The state change is a time to live in 20.12 seconds, compared strictly: equal counts as the
    // second state.
    void setStateChange(fx32 v) { mStateChangeVal = v; }
    fx32 getStateChange() const { return mStateChangeVal; }

protected:
    // Every rate starts at 0, so a new fader changes no colour until some rate is set.
    fx32 mRedAdj1 = 0;
    fx32 mRedAdj2 = 0;
    fx32 mGreenAdj1 = 0;
    fx32 mGreenAdj2 = 0;
    fx32 mBlueAdj1 = 0;
    fx32 mBlueAdj2 = 0;
    fx32 mAlphaAdj1 = 0;
    fx32 mAlphaAdj2 = 0;
    fx32 mStateChangeVal = 1;  // raw 1: 1/4096 s

    // Shared by all instances and defined in the .cpp; the constructor hands their addresses to
    // the dictionary.
    static CmdRedAdjust1 msRedCmd1;
    static CmdGreenAdjust1 msGreenCmd1;
    static CmdBlueAdjust1 msBlueCmd1;
    static CmdAlphaAdjust1 msAlphaCmd1;
    static CmdRedAdjust2 msRedCmd2;
    static CmdGreenAdjust2 msGreenCmd2;
    static CmdBlueAdjust2 msBlueCmd2;
    static CmdAlphaAdjust2 msAlphaCmd2;
    static CmdStateChange msStateCmd;
};

using Fader2 = ColourFaderAffector2;
// Each command only binds a getter and a setter into RealCommand and adds nothing of its own.
class Fader2::CmdRedAdjust1 : public RealCommand<Fader2, &Fader2::getRedAdjust1, &Fader2::setRedAdjust1> {};
class Fader2::CmdGreenAdjust1 : public RealCommand<Fader2, &Fader2::getGreenAdjust1, &Fader2::setGreenAdjust1> {};
class Fader2::CmdBlueAdjust1 : public RealCommand<Fader2, &Fader2::getBlueAdjust1, &Fader2::setBlueAdjust1> {};
class Fader2::CmdAlphaAdjust1 : public RealCommand<Fader2, &Fader2::getAlphaAdjust1, &Fader2::setAlphaAdjust1> {};
class Fader2::CmdRedAdjust2 : public RealCommand<Fader2, &Fader2::getRedAdjust2, &Fader2::setRedAdjust2> {};
class Fader2::CmdGreenAdjust2 : public RealCommand<Fader2, &Fader2::getGreenAdjust2, &Fader2::setGreenAdjust2> {};
class Fader2::CmdBlueAdjust2 : public RealCommand<Fader2, &Fader2::getBlueAdjust2, &Fader2::setBlueAdjust2> {};
class Fader2::CmdAlphaAdjust2 : public RealCommand<Fader2, &Fader2::getAlphaAdjust2, &Fader2::setAlphaAdjust2> {};
class Fader2::CmdStateChange : public RealCommand<Fader2, &Fader2::getStateChange, &Fader2::setStateChange> {};

}  // namespace Ogre
