// After three misses: the right nut blinks with its shadow once one is
// wholly on screen, the belt stops, and a touch on it flies it to the rim
// with a word of praise.
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIControl.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"

// The two sparks belong to this flow. They are deleted on destruction, on exit, and before new
// ones are made.
RovaDararShowAnswerFlow::~RovaDararShowAnswerFlow() { deleteSparks(); }

// Nulling the pointers makes repeated calls harmless and lets UpdateState read a null nut spark as
// "no nut found yet".
void RovaDararShowAnswerFlow::deleteSparks() {
    delete mNutSpark;
    delete mShadowSpark;
    mNutSpark = nullptr;
    mShadowSpark = nullptr;
}

// The prompt is queued at entry. The right nut may not yet be wholly on screen; then it is null
// and UpdateState asks again each frame.
void RovaDararShowAnswerFlow::EnterState() {
    deleteSparks();
    mRepeatTimer = Fixed();
    RovaDararObjectsContainer* objs = objects();
    mAnswerNut = nullptr;
    if (objs == nullptr) return;
    objs->GetSoundPlayer().addToPlaylist(kTouchThisOne, Fixed());
    mAnswerNut = objs->GetConveyor()->GetCorrectAnswerVisible();
    if (mAnswerNut != nullptr) StartSpark();
}

// The nut and its shadow blink endlessly with a 0.25 s period. The nut becomes the belt's fly
// control, and the belt pauses so the nut stays still to be touched.
void RovaDararShowAnswerFlow::StartSpark() {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr || mAnswerNut == nullptr) return;
    Converyor* conveyor = objs->GetConveyor();
    deleteSparks();
    mNutSpark = new UISparkAnimation(mAnswerNut);
    mNutSpark->StartSpark(Fixed::fromRaw(UISparkAnimation::kEndless), Fixed::fromRaw(kBlinkPeriod));
    mShadowSpark = new UISparkAnimation(conveyor->GetCorrectAnswerShadow());
    mShadowSpark->StartSpark(Fixed::fromRaw(UISparkAnimation::kEndless), Fixed::fromRaw(kBlinkPeriod));
    conveyor->SetFlyControl(mAnswerNut);
    conveyor->PauseTurn();
}

void RovaDararShowAnswerFlow::UpdateState(Fixed dt) {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    objs->Update(dt);
    if (mNutSpark != nullptr) {
        mNutSpark->Update(dt);
        mShadowSpark->Update(dt);
        const TouchScreen& touch = InputManager::instance()->getTouchScreen();
        const Point2D<int> at = touch.getPointerPosition();
        // A touch inside the blinking nut sends it to CAResponce. The belt is resumed, the nut is
        // recorded as tapped, any voice still playing is cut, and one of the four praise lines is
        // picked at random.
        if (touch.isPointerHit() && mAnswerNut->ContainsPoint(XGUI::UIPoint{at.x, at.y})) {
            mPage->TransTo(&RovaDararCAResponceFlow::mTypeInfo);
            objs->GetConveyor()->UnPause();
            mAnswerNut->setState(XGUI::UIControl::STATE_NORMAL);
            objs->SetTappedNut(mAnswerNut);
            SoundPlayer& voice = objs->GetSoundPlayer();
            if (!voice.isPlayFinish()) voice.stop();
            voice.addToPlaylist(CAVOICE[Random::sGetUInt32(4)], Fixed());
        }
    } else {
        mAnswerNut = objs->GetConveyor()->GetCorrectAnswerVisible();
        if (mAnswerNut != nullptr) StartSpark();
    }
    // The timer grows only on frames when the player has finished and is never reset while a voice
    // plays, so silent spells add up. Once past 5.0 s it restarts and the prompt is queued again.
    if (objs->GetSoundPlayer().isPlayFinish()) {
        mRepeatTimer += dt;
        if (mRepeatTimer > Fixed::fromRaw(kRepeatAfter)) {
            mRepeatTimer = Fixed();
            objs->GetSoundPlayer().addToPlaylist(kTouchThisOne, Fixed());
        }
    }
}

// The sparks are deleted on exit, so none outlive this state.
void RovaDararShowAnswerFlow::ExitState() { deleteSparks(); }
