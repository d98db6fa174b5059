// The base of every particle source: emission rate, base direction with a
// spread angle, speed, lifetime and colour ranges, an on/off cycle of
// duration and repeat delay, and the operations that turn them into a new
// particle's state. Random draws happen only where a range is not empty, in
// a fixed order. Every setting is also a named text parameter.
#pragma once
#include "General/Math/FxTypes.h"
#include "General/ParticleSystem/particle/Base/OgreParticle.h"
#include "General/ParticleSystem/particle/Base/OgreStringInterface.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitterCommands.h"
#include "RacingEngine/Common/Color.h"
#include "RacingEngine/Common/Vector3Fx.h"

namespace Ogre {

class ParticleSystem;

class ParticleEmitter : public StringInterface, public Particle {
public:
    explicit ParticleEmitter(ParticleSystem* psys);
    ~ParticleEmitter() override {}

    virtual void genEmissionDirection(Vector3Fx& destVector);
    // Scales the direction in destVector by a drawn speed.
    virtual void genEmissionVelocity(Vector3Fx& destVector);
    virtual fx32 genEmissionTTL();
    virtual void genEmissionColour(Color& destColour);
    // Particles due in a step of dt seconds; counts the on/off phases down.
    virtual unsigned short genConstantEmissionCount(fx32 dt);

    virtual void setPosition(const Vector3Fx& pos) { mPosition = pos; }
    virtual const Vector3Fx& getPosition() const { return mPosition; }
    // Normalised; the reference axis becomes a unit perpendicular of it.
    virtual void setDirection(const Vector3Fx& direction);
    virtual const Vector3Fx& getDirection() const { return mDirection; }
    virtual void setAngle(const fx32& degrees) { mAngle = degrees; }
    virtual const fx32& getAngle() const { return mAngle; }

    virtual void setParticleVelocity(fx32 speed) { mMinSpeed = mMaxSpeed = speed; }
    virtual void setParticleVelocity(fx32 min, fx32 max);
    virtual void setMinParticleVelocity(fx32 min) { mMinSpeed = min; }
    virtual void setMaxParticleVelocity(fx32 max) { mMaxSpeed = max; }
    virtual void setParticleVelocityScale(fx32 scale) { mVelocityScale = scale; }
    virtual fx32 getParticleVelocity() const { return mMinSpeed; }
    virtual fx32 getMinParticleVelocity() const { return mMinSpeed; }
    virtual fx32 getMaxParticleVelocity() const { return mMaxSpeed; }
    virtual fx32 getParticleVelocityScale() const { return mVelocityScale; }

    virtual void setEmissionRate(fx32 particlesPerSecond) { mEmissionRate = particlesPerSecond; }
    virtual fx32 getEmissionRate() const { return mEmissionRate; }

    virtual void setTimeToLive(fx32 ttl) { mMinTTL = mMaxTTL = ttl; }
    virtual void setTimeToLive(fx32 minTtl, fx32 maxTtl);
    virtual void setMinTimeToLive(fx32 min) { mMinTTL = min; }
    virtual void setMaxTimeToLive(fx32 max) { mMaxTTL = max; }
    virtual fx32 getTimeToLive() const { return mMinTTL; }
    virtual fx32 getMinTimeToLive() const { return mMinTTL; }
    virtual fx32 getMaxTimeToLive() const { return mMaxTTL; }

    virtual void setColour(const Color& colour) { mColourRangeStart = mColourRangeEnd = colour; }
    virtual void setColour(const Color& colourStart, const Color& colourEnd);
    virtual void setColourRangeStart(const Color& colour) { mColourRangeStart = colour; }
    virtual void setColourRangeEnd(const Color& colour) { mColourRangeEnd = colour; }
    virtual const Color& getColour() const { return mColourRangeStart; }
    virtual const Color& getColourRangeStart() const { return mColourRangeStart; }
    virtual const Color& getColourRangeEnd() const { return mColourRangeEnd; }

    virtual unsigned short _getEmissionCount(fx32 timeElapsed) = 0;
    // The base only clears the particle's own dimensions.
    virtual void _initParticle(Particle* pParticle) { pParticle->resetDimensions(); }

    // Stores the flag and draws the remaining time of the phase entered.
    virtual void setEnabled(bool enabled);
    virtual bool getEnabled() const { return mEnabled; }
    // Disables the emitter until the start time has passed.
    virtual void setStartTime(fx32 startTime);
    virtual fx32 getStartTime() const { return mStartTime; }

