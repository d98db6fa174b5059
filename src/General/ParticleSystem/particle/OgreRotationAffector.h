// Gives each new particle a random start rotation and rotation speed, and
// turns every particle by its speed each pass (without wrapping).
#pragma once
#include "General/ParticleSystem/particle/Base/OgreParamCommands.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"

namespace Ogre {

// Each instance has the type name "Rotator". Its four ranges are set through the script
// parameters, which are bound to the accessors below.
class RotationAffector : public ParticleAffector {
public:
    // These are only declared here. They are defined after the class because their bases take
    // pointers to its accessors.
    class CmdRotationSpeedRangeStart;
    class CmdRotationSpeedRangeEnd;
    class CmdRotationRangeStart;
    class CmdRotationRangeEnd;

    explicit RotationAffector(ParticleSystem* psys);
    void _initParticle(Particle* p) override;
    void _affectParticles(ParticleSystem* system, fx32 dt) override;

    // The setters do no checking. A start above its end gives a falling range, and equal ends give
    // a fixed value.
    void setRotationSpeedRangeStart(const fx32& v) { mRotationSpeedRangeStart = v; }
    void setRotationSpeedRangeEnd(const fx32& v) { mRotationSpeedRangeEnd = v; }
    void setRotationRangeStart(const fx32& v) { mRotationRangeStart = v; }
    void setRotationRangeEnd(const fx32& v) { mRotationRangeEnd = v; }
    const fx32& getRotationSpeedRangeStart() const { return mRotationSpeedRangeStart; }
    const fx32& getRotationSpeedRangeEnd() const { return mRotationSpeedRangeEnd; }
    const fx32& getRotationRangeStart() const { return mRotationRangeStart; }
    const fx32& getRotationRangeEnd() const { return mRotationRangeEnd; }

protected:
    // With all four at 0, every new particle starts at rotation 0 and keeps a speed of 0.
    fx32 mRotationSpeedRangeStart = 0;
    fx32 mRotationSpeedRangeEnd = 0;
    fx32 mRotationRangeStart = 0;
    fx32 mRotationRangeEnd = 0;

    // Static, so each is a single object for all instances. The particle script reaches the
    // accessors through them.
    static CmdRotationSpeedRangeStart msRotationSpeedRangeStartCmd;
    static CmdRotationSpeedRangeEnd msRotationSpeedRangeEndCmd;
    static CmdRotationRangeStart msRotationRangeStartCmd;
    static CmdRotationRangeEnd msRotationRangeEndCmd;
};

// RealCommand is given the getter and setter for the rotation speed start. The other three
// commands below follow the same pattern for their own field.
class RotationAffector::CmdRotationSpeedRangeStart
    : public RealCommand<RotationAffector, &RotationAffector::getRotationSpeedRangeStart,
                         &RotationAffector::setRotationSpeedRangeStart> {};
class RotationAffector::CmdRotationSpeedRangeEnd
    : public RealCommand<RotationAffector, &RotationAffector::getRotationSpeedRangeEnd,
                         &RotationAffector::setRotationSpeedRangeEnd> {};
class RotationAffector::CmdRotationRangeStart
    : public RealCommand<RotationAffector, &RotationAffector::getRotationRangeStart,
                         &RotationAffector::setRotationRangeStart> {};
class RotationAffector::CmdRotationRangeEnd
    : public RealCommand<RotationAffector, &RotationAffector::getRotationRangeEnd,
                         &RotationAffector::setRotationRangeEnd> {};

}  // namespace Ogre
