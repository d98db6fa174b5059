// The garage round page's life cycle, input and drawing.
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"

#include "General/Audio/AudioDevice.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararPauseMenu.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"

namespace {
// The garage round's looping music cue. Init always starts it, and Restart starts it only when it
// is not already playing.
const char kMusic[] = "QLM_Gadget_loop";
const unsigned kTimeFont = 25;
const unsigned kTimeColour = 0xFF10FFFF;
const unsigned kTimeBorder = 0xFF0781C7;
// Controls drawn behind the jellyfish.
const int kBehindJellyfish = 13;
}  // namespace

RovadararGadget::RovadararGadget(GameState* owner) : BaseMenu(kPageFile, owner) { createFlows(); }

void RovadararGadget::createFlows() {
    // All seven flows are built once for each page and registered with the state machine. The
    // destructor deletes them, so this list owns them.
    mFlows = {new RovaDararBeforeGameFlow(*this), new RovaDararWaitForAnswerFlow(*this),
              new RovaDararCAResponceFlow(*this), new RovaDararWAResponceFlow(*this),
              new RovaDararShowAnswerFlow(*this), new RovaDararChangeToNextQuestionFlow(*this),
              new RovaDararEndFlow(*this)};
    for (RovaDararFlow* flow : mFlows) AddNewState(*flow);
}

RovadararGadget::~RovadararGadget() {
    // The machine is cleared before the flows that were handed to AddNewState are deleted.
    Clear();
    for (RovaDararFlow* flow : mFlows) delete flow;
    delete mObjects;
}

void RovadararGadget::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    Init();
}

// The label goes with the page's controls.
void RovadararGadget::ExitScene() {
    Destroy();
    mTimeLabel = nullptr;
    BaseMenu::ExitScene();
}

void RovadararGadget::Init() {
    // Deleting the previous container first lets Init run again without leaving the old one
    // behind. On a first entry, or after Destroy, mObjects is null, and deleting null does
    // nothing.
    delete mObjects;
    mObjects = new RovaDararObjectsContainer(mDialog);
    // A missing dialog or a control of another type leaves the label null. UpdateTimeLabel then
    // returns early, and the round runs without a visible clock.
    mTimeLabel = mDialog != nullptr ? dynamic_cast<XGUI::UIStatic*>(mDialog->GetControl("time_label")) : nullptr;
    if (mTimeLabel != nullptr) {
        mTimeLabel->setFontId(kTimeFont);
        mTimeLabel->setFontColor(kTimeColour);
        mTimeLabel->setBorderColor(kTimeBorder);
    } else {
        TRACE("RovadararGadget: the page has no label \"time_label\"; the time left is not shown");
    }
    // Each round begins at the before-game flow with elapsed at 0 and the clock running, which
    // gives the full 180 s.
    TransTo(&RovaDararBeforeGameFlow::mTypeInfo);
    mElapsed = Fixed();
    mCountingTime = true;
    if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(kMusic);
    ActivityStart(GADGET_GARAGE);
}

void RovadararGadget::Restart() {
    Destroy();
    Init();
    TransTo(&RovaDararBeforeGameFlow::mTypeInfo);
    mElapsed = Fixed();
    mCountingTime = true;
    if (AudioDevice::sExists() && !AudioDevice::sInstance()->IsSoundCuePlaying(kMusic))
        AudioDevice::sInstance()->PlaySoundCue(kMusic);
}

void RovadararGadget::Destroy() {
    if (AudioDevice::sExists()) AudioDevice::sInstance()->stopAll();
    delete mObjects;
    mObjects = nullptr;
    // The exit reason comes from the game services when one is set. Otherwise reason 1 is logged.
    const int* reason = GetGameServices().activityExitReason;
    ActivityExit(0, static_cast<ActivityExitReason>(reason != nullptr ? *reason : 1));
}

bool RovadararGadget::Update(Fixed dt) {
    // Elapsed grows only while the clock counts. Both checkTimeLimit and the end flow's
    // DoNotAddTime stop it.
    if (mCountingTime) {
        mElapsed = mElapsed + dt;
        UpdateTimeLabel();
    }
    UpdateState(dt);
    BaseMenu::Update(dt);
    // The limit is tested after the flow and the page have updated. A flow that stops the clock in
    // this frame therefore skips the time's-up notice.
    checkTimeLimit();
    return true;
}

void RovadararGadget::Render() {
    if (mDialog == nullptr) return;
    mDialog->Render(0, kBehindJellyfish, 0);
    mDialog->BeginRender();
    if (mObjects != nullptr) mObjects->Render();
    mDialog->EndRender();
    // The upper bound 1 << 30 takes in every remaining control above the jellyfish layer.
    mDialog->Render(kBehindJellyfish, 1 << 30, 0);
}

bool RovadararGadget::InputMsgHandler(const InputMessage& msg) {
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_PAUSE) {
        // Pushing the pause page suspends this page. The flag makes that one SuspendScene skip
        // stopping the sound and handing over the bonus.
        mSkipNextSuspend = true;
        auto* state = dynamic_cast<RovadararState*>(mOwner);
        if (state != nullptr) {
            state->PushScene(ERS_PAUSE, RA_RENDER, nullptr, nullptr);
            if (auto* pause = dynamic_cast<XGUI::RovaDararPauseMenu*>(state->GetScene(ERS_PAUSE)))
                pause->SetPauseOrigin(XGUI::RovaDararPauseMenu::ORIGIN_GARAGE_ROUND);
        }
    } else if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_HINT) {
        // A hint needs the objects to allow one and a curriculum to give it. Otherwise the key
        // only reaches the base handler.
        if (mObjects != nullptr && mObjects->IsHintAllowed() && mObjects->GetCurriculum() != nullptr)
            mObjects->GetCurriculum()->showHint(0, -1, "", "");
    }
    // Both handled keys are still passed on to the page's own handling.
    return BaseMenu::InputMsgHandler(msg);
}
