// The main menu page: hints, buttons, the expansion announcement, music and
// bubbles, and the quit question.
#include "ZogKart/GameProcess/MainMenuState/MainMenuScene.h"

#include <cstring>

#include "General/Audio/AudioDevice.h"
#include "General/Base/SysApplication.h"
#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIControl.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIImageButton.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameObjects/PlayerProfile/MicroMod.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainMenuState/MenuExpasionPopup.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/MainMenuSceneID.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"

namespace XGUI {

namespace {

const char PLAYIMAGEPATH[] = "UITextureOutOfPage/main_menu/main_menu_font_play";
const char OPTIONIMAGEPATH[] = "UITextureOutOfPage/main_menu/main_menu_font_options";
const char MICROMODSIMAGEPATH[] = "UITextureOutOfPage/main_menu/main_menu_font_micromods";
const char BADGESIMAGEPATH[] = "UITextureOutOfPage/main_menu/main_menu_font_badges";
const char ROVADARARIMAGEPATH[] = "UITextureOutOfPage/main_menu/main_menu_font_Tune_Up_Garage";
// Index 0 is the picture for the expansion not installed, and index 1 for installed.
const char* const EXPASIONIMAGEPATH[2] = {"UITextureOutOfPage/main_menu/main_menu_font_expansion_02",
                                          "UITextureOutOfPage/main_menu/main_menu_font_expansion"};
// The expansion button's pictures, not installed and installed: normal and pressed, focused.
const char* const EXPASION_IMAGE[2][2] = {
    {"UITextureOutOfPage/main_menu/main_menu_expansion_pack_03", "UITextureOutOfPage/main_menu/main_menu_expansion_pack_04"},
    {"UITextureOutOfPage/main_menu/main_menu_expansion_pack", "UITextureOutOfPage/main_menu/main_menu_expansion_pack_02"}};

// StopVoiceAndPlay indexes these by i - 1. stopHintVoices stops all seven.
const char* const MenuItemVoice[7] = {"h_BN_Play_3",       "h_BN_Options_3",        "h_BN_Badges_3",
                                      "h_BN_Records_3",    "h_BN_Micromods_3",      "h_BN_SpellingGarage_3",
                                      "h_BN_ExpansionPack_3"};

const char kExpansionButton[] = "main_menu_expansion_pack";
const char kMenuMusic[] = "QLM_MainMenu";
const char kFlashAnimation[] = "flash_play_icon";
const char kQuitText[] = "Are you sure you want to quit?";

// The hint of each button: its picture (the expansion's depends on the
// expansion being installed) and its voice.
struct Hint {
    const char* button;
    const char* picture;
    const char* voice;
    // The expansion row has false here and a null picture. ResumeScene tests this flag first, so
    // the null picture is never compared.
    bool replayedOnResume;
};
const Hint kHints[] = {{"btn_play", PLAYIMAGEPATH, "h_BN_Play_3", true},
                       {"btn_options", OPTIONIMAGEPATH, "h_BN_Options_3", true},
                       {"btn_micromods", MICROMODSIMAGEPATH, "h_BN_Micromods_3", true},
                       {"btn_badges", BADGESIMAGEPATH, "h_BN_Badges_3", true},
                       {"btn_dds", ROVADARARIMAGEPATH, "h_BN_SpellingGarage_3", true},
                       {kExpansionButton, nullptr, "h_BN_ExpansionPack_3", false}};

AudioDevice& audio() { return *AudioDevice::sInstance(); }

bool expansionInstalled() {
    MicroMod* packs = GetGameServices().microMod;
    return packs != nullptr && packs->isExist(MICROMOD_KART_TRACK_EXPANSION);
}

const char* hintPicture(const Hint& hint) {
    return hint.picture != nullptr ? hint.picture : EXPASIONIMAGEPATH[expansionInstalled() ? 1 : 0];
}

// The first hint whose button name matches wins. Any other control gives null.
const Hint* hintOf(const UIControl* control) {
    if (control == nullptr) return nullptr;
    for (const Hint& hint : kHints)
        if (control->IsName(hint.button)) return &hint;
    return nullptr;
}

}  // namespace

MainMenuScene::MainMenuScene(GameState* owner) : BaseMenu("menu_main_menu_copy_02.xml", owner) {}

// The garage state, entered from the main menu; the switch comes at the next
// frame. No sound.
void MainMenuScene::enterGarage() {
    // Both the garage state and the manager are needed; without either the button does nothing.
    RovadararState* garage = GameStateSlots::FindFirst<RovadararState>();
    GameManager* manager = GameStateSlots::Manager();
    if (garage == nullptr || manager == nullptr) {
        TRACE("MainMenuScene: no garage state to launch");
        return;
    }
    // The garage is told it was entered from the main menu before it is launched.
    garage->EnterFrom(ERDF_MAIN_MENU);
    manager->LaunchGameState(garage);
}

MainMenuScene::~MainMenuScene() { delete mBubbles; }

void MainMenuScene::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    mBubbles = new BubbleAnimation;
    mHintPicture.clear();
    mHintText = dynamic_cast<UIImage*>(mDialog->GetControl("hint_text"));
    if (mHintText == nullptr) TRACE("MainMenuScene: the page has no picture \"hint_text\"; no hint picture is shown");
    if (mHintText != nullptr) mHintText->SetImage(PLAYIMAGEPATH, nullptr, 0xFFFFFFFF);
    // The hint picture is recorded even without the image control, so SetHintText's equality check
    // still works.
    mHintPicture = PLAYIMAGEPATH;
    mBubbles->StartAnimation();
    setUpExpansion();
    // The music is not restarted when it is already playing, for example on coming back from
    // another page.
    if (!audio().IsSoundCuePlaying(kMenuMusic)) audio().PlaySoundCue(kMenuMusic);
}

