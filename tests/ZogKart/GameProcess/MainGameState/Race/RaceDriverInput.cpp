// The race driver's decisions, frame by frame, from the race the game runs
// in this program.
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceDriverInput.h"

#include <cstdlib>
#include <sstream>

#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceTrackSettings.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/LightBubble.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightLauncherGadget.h"
#include "tests/RacingEngine/Car/LaneDriver.h"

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

// The slot of the current question's right (or a wrong) bubble, or -1.
int bubbleSlot(const Quiz& quiz, bool right) {
    const int n = quiz.questionCount(), c = quiz.currentQuestion();
    for (int r = 0; r < 3; ++r) {
        const LightBubble* b = quiz.bubble(c + n * r);
        if (b != nullptr && (b->IsCorrect() != 0) == right) return c + n * r;
    }
    return -1;
}

// The launch quiz when it is the main game state's current scene.
const Quiz* shownQuiz() {
    MainGameState* state = GameStateSlots::FindFirst<MainGameState>();
    GameManager* manager = GameStateSlots::Manager();
    if (state == nullptr || manager == nullptr || manager->GetCurrentState() != state) return nullptr;
    const IScene* quiz = state->GetStaticScene(EMGS_STAGING_LIGHT);
    return quiz != nullptr && state->GetCurrentScene() == quiz ? static_cast<const Quiz*>(quiz) : nullptr;
}

}  // namespace

RaceDriverInput::RaceDriverInput(long startFrame, int rightAnswers)
    : mStartFrame(startFrame), mRightAnswers(rightAnswers), mHeld(BUTTON_A) {}

void RaceDriverInput::press(uint32_t mask, std::vector<ScriptEvent>& events) {
    if (mask == mHeld) return;
    ScriptEvent e;
    e.mask = mHeld = mask;
    events.push_back(e);
}

void RaceDriverInput::answerQuiz(const Quiz& quiz, long frame, std::vector<ScriptEvent>& events) {
    mReport.quizShown = true;
    mReport.quizRightAnswers = quiz.correctCount();
    const int q = quiz.currentQuestion();
    if (quiz.state() == Quiz::STATE_ANSWERING && !quiz.inputLocked() && q != mShown) {
        mShown = q;
        mTapAt = frame + kTapDelay;
    }
    if (frame == mTapAt && quiz.state() == Quiz::STATE_ANSWERING) {
        const int slot = bubbleSlot(quiz, q < mRightAnswers);
        if (slot >= 0) {
            const XGUI::UIPoint p = quiz.bubble(slot)->GetCircleCenterPos();
            mTouch.kind = ScriptEvent::Touch;
            mTouch.x = static_cast<int16_t>(p.x);
            mTouch.y = static_cast<int16_t>(p.y);
            mTouch.state = 1;
            events.push_back(mTouch);
            mLiftAt = frame + kTouchFrames;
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

bool RaceDriverInput::eventsBefore(long frame, std::vector<ScriptEvent>& events) {
    if (mReport.releaseFrame >= 0) return false;
    Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    if (frame <= mStartFrame || race == nullptr || race->mPlayerCar == nullptr) return true;
    const Car& kart = *race->mPlayerCar;
    const LaneOnTrack& lane = kart.getTrackPosition()->mLane;
    mReport.track = race->mTrackId;
    mReport.laps = lane.mLapCount;
    if (gScene->mRaceOver) {
        mReport.raceOver = true;
        mReport.releaseFrame = frame;
        press(0, events);
        return true;
    }
    const double side = std::abs(lane.mSideDistance / 4096.0);
    if (side > mReport.widest) mReport.widest = side;
    if (const Quiz* quiz = shownQuiz()) {
        answerQuiz(*quiz, frame, events);
        return true;
    }
    const bool reversed = MainGame::raceTrackSettingOf(race->mTrackId).reverse;
    press(kartfix::laneDriverMask(kart, kPerUnit, kMost, reversed), events);
    return true;
}

std::string DriveReport::text() const {
    std::ostringstream out;
    out << "quizShown " << quizShown << "\nquizRightAnswers " << quizRightAnswers << "\nlaps " << laps << "\nraceOver "
        << raceOver << "\nreleaseFrame " << releaseFrame << "\nwidest " << widest << "\ntrack " << track << '\n';
    return out.str();
}

DriveReport DriveReport::parse(const std::string& text) {
    DriveReport r;
    std::istringstream in(text);
    std::string name;
    while (in >> name) {
        if (name == "quizShown") in >> r.quizShown;
        else if (name == "quizRightAnswers") in >> r.quizRightAnswers;
        else if (name == "laps") in >> r.laps;
        else if (name == "raceOver") in >> r.raceOver;
        else if (name == "releaseFrame") in >> r.releaseFrame;
        else if (name == "widest") in >> r.widest;
        else if (name == "track") in >> r.track;
    }
    return r;
}

}  // namespace racedrive
