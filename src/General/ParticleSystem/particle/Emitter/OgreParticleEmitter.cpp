// The emitter base: phases, draws and set-up of new particles.
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"

#include "General/Math/FxArith.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Random.h"

namespace Ogre {

// There is one static command object per base parameter, shared by all emitters; addBaseParameters
// hands their addresses to each type's dictionary.
EmitterCommands::CmdAngle ParticleEmitter::msAngleCmd;
EmitterCommands::CmdColour ParticleEmitter::msColourCmd;
EmitterCommands::CmdColourRangeStart ParticleEmitter::msColourRangeStartCmd;
EmitterCommands::CmdColourRangeEnd ParticleEmitter::msColourRangeEndCmd;
EmitterCommands::CmdDirection ParticleEmitter::msDirectionCmd;
EmitterCommands::CmdEmissionRate ParticleEmitter::msEmissionRateCmd;
EmitterCommands::CmdPosition ParticleEmitter::msPositionCmd;
EmitterCommands::CmdVelocity ParticleEmitter::msVelocityCmd;
EmitterCommands::CmdMinVelocity ParticleEmitter::msMinVelocityCmd;
EmitterCommands::CmdMaxVelocity ParticleEmitter::msMaxVelocityCmd;
EmitterCommands::CmdTTL ParticleEmitter::msTTLCmd;
EmitterCommands::CmdMinTTL ParticleEmitter::msMinTTLCmd;
EmitterCommands::CmdMaxTTL ParticleEmitter::msMaxTTLCmd;
EmitterCommands::CmdDuration ParticleEmitter::msDurationCmd;
EmitterCommands::CmdMinDuration ParticleEmitter::msMinDurationCmd;
EmitterCommands::CmdMaxDuration ParticleEmitter::msMaxDurationCmd;
EmitterCommands::CmdRepeatDelay ParticleEmitter::msRepeatDelayCmd;
EmitterCommands::CmdMinRepeatDelay ParticleEmitter::msMinRepeatDelayCmd;
EmitterCommands::CmdMaxRepeatDelay ParticleEmitter::msMaxRepeatDelayCmd;
EmitterCommands::CmdName ParticleEmitter::msNameCmd;
EmitterCommands::CmdEmittedEmitter ParticleEmitter::msEmittedEmitterCmd;

// The defaults in raw units are emission rate 10.0, speed 1.0 at scale 1.0, lifetime 5.0, white
// colour, enabled, and no duration or repeat delay.
ParticleEmitter::ParticleEmitter(ParticleSystem* psys)
    : mParent(psys),
      mEmissionRate(40960),
      mUp(),
      mAngle(0),
      mMinSpeed(4096),
      mMaxSpeed(4096),
      mVelocityScale(4096),
      mMinTTL(20480),
      mMaxTTL(20480),
      mColourRangeStart(Color::White),
      mColourRangeEnd(Color::White),
      mEnabled(true),
      mStartTime(0),
      mDurationMin(0),
      mDurationMax(0),
      mDurationRemain(0),
      mRepeatDelayMin(0),
      mRepeatDelayMax(0),
      mRepeatDelayRemain(0),
      mRemainder(0),
      mEmitted(false) {
    // storeDirection is called directly, so direction and up are set without going through the
    // overridable setDirection.
    storeDirection(Vector3Fx::UNIT_X);
}

void ParticleEmitter::storeDirection(const Vector3Fx& direction) {
    mDirection = direction;
    // The up vector is derived from the normalised direction and then normalised itself;
    // setDirection keeps the two in step.
    mDirection.normalize();
    mUp = mDirection.perpendicular();
    mUp.normalize();
}

void ParticleEmitter::setDirection(const Vector3Fx& direction) { storeDirection(direction); }

void ParticleEmitter::setParticleVelocity(fx32 min, fx32 max) {
    mMinSpeed = min;
    mMaxSpeed = max;
}

void ParticleEmitter::setTimeToLive(fx32 minTtl, fx32 maxTtl) {
    mMinTTL = minTtl;
    mMaxTTL = maxTtl;
}

void ParticleEmitter::setColour(const Color& colourStart, const Color& colourEnd) {
    mColourRangeStart = colourStart;
    mColourRangeEnd = colourEnd;
}

void ParticleEmitter::genEmissionDirection(Vector3Fx& destVector) {
    // A zero angle keeps the exact direction and draws no random number.
    if (mAngle == 0) {
        destVector = mDirection;
        return;
    }
    // The deviation is a random fraction of mAngle, applied by randomDeviant about mUp.
    const fx32 angle = gMulFx32(Random::sUnitRandom(), mAngle);
    destVector = mDirection.randomDeviant(angle, mUp);
}

void ParticleEmitter::genEmissionVelocity(Vector3Fx& destVector) {
    // Both bounds are first scaled by mVelocityScale, and equal bounds skip the draw. With min
    // 1.0, max 3.0 and scale 1.0, a draw of 0.5 gives speed 2.0, which then multiplies each
    // component of the direction already in destVector.
    const fx32 lo = gMulFx32(mMinSpeed, mVelocityScale);
    const fx32 hi = gMulFx32(mMaxSpeed, mVelocityScale);
    const fx32 speed = lo == hi ? lo : fxa::add32(lo, gMulFx32(Random::sUnitRandom(), fxa::sub32(hi, lo)));
    destVector.x = gMulFx32(speed, destVector.x);
    destVector.y = gMulFx32(speed, destVector.y);
    destVector.z = gMulFx32(speed, destVector.z);
}

fx32 ParticleEmitter::genEmissionTTL() {
    // Equal bounds return without a draw; otherwise the result is min plus a random fraction of
    // the span.
    if (mMinTTL == mMaxTTL) return mMaxTTL;
    return fxa::add32(mMinTTL, gMulFx32(Random::sUnitRandom(), fxa::sub32(mMaxTTL, mMinTTL)));
}

void ParticleEmitter::genParticleDetails(Particle* p) {
    // The order matters: the direction is drawn into mDirection first and then scaled in place, so
    // mDirection holds the velocity afterwards.
    genEmissionColour(p->mColour);
    genEmissionDirection(p->mDirection);
    genEmissionVelocity(p->mDirection);
    const fx32 ttl = genEmissionTTL();
    // Both fields get the same draw, so the remaining and the total lifetime start equal.
    p->mTimeToLive = ttl;
    p->mTotalTimeToLive = ttl;
}

// Each channel drawn on its own, red, green, blue, then alpha.
void ParticleEmitter::genEmissionColour(Color& destColour) {
    // Equal ends copy the start colour without drawing.
    if (mColourRangeStart == mColourRangeEnd) {
        destColour = mColourRangeStart;
        return;
    }
    auto channel = [](uint8_t s, uint8_t e) {
        // d is negative when the end is below the start: start 200, end 100 and a draw of 0.5 give
        // 200 - 50 = 150. The result keeps only its low 8 bits.
        const fx32 d = gMulFx32(Random::sUnitRandom(), static_cast<fx32>(e) - static_cast<fx32>(s));
        return static_cast<uint8_t>(static_cast<uint32_t>(s + d) & 0xFF);
    };
    destColour.r = channel(mColourRangeStart.r, mColourRangeEnd.r);
    destColour.g = channel(mColourRangeStart.g, mColourRangeEnd.g);
    destColour.b = channel(mColourRangeStart.b, mColourRangeEnd.b);
    destColour.a = channel(mColourRangeStart.a, mColourRangeEnd.a);
}

unsigned short ParticleEmitter::genConstantEmissionCount(fx32 dt) {
    if (mEnabled) {
        // The fractional part of the particles due is carried in mRemainder. At rate 10.0 (40960)
        // and dt 0.25 (1024), the sum is 2.5 (10240): two particles are emitted now and 0.5 is
        // kept, so the next equal frame gives three with nothing left over.
        const fx32 sum = fxa::add32(mRemainder, gMulFx32(dt, mEmissionRate));
        const unsigned short count = static_cast<unsigned short>(static_cast<uint32_t>(sum >> 12) & 0xFFFF);
        mRemainder = fxa::sub32(sum, static_cast<fx32>(uint32_t{count} << 12));
        // A zero maximum duration means the emitter never turns itself off. Otherwise the
        // remaining time counts down, and at zero or below setEnabled(false) draws the repeat
        // delay.
        if (mDurationMax != 0) {
            mDurationRemain = fxa::sub32(mDurationRemain, dt);
            if (mDurationRemain <= 0) setEnabled(false);
        }
        return count;
    }
    // While disabled, a non-zero maximum repeat delay counts down, and re-enabling draws a fresh
    // duration, which gives on/off cycles.
    if (mRepeatDelayMax != 0) {
        mRepeatDelayRemain = fxa::sub32(mRepeatDelayRemain, dt);
        if (mRepeatDelayRemain <= 0) setEnabled(true);
    }
    // A pending start time counts down the same way and is cleared on reaching zero, so it fires
    // once.
    if (mStartTime != 0) {
        mStartTime = fxa::sub32(mStartTime, dt);
        if (mStartTime <= 0) {
            setEnabled(true);
            mStartTime = 0;
        }
    }
    // A disabled emitter emits nothing, and its remainder is left as it was.
    return 0;
}

void ParticleEmitter::setEnabled(bool enabled) {
    mEnabled = enabled;
    // Each switch draws the timer for the phase just entered.
    initDurationRepeat();
}

void ParticleEmitter::setStartTime(fx32 startTime) {
    // Disabling comes first; the countdown in genConstantEmissionCount then enables the emitter
    // once startTime has passed.
    setEnabled(false);
    mStartTime = startTime;
}

void ParticleEmitter::setDuration(fx32 min, fx32 max) {
    mDurationMin = min;
    mDurationMax = max;
    initDurationRepeat();
}

void ParticleEmitter::setMinDuration(fx32 min) {
    mDurationMin = min;
    initDurationRepeat();
}

void ParticleEmitter::setMaxDuration(fx32 max) {
    mDurationMax = max;
    initDurationRepeat();
}

void ParticleEmitter::setRepeatDelay(fx32 min, fx32 max) {
    mRepeatDelayMin = min;
    mRepeatDelayMax = max;
    initDurationRepeat();
}

void ParticleEmitter::setMinRepeatDelay(fx32 min) {
    mRepeatDelayMin = min;
    initDurationRepeat();
}

void ParticleEmitter::setMaxRepeatDelay(fx32 max) {
    mRepeatDelayMax = max;
    initDurationRepeat();
}

// The repeat delay is drawn from the maximum down.
void ParticleEmitter::initDurationRepeat() {
    // Only the current phase's timer is redrawn. A duration set while disabled takes effect from
    // the next enabling, and a repeat delay set while enabled takes effect from the next
    // disabling. Equal bounds use the value without a draw.
    if (mEnabled) {
        mDurationRemain = mDurationMin == mDurationMax ? mDurationMin : Random::sGetFx32(mDurationMin, mDurationMax);
    } else {
        mRepeatDelayRemain =
            mRepeatDelayMin == mRepeatDelayMax ? mRepeatDelayMin : Random::sGetFx32(mRepeatDelayMax, mRepeatDelayMin);
    }
}

}  // namespace Ogre

