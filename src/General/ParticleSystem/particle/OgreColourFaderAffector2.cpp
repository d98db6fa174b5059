// The two-state colour fader: both sets of changes formed once per pass,
// each particle taking one set by its time to live.
#include "General/ParticleSystem/particle/OgreColourFaderAffector2.h"

#include "General/ParticleSystem/particle/Base/OgreParticle.h"
#include "General/ParticleSystem/particle/OgreColourChannel.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "RacingEngine/Common/RacingMath.h"

namespace Ogre {

// One command object per parameter, shared by every fader; the constructor registers their
// addresses with the parameter dictionary.
Fader2::CmdRedAdjust1 Fader2::msRedCmd1;
Fader2::CmdGreenAdjust1 Fader2::msGreenCmd1;
Fader2::CmdBlueAdjust1 Fader2::msBlueCmd1;
Fader2::CmdAlphaAdjust1 Fader2::msAlphaCmd1;
Fader2::CmdRedAdjust2 Fader2::msRedCmd2;
Fader2::CmdGreenAdjust2 Fader2::msGreenCmd2;
Fader2::CmdBlueAdjust2 Fader2::msBlueCmd2;
Fader2::CmdAlphaAdjust2 Fader2::msAlphaCmd2;
Fader2::CmdStateChange Fader2::msStateCmd;

namespace {

// The per-pass change of each channel, the per-second rate already multiplied by the pass length.
struct Changes {
    fx32 r, g, b, a;
};

// Adds each change to its channel through channelAdd, which decides what happens at a channel's
// limits.
void fade(Color& c, const Changes& d) {
    c.r = channelAdd(c.r, d.r);
    c.g = channelAdd(c.g, d.g);
    c.b = channelAdd(c.b, d.b);
    c.a = channelAdd(c.a, d.a);
}

}  // namespace

// Sets the type name before the dictionary check, so an affector whose dictionary step is skipped
// still reports "ColourFader2".
ColourFaderAffector2::ColourFaderAffector2(ParticleSystem* psys) : ParticleAffector(psys) {
    mType = "ColourFader2";
    // Parameters are added only when this call returns true; otherwise the constructor stops here
    // with the default values.
    if (!createParamDictionary("ColourFaderAffector2")) return;
    ParamDictionary* dict = getParamDictionary();
    struct Def {
        const char* name;
        const char* description;
        ParamCommand* command;
    };
    // Each name maps to the command that reads and writes one field. All nine are PT_REAL,
    // state_change included.
    const Def defs[] = {
        {"red1", "The amount by which to adjust the red component of particles per second (first state).", &msRedCmd1},
        {"green1", "The amount by which to adjust the green component of particles per second (first state).",
         &msGreenCmd1},
        {"blue1", "The amount by which to adjust the blue component of particles per second (first state).",
         &msBlueCmd1},
        {"alpha1", "The amount by which to adjust the alpha component of particles per second (first state).",
         &msAlphaCmd1},
        {"red2", "The amount by which to adjust the red component of particles per second (second state).", &msRedCmd2},
        {"green2", "The amount by which to adjust the green component of particles per second (second state).",
         &msGreenCmd2},
        {"blue2", "The amount by which to adjust the blue component of particles per second (second state).",
         &msBlueCmd2},
        {"alpha2", "The amount by which to adjust the alpha component of particles per second (second state).",
         &msAlphaCmd2},
        {"state_change", "The time to live left when particles change to the second state.", &msStateCmd},
    };
    // Every entry is registered with the same type, PT_REAL; only the name, text and command
    // differ.
    for (const Def& d : defs) dict->addParameter(ParameterDef(d.name, d.description, PT_REAL), d.command);
}

// Sets all four first-state rates at once, the same as calling the four single setters.
void ColourFaderAffector2::setAdjust1(fx32 red, fx32 green, fx32 blue, fx32 alpha) {
    mRedAdj1 = red;
    mGreenAdj1 = green;
    mBlueAdj1 = blue;
    mAlphaAdj1 = alpha;
}

// The second-state counterpart of setAdjust1.
void ColourFaderAffector2::setAdjust2(fx32 red, fx32 green, fx32 blue, fx32 alpha) {
    mRedAdj2 = red;
    mGreenAdj2 = green;
    mBlueAdj2 = blue;
    mAlphaAdj2 = alpha;
}

// Both sets of changes are formed once per pass, not once per particle, so all particles in a pass
// share the same eight products.
void ColourFaderAffector2::_affectParticles(ParticleSystem* system, fx32 timeElapsed) {
    // Each rate is per second in 20.12 and is scaled by the pass length: alpha rate -2048 (-0.5/s)
    // with timeElapsed 410 (about 0.1 s) gives -2048 x 410 / 4096 = -205.
    const Changes first{gMulFx32(mRedAdj1, timeElapsed), gMulFx32(mGreenAdj1, timeElapsed),
                        gMulFx32(mBlueAdj1, timeElapsed), gMulFx32(mAlphaAdj1, timeElapsed)};
    // Formed even when no particle will use it, so both sets cost the same every pass.
    const Changes second{gMulFx32(mRedAdj2, timeElapsed), gMulFx32(mGreenAdj2, timeElapsed),
                         gMulFx32(mBlueAdj2, timeElapsed), gMulFx32(mAlphaAdj2, timeElapsed)};
    ParticleIterator it = system->_getIterator();
    while (!it.end()) {
        Particle* p = it.getNext();
        // The test is strict: with the default mStateChangeVal of 1, a particle with ttl 2 takes
        // the first set, and ttl 1 or 0 takes the second.
        fade(p->mColour, p->mTimeToLive > mStateChangeVal ? first : second);
    }
}

}  // namespace Ogre
