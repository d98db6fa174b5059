// The tournament cup page: the page for four or five cups, the cups' looks
// by state, selection with its voices, starting an open cup, the locked
// cup's answer with its shake, and the unlock show of a newly unlocked cup.
#include "ZogKart/GameProcess/MainMenuState/Tournament/TournamentCupScreen.h"

#include <GLES/gl.h>

#include <cstdio>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIImageButton.h"
#include "RacingEngine/Race/Setup/RaceSettings.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/MainMenuSceneID.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"

using namespace race_choice;

namespace {

const char kScreen[] = "TournamentCupScreen";
const char kPrompt[] = "h_BN_ChooseACupToCompeteIn_5";
const char kLetsRace[] = "h_RAN_LetsRace_5";
const char kToUnlockThis[] = "h_BN_ToUnlockThis_1";
const char kUnlockSprite[] = "cup_unlock";
const char kStarSprite[] = "star";
const char kUnlockSound[] = "ui_unlocking_sand_01";
// Normal button pictures are tinted kWhite; focused and pressed ones kDark.
const unsigned kWhite = 0xFFFFFFFF, kDark = 0xFF191919;
// Key codes of the page's own moves and the GUI directions they take.
struct Move {
    uint32_t key;
    XGUI::UI_NAVIGATION_DIR dir;
};
// msg.keys must equal a key code exactly, so a message carrying two keys matches no move.
const Move kMoves[4] = {{BUTTON_UP, XGUI::UI_NAV_UP},
                        {BUTTON_DOWN, XGUI::UI_NAV_DOWN},
                        {BUTTON_RIGHT, XGUI::UI_NAV_RIGHT},
                        {BUTTON_LEFT, XGUI::UI_NAV_LEFT}};
// The mark numbers of the first star's key frames.
const int kSecondStarMark = 3, kThirdStarMark = 2;

// Null when no audio device exists; the callers in this page test for it and skip the sound.
AudioDevice* audio() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

std::string buttonName(int cup) {
    char name[32];
    // Example: cup 2 gives BUTTONNAME followed by 2; names are cut to 31 characters.
    std::snprintf(name, sizeof name, "%s%i", BUTTONNAME, cup);
    return name;
}

// The sprite of that name from the GUI archive, started on nothing; null
// (traced) when it does not load or has no animation controller.
std::unique_ptr<AnimatedModel2D> loadSprite(const char* name) {
    auto sprite = std::make_unique<AnimatedModel2D>();
    if (!sprite->load(XGUI::GetUIArchive(), name, 1, 0) || sprite->controller() == nullptr) {
        TRACE("TournamentCupScreen: the sprite \"%s\" did not load; no unlock show", name);
        return nullptr;
    }
    return sprite;
}

}  // namespace

void PlayCupVoice(int index) {
    AudioDevice* device = audio();
    if (device == nullptr) return;
    // Stopping all five first means -1, or any out-of-range index, only silences the cup names.
    for (const char* voice : VoiceCupName) device->StopSoundCue(voice, Fixed());
    if (index < 0 || index >= kCupCount) return;
    // The prompt is stopped so it does not run under the cup's name.
    device->StopSoundCue(kPrompt, Fixed());
    device->PlaySoundCue(VoiceCupName[index]);
}