// The expansion button's pictures and the one-time announcement of a newly
// installed expansion (the notice above this page, closing by itself).
void MainMenuScene::setUpExpansion() {
    auto* button = dynamic_cast<UIImageButton*>(mDialog->GetControl(kExpansionButton));
    if (button == nullptr) TRACE("MainMenuScene: the page has no button \"%s\"; it works without it", kExpansionButton);
    GameState* state = mOwner;
    // The notice is a static scene of the owning state. This scene only configures it and pushes
    // it.
    auto* notice = static_cast<MenuExpasionPopup*>(state->GetStaticScene(EMMS_EXPANSION_POPUP));
    PlayerStatistic* statistics = getRecord<PlayerStatistic>();
    UnlockManager* unlocks = getRecord<UnlockManager>();
    const bool installed = expansionInstalled();
    // Without the expansion, the notice flag is reset, so a later install is announced again.
    if (!installed) {
        if (statistics != nullptr) statistics->value<bool>(PlayerStatistic::EXPANSION_NOTICE) = false;
        mReady = true;
    } else {
        const bool announced = statistics != nullptr && statistics->value<bool>(PlayerStatistic::EXPANSION_NOTICE);
        // The announcement needs the flag still unset and the unlock record's TournamentCupInfo(4)
        // equal to 2.
        if (!announced && unlocks != nullptr && unlocks->TournamentCupInfo(4) == 2) {
            // mFlash swallows input, and mReady holds back resume voices until Update sees the
            // flash animation end.
            mFlash = true;
            mReady = false;
            mDialog->ActiveAnimation(kFlashAnimation, false);
            state->PushScene(EMMS_EXPANSION_POPUP, RA_RENDER, nullptr, nullptr);
            audio().PlaySoundCue("h_BN_ExpansionPckInstlldDvoAnd_3");
        } else {
            mReady = true;
        }
        // Once installed, the flag is set whether or not the notice showed, so the announcement
        // happens at most once.
        if (statistics != nullptr) statistics->value<bool>(PlayerStatistic::EXPANSION_NOTICE) = true;
    }
    if (button != nullptr) {
        // Normal and pressed share the first picture; the focused state takes the second.
        const char* const* pictures = EXPASION_IMAGE[installed ? 1 : 0];
        button->SetNormalImage(pictures[0], nullptr, 0xFFFFFFFF);
        button->SetPressedImage(pictures[0], nullptr, 0xFFFFFFFF);
        button->SetFocusImage(pictures[1], nullptr, 0xFFFFFFFF);
    }
    // The notice closes by itself when the expansion is installed.
    if (notice != nullptr) notice->SetSelfClosing(installed);
}

