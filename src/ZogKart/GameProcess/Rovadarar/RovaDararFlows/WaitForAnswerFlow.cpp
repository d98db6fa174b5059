// Waiting for a tap: the jellyfish pays a coin, a right nut flies to the
// rim, a wrong one is greyed out and answered; both are logged.
#include "General/Audio/AudioDevice.h"
#include "General/XGUI/UIImageButton.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishInRovaDarar.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"

namespace {
// The blank label's colour while an answer is awaited in custom mode.
const unsigned kRed = 0xFF0000FF;
const char kTapCue[] = "sfx_tap";
const char kRightCue[] = "h_BROM_CA";
// The third miss shows the answer instead of a fourth try.
const int kShowAnswerAfter = 3;
// With a custom word, misses from the second on break the run of right
// answers, and a right tap after two misses is not logged.
const int kCustomMissesLogged = 2;
// Passed to StartSwimAway when a nut's answer ends the wait; the value below is passed when the
// jellyfish itself is tapped and the wait goes on.
const int kJellyfishHeld = 1;
const int kJellyfishReturns = 0;

void playInWaitForAnswerFlow(const char* cue) {
    if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(cue);
}

// The tapped nut's text, or empty when the nut is not a UIStatic.
std::string textOfInWaitForAnswerFlow(XGUI::UIControl* nut) {
    auto* label = dynamic_cast<XGUI::UIStatic*>(nut);
    return label != nullptr ? label->GetText() : std::string();
}
}  // namespace

// In custom mode the hint letter, the coloured blank and the after label become visible; on the
// first question the layout had left them hidden. The jellyfish restarts with its speed and delay,
// and hints stay allowed until exit.
void RovaDararWaitForAnswerFlow::EnterState() {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    if (objs->IsCyoMode()) {
        objs->showHintLetter(true);
        if (XGUI::UIStatic* blank = objs->GetAnswerLabel(0)) blank->setNormalColor(kRed);
        if (XGUI::UIStatic* after = objs->GetAnswerLabel(1)) after->setState(XGUI::UIControl::STATE_NORMAL);
    }
    JellyFishInRovaDarar* jellyfish = objs->GetJellyFish();
    jellyfish->SetSpeed(Fixed::fromRaw(JELLYFISHSPEED));
    jellyfish->SetDelayTime(Fixed::fromRaw(DELAYTIME));
    jellyfish->Restart();
    objs->SetHintAllowed(true);
}

void RovaDararWaitForAnswerFlow::ExitState() {
    if (RovaDararObjectsContainer* objs = objects()) objs->SetHintAllowed(false);
}

void RovaDararWaitForAnswerFlow::UpdateState(Fixed dt) {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    objs->Update(dt);
    // The tapped nut, or null when none was tapped, is stored each frame before judging, because
    // IsClicedCorrect judges the stored nut.
    XGUI::UIControl* nut = objs->GetConveyor()->GetClickedLugNut();
    objs->SetTappedNut(nut);
    JellyFishInRovaDarar* jellyfish = objs->GetJellyFish();
    // A jellyfish tap takes precedence: it pays one coin and plays the tap cue. A nut tap in the
    // same frame is not judged.
    if (jellyfish->IsClicked()) {
        jellyfish->StartSwimAway(kJellyfishReturns);
        objs->AddCoin(1);
        playInWaitForAnswerFlow(kTapCue);
        return;
    }
    if (nut == nullptr) return;
    if (objs->IsClicedCorrect()) onRightNut(nut);
    else onWrongNut(nut);
}

// The right nut becomes the fly control that CAResponce flies. The voice is cut and the right cue
// and answer voice play.
void RovaDararWaitForAnswerFlow::onRightNut(XGUI::UIControl* nut) {
    RovaDararObjectsContainer* objs = objects();
    Curriculum* curriculum = objs->GetCurriculum();
    objs->GetConveyor()->SetFlyControl(nut);
    if (!objs->GetSoundPlayer().isPlayFinish()) objs->GetSoundPlayer().stop();
    playInWaitForAnswerFlow(kRightCue);
    std::string answer;
    std::string word;
    if (curriculum != nullptr) {
        curriculum->getAnswer(answer, true);
        curriculum->playCASound(answer, false);
        curriculum->getCAWord(word);
    }
    // Only a right first try outside custom mode counts toward EndFlow's three first tries for the
    // bonus round. In custom mode, 0 or 1 misses log the answer; 2 misses log nothing.
    if (!objs->IsCyoMode() && objs->GetWrongTries() == 0) {
        objs->SetFirstTryCount(objs->GetFirstTryCount() + 1);
        if (curriculum != nullptr) {
            curriculum->addCurCACount(1);
            LogQuestion(ANSWER_CORRECT, curriculum->getQuestionId(), "", word, 0);
            curriculum->checkToQuickLevelUp();
        }
    } else if (objs->IsCyoMode() && objs->GetWrongTries() < kCustomMissesLogged) {
        LogQuestion(ANSWER_CORRECT, 0, "", answer, 0);
    }
    mPage->TransTo(&RovaDararCAResponceFlow::mTypeInfo);
    objs->GetJellyFish()->StartSwimAway(kJellyfishHeld);
}

// The miss is counted first, so both the check below and WAResponce see the new count. Misses 1
// and 2 go to WAResponce; miss 3 goes to ShowAnswer.
void RovaDararWaitForAnswerFlow::onWrongNut(XGUI::UIControl* nut) {
    RovaDararObjectsContainer* objs = objects();
    Curriculum* curriculum = objs->GetCurriculum();
    objs->SetWrongTries(objs->GetWrongTries() + 1);
    objs->GetConveyor()->grayOutWrongLugnut(dynamic_cast<XGUI::UIImageButton*>(nut));
    const std::string given = textOfInWaitForAnswerFlow(nut);
    std::string word;
    if (curriculum != nullptr) {
        curriculum->getCAWord(word);
        if (!objs->IsCyoMode()) {
            std::string logged = given;
            // Above level 2 the logged answer is the word returned by getWAWord rather than the
            // nut's raw text.
            if (curriculum->getLevelId() > 2) curriculum->getWAWord(logged, given);
            LogQuestion(ANSWER_WRONG, curriculum->getQuestionId(), word, logged, 0);
            // Outside custom mode every miss breaks the run of right answers. In custom mode only
            // misses from the second on do.
            curriculum->checkcaInARowRecord(false, false);
        } else {
            if (objs->GetWrongTries() >= kCustomMissesLogged) curriculum->checkcaInARowRecord(false, false);
            LogQuestion(ANSWER_WRONG, 0, word, given, 0);
        }
    }
    // Any voice still playing is cut, so the next state's lines start at once.
    if (!objs->GetSoundPlayer().isPlayFinish()) objs->GetSoundPlayer().stop();
    if (objs->GetWrongTries() < kShowAnswerAfter) {
        mPage->TransTo(&RovaDararWAResponceFlow::mTypeInfo);
        return;
    }
    objs->GetJellyFish()->StartSwimAway(kJellyfishHeld);
    mPage->TransTo(&RovaDararShowAnswerFlow::mTypeInfo);
}