namespace XGUI {

void UnlockAnimationEventHandler::HandleAnimationCallback(eAnimationPlaybackEvent event, const AnimationTrack&) {
    if (event == ANIM_EVENT_STOPPED && mStar != nullptr) mStar->startAnimation(0, 1, 0);
}

void FirstStarAnimationEventHandler::HandleAnimationCallback(eAnimationPlaybackEvent event,
                                                             const AnimationTrack& track) {
    if (event != ANIM_EVENT_USER) return;
    // Both marks come from the first star's track, so the second and third stars start at points
    // within its playback.
    if (track.eventCode == kSecondStarMark && mSecond != nullptr) mSecond->startAnimation(0, 1, 0);
    if (track.eventCode == kThirdStarMark && mThird != nullptr) mThird->startAnimation(0, 1, 0);
}

void LastStarAnimationEventHandler::HandleAnimationCallback(eAnimationPlaybackEvent event, const AnimationTrack&) {
    if (event == ANIM_EVENT_STOPPED && mPage != nullptr) mPage->AllowInput();
}

// The five-cup file is only the starting value; EnterScene picks the file on each entry.
TournamentCupScreen::TournamentCupScreen(GameState* owner) : BaseMenu(kFivePages, owner) {}

TournamentCupScreen::~TournamentCupScreen() {
    DeleteUnLockAnimations();
    delete mBubbles;
    // The delegate points back at this page, so it is taken out of the device's list before the
    // page goes.
    if (mSequenceDelegate != nullptr && audio() != nullptr)
        audio()->mPlaySequenceHandlers.remove(mSequenceDelegate.get());
}

bool TournamentCupScreen::voicePlaying() const {
    return mVoiceSequence != 0 && audio() != nullptr && audio()->isSequencePlaying(mVoiceSequence);
}

void TournamentCupScreen::DetermineMenuPage() {
    UnlockManager* unlocks = getRecord<UnlockManager>();
    // Example: with cup 4 locked, the four-cup file is used and mCupCount is 4.
    const bool fourCups = unlocks != nullptr && unlocks->TournamentCupInfo(4) == CUP_LOCKED;
    mPageFile = fourCups ? kFourPages : kFivePages;
    mCupCount = fourCups ? kCupNum - 1 : kCupNum;
}

void TournamentCupScreen::EnterScene(RDataStreamShell& params) {
    DetermineMenuPage();
    mSelectedCup = 0;
    mStartPending = false;
    mLastVoicedCup = 0;
    mVoiceSequence = 0;
    // Order matters: mPageFile is chosen before the base EnterScene, and Init, which finds
    // controls in mDialog, comes after it.
    BaseMenu::EnterScene(params);
    delete mBubbles;
    mBubbles = new BubbleAnimation;
    mBubbles->StartAnimation();
    Init();
    if (mDialog != nullptr && mDialog->GetFocusControl() != nullptr) SetText(mDialog->GetFocusControl());
    UIPlayCue(kPrompt);
    // Made when missing and registered on each entry; ExitScene unregisters and frees it, so the
    // next entry makes a new one.
    if (mSequenceDelegate == nullptr)
        mSequenceDelegate = std::make_unique<EventDelegate<TournamentCupScreen, PlaySequenceEventArgs>>(
            this, &TournamentCupScreen::OnSequenceEvent);
    if (audio() != nullptr) audio()->mPlaySequenceHandlers.add(mSequenceDelegate.get());
    // Clears any cup voice SetText queued above, so the prompt is what is heard on entry.
    mPendingCupVoice = 0;
}

void TournamentCupScreen::setButtonPictures(int cup, const char* picture) {
    UIImageButton* button = mButtons[cup];
    if (button == nullptr) return;
    button->SetNormalImage(picture, nullptr, kWhite);
    button->SetFocusImage(picture, nullptr, kDark);
    button->SetPressedImage(picture, nullptr, kDark);
}

void TournamentCupScreen::Init() {
    UnlockManager* unlocks = getRecord<UnlockManager>();
    for (int cup = 0; cup < kCupNum; ++cup) {
        // Cups past mCupCount count as locked and keep null controls, so on the four-cup page cup
        // 4 has no button or border.
        mCupStates[cup] = cup < mCupCount && unlocks != nullptr ? unlocks->TournamentCupInfo(cup) : CUP_LOCKED;
        mButtons[cup] = nullptr;
        mBorders[cup] = nullptr;
    }
    for (int cup = 0; cup < mCupCount; ++cup) {
        mButtons[cup] = dynamic_cast<UIImageButton*>(FindPageControl(mDialog, buttonName(cup).c_str(), kScreen));
        if (mButtons[cup] != nullptr) {
            mButtons[cup]->DisableFallDown();
            mButtons[cup]->HighLight();
        }
        mBorders[cup] = FindPageControl(mDialog, CUP_BORDER_NAME[cup], kScreen);
        if (mBorders[cup] == nullptr) continue;
        // Each found border starts hidden; SetText shows the selected cup's.
        mBorders[cup]->setState(UI_STATE_HIDDEN);
        if (cup == 0) continue;
        char picture[96];
        // The table's first pattern is for locked cups and the second for open or new ones, filled
        // with that cup's CUP_ORDER entry.
        std::snprintf(picture, sizeof picture, CUP_BRODER_IMAGE_NAME[mCupStates[cup] == CUP_LOCKED ? 0 : 1],
                      CUP_ORDER[cup]);
        if (auto* border = dynamic_cast<UIImage*>(mBorders[cup])) border->SetImage(picture, nullptr, kWhite);
    }
    mCupCondition = dynamic_cast<UIImage*>(FindPageControl(mDialog, "cup_condition", kScreen));
    mCupName = dynamic_cast<UIImage*>(FindPageControl(mDialog, "cup_name", kScreen));
    // Frees any show left from before, so Init ends with at most one show, belonging to the last
    // new cup.
    DeleteUnLockAnimations();
    for (int cup = 0; cup < mCupCount; ++cup) {
        if (mCupStates[cup] == CUP_LOCKED) {
            setButtonPictures(cup, LOCKCUPBUTTONNAME[cup]);
            continue;
        }
        setButtonPictures(cup, UNLOCKCUPBUTTONNAME[cup]);
        // Cup 0 has no unlock show: it is never locked, whatever a save says.
        if (mCupStates[cup] == CUP_NEW && cup > 0) buildUnlockShow(cup);
    }
}

// One set of show objects: a later newly unlocked cup frees the earlier
// cup's set first, so the last cup keeps the show.
void TournamentCupScreen::buildUnlockShow(int cup) {
    DeleteUnLockAnimations();
    // Every object is loaded before any is started, and a failure below frees them all, so the
    // show runs whole or not at all.
    mUnlockAnimation = loadSprite(kUnlockSprite);
    for (auto& star : mStars) star = loadSprite(kStarSprite);
    char animation[8];
    // The unlock sprite's animations are named by the cup's number: cup 3 starts animation "3".
    std::snprintf(animation, sizeof animation, "%i", cup);
    if (mUnlockAnimation == nullptr || mStars[0] == nullptr || mStars[1] == nullptr || mStars[2] == nullptr ||
        !mUnlockAnimation->startAnimationByName(animation)) {
        if (mUnlockAnimation != nullptr)
            TRACE("TournamentCupScreen: \"%s\" has no animation \"%s\"; no unlock show", kUnlockSprite, animation);
        // On failure input is left as it was, since setInput(0) below is not reached.
        DeleteUnLockAnimations();
        return;
    }
    // Indexed cup - 1 because cup 0 never gets a show: cup 1 takes entry 0.
    const CupShowPoint& at = UNLOCKANIMATIONPOS[cup - 1];
    mUnlockAnimation->mPosition = Math3D::vec3(at.x, at.y, Fixed());
    const Fixed left = mButtons[cup] != nullptr ? Fixed(mButtons[cup]->GetPosX()) : Fixed();
    const Fixed top = mButtons[cup] != nullptr ? Fixed(mButtons[cup]->GetPosY()) : Fixed();
    for (int i = 0; i < 3; ++i) {
        const CupShowPoint& offset = STARSPARKPOS[cup - 1][i];
        mStars[i]->mPosition = Math3D::vec3(left + offset.x, top + offset.y, Fixed());
    }
    mUnlockHandler = std::make_unique<UnlockAnimationEventHandler>(mStars[0].get());
    mFirstStarHandler = std::make_unique<FirstStarAnimationEventHandler>(mStars[1].get(), mStars[2].get());
    mLastStarHandler = std::make_unique<LastStarAnimationEventHandler>(this);
    // The chain: the unlock's end starts star 0, star 0's marks start stars 1 and 2, and star 2's
    // end gives input back.
    mUnlockAnimation->setAnimationPlaybackEventHandler(mUnlockHandler.get());
    mStars[0]->setAnimationPlaybackEventHandler(mFirstStarHandler.get());
    mStars[2]->setAnimationPlaybackEventHandler(mLastStarHandler.get());
    setInput(0);
    UIPlayCue(kUnlockSound);
}

void TournamentCupScreen::DeleteUnLockAnimations() {
    // The sprites go before the handlers they were given, so no sprite is left pointing at a freed
    // handler.
    mUnlockAnimation.reset();
    for (auto& star : mStars) star.reset();
    mUnlockHandler.reset();
    mFirstStarHandler.reset();
    mLastStarHandler.reset();
}

void TournamentCupScreen::AllowInput() { setInput(1); }

bool TournamentCupScreen::SetText(const UIControl* control) {
    if (control == nullptr) return false;
    int cup = -1;
    // Only the first mCupCount names are tried; a control that is no cup button leaves everything
    // unchanged and returns false.
    for (int i = 0; i < mCupCount && cup < 0; ++i)
        if (control->IsName(buttonName(i))) cup = i;
    if (cup < 0) return false;
    for (int i = 0; i < mCupCount; ++i)
        if (mBorders[i] != nullptr) mBorders[i]->setState(i == cup ? UI_STATE_NORMAL : UI_STATE_HIDDEN);
    mSelectedCup = cup;
    if (cup != mLastVoicedCup) {
        PlayCupVoice(-1);
        // The old name stops now and the new one plays on the next Update; storing cup + 1 lets 0
        // mean none.
        mPendingCupVoice = cup + 1;
        mLastVoicedCup = cup;
    }
    if (mCupCondition == nullptr) return false;
    mCupCondition->setState(mCupStates[cup] == CUP_LOCKED ? UI_STATE_NORMAL : UI_STATE_HIDDEN);
    // Reselecting the cup already shown returns false here, so its select sound is not played
    // again; the cup name changes only together with the condition picture.
    if (mCupCondition->GetImageData().path() == UNLOCKCONDITIONIMAGE[cup]) return false;
    mCupCondition->SetImage(UNLOCKCONDITIONIMAGE[cup], nullptr, kWhite);
    if (mCupName != nullptr) mCupName->SetImage(CUPNAMEIMAGE[cup], nullptr, kWhite);
    return true;
}

int TournamentCupScreen::getTournamentCupInfoByControl(const UIControl* control, int* cup) const {
    if (control == nullptr) return CUP_LOCKED;
    // Reads the profile's current state, not mCupStates, by the TOURNAMENT_CUP_CONTROLNAME names.
    UnlockManager* unlocks = getRecord<UnlockManager>();
    for (int i = 0; i < mCupCount; ++i) {
        if (!control->IsName(TOURNAMENT_CUP_CONTROLNAME[i])) continue;
        if (cup != nullptr) *cup = i;
        return unlocks != nullptr ? unlocks->TournamentCupInfo(i) : CUP_LOCKED;
    }
    return CUP_LOCKED;
}

void TournamentCupScreen::playTournamentCupSelectSound(const UIControl* control) {
    // A locked cup answers with the cancel cue, an open or new one with the kart rev.
    UIPlayCue(getTournamentCupInfoByControl(control, nullptr) == CUP_LOCKED ? "ui_cancel" : "kart_rev_01");
}

void TournamentCupScreen::OnOK(const UIControl* control) {
    QZK_ASSERT(RaceSettings::getCupNum() == kCupNum);
    UnlockManager* unlocks = getRecord<UnlockManager>();
    // Any OK turns new cups open, on the page and in the profile, so Init will not replay their
    // show; running first, it lets a just-unlocked cup start at once.
    for (int cup = 0; cup < mCupCount; ++cup) {
        if (mCupStates[cup] != CUP_NEW) continue;
        mCupStates[cup] = CUP_OPEN;
        if (unlocks != nullptr) unlocks->TournamentCupInfo(cup) = CUP_OPEN;
    }
    if (control == nullptr) return;
    for (int cup = 0; cup < mCupCount; ++cup) {
        if (!control->IsName(TOURNAMENT_CUP_CONTROLNAME[cup])) continue;
        if (audio() != nullptr) audio()->StopSoundCue(kPrompt, Fixed());
        if (mCupStates[cup] == CUP_OPEN) {
            if (MainGameState* game = GameStateSlots::FindFirst<MainGameState>()) {
                game->ResetTournamentTrackIndex();
                game->SetTrackCup(cup);
            }
            GameState* state = mOwner;
            if (auto* preview = static_cast<TrackPreviewScreen*>(state->GetStaticScene(EMMS_TRACK_PREVIEW)))
                preview->SetTrackId(RaceSettings::getTournamentTrackID(cup, 0));
            UIPlayCue("ui_select");
            if (audio() != nullptr) mVoiceSequence = audio()->playAsSequence(kLetsRace);
            // The track preview is pushed by Update once the "let's race" sequence has ended.
            mStartPending = true;
        } else if (audio() != nullptr) {
            mVoiceSequence = audio()->playAsSequence(
                {"h_SX_AccessDndSfxFrRcCpThtIsLc_6", kToUnlockThis, "h_BN_YouMstFrstCmIn3RdPlcOrHgh_3"});
        }
        return;
    }
}

void TournamentCupScreen::OnSequenceEvent(PlaySequenceEventArgs& args) {
    // Acts only when a page sequence was started and the node spoken is the "to unlock this" line.
    if (mVoiceSequence == 0 || args.mNodeName != kToUnlockThis) return;
    // Cup 0 has no cup before it and the last cup is skipped; example: selecting cup 2 shakes cup
    // 1's button, "shake1" if open, "shake2" if locked.
    if (mSelectedCup == 0 || mSelectedCup == kCupNum - 1) return;
    UIImageButton* previous = mButtons[mSelectedCup - 1];
    if (previous != nullptr)
        previous->ActivateAnimation(mCupStates[mSelectedCup - 1] == CUP_LOCKED ? "shake2" : "shake1", 0);
}

void TournamentCupScreen::OnBack() {
    PopMenuScene(mOwner);
    UIPlayCue("ui_cancel");
}

void TournamentCupScreen::OnButtonMove(UI_NAVIGATION_DIR dir) {
    if (mDialog == nullptr || mDialog->GetFocusControl() == nullptr) return;
    // Follows the focused control's navigation link in that direction; the select sound plays only
    // when SetText reports a change.
    UIControl* next = mDialog->GetControl(mDialog->GetFocusControl()->GetNavigationID(dir));
    if (SetText(next)) playTournamentCupSelectSound(next);
}

void TournamentCupScreen::HighLightSelectedCup(int cup) {
    // Does SetText's border and voice work without touching the pictures; an index outside the
    // shown cups is ignored.
    if (cup < 0 || cup >= mCupCount) return;
    for (int i = 0; i < mCupCount; ++i)
        if (mBorders[i] != nullptr) mBorders[i]->setState(i == cup ? UI_STATE_NORMAL : UI_STATE_HIDDEN);
    mSelectedCup = cup;
    if (cup != mLastVoicedCup) {
        PlayCupVoice(-1);
        mPendingCupVoice = cup + 1;
        mLastVoicedCup = cup;
    }
}

void TournamentCupScreen::ResumeScene() { UIPlayCue(kPrompt); }

void TournamentCupScreen::ExitScene() {
    // Control pointers are cleared before the base ExitScene, so none are kept once the page is
    // left.
    mCupCondition = nullptr;
    mCupName = nullptr;
    for (int cup = 0; cup < kCupNum; ++cup) {
        mButtons[cup] = nullptr;
        mBorders[cup] = nullptr;
    }
    DeleteUnLockAnimations();
    BaseMenu::ExitScene();
    delete mBubbles;
    mBubbles = nullptr;
    // Unregistered before it is freed below, so the device holds no pointer to a deleted delegate.
    if (mSequenceDelegate != nullptr && audio() != nullptr)
        audio()->mPlaySequenceHandlers.remove(mSequenceDelegate.get());
    PlayCupVoice(-1);
    mSequenceDelegate.reset();
}

bool TournamentCupScreen::Update(Fixed dt) {
    if (mUnlockAnimation != nullptr) mUnlockAnimation->update(dt);
    for (auto& star : mStars)
        if (star != nullptr) star->update(dt);
    BaseMenu::Update(dt);
    if (mBubbles != nullptr) mBubbles->Update(dt);
    // The preview is pushed only once the voice has finished, checked each frame.
    if (mStartPending && CanPopupQuery()) {
        mStartPending = false;
        mOwner->PushScene(EMMS_TRACK_PREVIEW, RA_NONE, nullptr, nullptr);
    }
    if (mPendingCupVoice != 0) {
        // Plays the name queued by SetText or HighLightSelectedCup a frame after the selection.
        PlayCupVoice(mPendingCupVoice - 1);
        mPendingCupVoice = 0;
    }
    return true;
}

void TournamentCupScreen::Render() {
    if (mDialog == nullptr) return;
    mDialog->OnRender(0);
    mDialog->BeginRender();
    if (mBubbles != nullptr) mBubbles->Render();
    // The sprite drawer samples sprites with nearest-neighbour filters and
    // restores its own afterwards; the page only switches blending on.
    if (mUnlockAnimation != nullptr) {
        // Blending is put back as it was, so the dialog's later drawing sees the same state.
        const GLboolean blending = glIsEnabled(GL_BLEND);
        glEnable(GL_BLEND);
        mUnlockAnimation->render(IMAGE_LAYER_0, -1, -1, 0);
        if (!blending) glDisable(GL_BLEND);
    }
    for (auto& star : mStars) {
        if (star == nullptr) continue;
        const Math3D::vec3& at = star->mPosition;
        glPushMatrix();
        // Translate, scale, translate back: the star grows about its own position, not the origin;
        // shifting by 4 turns 20.12 into 16.16, so 4506 becomes 72096, about 1.1.
        glTranslatex(at.x.raw() << 4, at.y.raw() << 4, 0);
        glScalex(kStarScale << 4, kStarScale << 4, 1 << 16);
        glTranslatex(-(at.x.raw() << 4), -(at.y.raw() << 4), 0);
        star->render(IMAGE_LAYER_0, -1, -1, 0);
        glPopMatrix();
    }
    mDialog->EndRender();
}

bool TournamentCupScreen::CanPopupQuery() { return !voicePlaying(); }

bool TournamentCupScreen::InputMsgHandler(const InputMessage& msg) {
    // While a voice plays or a start waits, all input is swallowed and the base menu sees none.
    if (voicePlaying() || mStartPending) return true;
    // The page's own moves run only when both key and touch input are on, on key-down; the message
    // then still goes to the base menu.
    if (mDialog != nullptr && mDialog->GetKeyInput() != 0 && mDialog->GetTouchInput() != 0 &&
        msg.type == IMT_KEY_DOWN) {
        for (const Move& move : kMoves) {
            if (msg.keys != move.key) continue;
            UIControl* focus = mDialog->GetFocusControl();
            UIControl* next = focus != nullptr ? mDialog->GetControl(focus->GetNavigationID(move.dir)) : nullptr;
            if (SetText(next)) playTournamentCupSelectSound(next);
        }
        if (msg.keys == BUTTON_A) OnOK(mDialog->GetFocusControl());
        else if (msg.keys == BUTTON_B) OnBack();
    }
    return BaseMenu::InputMsgHandler(msg);
}

void TournamentCupScreen::EventHandler(unsigned int event, UIControl* control, void*) {
    // GUI events are dropped while a page voice plays, unlike input, which also stops while a
    // start waits.
    if (voicePlaying()) return;
    if (event == kUIEventClicked) {
        OnOK(control);
    } else if (event == kUIEventPressed) {
        if (SetText(control)) playTournamentCupSelectSound(control);
        if (control != nullptr && control->IsName("btn_ok")) OnOK(mDialog->GetFocusControl());
        else if (control != nullptr && control->IsName("btn_back")) OnBack();
    }
}

}  // namespace XGUI