bool MainMenuScene::Update(Fixed dt) {
    BaseMenu::Update(dt);
    if (mBubbles != nullptr) mBubbles->Update(dt);
    // When the flash animation ends, input is accepted again and the looping animation takes over.
    if (!mReady && mDialog != nullptr && mDialog->IsAnimationEnd(kFlashAnimation)) {
        mFlash = false;
        mReady = true;
        mDialog->ActiveAnimation(kLoopAnimation, true);
    }
    return true;
}

void MainMenuScene::Render() {
    if (mDialog == nullptr) return;
    BaseMenu::Render();
    if (mBubbles != nullptr) mBubbles->RenderOnPage(mDialog);
}

void MainMenuScene::ResumeScene() {
    // No voice is replayed while the announcement is pending.
    if (!mReady) return;
    for (const Hint& hint : kHints) {
        // Coming back from a child page replays the voice of the hint that was showing.
        if (hint.replayedOnResume && mHintPicture == hint.picture) {
            stopHintVoices();
            audio().PlaySoundCue(hint.voice);
            return;
        }
    }
}

void MainMenuScene::ExitScene() {
    mHintText = nullptr;
    delete mBubbles;
    mBubbles = nullptr;
    BaseMenu::ExitScene();
    audio().StopSoundCue(kMenuMusic, Fixed());
}

void MainMenuScene::stopHintVoices() {
    for (const char* voice : MenuItemVoice) audio().StopSoundCue(voice, Fixed());
}

void MainMenuScene::StopVoiceAndPlay(int i) {
    stopHintVoices();
    // i from 1 to 7 picks a voice, so i = 3 gives h_BN_Badges_3. Any other i only stops the
    // voices.
    if (i > 0 && i <= 7) audio().PlaySoundCue(MenuItemVoice[i - 1]);
}

bool MainMenuScene::SetHintText(const UIControl* control) {
    const Hint* hint = hintOf(control);
    if (hint == nullptr) return false;
    const char* picture = hintPicture(*hint);
    // The same picture again leaves the voice running and returns false, so the caller plays no
    // move cue.
    if (mHintPicture == picture) return false;
    stopHintVoices();
    audio().PlaySoundCue(hint->voice);
    if (mHintText != nullptr) mHintText->SetImage(picture, nullptr, 0xFFFFFFFF);
    mHintPicture = picture;
    return true;
}

// The focus itself moves in the page's own key handling, which gets the
// same message afterwards.
void MainMenuScene::OnButtonMove(UI_NAVIGATION_DIR dir) {
    UIControl* focus = mDialog != nullptr ? mDialog->GetFocusControl() : nullptr;
    if (focus != nullptr) {
        // The hint follows the neighbour in direction dir before the focus itself moves. The move
        // cue plays even without a neighbour.
        UIControl* next = mDialog->GetControl(focus->GetNavigationID(dir));
        if (next != nullptr) SetHintText(next);
    }
    UIPlayCue("ui_move_1");
}

