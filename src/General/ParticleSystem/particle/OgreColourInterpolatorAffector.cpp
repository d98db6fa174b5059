// The colour interpolator: the elapsed fraction of each particle's life, the
// stage pair holding it and the blend of the pair's colours.
#include "General/ParticleSystem/particle/OgreColourInterpolatorAffector.h"

#include <cstdint>
#include <string>

#include "General/ParticleSystem/particle/Base/OgreParamCommands.h"
#include "General/ParticleSystem/particle/Base/OgreParticle.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"

namespace Ogre {

// One command per stage, shared by all instances. Each one's mIndex is set in the constructor,
// inside the dictionary-creation branch.
ColourInterpolatorAffector::CmdColourAdjust ColourInterpolatorAffector::msColourCmd[MAX_STAGES];
ColourInterpolatorAffector::CmdTimeAdjust ColourInterpolatorAffector::msTimeCmd[MAX_STAGES];

namespace {

// The 20.12 quotient a / b truncated toward zero, held in the 32-bit range.
fx32 fraction(int64_t a, int64_t b) {
    // Multiplying in 64 bits before dividing keeps a x 4096 from overflowing. For example,
    // fraction(1024, 4096) = 1024, a quarter. The callers keep b above 0: elapsedFraction returns
    // early when the total is 0 or less, and colourAt divides only when time[i] <= t < time[i+1].
    const int64_t q = a * 4096 / b;
    if (q > INT32_MAX) return INT32_MAX;
    if (q < INT32_MIN) return INT32_MIN;
    return static_cast<fx32>(q);
}

// A linear mix truncated to a byte: from 0, to 255 and f 0.5 give 127.5, stored as 127.
uint8_t blend(uint8_t from, uint8_t to, float f) {
    return static_cast<uint8_t>(static_cast<float>(to) * f + static_cast<float>(from) * (1.0f - f));
}

float channelText(uint8_t c) { return c == 255 ? 1.0f : static_cast<float>(c) / 256.0f; }

}  // namespace

ColourInterpolatorAffector::ColourInterpolatorAffector(ParticleSystem* psys) : ParticleAffector(psys) {
    mType = "ColourInterpolator";
    for (unsigned int i = 0; i < MAX_STAGES; ++i) {
        // With every time at 1 and every colour ZERO, colourAt returns colour 0 for t <= 1 and
        // colour 5 for anything later. Every particle is therefore set to ZERO until the stages
        // are configured.
        mColourAdj[i] = Color::ZERO;
        mTimeAdj[i] = 1;
    }
    if (!createParamDictionary("ColourInterpolatorAffector")) return;
    ParamDictionary* dict = getParamDictionary();
    for (unsigned int i = 0; i < MAX_STAGES; ++i) {
        // Names run colour0..colour5 and time0..time5.
        const std::string n = std::to_string(i);
        msColourCmd[i].mIndex = i;
        msTimeCmd[i].mIndex = i;
        dict->addParameter(
            ParameterDef("colour" + n, "Initial 'keyframe' colour value for stage " + n + ".", PT_COLOURVALUE),
            &msColourCmd[i]);
        dict->addParameter(
            ParameterDef("time" + n, "Initial 'keyframe' time value (fraction of the life) for stage " + n + ".",
                         PT_REAL),
            &msTimeCmd[i]);
    }
}

// Example: ttl 1024 of a total of 4096 gives fraction 1024, and 4096 - 1024 = 3072, three quarters
// of the life elapsed. A ttl above the total gives a negative result, which colourAt treats as
// before the first stage.
fx32 ColourInterpolatorAffector::elapsedFraction(fx32 timeToLive, fx32 totalTimeToLive) {
    if (totalTimeToLive <= 0) return 4096;
    return static_cast<fx32>(4096 - int64_t{fraction(timeToLive, totalTimeToLive)});
}

Color ColourInterpolatorAffector::colourAt(fx32 t, Color current) const {
    // The two end checks come before the loop, so they hold even when the times are not sorted.
    if (t <= mTimeAdj[0]) return mColourAdj[0];
    if (t >= mTimeAdj[MAX_STAGES - 1]) return mColourAdj[MAX_STAGES - 1];
    for (unsigned int i = 0; i + 1 < MAX_STAGES; ++i) {
        // Only the first pair with time[i] <= t < time[i+1] is used. Example: times 0 and 2048
        // with t 1024 give w = 1024 x 4096 / 2048 = 2048, so f is 0.5.
        if (!(mTimeAdj[i] <= t && t < mTimeAdj[i + 1])) continue;
        const fx32 w = fraction(int64_t{t} - mTimeAdj[i], int64_t{mTimeAdj[i + 1]} - mTimeAdj[i]);
        const float f = static_cast<float>(w) / 4096.0f;
        const Color& a = mColourAdj[i];
        const Color& b = mColourAdj[i + 1];
        return Color(blend(a.r, b.r, f), blend(a.g, b.g, f), blend(a.b, b.b, f), blend(a.a, b.a, f));
    }
    // Reached only when no pair holds t, which happens only when the times do not increase.
    return current;
}

void ColourInterpolatorAffector::_affectParticles(ParticleSystem* system, fx32) {
    ParticleIterator it = system->_getIterator();
    while (!it.end()) {
        Particle* p = it.getNext();
        // The colour comes from the particle's current life fraction on each pass, so the pass
        // length is not used here.
        p->mColour = colourAt(elapsedFraction(p->mTimeToLive, p->mTotalTimeToLive), p->mColour);
    }
}

String ColourInterpolatorAffector::CmdColourAdjust::doGet(const void* target) const {
    const Color c = commandTarget<ColourInterpolatorAffector>(target)->getColourAdjust(mIndex);
    String out;
    for (uint8_t channel : {c.r, c.g, c.b, c.a}) out += StringConverter::toString(channelText(channel));
    return out;
}

void ColourInterpolatorAffector::CmdColourAdjust::doSet(void* target, const String& val) {
    commandTarget<ColourInterpolatorAffector>(target)->setColourAdjust(mIndex, StringConverter::parseColourValue(val));
}

String ColourInterpolatorAffector::CmdTimeAdjust::doGet(const void* target) const {
    // The stage time is read back through the same text form that the real-valued parameters use.
    return realCommandText(static_cast<fx32>(commandTarget<ColourInterpolatorAffector>(target)->getTimeAdjust(mIndex)));
}

void ColourInterpolatorAffector::CmdTimeAdjust::doSet(void* target, const String& val) {
    commandTarget<ColourInterpolatorAffector>(target)->setTimeAdjust(mIndex, StringConverter::parseReal(val));
}

}  // namespace Ogre
