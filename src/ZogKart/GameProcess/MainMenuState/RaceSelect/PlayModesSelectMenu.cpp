// The play mode page: hint picture and mode voices, the prompt, and the three
// ways on (kart page in either mode, or the tutorial state).
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/PlayModesSelectMenu.h"

#include "General/Audio/AudioDevice.h"
#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIControl.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/MainMenuSceneID.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/KartSelectScreen.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialGameState.h"

namespace XGUI {

namespace {

// Hint pictures, one for each mode. kModes pairs each one with its button.
const char QUICKRACEIMAGEPATH[] = "UITextureOutOfPage/play_modes_menu/play_modes_quickplay";
const char TOURNAMENTIMAGEPATH[] = "UITextureOutOfPage/play_modes_menu/play_modes_tournament";
const char TUTORIALIMAGEPATH[] = "UITextureOutOfPage/play_modes_menu/play_modes_driving";

const char kPrompt[] = "h_BN_ChooseAModeToPlay_5";
const char kHintControl[] = "tutorials1";
// The lesson the driving school plays.
const TutorialID kDrivingSchool = 1;

// Indexed by PlayModeSelectMenuVoice.
const char* const kModeVoices[4] = {"", "h_BN_QuickPlay_3", "h_BN_Tournament_3", "h_BN_DrivingSchool_3"};

struct Mode {
    const char* button;
    const char* picture;
    PlayModeSelectMenuVoice voice;
};
// Maps each mode button name to its hint picture and its voice. modeOf returns the first entry
// whose button name matches.
const Mode kModes[] = {{"quickrace", QUICKRACEIMAGEPATH, PMSV_QUICK_RACE},
                       {"tournament", TOURNAMENTIMAGEPATH, PMSV_TOURNAMENT},
                       {"tutorials", TUTORIALIMAGEPATH, PMSV_DRIVING_SCHOOL}};

// Dereferences the device with no null check, unlike the kart page.
AudioDevice& audio() { return *AudioDevice::sInstance(); }

// Silences the mode voices, then speaks voice v unless it is the empty one.
void PlayMenuVoice(PlayModeSelectMenuVoice v) {
    // The empty entry for PMSV_NONE is skipped. Only real cues are stopped.
    for (const char* voice : kModeVoices)
        if (voice[0] != '\0') audio().StopSoundCue(voice, Fixed());
    // PMSV_NONE, or any value outside 1 to 3, only silences the voices.
    if (v > PMSV_NONE && v <= PMSV_DRIVING_SCHOOL) audio().PlaySoundCue(kModeVoices[v]);
}

const Mode* modeOf(const UIControl* control) {
    if (control == nullptr) return nullptr;
    for (const Mode& mode : kModes)
        if (control->IsName(mode.button)) return &mode;
    return nullptr;
}

}  // namespace

PlayModesSelectMenu::PlayModesSelectMenu(GameState* owner) : BaseMenu("menu_playmodes.xml", owner) {}

PlayModesSelectMenu::~PlayModesSelectMenu() { delete mBubbles; }

// Each call replaces mPromptSequence, and stopPrompt stops only the newest sequence.
void PlayModesSelectMenu::startPrompt() { mPromptSequence = audio().playAsSequence(kPrompt); }

void PlayModesSelectMenu::stopPrompt() { audio().stopPlaySequence(mPromptSequence); }

void PlayModesSelectMenu::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    mBubbles = new BubbleAnimation;
    // Clearing the picture name means a mode remembered from an earlier visit does not count as
    // already shown.
    mHintPicture.clear();
    mHintImage = dynamic_cast<UIImage*>(mDialog->GetControl(kHintControl));
    if (mHintImage == nullptr)
        TRACE("PlayModesSelectMenu: the page has no picture \"%s\"; no hint picture is shown", kHintControl);
    mBubbles->StartAnimation();
    UIControl* focus = mDialog->GetFocusControl();
    // The prompt starts before SetHintText, and a voice started later would play over it.
    startPrompt();
    // The picture matches the focused mode, but only the prompt is heard: the
    // mode counts as shown already, so its name is not started at all.
    if (const Mode* mode = modeOf(focus)) mHintPicture = mode->picture;
    SetHintText(focus);
    // Silences any mode voice still playing from before.
    PlayMenuVoice(PMSV_NONE);
}

// Returning from a page above always speaks the prompt again.
void PlayModesSelectMenu::ResumeScene() { startPrompt(); }

void PlayModesSelectMenu::ExitScene() {
    mHintImage = nullptr;
    delete mBubbles;
    mBubbles = nullptr;
    BaseMenu::ExitScene();
}

bool PlayModesSelectMenu::Update(Fixed dt) {
    BaseMenu::Update(dt);
    if (mBubbles != nullptr) mBubbles->Update(dt);
    return true;
}