void MainMenuScene::OnOK(const UIControl* control) {
    if (control == nullptr) return;
    GameState* state = mOwner;
    if (control->IsName("btn_play")) {
        state->PushScene(EMMS_PLAY_MODES, RA_NONE, nullptr, nullptr);
        UIPlayCue("ui_startraceing");
    } else if (control->IsName("btn_options")) {
        state->PushScene(EMMS_OPTIONS, RA_NONE, nullptr, nullptr);
        UIPlayCue("ui_select");
    } else if (control->IsName("btn_micromods")) {
        state->PushScene(EMMS_MICROMODS, RA_NONE, nullptr, nullptr);
        UIPlayCue("ui_select");
    } else if (control->IsName("btn_badges")) {
        state->PushScene(EMMS_BADGES, RA_NONE, nullptr, nullptr);
        UIPlayCue("ui_select");
    } else if (control->IsName("btn_dds")) {
        // The garage switch plays no cue.
        enterGarage();
    } else if (control->IsName(kExpansionButton)) {
        // The expansion's hint voice is cut before the button's action.
        audio().StopSoundCue("h_BN_ExpansionPack_3", Fixed());
        if (expansionInstalled()) {
            // When the user opens it, the notice stays until it is closed.
            static_cast<MenuExpasionPopup*>(state->GetStaticScene(EMMS_EXPANSION_POPUP))->SetSelfClosing(false);
            state->PushScene(EMMS_EXPANSION_POPUP, RA_RENDER, nullptr, nullptr);
        } else if (!audio().IsSoundCuePlaying("expansionPackNotExist")) {
            audio().PlaySoundCue("expansionPackNotExist");
        }
        UIPlayCue("ui_select");
    }
}

void MainMenuScene::EventHandler(unsigned int event, UIControl* control, void*) {
    if (event == kUIEventClicked) {
        OnOK(control);
    } else if (event == kUIEventPressed) {
        // A press updates the hint and plays the move cue only when the hint changed.
        if (SetHintText(control)) UIPlayCue("ui_move_1");
        // The OK and hint buttons act on the focused control, not on themselves.
        if (control != nullptr && (control->IsName("btn_ok") || control->IsName("hintButton")))
            OnOK(mDialog->GetFocusControl());
    }
}

bool MainMenuScene::InputMsgHandler(const InputMessage& msg) {
    // During the expansion flash all input is swallowed, and the base handler does not see it
    // either.
    if (mFlash) return true;
    if (msg.type == IMT_KEY_DOWN) {
        switch (msg.keys) {
            case BUTTON_UP: OnButtonMove(UI_NAV_UP); break;
            case BUTTON_DOWN: OnButtonMove(UI_NAV_DOWN); break;
            case BUTTON_LEFT: OnButtonMove(UI_NAV_LEFT); break;
            case BUTTON_RIGHT: OnButtonMove(UI_NAV_RIGHT); break;
            case BUTTON_A: OnOK(mDialog != nullptr ? mDialog->GetFocusControl() : nullptr); break;
            case BUTTON_HINT: UIPlayCue("ui_invalid"); break;
            // The quit question is a yes/no popup. Its show and close events come back to this
            // scene.
            case BUTTON_PAUSE: {
                auto* popup = new PopupMsg(mOwner);
                popup->mShowEvent.add(
                    new EventDelegate<MainMenuScene, PopupMsgEventArgs>(this, &MainMenuScene::OnConfirmQuitShow));
                popup->mCloseEvent.add(
                    new EventDelegate<MainMenuScene, PopupMsg::CloseEventArgs>(this, &MainMenuScene::OnConfirmQuitClose));
                popup->Show(kQuitText, PopupMsg::PT_YES_NO, RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
                break;
            }
            default: break;
        }
    }
    return BaseMenu::InputMsgHandler(msg);
}

void MainMenuScene::OnConfirmQuitShow(PopupMsgEventArgs&) {
    // The question and its two answers are spoken as one sequence, whose id is kept so that it can
    // be stopped on close.
    mQuitVoice = audio().playAsSequence({"h_BN_AreYouSureYouWantToQuit_4", "h_BN_Yes_1", "h_BN_OrNo_4"});
}

void MainMenuScene::OnConfirmQuitClose(PopupMsg::CloseEventArgs& args) {
    // The spoken question stops however the popup closes; only Yes goes on to quit.
    audio().stopPlaySequence(mQuitVoice);
    if (args.button != PopupMsg::BTN_YES) return;
    // The application object asks the device to leave the game.
    if (sys::IApplication* app = sys::application()) app->popApp();
}

}  // namespace XGUI
