// The colour fader: four changes formed once per pass, added to every live
// particle's channels.
#include "General/ParticleSystem/particle/OgreColourFaderAffector.h"

#include "General/ParticleSystem/particle/Base/OgreParticle.h"
#include "General/ParticleSystem/particle/OgreColourChannel.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "RacingEngine/Common/RacingMath.h"

namespace Ogre {

// These commands are shared by every colour fader and registered once per dictionary.
ColourFaderAffector::CmdRedAdjust ColourFaderAffector::msRedCmd;
ColourFaderAffector::CmdGreenAdjust ColourFaderAffector::msGreenCmd;
ColourFaderAffector::CmdBlueAdjust ColourFaderAffector::msBlueCmd;
ColourFaderAffector::CmdAlphaAdjust ColourFaderAffector::msAlphaCmd;

ColourFaderAffector::ColourFaderAffector(ParticleSystem* psys) : ParticleAffector(psys) {
    mType = "ColourFader";
    // If createParamDictionary returns false, registration is skipped; mType is still set
    // beforehand for every instance.
    if (!createParamDictionary("ColourFaderAffector")) return;
    ParamDictionary* dict = getParamDictionary();
    dict->addParameter(
        ParameterDef("red", "The amount by which to adjust the red component of particles per second.", PT_REAL),
        &msRedCmd);
    dict->addParameter(
        ParameterDef("green", "The amount by which to adjust the green component of particles per second.", PT_REAL),
        &msGreenCmd);
    dict->addParameter(
        ParameterDef("blue", "The amount by which to adjust the blue component of particles per second.", PT_REAL),
        &msBlueCmd);
    dict->addParameter(
        ParameterDef("alpha", "The amount by which to adjust the alpha component of particles per second.", PT_REAL),
        &msAlphaCmd);
}

// All four rates are stored as given, with no range check; negative values fade and positive
// values brighten.
void ColourFaderAffector::setAdjust(fx32 red, fx32 green, fx32 blue, fx32 alpha) {
    mRedAdj = red;
    mGreenAdj = green;
    mBlueAdj = blue;
    mAlphaAdj = alpha;
}

void ColourFaderAffector::_affectParticles(ParticleSystem* system, fx32 timeElapsed) {
    // The per-pass change is rate times elapsed time, computed once and not per particle. With
    // gMulFx32 taken as a 20.12 product, a red rate of -4096 over 2048 (0.5 s) gives -2048, and a
    // red channel of 255 becomes (4080 - 2048) >> 4 = 127.
    const fx32 dr = gMulFx32(mRedAdj, timeElapsed);
    const fx32 dg = gMulFx32(mGreenAdj, timeElapsed);
    const fx32 db = gMulFx32(mBlueAdj, timeElapsed);
    const fx32 da = gMulFx32(mAlphaAdj, timeElapsed);
    // The iterator walks the system's live particles, and getNext moves it on.
    ParticleIterator it = system->_getIterator();
    while (!it.end()) {
        Color& c = it.getNext()->mColour;
        // Each channel is clamped on its own, so one channel saturating leaves the others
        // unaffected.
        c.r = channelAdd(c.r, dr);
        c.g = channelAdd(c.g, dg);
        c.b = channelAdd(c.b, db);
        c.a = channelAdd(c.a, da);
    }
}

}  // namespace Ogre
