// The garage round's endings: the bonus hand-over, the level-up page, the
// way back to the state the round was entered from, and the custom word
// list's notices.
#include "General/Audio/AudioDevice.h"
#include "General/BaseFramework/GameManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MenuLevelUp.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararBonusScene.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"

namespace {
// The front end's page that the tournament's next race starts from (its
// track preview).
const int32_t kNextRacePreviewSceneInRovadararGadgetEnd = 23;
// Level decisions that show the level-up page: level up and sub-level up.
const int kLevelUp = 0;
const int kSubLevelUp = 2;
// Notice times are in 20.12 fixed point: 4 × 4096 is 4.0 s for the start notice and 6 × 4096 is
// 6.0 s for the mastered notice.
const fx32 kCyoStartShown = 4 * 4096;
const fx32 kCyoMasteredShown = 6 * 4096;
const char kAllTightenedText[] = "You tightened all lugnuts.\nThanks for fixing the tire.";
const fx32 kAllTightenedShown = 3 * 4096;

// This returns null when the owner is not the garage state. Every caller here checks for that
// before using the result.
RovadararState* garageOf(GameState* owner) { return dynamic_cast<RovadararState*>(owner); }

void stopAllSound() {
    if (AudioDevice::sExists()) AudioDevice::sInstance()->stopAll();
}
}  // namespace

void RovadararGadget::addBonus() {
    RovadararState* state = garageOf(mOwner);
    // The hand-over does nothing unless the bonus scene exists, which is only between the state's
    // entry and its exit.
    auto* bonus = state != nullptr ? dynamic_cast<RovadararBonusScene*>(state->GetScene(ERS_BONUS_ROUND)) : nullptr;
    if (bonus == nullptr) return;
    // The coins come from the objects, or 0 once Destroy has deleted them.
    bonus->SetOriginalCoinNum(mObjects != nullptr ? mObjects->GetCoinsEarned() : 0);
    // Only strictly more than 30 s left earns the extra 10 s. With 35 s left, 10 s is added; with
    // exactly 30 s, or 0 after the time limit, nothing is added.
    if (GetLeftTime().raw() > LEFTTIMESTART) bonus->AddTime(Fixed::fromRaw(AWARDTIME));
}

void RovadararGadget::SuspendScene() {
    // Each set of the flag skips one suspension. The pause key, the custom notices and the
    // all-tightened notice set it before the push that suspends this page.
    if (mSkipNextSuspend) {
        mSkipNextSuspend = false;
        return;
    }
    // Any other suspension is taken as the move to the bonus round, so the sound stops and the
    // coins and time are handed over.
    stopAllSound();
    addBonus();
}

bool RovadararGadget::showLevelUpPop() {
    Curriculum* curriculum = mObjects != nullptr ? mObjects->GetCurriculum() : nullptr;
    if (curriculum == nullptr) return false;
    // Only decisions 0 and 2 show the level-up page. Any other decision returns false and pushes
    // nothing.
    const int decision = curriculum->checkToChangeLevel();
    if (decision != kLevelUp && decision != kSubLevelUp) return false;
    RovadararState* state = garageOf(mOwner);
    auto* levelUp = state != nullptr ? dynamic_cast<XGUI::MenuLevelUp*>(state->GetScene(ERS_LEVEL_UP)) : nullptr;
    if (levelUp == nullptr) return false;
    // The title index is one less than the curriculum type, so type 3 gives title 2.
    levelUp->SetGadgetTitle(static_cast<int>(curriculum->getType()) - 1);
    state->PushScene(ERS_LEVEL_UP, RA_RENDER, nullptr, nullptr);
    return true;
}

// The page goes before the bonus page comes, so its SuspendScene does not
// run and the hand-over is made once.
void RovadararGadget::EnterBonusInfo() {
    if (mOwner == nullptr) return;
    mOwner->PopScene(nullptr);
    mOwner->PushScene(ERS_BONUS_ROUND, RA_NONE, nullptr, nullptr);
    addBonus();
}

