// The race modes' shared race: comments, the steering hint and the
// end-of-race books.
#include "ZogKart/Race/QZRace.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "General/Audio/AudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/RaceHud.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/TrackRecordTimes.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"
#include "ZogKart/GameObjects/VoiceOver.h"

namespace {

constexpr int kNoBadge = -1;
// The badge of five finished races, by driver type 0 to 6.
constexpr int kDriverBadges[kStatDriverNum] = {
    BADGE_RACES5_HEMLUND,  BADGE_RACES5_DORVS,     BADGE_RACES5_TELLOWARP, kNoBadge,
    BADGE_RACES5_GRIVELOT, BADGE_RACES5_QUORINZOG, BADGE_RACES5_MORVA};
// More finished races than this with one driver earn its badge.
constexpr int kDriverBadgeRaces = 4;

constexpr uint32_t kKeyUp = BUTTON_UP;
// Either left or right counts as steering: holding one hides the hint at once and stops forward
// time from building toward it.
constexpr uint32_t kKeySteer = BUTTON_LEFT | BUTTON_RIGHT;

// The default for sRandom, wrapping std::rand so it fits the plain function pointer; std::rand
// never returns a negative value.
int cLibraryRand() { return std::rand(); }

// The next value of the generator as a non-negative number.
unsigned nextRandom() { return static_cast<unsigned>(QZRace::sRandom()); }

const RaceSettings* settings() {
    return GameLogicData::sm_instance != nullptr ? &GameLogicData::sm_instance->getRaceSettings() : nullptr;
}

// True only while a device exists and a voice-type sound plays, so lap comments wait and the
// spoken hint stays silent during another voice line.
bool voicePlaying() { return AudioDevice::sExists() && AudioDevice::sInstance()->IsSoundTypePlaying(EAU_Voice); }

}  // namespace

QZRace::RandomFunc QZRace::sRandom = &cLibraryRand;

// Comments are drawn before the race registers itself, so a scripted sRandom must be installed
// before construction to control them.
QZRace::QZRace(RaceType type) : mRaceType(type) {
    InitRacePoint();
    GadgetRace::setCurrent(this);
}

// release deletes and nulls mGadgetManager, so this delete does nothing after release and frees
// the game only when release never ran.
QZRace::~QZRace() {
    GadgetRace::withdraw(this);
    delete mGadgetManager;
}

GadgetHud* QZRace::getGadgetHud() const { return dynamic_cast<GadgetHud*>(mHudManager); }

// Shuffles the cues in place: slot 1 swaps with slot 0 or 1, then slot 2 with slot 0, 1 or 2, so
// each draw pair gives one of the six orders. E.g. draws 7 and 4 give 7%2=1 (no swap), then 4%3=1
// (cues 1 and 2 exchange).
void QZRace::InitRacePoint() {
    for (int i = 0; i < kCommentNum; ++i) mCommentCues[i] = kCommentCues[i];
    std::swap(mCommentCues[1], mCommentCues[nextRandom() % 2]);
    std::swap(mCommentCues[2], mCommentCues[nextRandom() % 3]);
    for (fx32& countdown : mCommentCountdowns) {
        nextRandom();  // drawn and dropped
        // Whole seconds 20 to 39 in fx32 units of 4096: a draw of 45 gives 45%20+20 = 25, so
        // 25*4096 = 102400.
        countdown = static_cast<fx32>(nextRandom() % 20 + 20) * 4096;
    }
}

Boolean QZRace::init(Scene* scene, TextureManager* textureManager) { return Race::init(scene, textureManager); }

void QZRace::release() {
    AnchorDrag::ResetAnchorHitSFX();
    delete mGadgetManager;
    mGadgetManager = nullptr;
    MultiPlayerRace::release();
}

Boolean QZRace::loadCars(CarDriverInfo::DriverType driver, const SCarPart* parts) {
    return MultiPlayerRace::loadCars(driver, parts);
}

void QZRace::NotifyRaceReadyStageBegin() {
    AnchorDrag::ResetAnchorHitSFX();
    MultiPlayerRace::NotifyRaceReadyStageBegin();
}

void QZRace::UpdateRaceGoStage(fx32 dt) {
    MultiPlayerRace::UpdateRaceGoStage(dt);
    if (mRaceType == RT_TUTORIAL) return;
    updateSteeringHint(dt);
    updateComments(dt);
}

// Holding up for kForwardHoldTime (2 s) without steering shows the pad hint for kHintShowTime (2
// s). If no voice plays, the hint is also spoken and the next showing is blocked for
// kHintVoicePause (8 s). If a voice was playing, no pause is set, so another 2 s of forward
// holding shows it again.
void QZRace::updateSteeringHint(fx32 dt) {
    const uint32_t held = InputManager::instance()->getGamePad().getCurrent();
    mHintTime = std::max<fx32>(mHintTime - dt, 0);
    if (mHudManager != nullptr && ((held & kKeySteer) != 0 || mHintTime == 0))
        mHudManager->hideTutorialButton(kSteeringButton);
    // Forward time builds only over consecutive frames with up held; one frame without up restarts
    // it.
    mForwardTime = (held & kKeyUp) != 0 ? mForwardTime + dt : 0;
    if (mForwardTime >= kForwardHoldTime && mHintVoicePause == 0) {
        if (mHudManager != nullptr) mHudManager->showTutorialButton(kSteeringButton);
        if (!voicePlaying()) {
            Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->playVoice(kSteeringHintCue);
            mHintVoicePause = kHintVoicePause;
        }
        mHintTime = kHintShowTime;
        mForwardTime = 0;
    }
    // Cleared after the check above, so holding up while steering never builds toward the hint.
    if ((held & kKeySteer) != 0) mForwardTime = 0;
    mHintVoicePause = std::max<fx32>(mHintVoicePause - dt, 0);
}

