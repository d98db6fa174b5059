// A wrong answer: the host's lines, the tapped nut sunk for a moment, the
// page deaf to keys and touches until the question (or a hint) has been
// offered again.
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIImageButton.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"

namespace {
// Queued ahead of the host's line, so the two play one after the other.
const char kWrongCue[] = "h_BROM_WA";

// 0 turns both key and touch input off and 1 turns them on; without a dialog nothing changes.
void setPageInput(RovadararGadget& page, int on) {
    XGUI::UIDialog* dialog = page.GetDialog();
    if (dialog == nullptr) return;
    dialog->SetKeyInput(on);
    dialog->SetTouchInput(on);
}

// Sinking offsets the nut's frame by -kSinkPixels, and rising sets it back to 0, with the shadow
// adjusted to match. A tapped nut that is not an image button is left alone.
void sink(RovaDararObjectsContainer& objs, bool down) {
    auto* nut = dynamic_cast<XGUI::UIImageButton*>(objs.GetTappedNut());
    if (nut == nullptr) return;
    nut->SetCurFrameOffsetY(down ? -RovaDararWAResponceFlow::kSinkPixels : 0);
    objs.GetConveyor()->adjustShadow(nut, !down);
}
}  // namespace

// WaitForAnswer has already counted this miss, so the first miss picks WAVOICE[0] and the second
// WAVOICE[1]. The third miss goes to ShowAnswer and never reaches here.
void RovaDararWAResponceFlow::EnterState() {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    const int misses = objs->GetWrongTries();
    objs->GetSoundPlayer().addToPlaylist(kWrongCue, Fixed());
    objs->GetSoundPlayer().addToPlaylist(WAVOICE[misses >= 2 ? 1 : 0], Fixed());
    mHoldTimer = Fixed();
    sink(*objs, true);
    // Input stays off until ExitState turns it back on, so no tap is taken while the miss is being
    // answered.
    setPageInput(*mPage, 0);
    mVoiceStarted = false;
}

void RovaDararWAResponceFlow::ExitState() {
    if (mPage != nullptr) setPageInput(*mPage, 1);
}

void RovaDararWAResponceFlow::UpdateState(Fixed dt) {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    objs->Update(dt);
    mHoldTimer += dt;
    // After 0.2 s the nut is raised again. The raise repeats each later frame, which leaves it
    // unchanged.
    if (mHoldTimer > Fixed::fromRaw(HOLDTIME)) sink(*objs, false);
    Curriculum* curriculum = objs->GetCurriculum();
    // The first phase waits for both queued voices to finish, then offers the question again. In
    // custom mode that is the hint numbered by misses minus one (0 after the first miss, 1 after
    // the second); otherwise the question voice is replayed.
    if (!mVoiceStarted) {
        if (!objs->GetSoundPlayer().isPlayFinish()) return;
        if (curriculum != nullptr) {
            if (objs->IsCyoMode()) curriculum->showHint(objs->GetWrongTries() - 1, -1, "", "");
            else curriculum->playCurQuestionSound();
        }
        mVoiceStarted = true;
        return;
    }
    // The second phase waits for the replayed question voice, then returns to waiting for a tap.
    if (curriculum != nullptr && curriculum->isPlayingQuestionSound()) return;
    mPage->TransTo(&RovaDararWaitForAnswerFlow::mTypeInfo);
}
