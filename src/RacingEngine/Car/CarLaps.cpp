// Car: lap changes, lap times, the player's lap notice to the scene and the
// announcer's lap and finish calls, and the end of the race for a kart (the
// player's kart gets the autopilot).
#include <cstdlib>

#include "General/Audio/AudioDevice.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/CarController.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Car/Parts/KartRace.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

constexpr int kDrivers = CarDriverInfo::kDriverCount;
constexpr int kRanks = 7;  // 0 unused, 1..6

const char* const kDriverName[kDrivers] = {
    "h_RAN_Hemlund_1",  "h_RAN_Dorvs_1",     "h_RAN_Tellowarp_1", "h_RAN_Duvo_1",
    "h_RAN_Grivelot_1", "h_RAN_Quorinzog_1", "h_RAN_Morva_1",
};
// Lap calls cover ranks 1 to 6. Finish calls cover ranks 2 to 6, since rank 1's finish uses
// kWinner or kYouWin instead.
const char* const kLapPlace[kRanks] = {
    "",
    "h_RAN_FirstPlace_3",
    "h_RAN_SecondPlace_3",
    "h_RAN_ThirdPlace_3",
    "h_RAN_FourthPlace_3",
    "h_RAN_FifthPlace_3",
    "LastPlace",
};
const char* const kFinishPlace[kRanks] = {
    "", "", "h_RAN_SecondPlace_5", "h_RAN_ThirdPlace_5", "h_RAN_ForthPlace_5", "h_RAN_FifthPlace_5", "LastPlace",
};
const char* const kWinner[kDrivers] = {
    "h_RAN_HemlundWinsHemlundWins_5", "h_RAN_DorvsWinsDorvsWins_5",       "h_RAN_TellowarpWnsTllwrpWns_5",
    "h_RAN_DuvoWinsDuvoWins_5",       "h_RAN_GrivelotWinsGrivelotWins_5", "h_RAN_QuorinzogWnsQrnzgWns_5",
    "h_RAN_MorvaWinsMorvaWins_5",
};
const char* const kYouWin[2] = {"h_RAN_FirstPlace_5", "h_RAN_TheWinner_5"};

// The race's lap count (3 without settings).
int raceLaps() {
    return GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getRaceSettings().mLapNum : 3;
}

// Jellyfish tracks have no lap calls.
bool silentTrack() {
    if (GameLogicData::sm_instance == nullptr) return false;
    const int id = GameLogicData::sm_instance->getRaceSettings().mTrackId;
    return id == 1 || id == 4 || id == 9 || id == 12;
}

void play(AudioDevice& audio, const char* cue) {
    // An empty cue plays nothing; kFinishPlace has empty entries at ranks 0 and 1.
    if (cue[0] != '\0') audio.PlaySoundCue(cue);
}

}  // namespace

int Car::driverType() const {
    // No driver figure, or a type outside the table, gives -1. Callers use -1 to skip driver-named
    // cues.
    const int type = mDriver != nullptr ? static_cast<int>(mDriverType) : -1;
    return type >= 0 && type < kDrivers ? type : -1;
}

const char* Car::driverNameCue() const {
    const int driver = driverType();
    return driver >= 0 ? kDriverName[driver] : nullptr;
}

void Car::updateLaps(Boolean recordLapTimes) {
    const int lap = mTrackPosition->mLane.mLapCount;
    // mLapTime[0] holds the total race time. It is refreshed each frame until the lap count
    // exceeds the race's laps, so afterwards it keeps the time at that point.
    if (lap <= raceLaps() && KartRace::get().hasRace()) mLapTime[0] = KartRace::get().getRaceTime();
    // The code below runs once per lap change, not every frame.
    if (lap == mLastLap) return;
    mLastLap = lap;
    // Lap calls happen only for the player's kart, outside silentTrack's tracks, for race types up
    // to 3, and when an audio device exists.
    if (mType == TYPE_PLAYER && !silentTrack() && KartGameServices::get().getRaceType() <= 3 && AudioDevice::sExists())
        announceLap(lap);
    // A change to lap 0, or a call with recordLapTimes false, records no lap time and sends no
    // notice.
    if (lap == 0 || !recordLapTimes) return;
    updateLapTime();
    // The scene brings the track's coins back for the player's laps.
    if (mType == TYPE_PLAYER) KartRace::get().NotifyRaceLapFinished(static_cast<unsigned>(lap));
}