void RovadararGadget::AllTighted() {
    if (mOwner == nullptr) return;
    auto* popup = new PopupMsg(mOwner);
    popup->ShowInfo(kAllTightenedText, kAllTightenedShown, RA_RENDER, PopupMsg::MHA_LEFT);
    popup->mOKEvent.add(
        new EventDelegate<RovadararGadget, PopupMsgEventArgs>(this, &RovadararGadget::OnAllTightenedOK));
    // The flag is set after the notice is shown. It covers the next SuspendScene, whatever push
    // causes it.
    mSkipNextSuspend = true;
}

void RovadararGadget::OnAllTightenedOK(PopupMsgEventArgs&) { EnterBonusInfo(); }

void RovadararGadget::Back() {
    RovadararState* state = garageOf(mOwner);
    if (state == nullptr) return;
    // Any other entry value leaves the state where it is.
    switch (state->GetEnterFrom()) {
        case ERDF_DEVELOPER_MENU: FrontEndReturn::EnterDeveloper(); break;
        case ERDF_MAIN_MENU: FrontEndReturn::Return(0); break;
        // A round entered after a tournament race returns to the next race's preview page.
        case ERDF_TOURNAMENT_END: FrontEndReturn::Return(kNextRacePreviewSceneInRovadararGadgetEnd); break;
        default: break;
    }
}

// Both custom word list notices come through here. onShow runs when the popup appears, and its
// close ends the wait.
void RovadararGadget::showCyoNotice(const char* text, fx32 time, void (RovadararGadget::*onShow)(PopupMsgEventArgs&)) {
    if (mOwner == nullptr) return;
    auto* popup = new PopupMsg(mOwner);
    popup->ShowInfo(text, time, RA_RENDER, PopupMsg::MHA_LEFT);
    popup->mShowEvent.add(new EventDelegate<RovadararGadget, PopupMsgEventArgs>(this, onShow));
    popup->mCloseEvent.add(
        new EventDelegate<RovadararGadget, PopupMsg::CloseEventArgs>(this, &RovadararGadget::OnCyoPopupClose));
    // The wait stays set until OnCyoPopupClose, and IsWaitingForNotice reports it meanwhile.
    mWaitingForNotice = true;
    mSkipNextSuspend = true;
}

void RovadararGadget::ShowCyoStart() {
    showCyoNotice("Starting your custom skill set.", kCyoStartShown, &RovadararGadget::OnShowCyoStart);
}

void RovadararGadget::ShowCyoMastered() {
    showCyoNotice("You have completed your \nCustom Skill Set!", kCyoMasteredShown,
                  &RovadararGadget::OnShowCyoMastered);
}

void RovadararGadget::OnShowCyoStart(PopupMsgEventArgs&) {
    Curriculum* curriculum = mObjects != nullptr ? mObjects->GetCurriculum() : nullptr;
    if (curriculum != nullptr) curriculum->playCurQuestionSound();
    if (!AudioDevice::sExists()) return;
    AudioDevice* audio = AudioDevice::sInstance();
    // Everything playing is stopped before the round's loop cue and the two host lines start. The
    // host lines play as one sequence, one after the other.
    audio->stopAll();
    audio->PlaySoundCue("QLM_Gadget_loop");
    audio->playAsSequence({"h_BN_TimeForATuneUp_5", "h_BN_StartingYrCstmSkllSt_3"});
}

void RovadararGadget::OnShowCyoMastered(PopupMsgEventArgs&) {
    if (!AudioDevice::sExists()) return;
    AudioDevice* audio = AudioDevice::sInstance();
    // The popup cue and the completion line both start fresh after the stop.
    audio->stopAll();
    audio->PlaySoundCue("ui_popup");
    audio->PlaySoundCue("h_BN_YouHvCmpltdYrCstmSkllStFr_5");
}

// Closing either notice clears the wait.
void RovadararGadget::OnCyoPopupClose(PopupMsg::CloseEventArgs&) { mWaitingForNotice = false; }
