// The jellyfish race: the finish on right answers or time, the ranking on
// right answers, the computer karts' timed catches and the tutorial overlays.
#include "ZogKart/Race/JellyFishRace.h"

#include <cstdlib>
#include <utility>

#include "General/Audio/AudioDevice.h"
#include "General/BaseFramework/GameState.h"
#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Race/RaceHud.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/JellyFishGadgetManager.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/Race/SilentHud.h"
#include "ZogKart/Race/TutorialOverlays.h"

namespace {

// Both arguments are ignored; the display shows nothing.
RaceHud* makeSilentHud(JellyFishRace&, TextureManager*) { return new SilentHud; }

// qsort passes pointers to the array's elements, and each element is a Car*, so one dereference
// gives the kart.
const Car* carAt(const void* p) { return *static_cast<const Car* const*>(p); }

// A kart with no track position counts as lap 0.
int lapCount(const Car& car) {
    const CarOnTrack* position = car.getTrackPosition();
    return position != nullptr ? position->mLane.mLapCount : 0;
}

bool overlayOnTop(const GameState* state) {
    const int kind = TutorialOverlay::topOverlayKind(state);
    return kind == TutorialOverlay::KIND_JELLYFISH || kind == TutorialOverlay::KIND_POWERUP;
}

}  // namespace

// Other code can replace the maker before init. Init calls it only while mHudManager is null.
JellyFishRace::HudMaker JellyFishRace::sMakeHud = &makeSilentHud;

// The constructor installs this race's own facts. The destructor clears them only if they are
// still these, so facts installed by someone else meanwhile are left alone.
JellyFishRace::JellyFishRace() : QZRace(RT_JELLYFISH) { SetRaceFacts(&mRaceFacts); }

JellyFishRace::~JellyFishRace() {
    if (GetRaceFacts() == &mRaceFacts) SetRaceFacts(nullptr);
}

JellyFishGadgetManager* JellyFishRace::game() const { return dynamic_cast<JellyFishGadgetManager*>(mGadgetManager); }

int JellyFishRace::rightNumberToWin() const {
    const JellyFishGadgetManager* manager = game();
    return manager != nullptr ? manager->getRightNumberToWin() : 0;
}

Boolean JellyFishRace::load(const SResource* resource) { return QZRace::load(resource); }

// Slots start as 0..4, and each swap only exchanges two entries. This hands each computer kart one
// of the five intervals in a random order. For example, if kart 1 gets slot 3, it catches every
// 34*4096, which is 34 s.
Boolean JellyFishRace::init(Scene* scene, TextureManager* textureManager) {
    const Boolean result = QZRace::init(scene, textureManager);
    if (mGadgetManager == nullptr) mGadgetManager = new JellyFishGadgetManager;
    mGadgetManager->init();
    if (mHudManager == nullptr) mHudManager = sMakeHud(*this, gScene != nullptr ? gScene->mTextureManager : nullptr);
    for (int i = 0; i < kAICarNum; ++i) mAIIntervalSlots[i] = i;
    for (int i = 0; i < kAICarNum; ++i) {
        const int j = static_cast<int>(Random::sGetUInt32(kAICarNum));
        mAICatchTimers[i] = 0;
        std::swap(mAIIntervalSlots[i], mAIIntervalSlots[j]);
    }
    mWinner = nullptr;
    mFinalRanks = false;
    return result;
}

void JellyFishRace::release() { QZRace::release(); }

Boolean JellyFishRace::loadCars(CarDriverInfo::DriverType driver, const SCarPart* parts) {
    return QZRace::loadCars(driver, parts);
}

void JellyFishRace::NotifyRaceReadyStageBegin() { QZRace::NotifyRaceReadyStageBegin(); }

void JellyFishRace::UpdateRaceGoStage(fx32 dt) {
    QZRace::UpdateRaceGoStage(dt);
    updateAICatchJellyFish(dt);
    if (mGadgetManager != nullptr) mGadgetManager->update(dt);
}

// Each timer gathers dt until it reaches its kart's interval, and then it restarts from 0. The
// kart for timer i is car i+1, so car 0 is never given catches here. A kart already holding the
// target gains nothing more, but its timer still resets. With a target of 3, a 25 s kart has 3
// after 75 s.
void JellyFishRace::updateAICatchJellyFish(fx32 dt) {
    const int target = rightNumberToWin();
    for (int i = 0; i < kAICarNum; ++i) {
        mAICatchTimers[i] += dt;
        if (mAICatchTimers[i] < AI_CATCH_JELLYFISH_INTERVAL[mAIIntervalSlots[i]]) continue;
        mAICatchTimers[i] = 0;
        Car* kart = getCar(i + 1);
        if (kart == nullptr || kart->mJellyFishCount >= target) continue;
        ++kart->mJellyFishCount;
        if (GadgetHud* hud = getGadgetHud()) hud->flashPlayerIcon(kart->mCarIndex);
    }
}

void JellyFishRace::render() {
    MultiPlayerRace::render();
    if (mGadgetManager != nullptr) mGadgetManager->render();
}

void JellyFishRace::reset() {
    QZRace::reset();
    mWinner = nullptr;
    mFinalRanks = false;
    for (fx32& timer : mAICatchTimers) timer = 0;
    for (int& lap : mLastSeenLaps) lap = 0;
}

// Id 0 is taken as no sequence, so nothing is stopped.
void JellyFishRace::dropNewestSequence() {
    if (!AudioDevice::sExists()) return;
    AudioDevice* device = AudioDevice::sInstance();
    const int newest = device->getNewestSequenceID();
    if (newest != 0) device->stopPlaySequence(newest);
}

