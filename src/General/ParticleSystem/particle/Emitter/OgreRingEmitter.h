// Emits particles from a ring: a random angle and two radii between the
// inner sizes and 1.0 in the plane of the x and y ranges, spread along the
// z range. Both in-plane factors follow the angle's sine.
#pragma once
#include "General/ParticleSystem/particle/Emitter/OgreAreaEmitter.h"
#include "General/ParticleSystem/particle/Emitter/OgreInnerSize.h"

namespace Ogre {

class RingEmitter : public AreaEmitter {
public:
    class CmdInnerX;
    class CmdInnerY;

    explicit RingEmitter(ParticleSystem* psys);
    void _initParticle(Particle* p) override;

    // Sets both only when both lie strictly between 0 and 1.0.
    void setInnerSize(fx32 x, fx32 y);
    // A value outside (0, 1.0) is reported and changes nothing.
    void setInnerSizeX(fx32 x);
    void setInnerSizeY(fx32 y);
    fx32 getInnerSizeX() const { return mInnerSizeX; }
    fx32 getInnerSizeY() const { return mInnerSizeY; }

protected:
    fx32 mInnerSizeX = kDefaultInnerSize;
    fx32 mInnerSizeY = kDefaultInnerSize;

    static CmdInnerX msCmdInnerX;
    static CmdInnerY msCmdInnerY;
};

class RingEmitter::CmdInnerX
    : public RealCommand<RingEmitter, &RingEmitter::getInnerSizeX, &RingEmitter::setInnerSizeX> {};
class RingEmitter::CmdInnerY
    : public RealCommand<RingEmitter, &RingEmitter::getInnerSizeY, &RingEmitter::setInnerSizeY> {};

}  // namespace Ogre