// Each lap count 0 to 2 owns one cue and a countdown that runs only while the player's kart is on
// that lap. Zero marks a cue spent, so each cue plays at most once until reset redraws them.
void QZRace::updateComments(fx32 dt) {
    if (mPlayerCar == nullptr || mPlayerCar->getTrackPosition() == nullptr) return;
    const int lap = mPlayerCar->getTrackPosition()->mLane.mLapCount;
    if (lap >= kCommentNum || mCommentCountdowns[lap] == 0) return;
    fx32& countdown = mCommentCountdowns[lap];
    // The countdown never goes past zero: once dt reaches what is left, it stays positive until
    // the cue plays. E.g. 1000 left with dt 1365 falls through to the voice check each frame.
    if (dt < countdown) {
        countdown -= dt;
        return;
    }
    if (voicePlaying()) return;  // waits for the voice to end
    countdown = 0;
    if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(mCommentCues[lap]);
}

void QZRace::reset() {
    if (mGadgetManager != nullptr) mGadgetManager->reset();
    if (mHudManager != nullptr) mHudManager->reset();
    mHudHidden = 0;
    InitRacePoint();
    mHintTime = 0;
    mHintVoicePause = 0;
    mForwardTime = 0;
}

// A race without a word game (the plain base) has no hints, no level
// change and no word-game badges.
void QZRace::allowedShowHint(bool allowed) {
    if (mGadgetManager != nullptr) mGadgetManager->allowedShowHint(allowed);
}

void QZRace::showHint() {
    if (mGadgetManager != nullptr) mGadgetManager->showHint();
}

int QZRace::checkToChangeLevel() {
    return mGadgetManager != nullptr ? mGadgetManager->checkToChangeLevel() : GadgetManager::kNoLevelChange;
}

// Counts the race for the player's driver. The driver's badge goes out on the fifth finish (5 >
// 4), unless it was already issued or the slot has none. The favourite driver is then updated and
// checkRecord runs. Missing statistics or settings, or a driver out of range, return before
// checkRecord, though the word game's badges are already checked.
void QZRace::checkBadgeAtEndOfRace() {
    if (mGadgetManager != nullptr) mGadgetManager->checkBadge();
    PlayerStatistic* stats = getRecord<PlayerStatistic>();
    const RaceSettings* s = settings();
    if (stats == nullptr || s == nullptr) {
        TRACE("Error! QZRace: no player statistics to record the race in.\n");
        return;
    }
    const int driver = int(s->mPlayerDriver);
    if (driver < 0 || driver >= kStatDriverNum) {
        TRACE("Error! QZRace: driver %d has no statistics.\n", driver);
        return;
    }
    int32_t* finished = stats->value<AllCharacterInfos>(PlayerStatistic::CHARACTER_FINISHED).finished;
    ++finished[driver];
    BadgeRecord* badges = getRecord<BadgeRecord>();
    const int badge = kDriverBadges[driver];
    if (finished[driver] > kDriverBadgeRaces && badge != kNoBadge && badges != nullptr &&
        !badges->isBadgeIssued(BadgeID(badge)))
        badges->issueBadge(BadgeID(badge));
    int32_t& favourite = stats->value<int32_t>(PlayerStatistic::FAVOURITE_DRIVER);
    const bool named = favourite >= 0 && favourite < kStatDriverNum;
    // An out-of-range favourite is replaced outright; otherwise the driver must pass it strictly.
    // E.g. against a favourite with 4 races, reaching 5 takes over and reaching 4 does not.
    if (!named || finished[driver] > finished[favourite]) favourite = driver;
    checkRecord();
}

void QZRace::checkRecord() {
    PlayerStatistic* stats = getRecord<PlayerStatistic>();
    const RaceSettings* s = settings();
    if (stats == nullptr || s == nullptr || mPlayerCar == nullptr) return;
    const int track = s->mTrackId;
    if (track < 0 || track >= kStatTrackNum) {
        TRACE("Error! QZRace: track %d has no record.\n", track);
        return;
    }
    const int32_t laps[kRecordedLapNum] = {mPlayerCar->getLapTime(1), mPlayerCar->getLapTime(2),
                                           mPlayerCar->getLapTime(3)};
    TrackRecord* tracks = stats->value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track;
    TrackRecord& info = tracks[track];
    TakeRaceTimes(info, laps, int32_t(s->mPlayerDriver));
    ++info.races;
    int32_t& mostRaced = stats->value<int32_t>(PlayerStatistic::MOST_RACED_TRACK);
    const bool racedNamed = mostRaced >= 0 && mostRaced < kStatTrackNum;
    // Unlike the favourite driver, a tie moves the most-raced mark to this track.
    if (!racedNamed || info.races >= tracks[mostRaced].races) mostRaced = track;
    if (mPlayerCar->mRank != 1) return;
    ++info.wins;
    int32_t& mostWon = stats->value<int32_t>(PlayerStatistic::MOST_WINS_TRACK);
    const bool wonNamed = mostWon >= 0 && mostWon < kStatTrackNum;
    // Here a tie keeps the old track: with the old one at 3 wins, this track takes over only at 4.
    if (!wonNamed || tracks[mostWon].wins < info.wins) mostWon = track;
}
