// Emits particles from random points of an ellipsoidal shell: each point
// lies between the inner sizes' proportion of the ellipsoid and its surface.
#pragma once
#include "General/ParticleSystem/particle/Emitter/OgreEllipsoidEmitter.h"
#include "General/ParticleSystem/particle/Emitter/OgreInnerSize.h"

namespace Ogre {

class HollowEllipsoidEmitter : public EllipsoidEmitter {
public:
    class CmdInnerX;
    class CmdInnerY;
    class CmdInnerZ;

    explicit HollowEllipsoidEmitter(ParticleSystem* psys);
    void _initParticle(Particle* p) override;

    // Each size must lie strictly between 0 and 1.0: a refused value is
    // reported and changes nothing (the triple form sets all or none).
    void setInnerSize(fx32 x, fx32 y, fx32 z);
    void setInnerSizeX(fx32 x);
    void setInnerSizeY(fx32 y);
    void setInnerSizeZ(fx32 z);
    fx32 getInnerSizeX() const { return mInnerSize.x; }
    fx32 getInnerSizeY() const { return mInnerSize.y; }
    fx32 getInnerSizeZ() const { return mInnerSize.z; }

protected:
    Vector3Fx mInnerSize{kDefaultInnerSize, kDefaultInnerSize, kDefaultInnerSize};

    static CmdInnerX msCmdInnerX;
    static CmdInnerY msCmdInnerY;
    static CmdInnerZ msCmdInnerZ;
};

class HollowEllipsoidEmitter::CmdInnerX
    : public RealCommand<HollowEllipsoidEmitter, &HollowEllipsoidEmitter::getInnerSizeX,
                         &HollowEllipsoidEmitter::setInnerSizeX> {};
class HollowEllipsoidEmitter::CmdInnerY
    : public RealCommand<HollowEllipsoidEmitter, &HollowEllipsoidEmitter::getInnerSizeY,
                         &HollowEllipsoidEmitter::setInnerSizeY> {};
class HollowEllipsoidEmitter::CmdInnerZ
    : public RealCommand<HollowEllipsoidEmitter, &HollowEllipsoidEmitter::getInnerSizeZ,
                         &HollowEllipsoidEmitter::setInnerSizeZ> {};

}  // namespace Ogre
