// Car: the player kart's voice checks after collision: the lead call after
// 5.0 s in first place, the wipe-out comment, the road-out scrape and the
// obstacle impact.
#include <cstdlib>

#include "General/Audio/AudioDevice.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/KartRace.h"
#include "RacingEngine/GamePlay/KartGameServices.h"

namespace {

// Lead time of the call (5.0 s) and the speed above which scrapes and
// impacts are heard (5.0).
constexpr fx32 kLeadCallTime = 5 * 4096;
// Fixed point with 4096 as 1.0, so 5.0 is 20480.
constexpr fx32 kLoudSpeed = 5 * 4096;

// Each call picks one of the two cues with rand() & 1.
const char* const kLead[2] = {"h_RAN_IsInTheLead_5", "h_RAN_IsInTheFrontOfThePack_5"};
const char* const kWipeOut[2] = {"h_RAN_NowThtsWhtICllAWpt_5", "h_RAN_WatchOut_5"};

// Having no race at all counts as over.
bool raceOver() { return !KartRace::get().hasRace() || KartRace::get().isRaceOver(); }

}  // namespace

// Needs an audio device. Once the race is over only the lead call is skipped, and nothing else
// runs. The wipe-out comment is tried once per stretch of border or obstacle contact. It plays
// with a 20% chance (rand() % 100 < 20), but the flag is set either way, so no retry comes until
// contact ends. A playing voice or a race type above 3 blocks the comment without setting the
// flag.
void Car::updateVoiceChecks(fx32 dt) {
    if (!AudioDevice::sExists()) return;
    AudioDevice& audio = *AudioDevice::sInstance();
    const bool over = raceOver();
    const bool tutorial = KartGameServices::get().getRaceType() > 3;
    if (!over && !tutorial) updateLeadCall(audio, dt);
    if (over) return;

    const bool border = mBehavior.hasCollidedWithBorder() != 0;
    const bool obstacle = mBehavior.IsCarCollideWithObstacle() != 0;
    const bool fast = mBehavior.mSpeed > kLoudSpeed;
    if (border || obstacle) {
        if (!audio.IsSoundTypePlaying(EAU_Voice) && !tutorial && !mWipeOutSaid) {
            if (std::rand() % 100 < 20) audio.PlaySoundCue(kWipeOut[std::rand() & 1]);
            mWipeOutSaid = True;
        }
    } else {
        mWipeOutSaid = False;
    }

    // The scrape cue starts once and runs while the kart is fast against a border with no
    // obstacle. It is stopped on the first frame this no longer holds.
    if (border && fast && !obstacle) {
        if (!mRoadOutPlaying) audio.PlaySoundCue("roadout");
        mRoadOutPlaying = True;
    } else if (mRoadOutPlaying) {
        audio.StopSoundCue(std::string("roadout"), Fixed::fromRaw(0));
        mRoadOutPlaying = False;
    }

    // The impact plays only on the first frame of obstacle contact, and only when fast.
    if (obstacle) {
        if (!mObstacleHit && fast) audio.PlaySoundCue("imp_obstacle");
        mObstacleHit = True;
    } else {
        mObstacleHit = False;
    }
}

// The call fires on the frame the time in first place would reach 5.0 s. If a voice is playing
// then, the time still passes 5.0 and the call is lost until the kart leaves first place. It is
// also lost when the driver has no name cue.
void Car::updateLeadCall(AudioDevice& audio, fx32 dt) {
    if (mRank != 1) {
        mLeadTime = 0;
        return;
    }
    if (mLeadTime >= kLeadCallTime) return;
    if (mLeadTime + dt < kLeadCallTime || audio.IsSoundTypePlaying(EAU_Voice)) {
        mLeadTime += dt;
        return;
    }
    const char* name = driverNameCue();
    const char* lead = kLead[std::rand() & 1];
    if (name != nullptr) audio.playAsSequence({name, lead});
    mLeadTime += dt;
}
