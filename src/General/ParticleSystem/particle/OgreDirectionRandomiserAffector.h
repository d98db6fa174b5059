// Jitters the velocity of a random share of the live particles each pass,
// optionally keeping each particle's speed.
#pragma once
#include "General/ParticleSystem/particle/Base/OgreParamCommands.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"

namespace Ogre {

// Parameters reach the fields through the three commands below. By default every particle is
// jittered at up to 1.0 per second per axis, and speed is not kept.
class DirectionRandomiserAffector : public ParticleAffector {
public:
    class CmdRandomness;
    class CmdScope;
    class CmdKeepVelocity;

    explicit DirectionRandomiserAffector(ParticleSystem* psys);
    void _affectParticles(ParticleSystem* system, fx32 dt) override;

    // The per-second bound of each axis's jitter, in 20.12.
    void setRandomness(fx32 force) { mRandomness = force; }
    fx32 getRandomness() const { return mRandomness; }
    // The share jittered per pass, 4096 for all.
    void setScope(fx32 scope) { mScope = scope; }
    fx32 getScope() const { return mScope; }
    // When true, each jittered velocity is scaled back to its previous length.
    void setKeepVelocity(bool keepVelocity) { mKeep = keepVelocity; }
    bool getKeepVelocity() const { return mKeep; }

protected:
    // 4096 is 1.0 per second on each axis.
    fx32 mRandomness = 4096;
    fx32 mScope = 4096;
    bool mKeep = false;

    // Shared by all instances and defined in the .cpp.
    static CmdRandomness msRandomnessCmd;
    static CmdScope msScopeCmd;
    static CmdKeepVelocity msKeepVelocityCmd;
};

// Binds the randomness getter and setter into RealCommand.
class DirectionRandomiserAffector::CmdRandomness
    : public RealCommand<DirectionRandomiserAffector, &DirectionRandomiserAffector::getRandomness,
                         &DirectionRandomiserAffector::setRandomness> {};
class DirectionRandomiserAffector::CmdScope
    : public RealCommand<DirectionRandomiserAffector, &DirectionRandomiserAffector::getScope,
                         &DirectionRandomiserAffector::setScope> {};
// The one boolean parameter, read and written through BoolCommand.
class DirectionRandomiserAffector::CmdKeepVelocity
    : public BoolCommand<DirectionRandomiserAffector, &DirectionRandomiserAffector::getKeepVelocity,
                         &DirectionRandomiserAffector::setKeepVelocity> {};

}  // namespace Ogre
