// The word-builder tutorial overlay: its script of voice lines, button
// pictures and arrows, and its keys.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialWordBuilderScene.h"

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/Base/Singleton.h"
#include "General/BaseFramework/GameState.h"
#include "General/Debug/Assert.h"
#include "General/InputSystem/InputManager.h"
#include "General/Math/FxVec.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/RaceHud.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumSound.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGamePauseMenu.h"
#include "ZogKart/Race/WordBuilderRace.h"
#include "ZogKart/UI/HudManager.h"
#include "ZogKart/UI/Hud_WordBuilder.h"

namespace {

// All voice lines of this overlay go through this one voice-over player.
VoiceOver* voice() { return Singleton<VoiceOver, Tag_Singleton_Manual>::instance(); }

}  // namespace

// Any other mode yields null, which startTutorial asserts against.
const char* TutorialWordBuilderScene::modeLine(int mode) {
    switch (mode) {
        case 0: return "h_BN_YouPckdUpAnUpprcsLttr_1";
        case 1: return "h_BN_YouPckdUpLwrcsLttr_1";
        case 2: return "h_BN_YouPickedUpTheseLetters_3";
        default: return nullptr;
    }
}

WordBuilderRace* TutorialWordBuilderScene::race() {
    // This is null when the race scene's race is not a word-builder race.
    return gScene != nullptr ? dynamic_cast<WordBuilderRace*>(gScene->getRace()) : nullptr;
}

RaceHud* TutorialWordBuilderScene::hud() {
    WordBuilderRace* r = race();
    return r != nullptr ? r->mHudManager : nullptr;
}

// This is null when the race's display is not a HudManager, and likewise below for
// Hud_WordBuilder.
HudManager* TutorialWordBuilderScene::gameHud() { return dynamic_cast<HudManager*>(hud()); }

Hud_WordBuilder* TutorialWordBuilderScene::wordHud() { return dynamic_cast<Hud_WordBuilder*>(hud()); }

void TutorialWordBuilderScene::enablePulse(bool enable) {
    if (Hud_WordBuilder* h = wordHud()) h->enableCollectWordScaleEffect(enable);
}

void TutorialWordBuilderScene::EnterScene(RDataStreamShell&) {
    // Entry clears the key lock so the first key of the showing can act.
    mActed = false;
    if (HudManager* h = gameHud()) h->PauseSecondaryPowerupTutorial();
    hideButton();
    startTutorial();
}

// Back from the pause menu, the lock its key set is cleared so keys act again.
void TutorialWordBuilderScene::ResumeScene() { mActed = false; }

void TutorialWordBuilderScene::ExitScene() {
    hideButton();
    if (HudManager* h = gameHud()) h->ResumeSecondaryPowerupTutorial();
    // Steps 0, 2 and 4 turn the pulse off, so exit turns it back on whatever step was reached.
    enablePulse(true);
    if (TutorialRecord* record = getRecord<TutorialRecord>()) record->setPlayed(TutorialRecord::tiWordBuilder);
}

void TutorialWordBuilderScene::startTutorial() {
    const char* line = modeLine(mMode);
    QZK_ASSERT(line != nullptr);
    if (AudioDevice::sExists()) {
        AudioDevice::sInstance()->stopAllSequence();
        voice()->stopAll();
    }
    // Resetting to step 0 is what makes the hint key replay the whole script.
    mStep = 0;
    std::vector<std::string> cues{line};
    WordBuilderRace* r = race();
    if (r != nullptr && r->mPlayerCar != nullptr)
        for (char c : r->mPlayerCar->mWordPart) cues.push_back(CurriculumSound::getLetterSoundCue(c));
    play(cues, kFirstDelay);
    enablePulse(true);
}

