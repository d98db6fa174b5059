// The ring shape.
#include "General/ParticleSystem/particle/Emitter/OgreRingEmitter.h"

#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Random.h"

namespace Ogre {

// These commands are shared by every ring emitter and are registered in the ring's parameter
// dictionary.
RingEmitter::CmdInnerX RingEmitter::msCmdInnerX;
RingEmitter::CmdInnerY RingEmitter::msCmdInnerY;

namespace {
const char kShapeInOgreRingEmitter[] = "RingEmitter";
const char kHollowTextInOgreRingEmitter[] = "Parametric value describing the proportion of the shape which is hollow.";
}  // namespace

RingEmitter::RingEmitter(ParticleSystem* psys) : AreaEmitter(psys) {
    // The inner-size parameters are added only when initDefaults returns true; otherwise the
    // constructor ends here and registers nothing.
    if (!initDefaults("Ring")) return;
    ParamDictionary* dict = getParamDictionary();
    dict->addParameter(ParameterDef("inner_width", kHollowTextInOgreRingEmitter, PT_REAL), &msCmdInnerX);
    dict->addParameter(ParameterDef("inner_height", kHollowTextInOgreRingEmitter, PT_REAL), &msCmdInnerY);
}

void RingEmitter::_initParticle(Particle* p) {
    p->resetDimensions();
    const fx32 alpha = Random::sGetFx32(0, 25736);
    // Each radius is drawn between its inner size and 4096 (1.0). With an inner size of 2048
    // (0.5), for example, a lies between 2048 and 4096.
    const fx32 a = Random::sGetFx32(mInnerSizeX, 4096);
    const fx32 b = Random::sGetFx32(mInnerSizeY, 4096);
    const fx32 s = gSinIdx(areaAngleIndex(alpha));
    const fx32 fx = gMulFx32(a, s);
    const fx32 fy = gMulFx32(b, s);
    const fx32 fz = Random::sSymmetricRandom();
    placeParticle(p, fx, fy, fz);
}

void RingEmitter::setInnerSize(fx32 x, fx32 y) {
    // Both values are checked before either is stored, so one bad value leaves both sizes
    // unchanged.
    if (!isInnerSize(x) || !isInnerSize(y)) return;
    mInnerSizeX = x;
    mInnerSizeY = y;
}

// The shape and parameter names are passed so that a rejected value can be reported under the
// parameter's text name.
void RingEmitter::setInnerSizeX(fx32 x) { setInnerSizeChecked(mInnerSizeX, x, kShapeInOgreRingEmitter, "inner_width"); }
void RingEmitter::setInnerSizeY(fx32 y) {
    setInnerSizeChecked(mInnerSizeY, y, kShapeInOgreRingEmitter, "inner_height");
}

}  // namespace Ogre