    virtual void setDuration(fx32 duration) { setDuration(duration, duration); }
    virtual fx32 getDuration() const { return mDurationMin; }
    virtual void setDuration(fx32 min, fx32 max);
    virtual void setMinDuration(fx32 min);
    virtual void setMaxDuration(fx32 max);
    virtual fx32 getMinDuration() const { return mDurationMin; }
    virtual fx32 getMaxDuration() const { return mDurationMax; }

    virtual void setRepeatDelay(fx32 duration) { setRepeatDelay(duration, duration); }
    virtual fx32 getRepeatDelay() const { return mRepeatDelayMin; }
    virtual void setRepeatDelay(fx32 min, fx32 max);
    virtual void setMinRepeatDelay(fx32 min);
    virtual void setMaxRepeatDelay(fx32 max);
    virtual fx32 getMinRepeatDelay() const { return mRepeatDelayMin; }
    virtual fx32 getMaxRepeatDelay() const { return mRepeatDelayMax; }

    virtual void setName(const String& newName) { mName = newName; }
    virtual void setEmittedEmitter(const String& emittedEmitter) { mEmittedEmitter = emittedEmitter; }
    virtual bool isEmitted() const { return mEmitted; }
    virtual void setEmitted(bool emitted) { mEmitted = emitted; }

    const String& getName() const { return mName; }
    const String& getEmittedEmitter() const { return mEmittedEmitter; }
    const String& getType() const { return mType; }
    ParticleSystem* getParentSystem() const { return mParent; }
    fx32 getRemainder() const { return mRemainder; }
    fx32 getRemainingDuration() const { return mDurationRemain; }
    fx32 getRemainingRepeatDelay() const { return mRepeatDelayRemain; }
    const Vector3Fx& getUp() const { return mUp; }

    // Draws the remaining time of the phase the emitter is in.
    void initDurationRepeat();

protected:
    // Registers the 21 shared parameters in this object's dictionary.
    void addBaseParameters();
    // The base direction setter, safe to call from constructors.
    void storeDirection(const Vector3Fx& direction);
    // Colour, direction, speed and lifetime of a new particle, drawn in that
    // order after its position.
    void genParticleDetails(Particle* p);

    ParticleSystem* mParent;
    // The emitter's own position and base direction. They hide the particle
    // part's fields of the same names, which move an emitted emitter as a
    // particle (reach those as Particle::mPosition and Particle::mDirection).
    Vector3Fx mPosition;
    fx32 mEmissionRate;
    String mType;
    Vector3Fx mDirection;
    Vector3Fx mUp;
    fx32 mAngle;
    fx32 mMinSpeed;
    fx32 mMaxSpeed;
    fx32 mVelocityScale;
    fx32 mMinTTL;
    fx32 mMaxTTL;
    Color mColourRangeStart;
    Color mColourRangeEnd;
    bool mEnabled;
    fx32 mStartTime;
    fx32 mDurationMin;
    fx32 mDurationMax;
    fx32 mDurationRemain;
    fx32 mRepeatDelayMin;
    fx32 mRepeatDelayMax;
    fx32 mRepeatDelayRemain;
    fx32 mRemainder;
    String mName;
    String mEmittedEmitter;
    bool mEmitted;

    // The shared parameters' commands.
    static EmitterCommands::CmdAngle msAngleCmd;
    static EmitterCommands::CmdColour msColourCmd;
    static EmitterCommands::CmdColourRangeStart msColourRangeStartCmd;
    static EmitterCommands::CmdColourRangeEnd msColourRangeEndCmd;
    static EmitterCommands::CmdDirection msDirectionCmd;
    static EmitterCommands::CmdEmissionRate msEmissionRateCmd;
    static EmitterCommands::CmdPosition msPositionCmd;
    static EmitterCommands::CmdVelocity msVelocityCmd;
    static EmitterCommands::CmdMinVelocity msMinVelocityCmd;
    static EmitterCommands::CmdMaxVelocity msMaxVelocityCmd;
    static EmitterCommands::CmdTTL msTTLCmd;
    static EmitterCommands::CmdMinTTL msMinTTLCmd;
    static EmitterCommands::CmdMaxTTL msMaxTTLCmd;
    static EmitterCommands::CmdDuration msDurationCmd;
    static EmitterCommands::CmdMinDuration msMinDurationCmd;
    static EmitterCommands::CmdMaxDuration msMaxDurationCmd;
    static EmitterCommands::CmdRepeatDelay msRepeatDelayCmd;
    static EmitterCommands::CmdMinRepeatDelay msMinRepeatDelayCmd;
    static EmitterCommands::CmdMaxRepeatDelay msMaxRepeatDelayCmd;
    static EmitterCommands::CmdName msNameCmd;
    static EmitterCommands::CmdEmittedEmitter msEmittedEmitterCmd;
};

}  // namespace Ogre