void Car::announceLap(int lap) {
    AudioDevice& audio = *AudioDevice::sInstance();
    // Stopping sequences and voice cues first keeps a new call from overlapping the previous one.
    audio.stopAllSequence();
    audio.StopAudioType(EAU_Voice);
    const int driver = driverType();
    const bool ranked = mRank >= 1 && mRank < kRanks;
    // Counts 1 and 2 are the crossings into laps 2 and 3. Half the time a plain lap cue plays.
    // Otherwise the driver's name, a linking cue and the place play, but only when the driver and
    // rank are both known.
    if (lap == 1 || lap == 2) {
        if (std::rand() % 100 < 50) audio.PlaySoundCue(lap == 1 ? "lap2" : "lap3");
        else if (driver >= 0 && ranked) audio.playAsSequence({kDriverName[driver], "h_RAN_IsIn_2", kLapPlace[mRank]});
        return;
    }
    // Lap count 3 is treated as the finish; any other count plays nothing.
    if (lap != 3) return;
    audio.PlaySoundCue("cheer");
    if (mRank != 1) {
        if (ranked) play(audio, kFinishPlace[mRank]);
        return;
    }
    // About half the time the finish-line cue plays. Of the rest, half play the driver's winner
    // cue (silent with no driver) and half play one of the two kYouWin cues.
    if (std::rand() % 100 > 49) {
        if (std::rand() % 100 < 50) {
            if (driver >= 0) audio.PlaySoundCue(kWinner[driver]);
        } else {
            audio.PlaySoundCue(kYouWin[std::rand() & 1]);
        }
    } else {
        audio.PlaySoundCue("finishline");
    }
}

void Car::updateLapTime() {
    const int lap = mTrackPosition->mLane.mLapCount;
    // Only laps 1 to 3 have a slot; other counts record nothing.
    if (lap < 1 || lap > 3) return;
    fx32 time = mLapTime[0];
    // The lap's time is the total minus the earlier laps. For example, a total of 95 with laps at
    // 30 and 32 gives lap 3 a time of 33.
    for (int i = 1; i < lap; ++i) time -= mLapTime[i];
    mLapTime[lap] = time;
}

fx32 Car::getCurLapTime() const {
    // Clamped to 0..raceLaps()-1, so after the finish the lap index does not run past the last
    // lap.
    int last = mTrackPosition->mLane.mLapCount - 1;
    if (last > raceLaps() - 1) last = raceLaps() - 1;
    if (last < 0) last = 0;
    fx32 time = KartRace::get().getRaceTime();
    for (int i = 1; i <= last + 1 && i < kLapSlots; ++i) time -= mLapTime[i];
    return time;
}

fx32 Car::getBestLapTimeOfThisRace() const {
    // Every slot from 1 below kLapSlots is compared, whether or not its lap has been driven.
    fx32 best = mLapTime[1];
    for (int i = 2; i < kLapSlots; ++i)
        if (mLapTime[i] < best) best = mLapTime[i];
    return best;
}

void Car::notifyRaceEnded(int place) {
    // A place of -1 keeps the rank the kart already has.
    if (place != -1) mRank = place;
    const bool autopilot =
        mController != nullptr && mController->getControllerType() == CarController::CONTROLLER_ENDRACE;
    // Only the player's kart switches to the end-of-race controller, and only once, since a second
    // call finds it already in place. Computer karts keep theirs.
    if (mType == TYPE_PLAYER && !autopilot) {
        destroyController();
        mController = CarController::make(*this, CarController::CONTROLLER_ENDRACE);
        // With no registered maker, the player's kart is left without a controller.
        if (mController != nullptr) mController->init();
    }
    // Set for every kart, whatever its type.
    mTrackPosition->mLane.mRaceEnded = true;
}
