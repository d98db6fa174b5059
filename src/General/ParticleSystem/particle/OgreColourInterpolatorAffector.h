// Sets every live particle's colour from six (time, colour) stages over its
// life: times are 20.12 fractions of the life (0 birth, 4096 end), and
// between two stages the colour is blended by the elapsed part of the pair.
// The colour is recomputed at each pass; nothing is kept per particle.
#pragma once
#include "General/ParticleSystem/particle/OgreParticleAffector.h"
#include "RacingEngine/Common/Color.h"

namespace Ogre {

class ColourInterpolatorAffector : public ParticleAffector {
public:
    static constexpr unsigned int MAX_STAGES = 6;

    class CmdColourAdjust;
    class CmdTimeAdjust;

    explicit ColourInterpolatorAffector(ParticleSystem* psys);
    void _affectParticles(ParticleSystem* system, fx32 timeElapsed) override;

    // The index must be 0..5; it is not tested.
    void setColourAdjust(unsigned int index, Color colour) { mColourAdj[index] = colour; }
    Color getColourAdjust(unsigned int index) const { return mColourAdj[index]; }
    void setTimeAdjust(unsigned int index, long time) { mTimeAdj[index] = static_cast<fx32>(time); }
    long getTimeAdjust(unsigned int index) const { return mTimeAdj[index]; }

    // The colour a particle takes at the elapsed fraction t of its life;
    // unchanged when no stage pair holds t (times that do not increase).
    Color colourAt(fx32 t, Color current) const;
    // The elapsed fraction of a particle's life, 4096 - ttl / total in 20.12;
    // a life of 0 or less counts as over (4096).
    static fx32 elapsedFraction(fx32 timeToLive, fx32 totalTimeToLive);

protected:
    Color mColourAdj[MAX_STAGES];
    fx32 mTimeAdj[MAX_STAGES];

    static CmdColourAdjust msColourCmd[MAX_STAGES];
    static CmdTimeAdjust msTimeCmd[MAX_STAGES];
};

// A stage's colour as text. Each channel byte c is written as its 20.12
// reading c x 16 over 4096 (255 as 1.0), so the text reads back to the same
// byte; c / 255 would turn 248..254 into 255 on a template copy.
class ColourInterpolatorAffector::CmdColourAdjust : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
    unsigned int mIndex = 0;
};

class ColourInterpolatorAffector::CmdTimeAdjust : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
    unsigned int mIndex = 0;
};

}  // namespace Ogre
