// The race driver's decisions, frame by frame, from the race the game runs
// in this program.
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceDriverInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameState.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIControl.h"
#include "General/XGUI/UIImageButton.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFish.h"
#include "ZogKart/GameProcess/AppGameManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceTrackSettings.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialJellyFishScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialWordBuilderScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/LightBubble.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightLauncherGadget.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusLugNut.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusTireRim.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararBonusScene.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"
#include "ZogKart/Race/TutorialOverlays.h"
#include "tests/RacingEngine/Car/LaneDriver.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/CoinsAndFloats.h"

namespace racedrive {

namespace {

using Quiz = StagingLight::StagingLightLauncherGadget;

// The sample karts turn slower than the kart tests' at their speed: the
// driver aims 6 degrees in for each unit off the middle, at most 70.
constexpr int kPerUnit = 6;
constexpr int kMost = 70;
constexpr long kTapDelay = 60;     // a second after a question comes up
constexpr long kTouchFrames = 3;   // a tap's touch lasts three frames
constexpr long kLaunchDelay = 60;  // A let go a second into the launch wait
constexpr long kPressDelay = 10;   // and pressed again this many frames later
constexpr long kTapFrames = 4;     // a walk's tap of A lasts four frames
constexpr long kMenuFrames = 60;   // a walk ends a second into the main menu
constexpr long kAnswerDelay = 30;  // an overlay is answered half a second after it waits
constexpr long kKeyFrames = 4;     // and its key let go this many frames later
constexpr int kRecordedLaps = 3;   // a race's time is that of its first three laps
constexpr long kRetapDelay = 30;   // a garage tap that missed its nut is tried again half a second on
constexpr long kBonusTapGap = 12;  // the bonus round's taps a fifth of a second apart

// The slot of the current question's right (or a wrong) bubble, or -1.
int bubbleSlot(const Quiz& quiz, bool right) {
    const int n = quiz.questionCount(), c = quiz.currentQuestion();
    for (int r = 0; r < 3; ++r) {
        const LightBubble* b = quiz.bubble(c + n * r);
        if (b != nullptr && (b->IsCorrect() != 0) == right) return c + n * r;
    }
    return -1;
}

// Whether the game manager's current state is the one in slot.
bool currentStateIs(int slot) {
    GameManager* manager = GameStateSlots::Manager();
    return manager != nullptr && GameStateSlots::Get(slot) != nullptr &&
           manager->GetCurrentState() == GameStateSlots::Get(slot);
}

// The launch quiz when it is the main game state's current scene.
const Quiz* shownQuiz() {
    MainGameState* state = GameStateSlots::FindFirst<MainGameState>();
    GameManager* manager = GameStateSlots::Manager();
    if (state == nullptr || manager == nullptr || manager->GetCurrentState() != state) return nullptr;
    const IScene* quiz = state->GetStaticScene(EMGS_STAGING_LIGHT);
    return quiz != nullptr && state->GetCurrentScene() == quiz ? static_cast<const Quiz*>(quiz) : nullptr;
}

// The kind of in-race tutorial overlay over the current main game state's
// race, or -1.
int shownOverlay() {
    MainGameState* state = GameStateSlots::FindFirst<MainGameState>();
    GameManager* manager = GameStateSlots::Manager();
    if (state == nullptr || manager == nullptr || manager->GetCurrentState() != state) return -1;
    return TutorialOverlay::topOverlayKind(state);
}

// The overlay scene of the main game state's table at id, if it is a T.
template <class T>
const T* overlayScene(int id) {
    MainGameState* state = GameStateSlots::FindFirst<MainGameState>();
    return state != nullptr ? dynamic_cast<const T*>(state->GetStaticScene(id)) : nullptr;
}

// Whether the overlay of kind waits for its key: the jellyfish overlay once
// it prompts for it, the word-builder overlay in its script's last step.
bool overlayWaits(int kind) {
    if (kind == TutorialOverlay::KIND_JELLYFISH) {
        const auto* s = overlayScene<TutorialJellyFishScene>(TutorialOverlay::kJellyFishScene);
        return s != nullptr && s->getStep() >= TutorialJellyFishScene::STEP_PROMPT;
    }
    if (kind == TutorialOverlay::KIND_WORD_BUILDER) {
        const auto* s = overlayScene<TutorialWordBuilderScene>(TutorialOverlay::kWordBuilderScene);
        return s != nullptr && s->getStep() == TutorialWordBuilderScene::kLastStep;
    }
    return false;
}

}  // namespace

RaceDriverInput::RaceDriverInput(long startFrame, int rightAnswers, std::vector<std::vector<ScriptEvent>> afterRaces)
    : mStartFrame(startFrame), mRightAnswers(rightAnswers), mAfterRaces(std::move(afterRaces)), mHeld(BUTTON_A) {
    if (mAfterRaces.empty()) mAfterRaces.emplace_back();
}

RaceDriverInput RaceDriverInput::walkingPages(long startFrame, int rightAnswers, int races, long period) {
    RaceDriverInput input(startFrame, rightAnswers, std::vector<std::vector<ScriptEvent>>(races));
    input.mWalkPeriod = period;
    return input;
}

void RaceDriverInput::press(uint32_t mask, std::vector<ScriptEvent>& events) {
    if (mask == mHeld) return;
    ScriptEvent e;
    e.mask = mHeld = mask;
    events.push_back(e);
}

void RaceDriverInput::tap(int x, int y, long frame, std::vector<ScriptEvent>& events) {
    mTouch.kind = ScriptEvent::Touch;
    mTouch.x = static_cast<int16_t>(x);
    mTouch.y = static_cast<int16_t>(y);
    mTouch.state = 1;
    events.push_back(mTouch);
    mLiftAt = frame + kTouchFrames;
}

void RaceDriverInput::answerQuiz(const Quiz& quiz, long frame, std::vector<ScriptEvent>& events) {
    mRaces.back().quizShown = true;
    mRaces.back().quizRightAnswers = quiz.correctCount();
    const int q = quiz.currentQuestion();
    if (quiz.state() == Quiz::STATE_ANSWERING && !quiz.inputLocked() && q != mShown) {
        mShown = q;
        mTapAt = frame + kTapDelay;
    }
    if (frame == mTapAt && quiz.state() == Quiz::STATE_ANSWERING) {
        const int slot = bubbleSlot(quiz, q < mRightAnswers);
        if (slot >= 0) {
            const XGUI::UIPoint p = quiz.bubble(slot)->GetCircleCenterPos();
            tap(static_cast<int>(p.x), static_cast<int>(p.y), frame, events);
        }
    }
    if (frame == mLiftAt) {
        mTouch.state = 0;
        events.push_back(mTouch);
    }
    if (quiz.state() == Quiz::STATE_LAUNCH_WAIT && mLetGoAt < 0) mLetGoAt = frame + kLaunchDelay;
    if (frame == mLetGoAt) press(mHeld & ~uint32_t(BUTTON_A), events);
    if (frame == mLetGoAt + kPressDelay) press(mHeld | BUTTON_A, events);
}

// The events after the last release that are due before frame; false once
// they are all given.
bool RaceDriverInput::afterRaceEvents(long frame, std::vector<ScriptEvent>& events) {
    const long release = mRaces.back().releaseFrame;
    const std::vector<ScriptEvent>& after = mAfterRaces[mRaces.size() - 1];
    for (; mNextAfter < after.size() && release + after[mNextAfter].frame <= frame; ++mNextAfter) {
        events.push_back(after[mNextAfter]);
        events.back().frame = frame;
        if (events.back().kind == ScriptEvent::Button) mHeld = events.back().mask;
    }
    return mNextAfter < after.size();
}

// The cup's events after the main menu, due before frame; false a second
// after the last.
bool RaceDriverInput::afterMenuEvents(long frame, std::vector<ScriptEvent>& events) {
    const std::vector<ScriptEvent>& after = mCup.afterMenu;
    for (; mNextAfterMenu < after.size() && mMenuSince + after[mNextAfterMenu].frame <= frame; ++mNextAfterMenu) {
        events.push_back(after[mNextAfterMenu]);
        events.back().frame = frame;
        if (events.back().kind == ScriptEvent::Button) mHeld = events.back().mask;
    }
    return mNextAfterMenu < after.size() || frame < mMenuSince + after.back().frame + kMenuFrames;
}

namespace {

// The belt's nut wholly on the screen and not greyed out that carries the
// right answer, or null. (The belt's own look-up would count each wrong nut
// it passes as a miss of the player's: this one leaves the game as it is.)
XGUI::UIControl* rightNut(const Converyor& belt, Curriculum& curriculum) {
    for (int slot = 0; slot < Converyor::kSlotCount; ++slot) {
        XGUI::UIImageButton* nut = belt.GetLugNut(slot);
        if (nut != nullptr && nut->isEnabled() && nut->IsAllInWindow() &&
            curriculum.isAnswerCorrect(nut->GetText(), false))
            return nut;
    }
    return nullptr;
}

// The garage round's question waits for a tap: its right nut, once on the
// screen, a second after the question came; again if the tap missed.
void answerGarageQuestion(const RovadararGadget& round, long frame, int& question, long& tapAt, XGUI::UIControl*& nut) {
    nut = nullptr;
    RovaDararObjectsContainer* objects = round.GetRovaDararObjects();
    if (objects == nullptr || objects->GetConveyor() == nullptr || objects->GetCurriculum() == nullptr ||
        dynamic_cast<RovaDararWaitForAnswerFlow*>(round.GetCurrentState()) == nullptr)
        return;
    if (objects->GetQuestionIndex() != question) {
        question = objects->GetQuestionIndex();
        tapAt = frame + kTapDelay;
    }
    if (frame >= tapAt) nut = rightNut(*objects->GetConveyor(), *objects->GetCurriculum());
}

// The bonus round's first raised whole nut, or -1.
int raisedNut(const BonusTireRim& rim) {
    for (int place = 0; place < BonusTireRim::kNutCount; ++place) {
        const BonusLugNut* nut = rim.GetLugNut(place);
        if (nut != nullptr && nut->GetState() == BonusLugNut::NUT_NORMAL_UP) return place;
    }
    return -1;
}

}  // namespace

void RaceDriverInput::playGarage(long frame, long beat, std::vector<ScriptEvent>& events) {
    if (frame == mLiftAt) {
        mTouch.state = 0;
        events.push_back(mTouch);
    }
    GameState* state = GameStateSlots::Get(AppGameManager::SLOT_GARAGE_ROUND);
    IScene* scene = state != nullptr ? state->GetCurrentScene() : nullptr;
    const bool touching = frame <= mLiftAt;
    if (const auto* round = dynamic_cast<const RovadararGadget*>(scene)) {
        press(0, events);
        XGUI::UIControl* nut = nullptr;
        answerGarageQuestion(*round, frame, mGarageQuestion, mGarageTapAt, nut);
        if (nut == nullptr || touching) return;
        const XGUI::UIRect box = nut->GetRealBox();
        tap((box.left + box.right) / 2, (box.top + box.bottom) / 2, frame, events);
        mGarageTapAt = frame + kRetapDelay;
        return;
    }
    if (const auto* bonus = dynamic_cast<const RovadararBonusScene*>(scene)) {
        press(0, events);
        const BonusTireRim* rim = bonus->GetTireRim();
        const int place = rim != nullptr ? raisedNut(*rim) : -1;
        if (place < 0 || touching || frame < mGarageTapAt) return;
        const Math3D::vec2 at = rim->GetLugNutPosition(place);
        tap(at.x.toInt(), at.y.toInt(), frame, events);
        mGarageTapAt = frame + kBonusTapGap;
        return;
    }
    // A notice over the round: A on the walk's beat.
    if (beat > 0 && beat % mWalkPeriod == 0) press(BUTTON_A, events);
    if (beat > 0 && beat % mWalkPeriod == kTapFrames) press(0, events);
}

// A tapped every walk period from the last release on; in the garage round
// none (it runs out its clock) unless the cup's play answers it; false once
// the main menu has shown a while after the last race (or the cup's events
// after it are through).
bool RaceDriverInput::walkPages(long frame, std::vector<ScriptEvent>& events) {
    const bool racesDone = mRaces.size() == mAfterRaces.size();
    if (racesDone && (mMenuSince >= 0 || currentStateIs(AppGameManager::SLOT_MAIN_MENU))) {
        if (mMenuSince < 0) mMenuSince = frame;
        if (!mCup.afterMenu.empty() && frame > mMenuSince) return afterMenuEvents(frame, events);
        press(0, events);
        if (!mCup.afterMenu.empty()) return true;
        return frame < mMenuSince + kMenuFrames;
    }
    const long k = frame - mRaces.back().releaseFrame;
    if (currentStateIs(AppGameManager::SLOT_GARAGE_ROUND)) {
        if (mCup.garage) playGarage(frame, k, events);
        else press(0, events);
        return true;
    }
    if (k > 0 && k % mWalkPeriod == 0) press(BUTTON_A, events);
    if (k > 0 && k % mWalkPeriod == kTapFrames) press(0, events);
    return true;
}

// Under the jellyfish overlay B keeps a right answer and a shoulder button
// lets a wrong one go; under the word-builder overlay A goes up and down once
// its script waits in its last step; the power-up overlay ends by itself.
// Each is a fresh press, once per showing.
void RaceDriverInput::answerOverlay(int kind, const Car& kart, long frame, std::vector<ScriptEvent>& events) {
    if (mOverlaySince < 0) {
        mOverlaySince = frame;
        mOverlayKey = 0;
        mOverlayReadyAt = -1;
    }
    if (mOverlayKey == 0 && overlayWaits(kind) && mOverlayReadyAt < 0) mOverlayReadyAt = frame;
    if (mOverlayKey == 0 && mOverlayReadyAt >= 0 && frame >= mOverlayReadyAt + kAnswerDelay) {
        if (kind == TutorialOverlay::KIND_JELLYFISH) {
            const bool right = kart.mJellyFish != nullptr && kart.mJellyFish->getAnswer().mRight;
            mOverlayKey = right ? BUTTON_B : BUTTON_SHOULDER_L;
            press(mHeld | mOverlayKey, events);
        } else {
            mOverlayKey = BUTTON_A;
            press(mHeld & ~uint32_t(BUTTON_A), events);
        }
        ++mRaces.back().overlayAnswers;
        mOverlayKeyAt = frame;
    }
    if (mOverlayKey == 0) return;
    // The key's second move: B or the shoulder up, A down again.
    if (frame == mOverlayKeyAt + kKeyFrames)
        press(mOverlayKey == BUTTON_A ? mHeld | BUTTON_A : mHeld & ~mOverlayKey, events);
}

bool RaceDriverInput::eventsBefore(long frame, std::vector<ScriptEvent>& events) {
    const bool racesDone = mRaces.size() == mAfterRaces.size();
    const bool pagesDone =
        mDriving || mRaces.empty() || !(mWalkPeriod > 0 ? walkPages(frame, events) : afterRaceEvents(frame, events));
    if (!mDriving && pagesDone && racesDone) return false;
    Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    if (frame <= mStartFrame || race == nullptr || race->mPlayerCar == nullptr) return true;
    if (!mDriving) {
        // A new race once the pages after the last are through with it.
        if (racesDone || gScene->mRaceOver || (mWalkPeriod == 0 && !pagesDone)) return true;
        mDriving = true;
        mNextAfter = 0;
        mShown = -1;
        mTapAt = mLiftAt = mLetGoAt = -1;
        mRaces.emplace_back();
        mStands.clear();
        mStays.clear();
    }
    RaceReport& report = mRaces.back();
    const Car& kart = *race->mPlayerCar;
    const LaneOnTrack& lane = kart.getTrackPosition()->mLane;
    report.track = race->mTrackId;
    report.laps = lane.mLapCount;
    watchCoinsAndFloats(*race, report);
    if (gScene->mRaceOver) {
        report.place = kart.mRank;
        mDriving = false;
        report.releaseFrame = frame;
        press(0, events);
        return true;
    }
    const double side = std::abs(lane.mSideDistance / 4096.0);
    if (side > report.widest) report.widest = side;
    if (lane.mLapCount >= kRecordedLaps) ++report.lateFrames;
    if (const Quiz* quiz = shownQuiz()) {
        answerQuiz(*quiz, frame, events);
        return true;
    }
    const int overlay = shownOverlay();
    if (overlay >= 0) {
        if (lane.mLapCount < kRecordedLaps) ++report.overlayFrames;
        answerOverlay(overlay, kart, frame, events);
        return true;
    }
    mOverlaySince = -1;  // (the lane driver lets an overlay's key go)
    watchStands(*race);
    const bool reversed = raceTrackSettingOf(race->mTrackId).reverse;
    const auto aim = static_cast<fx32>(std::lround(mCup.line * 4096));
    press(kartfix::laneDriverMask(kart, kPerUnit, kMost, reversed, aim) | itemKey(kart, frame), events);
    return true;
}

// The coins on the player's first frame of its second lap, and the
// shielded karts' lifts, into the race's report.
void RaceDriverInput::watchCoinsAndFloats(const Race& race, RaceReport& report) {
    const CoinCount coins = countCoins(race);
    report.coins = coins.all;
    if (report.laps == 1 && report.coinsGoneOnSecondLap < 0) report.coinsGoneOnSecondLap = coins.gone;
    for (const double lift : shieldLifts(race)) {
        report.lowestLift = report.shieldFrames == 0 ? lift : std::min(report.lowestLift, lift);
        report.highestLift = report.shieldFrames == 0 ? lift : std::max(report.highestLift, lift);
        ++report.shieldFrames;
    }
}

// The stands and stays so far, into the race's report.
void RaceDriverInput::watchStands(const Race& race) {
    mStands.watch(race);
    mStays.watch(race);
    const Stand& stand = mStands.longest();
    const Stand& stay = mStays.longest();
    RaceReport& report = mRaces.back();
    report.longestStand = stand.seconds;
    report.standingKart = stand.kart;
    report.standX = stand.x;
    report.standZ = stand.z;
    report.standFrom = stand.from;
    report.longestStay = stay.seconds;
    report.stayingKart = stay.kart;
    report.stayX = stay.x;
    report.stayZ = stay.z;
    report.stayFrom = stay.from;
}

// B for a power-up held; for a caught jellyfish once it can be answered, B
// on a right answer, the left shoulder (letting it go) on a wrong one. A
// fresh press each time, held kKeyFrames.
uint32_t RaceDriverInput::itemKey(const Car& kart, long frame) {
    if (!mCup.useItems) return 0;
    if (mItemAt >= 0 && frame < mItemAt + kKeyFrames) return mItemKey;
    if (mItemAt >= 0 && frame < mItemAt + 2 * kKeyFrames) return 0;
    if (kart.mJellyFish != nullptr) {
        if (!kart.canAnswerJellyFish()) return 0;
        mItemKey = kart.mJellyFish->getAnswer().mRight ? BUTTON_B : BUTTON_SHOULDER_L;
    } else if (kart.hasWeapon()) {
        mItemKey = BUTTON_B;
    } else {
        return 0;
    }
    mItemAt = frame;
    return mItemKey;
}

std::string reportText(const std::vector<RaceReport>& races) {
    std::ostringstream out;
    for (const RaceReport& r : races)
        out << r.track << ' ' << r.quizShown << ' ' << r.quizRightAnswers << ' ' << r.laps << ' ' << r.releaseFrame
            << ' ' << r.widest << ' ' << r.overlayAnswers << ' ' << r.overlayFrames << ' ' << r.lateFrames << ' '
            << r.place << ' ' << r.longestStand << ' ' << r.standingKart << ' ' << r.standX << ' ' << r.standZ << ' '
            << r.standFrom << ' ' << r.longestStay << ' ' << r.stayingKart << ' ' << r.stayX << ' ' << r.stayZ << ' '
            << r.stayFrom << ' ' << r.coins << ' ' << r.coinsGoneOnSecondLap << ' ' << r.shieldFrames << ' '
            << r.lowestLift << ' ' << r.highestLift << '\n';
    return out.str();
}

std::vector<RaceReport> parseReport(const std::string& text) {
    std::vector<RaceReport> races;
    std::istringstream in(text);
    RaceReport r;
    while (in >> r.track >> r.quizShown >> r.quizRightAnswers >> r.laps >> r.releaseFrame >> r.widest >>
           r.overlayAnswers >> r.overlayFrames >> r.lateFrames >> r.place >> r.longestStand >> r.standingKart >>
           r.standX >> r.standZ >> r.standFrom >> r.longestStay >> r.stayingKart >> r.stayX >> r.stayZ >> r.stayFrom >>
           r.coins >> r.coinsGoneOnSecondLap >> r.shieldFrames >> r.lowestLift >> r.highestLift)
        races.push_back(r);
    return races;
}

}  // namespace racedrive