void TutorialWordBuilderScene::play(const std::vector<std::string>& cues, fx32 startDelay) {
    // Without an audio device the id stays 0, and sequenceFinished treats 0 as ended, so the
    // script still advances.
    mSequence = 0;
    if (!AudioDevice::sExists()) return;
    auto* sequence = new PlaySequence(Fixed::fromRaw(startDelay));
    for (const std::string& cue : cues) sequence->mPlayNodes.emplace_back(cue, Fixed(), true, false);
    mSequence = voice()->playVoiceSequence(sequence);
}

bool TutorialWordBuilderScene::sequenceFinished() const {
    return mSequence == 0 || !AudioDevice::sExists() || !AudioDevice::sInstance()->isSequencePlaying(mSequence);
}

void TutorialWordBuilderScene::showButton(int button) {
    if (RaceHud* h = hud()) h->showTutorialButton(button);
}

void TutorialWordBuilderScene::hideButton() {
    if (RaceHud* h = hud()) h->hideTutorialButton(-1);
}

bool TutorialWordBuilderScene::Update(Fixed dt) {
    // The lock is cleared each frame, so at most one key acts per frame.
    mActed = false;
    runStep(dt.raw());
    if (RaceHud* h = hud()) h->update(dt.raw());
    if (WordBuilderRace* r = race()) r->updateTutorialDirection(dt.raw());
    return true;
}

// Steps 0 to 3 and 7 play their line once the previous one has ended;
// step 6 waits a second; step 9 waits for a key.
void TutorialWordBuilderScene::runStep(fx32 dt) {
    // Step 6 is handled before the sequence check. Its timer counts from step 5's reset, and
    // kHintPause 4096 is 1.0 s.
    if (mStep == 6) {
        mTimer += dt;
        if (mTimer < kHintPause) return;
        play({"h_BN_PressHntTRptThsInstrctns_3"}, 0);
        showButton(HudManager::TB_HINT);
        mStep = 7;
        return;
    }
    // Step 9 never advances here; only InputMsgHandler leaves it.
    if (mStep == kLastStep || !sequenceFinished()) return;
    Hud_WordBuilder* words = wordHud();
    switch (mStep) {
        case 0:
            play({pick("h_BN_StayOnThsSdOfTrck_1", "h_BN_StayOnThsSdOfTrck_3")}, 0);
            if (words != nullptr) words->startLeftCollectWordScaleEffect();
            showTutorialDirectionInTrack(true);
            enablePulse(false);
            break;
        case 1:
            play({pick("h_BN_IfThsLttrsCrrctlySpllAWrd_1", "h_BN_IfThsLttrsMtch_3")}, 0);
            enablePulse(true);
            break;
        case 2:
            play({pick("h_BN_OrStyOnThsSdOfTrck_1", "h_BN_OrStyOnThsSdOfTrck_3")}, 0);
            if (words != nullptr) {
                words->stopLeftCollectWordScaleEffect();
                words->startRightCollectWordScaleEffect();
            }
            enablePulse(false);
            showTutorialDirectionInTrack(false);
            break;
        case 3:
            play({pick("h_BN_IfThsLttrsCrrctlySpllAWrd2_1", "h_BN_IfThsLttrsMtch2_3")}, 0);
            enablePulse(true);
            break;
        case 4:
            // Step 4 ends the right-hand pulse and removes the arrow after the last side's line.
            play({"h_BN_GotIt_4"}, 0);
            if (words != nullptr) words->stopRightCollectWordScaleEffect();
            enablePulse(false);
            if (WordBuilderRace* r = race()) r->hideTutorialDirection();
            break;
        // Step 5 only zeroes the timer that step 6 then counts.
        case 5: mTimer = 0; break;
        case 7:
            play({"h_BN_PressAToStartRacingAgain_3"}, 0);
            showButton(HudManager::TB_ACCELERATE);
            break;
        default: break;
    }
    // Every handled step advances by one. Step 8 does nothing but wait for step 7's line, then
    // moves on to 9.
    ++mStep;
}

