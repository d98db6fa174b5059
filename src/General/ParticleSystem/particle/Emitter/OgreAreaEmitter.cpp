// Area emitters: sizes, the half-extent ranges and the common placing of a
// new particle.
#include "General/ParticleSystem/particle/Emitter/OgreAreaEmitter.h"

#include "General/Math/FxArith.h"
#include "RacingEngine/Common/RacingMath.h"

namespace Ogre {

AreaEmitter::CmdWidth AreaEmitter::msWidthCmd;
AreaEmitter::CmdHeight AreaEmitter::msHeightCmd;
AreaEmitter::CmdDepth AreaEmitter::msDepthCmd;

namespace {

// Half a size, halved in single precision and truncated toward zero.
fx32 half(fx32 size) { return static_cast<fx32>(static_cast<float>(size) * 0.5f); }

}  // namespace

bool AreaEmitter::initDefaults(const String& type) {
    mDirection = Vector3Fx::UNIT_Z;
    mUp = Vector3Fx::UNIT_Y;
    mSize = Vector3Fx(409600, 409600, 409600);
    genAreaAxes();
    mType = type;
    if (!createParamDictionary(type + "Emitter")) return false;
    addBaseParameters();
    ParamDictionary* dict = getParamDictionary();
    dict->addParameter(ParameterDef("width", "Width of the shape in world coordinates.", PT_REAL), &msWidthCmd);
    dict->addParameter(ParameterDef("height", "Height of the shape in world coordinates.", PT_REAL), &msHeightCmd);
    dict->addParameter(ParameterDef("depth", "Depth of the shape in world coordinates.", PT_REAL), &msDepthCmd);
    return true;
}

void AreaEmitter::genAreaAxes() {
    const Vector3Fx left = mUp.crossProduct(mDirection);
    mXRange = left * half(mSize.x);
    mYRange = mUp * half(mSize.y);
    mZRange = mDirection * half(mSize.z);
}

void AreaEmitter::setDirection(const Vector3Fx& direction) {
    ParticleEmitter::setDirection(direction);
    genAreaAxes();
}

void AreaEmitter::setSize(const Vector3Fx& size) {
    mSize = size;
    genAreaAxes();
}

void AreaEmitter::setSize(fx32 width, fx32 height, fx32 depth) { setSize(Vector3Fx(width, height, depth)); }

void AreaEmitter::setWidth(fx32 width) {
    mSize.x = width;
    genAreaAxes();
}

void AreaEmitter::setHeight(fx32 height) {
    mSize.y = height;
    genAreaAxes();
}

void AreaEmitter::setDepth(fx32 depth) {
    mSize.z = depth;
    genAreaAxes();
}

void AreaEmitter::placeParticle(Particle* p, fx32 fx, fx32 fy, fx32 fz) {
    const Vector3Fx x = mXRange * fx;
    const Vector3Fx y = mYRange * fy;
    const Vector3Fx z = mZRange * fz;
    p->mPosition = ((mPosition + x) + y) + z;
    genParticleDetails(p);
}

// 65536 / 2 pi with 32 fraction bits; the product's upper word is rounded
// from 20.12 to an integer index and kept to one turn.
int areaAngleIndex(fx32 radians) {
    const int64_t scaled = (static_cast<int64_t>(radians) * INT64_C(0x28BE60DB9391)) >> 32;
    return static_cast<int>(((scaled + 2048) >> 12) & 0xFFFF);
}

}  // namespace Ogre