void PlayModesSelectMenu::Render() {
    if (mDialog == nullptr) return;
    BaseMenu::Render();
    if (mBubbles != nullptr) mBubbles->RenderOnPage(mDialog);
}

bool PlayModesSelectMenu::SetHintText(const UIControl* control) {
    const Mode* mode = modeOf(control);
    if (mode == nullptr) return false;
    // A mode's name is spoken only when its picture is new. Pressing the shown mode again is
    // silent.
    if (mHintPicture != mode->picture) PlayMenuVoice(mode->voice);
    if (mHintImage != nullptr) mHintImage->SetImage(mode->picture, nullptr, 0xFFFFFFFF);
    mHintPicture = mode->picture;
    return true;
}

void PlayModesSelectMenu::OnOK(const UIControl* control) {
    if (control == nullptr) return;
    GameState* state = mOwner;
    // The kart page is fetched as a static scene so its enter mode can be set from here.
    auto* kart = static_cast<KartSelectScreen*>(state->GetStaticScene(EMMS_KART_SELECT));
    MainGameState* game = GameStateSlots::FindFirst<MainGameState>();
    // Quick race pushes the page and then sets its mode. Tournament sets the mode first. In both
    // cases the main game state gets the matching play mode.
    if (control->IsName("quickrace")) {
        state->PushScene(EMMS_KART_SELECT, RA_NONE, nullptr, nullptr);
        if (kart != nullptr) kart->SetEnterMode(EKSM_QUICK_RACE);
        if (game != nullptr) game->SetPlayMode(QTR_QUICK_RACE);
        UIPlayCue("ui_select");
    } else if (control->IsName("tournament")) {
        if (kart != nullptr) kart->SetEnterMode(EKSM_TOURNAMENT);
        state->PushScene(EMMS_KART_SELECT, RA_NONE, nullptr, nullptr);
        if (game != nullptr) game->SetPlayMode(QTR_TOURNAMENT);
        UIPlayCue("ui_select");
    } else if (control->IsName("tutorials")) {
        UIPlayCue("ui_select");
        TutorialGameState* tutorial = GameStateSlots::FindFirst<TutorialGameState>();
        GameManager* manager = GameStateSlots::Manager();
        // With no tutorial state or no manager, only the trace is written. The select cue has
        // already played.
        if (tutorial == nullptr || manager == nullptr) {
            TRACE("PlayModesSelectMenu: no tutorial state to launch");
            return;
        }
        // The lesson is chosen before the state is launched.
        tutorial->PlayTutorial(kDrivingSchool);
        manager->LaunchGameState(tutorial);
    }
}

void PlayModesSelectMenu::OnBack() {
    mOwner->PopScene(nullptr);
    UIPlayCue("ui_cancel");
}

bool PlayModesSelectMenu::CanPopupQuery() {
    // Opening the question silences the prompt, and the question is always allowed.
    stopPrompt();
    return true;
}

bool PlayModesSelectMenu::InputMsgHandler(const InputMessage& msg) {
    if (msg.type == IMT_KEY_DOWN) {
        // Every key press silences the prompt. BUTTON_HINT starts it again below.
        stopPrompt();
        switch (msg.keys) {
            case BUTTON_A: OnOK(mDialog != nullptr ? mDialog->GetFocusControl() : nullptr); break;
            case BUTTON_RIGHT:
            case BUTTON_LEFT: {
                UIControl* focus = mDialog != nullptr ? mDialog->GetFocusControl() : nullptr;
                const UI_NAVIGATION_DIR dir = msg.keys == BUTTON_RIGHT ? UI_NAV_RIGHT : UI_NAV_LEFT;
                // Looks up the control that lies next to the focus in the pressed direction and
                // updates the hint for it. The move cue plays even when there is no such control.
                UIControl* next = focus != nullptr ? mDialog->GetControl(focus->GetNavigationID(dir)) : nullptr;
                if (next != nullptr) SetHintText(next);
                UIPlayCue("ui_move_1");
                break;
            }
            case BUTTON_B: OnBack(); break;
            case BUTTON_HINT: startPrompt(); break;
            default: break;
        }
    }
    return BaseMenu::InputMsgHandler(msg);
}

void PlayModesSelectMenu::EventHandler(unsigned int event, UIControl* control, void*) {
    // A click confirms the clicked control. A press first updates the hint, then confirms the
    // focused control when the press is on "btn_ok" or the hint picture.
    if (event == kUIEventClicked) {
        stopPrompt();
        OnOK(control);
    } else if (event == kUIEventPressed) {
        stopPrompt();
        if (SetHintText(control)) UIPlayCue("ui_move_1");
        if (control != nullptr && (control->IsName("btn_ok") || control->IsName(kHintControl)))
            OnOK(mDialog->GetFocusControl());
        else if (control != nullptr && control->IsName("btn_back")) OnBack();
    }
}

}  // namespace XGUI
