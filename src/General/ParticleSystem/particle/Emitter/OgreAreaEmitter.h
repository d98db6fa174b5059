// The base of the emitters that start particles at random points of a volume
// around their position (box, ellipsoid, cylinder, shell, ring): its width,
// height and depth, and the three half-extent vectors along the emitter's
// axes that each shape scales by its unit-shape factors.
#pragma once
#include "General/ParticleSystem/particle/Base/OgreParamCommands.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"

namespace Ogre {

class AreaEmitter : public ParticleEmitter {
public:
    class CmdWidth;
    class CmdHeight;
    class CmdDepth;

    explicit AreaEmitter(ParticleSystem* psys) : ParticleEmitter(psys) {}

    unsigned short _getEmissionCount(fx32 timeElapsed) override { return genConstantEmissionCount(timeElapsed); }
    // The base's direction and up vector, then the ranges follow.
    void setDirection(const Vector3Fx& direction) override;

    void setSize(const Vector3Fx& size);
    void setSize(fx32 width, fx32 height, fx32 depth);
    void setWidth(fx32 width);
    void setHeight(fx32 height);
    void setDepth(fx32 depth);
    fx32 getWidth() const { return mSize.x; }
    fx32 getHeight() const { return mSize.y; }
    fx32 getDepth() const { return mSize.z; }
    const Vector3Fx& getXRange() const { return mXRange; }
    const Vector3Fx& getYRange() const { return mYRange; }
    const Vector3Fx& getZRange() const { return mZRange; }

protected:
    // Direction +z, up +y, size 100 each; names the type and joins (false)
    // or creates (true, parameters registered) the type's dictionary.
    bool initDefaults(const String& type);
    void genAreaAxes();
    // A new particle at position + x range fx + y range fy + z range fz,
    // then the base's colour, direction, speed and lifetime.
    void placeParticle(Particle* p, fx32 fx, fx32 fy, fx32 fz);

    Vector3Fx mSize;
    Vector3Fx mXRange;
    Vector3Fx mYRange;
    Vector3Fx mZRange;

    static CmdWidth msWidthCmd;
    static CmdHeight msHeightCmd;
    static CmdDepth msDepthCmd;
};

class AreaEmitter::CmdWidth : public RealCommand<AreaEmitter, &AreaEmitter::getWidth, &AreaEmitter::setWidth> {};
class AreaEmitter::CmdHeight : public RealCommand<AreaEmitter, &AreaEmitter::getHeight, &AreaEmitter::setHeight> {};
class AreaEmitter::CmdDepth : public RealCommand<AreaEmitter, &AreaEmitter::getDepth, &AreaEmitter::setDepth> {};

// The angle index of an fx32 angle in radians (65536 to a full turn).
int areaAngleIndex(fx32 radians);

}  // namespace Ogre