namespace Ogre {

// In registration order, which is also the order templates are copied in.
void ParticleEmitter::addBaseParameters() {
    // getParamDictionary must already return the type's dictionary, as it does after
    // createParamDictionary in AreaEmitter::initDefaults.
    ParamDictionary* dict = getParamDictionary();
    dict->addParameter(ParameterDef("angle",
                                    "The angle up to which particles may vary in their initial direction from the "
                                    "emitters direction, in degrees.",
                                    PT_REAL),
                       &msAngleCmd);
    dict->addParameter(ParameterDef("colour", "The colour of emitted particles.", PT_COLOURVALUE), &msColourCmd);
    dict->addParameter(
        ParameterDef("colour_range_start", "The start of a range of colours to be assigned to emitted particles.",
                     PT_COLOURVALUE),
        &msColourRangeStartCmd);
    dict->addParameter(
        ParameterDef("colour_range_end", "The end of a range of colours to be assigned to emitted particles.",
                     PT_COLOURVALUE),
        &msColourRangeEndCmd);
    dict->addParameter(ParameterDef("direction", "The base direction of the emitter.", PT_VECTOR3), &msDirectionCmd);
    dict->addParameter(ParameterDef("emission_rate", "The number of particles emitted per second.", PT_REAL),
                       &msEmissionRateCmd);
    dict->addParameter(
        ParameterDef("position", "The position of the emitter relative to the particle system center.", PT_VECTOR3),
        &msPositionCmd);
    dict->addParameter(
        ParameterDef("velocity", "The initial velocity to be assigned to every particle, in world units per second.",
                     PT_REAL),
        &msVelocityCmd);
    dict->addParameter(
        ParameterDef("velocity_min", "The minimum initial velocity to be assigned to each particle.", PT_REAL),
        &msMinVelocityCmd);
    dict->addParameter(
        ParameterDef("velocity_max", "The maximum initial velocity to be assigned to each particle.", PT_REAL),
        &msMaxVelocityCmd);
    dict->addParameter(ParameterDef("time_to_live", "The lifetime of each particle in seconds.", PT_REAL), &msTTLCmd);
    dict->addParameter(ParameterDef("time_to_live_min", "The minimum lifetime of each particle in seconds.", PT_REAL),
                       &msMinTTLCmd);
    dict->addParameter(ParameterDef("time_to_live_max", "The maximum lifetime of each particle in seconds.", PT_REAL),
                       &msMaxTTLCmd);
    dict->addParameter(
        ParameterDef("duration", "The length of time in seconds which an emitter stays enabled for.", PT_REAL),
        &msDurationCmd);
    dict->addParameter(
        ParameterDef("duration_min", "The minimum length of time in seconds which an emitter stays enabled for.",
                     PT_REAL),
        &msMinDurationCmd);
    dict->addParameter(
        ParameterDef("duration_max", "The maximum length of time in seconds which an emitter stays enabled for.",
                     PT_REAL),
        &msMaxDurationCmd);
    dict->addParameter(
        ParameterDef("repeat_delay",
                     "If set, after disabling an emitter will repeat (reenable) after this many seconds.", PT_REAL),
        &msRepeatDelayCmd);
    dict->addParameter(
        ParameterDef("repeat_delay_min",
                     "If set, after disabling an emitter will repeat (reenable) after this minimum number of seconds.",
                     PT_REAL),
        &msMinRepeatDelayCmd);
    dict->addParameter(
        ParameterDef("repeat_delay_max",
                     "If set, after disabling an emitter will repeat (reenable) after this maximum number of seconds.",
                     PT_REAL),
        &msMaxRepeatDelayCmd);
    // The last two parameters take strings instead of numbers, colours or vectors.
    dict->addParameter(ParameterDef("name", "This is the name of the emitter", PT_STRING), &msNameCmd);
    dict->addParameter(
        ParameterDef("emit_emitter", "If set, this emitter will emit other emitters instead of visual particles",
                     PT_STRING),
        &msEmittedEmitterCmd);
}

}  // namespace Ogre
