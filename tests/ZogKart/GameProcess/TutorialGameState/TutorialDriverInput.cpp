// The driving school's pupil, frame by frame, from the lesson the game runs
// in this program.
#include "tests/ZogKart/GameProcess/TutorialGameState/TutorialDriverInput.h"

#include <cmath>
#include <sstream>

#include "General/Audio/AudioDevice.h"
#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIControl.h"
#include "General/XGUI/UIDialog.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialEndMenu.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialFlows/TutorialFlows.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialGameState.h"
#include "ZogKart/Race/TutorialBasicDrivingRace.h"
#include "tests/RacingEngine/Car/LaneDriver.h"

namespace tutorialdrive {

namespace {

using Lesson = TutorialBasicDrivingRace;

// As the race driver: the sample karts turn slower than the kart tests'.
constexpr int kPerUnit = 6;
constexpr int kMost = 70;
constexpr long kPressFrames = 4;  // A on the end page lasts four frames
constexpr long kAfterPress = 10;  // and the recording ends this many after its release

constexpr uint32_t kBrake = 64;  // the left shoulder

// The driving school's state when it is the game's current state.
TutorialGameState* shownTutorial() {
    // The result is null unless the tutorial state exists and is also the manager's current state.
    auto* state = GameStateSlots::FindFirst<TutorialGameState>();
    GameManager* manager = GameStateSlots::Manager();
    return state != nullptr && manager != nullptr && manager->GetCurrentState() == state ? state : nullptr;
}

Lesson* runningLesson() {
    Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    // The cast gives null when there is no scene, no race, or a race that is not the lesson.
    return dynamic_cast<Lesson*>(race);
}

// Only the first frame is kept. A value of -1 means the moment has not been seen yet.
void noteFrame(long& at, long frame) {
    if (at < 0) at = frame;
}

}  // namespace

TutorialDriverInput::TutorialDriverInput(long startFrame) : mStartFrame(startFrame) {}

void TutorialDriverInput::press(uint32_t mask, std::vector<ScriptEvent>& events) {
    // Events are sent only on a change. A steering mask held for many frames yields one event, and
    // mHeld remembers what was last sent.
    if (mask == mHeld) return;
    ScriptEvent e;
    e.mask = mHeld = mask;
    events.push_back(e);
}

bool TutorialDriverInput::onEndPage(long frame, std::vector<ScriptEvent>& events) {
    // After A goes down, it is released at raceFrame + 4, and false is returned from raceFrame +
    // 14 on. For example, with A at 1000, the release comes at 1004 and the last true at 1013.
    if (mReport.raceFrame >= 0) {
        if (frame == mReport.raceFrame + kPressFrames) press(0, events);
        return frame < mReport.raceFrame + kPressFrames + kAfterPress;
    }
    TutorialGameState* state = shownTutorial();
    const IScene* page = state != nullptr ? state->GetStaticScene(TutorialGameState::TGS_END) : nullptr;
    // The pupil waits, returning true, until the end page is the current scene.
    if (page == nullptr || state->GetCurrentScene() != page) return true;
    noteFrame(mReport.endPageFrame, frame);
    // Everything is released on the end page, so the earlier A is let go before A is pressed on
    // the button.
    press(0, events);
    if (AudioDevice::sInstance()->IsSoundCuePlaying(TutorialFinishFlow::kClosingVoice)) return true;
    const XGUI::UIControl* focus = static_cast<const TutorialEndMenu*>(page)->GetDialog()->GetFocusControl();
    if (focus == nullptr || !focus->IsName(TutorialEndMenu::kStartRaceButton)) return true;
    mReport.raceFrame = frame;
    press(BUTTON_A, events);
    return true;
}

bool TutorialDriverInput::eventsBefore(long frame, std::vector<ScriptEvent>& events) {
    // Script frames come first. Once the lesson is finished, every later frame goes to the end
    // page's handling.
    if (frame <= mStartFrame) return true;
    if (mReport.finishFrame >= 0) return onEndPage(frame, events);
    Lesson* lesson = runningLesson();
    if (lesson == nullptr || lesson->mPlayerCar == nullptr) return true;
    const Car& kart = *lesson->mPlayerCar;
    const LaneOnTrack& lane = kart.getTrackPosition()->mLane;
    mReport.lastStep = lesson->step();
    mReport.laps = lane.mLapCount;
    // The side distance is raw fixed-point, divided by 4096. The widest value counts only from the
    // moving exercise on, because the check compares the step numbers with >=.
    const double side = std::abs(lane.mSideDistance / 4096.0);
    if (lesson->step() >= Lesson::STEP_MOVE_FORWARD && side > mReport.widest) mReport.widest = side;
    const bool reversed = GameLogicData::sm_instance->getRaceSettings().mReverse != 0;
    const uint32_t steer = kartfix::laneDriverMask(kart, kPerUnit, kMost, reversed);
    switch (lesson->step()) {
        case Lesson::STEP_MOVE_FORWARD:
            noteFrame(mReport.moveFrame, frame);
            press(steer, events);
            break;
        case Lesson::STEP_LINE_REACHED:
        // Steering is kept but A is let go, so the kart coasts and keeps to its lane.
        case Lesson::STEP_STOP_INSTRUCTION: press(steer & ~uint32_t(BUTTON_A), events); break;
        case Lesson::STEP_STOP:
            noteFrame(mReport.stopFrame, frame);
            press(kBrake, events);
            break;
        case Lesson::STEP_STEER:
            noteFrame(mReport.steerFrame, frame);
            press(steer, events);
            break;
        case Lesson::STEP_FINISHED:
            noteFrame(mReport.finishFrame, frame);
            press(0, events);
            break;
        // Steps before the exercises, and any other step, hold no button.
        default: press(0, events); break;
    }
    return true;
}

std::string LessonReport::text() const {
    std::ostringstream out;
    out << "lastStep " << lastStep << "\nmoveFrame " << moveFrame << "\nstopFrame " << stopFrame << "\nsteerFrame "
        << steerFrame << "\nfinishFrame " << finishFrame << "\nendPageFrame " << endPageFrame << "\nraceFrame "
        << raceFrame << "\nwidest " << widest << "\nlaps " << laps << '\n';
    return out.str();
}

LessonReport LessonReport::parse(const std::string& text) {
    LessonReport r;
    std::istringstream in(text);
    std::string name;
    // Each name is followed by its value, and an absent name keeps its default, -1 or 0.
    while (in >> name) {
        if (name == "lastStep") in >> r.lastStep;
        else if (name == "moveFrame") in >> r.moveFrame;
        else if (name == "stopFrame") in >> r.stopFrame;
        else if (name == "steerFrame") in >> r.steerFrame;
        else if (name == "finishFrame") in >> r.finishFrame;
        else if (name == "endPageFrame") in >> r.endPageFrame;
        else if (name == "raceFrame") in >> r.raceFrame;
        else if (name == "widest") in >> r.widest;
        else if (name == "laps") in >> r.laps;
    }
    return r;
}

}  // namespace tutorialdrive
