// The shell shape: two angles and three radii between the inner sizes and
// 1.0, turned into factors through the sine table.
#include "General/ParticleSystem/particle/Emitter/OgreHollowEllipsoidEmitter.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Random.h"

namespace Ogre {

HollowEllipsoidEmitter::CmdInnerX HollowEllipsoidEmitter::msCmdInnerX;
HollowEllipsoidEmitter::CmdInnerY HollowEllipsoidEmitter::msCmdInnerY;
HollowEllipsoidEmitter::CmdInnerZ HollowEllipsoidEmitter::msCmdInnerZ;

namespace {
const char kShape[] = "HollowEllipsoidEmitter";
const char kHollowText[] = "Parametric value describing the proportion of the shape which is hollow.";
}  // namespace

HollowEllipsoidEmitter::HollowEllipsoidEmitter(ParticleSystem* psys) : EllipsoidEmitter(psys) {
    // The base constructor has already run initDefaults("Ellipsoid"). This call resets the
    // defaults, renames the type, and joins or creates the hollow type's dictionary. The inner
    // parameters are added only when the dictionary is created, so they are registered once per
    // type.
    if (!initDefaults("HollowEllipsoid")) return;
    ParamDictionary* dict = getParamDictionary();
    dict->addParameter(ParameterDef("inner_width", kHollowText, PT_REAL), &msCmdInnerX);
    dict->addParameter(ParameterDef("inner_height", kHollowText, PT_REAL), &msCmdInnerY);
    dict->addParameter(ParameterDef("inner_depth", kHollowText, PT_REAL), &msCmdInnerZ);
}

void HollowEllipsoidEmitter::_initParticle(Particle* p) {
    p->resetDimensions();
    // The second angle's range is half of the first's.
    const fx32 alpha = Random::sGetFx32(0, 25736);
    const fx32 beta = Random::sGetFx32(0, 12868);
    // Each radius factor lies between its inner size and 1.0, so with the default 2048 (0.5) a
    // point sits between half the ellipsoid and its surface.
    const fx32 a = Random::sGetFx32(mInnerSize.x, 4096);
    const fx32 b = Random::sGetFx32(mInnerSize.y, 4096);
    const fx32 c = Random::sGetFx32(mInnerSize.z, 4096);
    const int ia = areaAngleIndex(alpha);
    const int ib = areaAngleIndex(beta);
    // These are spherical coordinates from the table: x = a sin ib cos ia, y = b sin ib sin ia, z
    // = c cos ib, each built from gMulFx32 products.
    const fx32 fx = gMulFx32(gMulFx32(a, gSinIdx(ib)), gCosIdx(ia));
    const fx32 fy = gMulFx32(gMulFx32(b, gSinIdx(ib)), gSinIdx(ia));
    const fx32 fz = gMulFx32(c, gCosIdx(ib));
    placeParticle(p, fx, fy, fz);
}

void HollowEllipsoidEmitter::setInnerSize(fx32 x, fx32 y, fx32 z) {
    if (!isInnerSize(x) || !isInnerSize(y) || !isInnerSize(z)) {
        TRACE("%s: inner size (%d, %d, %d) (raw) is not between 0 and 1.0; it is kept.\n", kShape, static_cast<int>(x),
              static_cast<int>(y), static_cast<int>(z));
        return;
    }
    mInnerSize = Vector3Fx(x, y, z);
}

// Each axis is checked on its own, and any report names its script parameter, such as inner_width.
void HollowEllipsoidEmitter::setInnerSizeX(fx32 x) { setInnerSizeChecked(mInnerSize.x, x, kShape, "inner_width"); }
void HollowEllipsoidEmitter::setInnerSizeY(fx32 y) { setInnerSizeChecked(mInnerSize.y, y, kShape, "inner_height"); }
void HollowEllipsoidEmitter::setInnerSizeZ(fx32 z) { setInnerSizeChecked(mInnerSize.z, z, kShape, "inner_depth"); }

}  // namespace Ogre