// A kart wins when its lap count rises above the count seen last frame while it holds the target.
// For example, it goes from lap 1 to lap 2 holding 3 of 3. If it crosses with fewer answers, its
// new lap is stored, and that crossing cannot win later. The winner's last seen lap is not stored,
// so it keeps meeting the test on later frames. The cue plays only on the frame the race first
// becomes over.
void JellyFishRace::CheckRaceFinish() {
    if (mRaceTime > kTimeLimit) mRaceOver = True;
    const int target = rightNumberToWin();
    for (int index = 0; index < kCarNum; ++index) {
        Car* kart = getCar(index);
        if (kart == nullptr) continue;
        const int lap = lapCount(*kart);
        if (lap > mLastSeenLaps[index] && kart->getJellyFishRightAnswerNum() >= target) {
            if (!mRaceOver) {
                dropNewestSequence();
                if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(kFinishCue);
            }
            mWinner = kart;
            mRaceOver = True;
            return;
        }
        mLastSeenLaps[index] = lap;
    }
}

// Ties in right answers fall through to the overall comparison. A negative result puts a ahead of
// b, so more answers sort first.
int JellyFishRace::compareCarRankInJellyfish(const void* a, const void* b) {
    const int rightA = carAt(a)->getJellyFishRightAnswerNum();
    const int rightB = carAt(b)->getJellyFishRightAnswerNum();
    if (rightA != rightB) return rightA > rightB ? -1 : 1;
    return gCompareCarRankInTotal(a, b);
}

// The first call after the race ends still sorts and sets mFinalRanks. After that it returns
// early, which freezes the places.
void JellyFishRace::updateCarsRank() {
    if (mRaceOver && mFinalRanks) return;
    mFinalRanks = mRaceOver != False;
    if (!mCars.empty()) std::qsort(mCars.data(), mCars.size(), sizeof(Car*), &compareCarRankInJellyfish);
    updateCasRank(mWinner);
}

// Karts ahead of the winner move back one place and the winner goes to the front. For example, [A,
// B, W, C] becomes [W, A, B, C], ranked 1 to 4. A winner not found in mCars, or no winner at all,
// leaves the order as sorted.
void JellyFishRace::updateCasRank(Car* winner) {
    if (winner != nullptr) {
        std::size_t at = 0;
        while (at < mCars.size() && mCars[at] != winner) ++at;
        if (at < mCars.size()) {
            const int target = rightNumberToWin();
            for (std::size_t i = 0; i < at; ++i)
                QZK_ASSERT_MSG(mCars[i]->getJellyFishRightAnswerNum() == target,
                               "a kart ahead of the winner holds the number to win");
            for (std::size_t i = at; i > 0; --i) mCars[i] = mCars[i - 1];
            mCars[0] = winner;
        }
    }
    for (std::size_t i = 0; i < mCars.size(); ++i) mCars[i]->mRank = static_cast<int32_t>(i + 1);
}

// The tutorial is checked after the logic, so a request made during this step shows on the same
// step.
void JellyFishRace::updateLogic(fx32 dt, Boolean controlsOn) {
    MultiPlayerRace::updateLogic(dt, controlsOn);
    TryActivateTutorial();
}

// While a jellyfish or power-up overlay is the top scene, a request is dropped, not queued.
void JellyFishRace::startTutorial(TutorialRecord::TutorialID id) {
    if (overlayOnTop(GetGameState())) return;
    mPendingTutorial = id;
}

void JellyFishRace::startJellyFishTutorial(int id) { startTutorial(static_cast<TutorialRecord::TutorialID>(id)); }

void JellyFishRace::LaunchPowerupTutorial() { startTutorial(TutorialRecord::tiPowerUp); }

// The pending tutorial is cleared before anything else, so each request is tried once. Without a
// state it is lost.
void JellyFishRace::TryActivateTutorial() {
    const int pending = mPendingTutorial;
    mPendingTutorial = kNoTutorial;
    GameState* state = GetGameState();
    if (state == nullptr) return;
    if (pending == TutorialRecord::tiJellyFishCA || pending == TutorialRecord::tiJellyFishWA) {
        // The overlay is pushed first and then looked up in the state's table to receive its type
        // and question. When the lookup gives no JellyFishTutorialOverlay, it stays pushed
        // unconfigured.
        state->PushScene(TutorialOverlay::kJellyFishScene, RA_RENDER, nullptr, nullptr);
        auto* overlay =
            dynamic_cast<JellyFishTutorialOverlay*>(state->GetStaticScene(TutorialOverlay::kJellyFishScene));
        if (overlay == nullptr) return;
        overlay->setTutorialType(static_cast<TutorialRecord::TutorialID>(pending));
        const JellyFishGadgetManager* manager = game();
        Curriculum* curriculum = manager != nullptr ? manager->getCurriculum() : nullptr;
        overlay->setTutorialQuestion(curriculum != nullptr ? curriculum->getCurQuestionSoundCue() : std::string());
        return;
    }
    // The power-up tutorial is skipped when the player's record already marks it played.
    if (pending != TutorialRecord::tiPowerUp) return;
    const TutorialRecord* record = getRecord<TutorialRecord>();
    if (record != nullptr && record->isPlayed(TutorialRecord::tiPowerUp)) return;
    state->PushScene(TutorialOverlay::kPowerupScene, RA_RENDER, nullptr, nullptr);
}