bool TutorialWordBuilderScene::InputMsgHandler(const InputMessage& msg) {
    if (msg.type != IMT_KEY_DOWN || mActed) return true;
    // Keys are compared for equality, so A pressed together with another key matches none of the
    // branches.
    if (msg.keys == BUTTON_PAUSE) {
        mActed = true;
        openPauseMenu();
    } else if (msg.keys == BUTTON_A && mStep == kLastStep) {
        mActed = true;
        if (mOwner != nullptr) mOwner->PopScene(nullptr);
    } else if (msg.keys == BUTTON_HINT && mStep == kLastStep) {
        mActed = true;
        // The replay also hides the button that step 7 showed.
        startTutorial();
        hideButton();
    }
    return true;
}

void TutorialWordBuilderScene::openPauseMenu() {
    if (mOwner == nullptr) return;
    if (WordBuilderRace* r = race()) r->mHudHidden = 1;
    // When the push fails, no menu is marked as opened over the overlay.
    if (!mOwner->PushScene(kPauseScene, RA_RENDER, nullptr, nullptr)) return;
    if (auto* menu = dynamic_cast<InGamePauseMenu*>(mOwner->GetStaticScene(kPauseScene)))
        menu->mOpenedFrom = kOpenedFromTutorial;
}

// The pose: 4.0 ahead in the driving direction, 4.0 to the driver's left
// (first) or right, 1.4 up; Z across the track towards the driver's right
// of the forward track, X against the driving direction, Y up. A reversed
// track mirrors side, ahead and Z, so the arrows keep the driver's hand.
void TutorialWordBuilderScene::showTutorialDirectionInTrack(bool first) {
    WordBuilderRace* r = race();
    const CarOnTrack* track = r != nullptr && r->mPlayerCar != nullptr ? r->mPlayerCar->getTrackPosition() : nullptr;
    const TrackSection* section = track != nullptr ? track->mLane.mSection : nullptr;
    // Without a track section under the player's kart, no arrow is shown.
    if (section == nullptr) return;
    const bool reversed =
        GameLogicData::sm_instance != nullptr && GameLogicData::sm_instance->getRaceSettings().mReverse != 0;
    const fx32 d = track->mLane.mForwardDistance;
    // kArrowAhead is 4 × 4096, which is 4.0 units. With d = 40960 the arrow stands at 57344, or at
    // 24576 on a reversed track.
    const fx32 forward = reversed ? d - kArrowAhead : d + kArrowAhead;
    fx32 side = first ? -kArrowSide : kArrowSide;
    if (reversed) side = -side;
    Vector3Fx pos;
    section->computeGroundPosition(side, forward, pos);
    // kArrowHeight 5734 is about 1.4 × 4096.
    pos.y += kArrowHeight;
    Vector3Fx dir;
    section->computeCurrentShapeDir(side, forward, dir);
    // The up vector is one unit in fx32.
    const Vector3Fx up(0, 4096, 0);
    Vector3Fx c;
    VEC_CrossProduct(&dir, &up, &c);
    // The cross product of the section direction and up is negated unless the track is reversed.
    // This gives the Z row its sign.
    Vector3Fx s = reversed ? c : Vector3Fx(-c.x, -c.y, -c.z);
    Vector3Fx f;
    // The forward row comes from the unnormalized side, so both vectors are normalized only
    // afterwards.
    VEC_CrossProduct(&up, &s, &f);
    VEC_Normalize(&s, &s);
    VEC_Normalize(&f, &f);
    MtxFx33 orientation{};
    // The rows hold X, Y and Z in that order: f, up and s.
    const Vector3Fx* rows[3] = {&f, &up, &s};
    for (int k = 0; k < 3; ++k) {
        orientation.m[k][0] = rows[k]->x;
        orientation.m[k][1] = rows[k]->y;
        orientation.m[k][2] = rows[k]->z;
    }
    r->showTutorialDirection(pos, orientation, first ? kFirstArrowColour : kSecondArrowColour);
}
