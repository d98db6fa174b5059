// The cup preview page: its pictures and names, the welcome, OK's
// announcement and the launch of the main game state, and back.
#include "ZogKart/GameProcess/MainMenuState/Tournament/TournamentPreviewScreen.h"

#include "General/Audio/AudioDevice.h"
#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIImageButton.h"
#include "General/XGUI/UIStatic.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Setup/RaceSettings.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"

namespace XGUI {

namespace {

// Voice cue names: kWelcome comes before the cup's spoken name on entry, and kStart follows the
// select cue after OK.
constexpr const char kWelcome[] = "h_RAN_WelcomeTo_1";
constexpr const char kStart[] = "h_RAN_LetsGetThoseKartsStarted_5";

// Yields null when no audio device exists, so every caller checks the result before using it.
AudioDevice* audio() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

// Returns the handle of the started sequence, or 0 without an audio device; CanPopupQuery later
// asks whether that handle is still playing.
int playSequence(std::initializer_list<const char*> cues) {
    AudioDevice* a = audio();
    return a != nullptr ? a->playAsSequence(cues) : 0;
}

// Looks the named control up in the page and casts it to T. A missing control, or one of another
// type, gives null and a trace, and every caller skips a null, so that slot keeps what the page
// file set.
template <class T>
T* controlAs(UIDialog* page, const char* name) {
    T* control = page != nullptr ? dynamic_cast<T*>(page->GetControl(name)) : nullptr;
    if (control == nullptr) TRACE("TournamentPreviewScreen: the page has no \"%s\"; it is left as it is", name);
    return control;
}

}  // namespace

TournamentPreviewScreen::TournamentPreviewScreen(GameState* owner) : BaseMenu(PAGE, owner) {}

// The cup is not range-checked here; EnterScene and initControl each clamp it themselves.
int TournamentPreviewScreen::GetCupID() const {
    MainGameState* game = GameStateSlots::FindFirst<MainGameState>();
    return game != nullptr ? game->GetMenuInfo()->mCup : 0;
}

void TournamentPreviewScreen::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    // Cleared on each entry so that a page entered again after an OK does not launch the game at
    // once.
    mStart = 0;
    initControl();
    const int cup = GetCupID();
    // Uses the same fallback as initControl, so an out-of-range cup such as -1 both shows and
    // speaks cup 0.
    mVoiceSequence = playSequence({kWelcome, VoiceCupName[cup >= 0 && cup < race_choice::kCupCount ? cup : 0]});
}

void TournamentPreviewScreen::initControl() {
    int cup = GetCupID();
    // For example, cup -1 becomes 0, so the picture, tracks and voice all describe the first cup.
    if (cup < 0 || cup >= race_choice::kCupCount) {
        TRACE("TournamentPreviewScreen: cup %d is not 0..4; cup 0 is shown", cup);
        cup = 0;
    }
    mCupImage = controlAs<UIImage>(mDialog, "cup_name");
    if (mCupImage != nullptr) mCupImage->SetImage(CUP_IMAGE[cup], nullptr, 0xFFFFFFFF);
    // Each of the three tracks of the cup pairs slot i with the controls named track_image(i+1)
    // and track_name(i+1).
    for (int i = 0; i < 3; ++i) {
        const ETrackID track = RaceSettings::getTournamentTrackID(cup, i);
        // A track id outside the image table leaves that slot's picture and text as the page file
        // has them. The control pointer is stored either way.
        const bool raceTrack = track >= 0 && track < race_choice::kRaceTrackCount;
        mTrackImages[i] = controlAs<UIImageButton>(mDialog, TRACK_IMAGE_CONTROL_NAME[i]);
        if (mTrackImages[i] != nullptr && raceTrack)
            mTrackImages[i]->SetNormalImage(TRACK_IMAGE[track], nullptr, 0xFFFFFFFF);
        mTrackNames[i] = controlAs<UIStatic>(mDialog, TRACK_NAME_CONTROL_NAME[i]);
        if (mTrackNames[i] == nullptr || !raceTrack) continue;
        mTrackNames[i]->SetText(EachTrackNames[track]);
        mTrackNames[i]->setFontId(kNameFont);
        mTrackNames[i]->setFontColor(kNameColour);
        mTrackNames[i]->setBorderColor(kNameBorder);
    }
}

// Also returns true without an audio device. Input, clicks and the launch in Update all wait on
// this check.
bool TournamentPreviewScreen::CanPopupQuery() {
    AudioDevice* a = audio();
    return a == nullptr || !a->isSequencePlaying(mVoiceSequence);
}

void TournamentPreviewScreen::onOK() {
    // Update reads this flag and launches the main game state only after the sequence below has
    // finished.
    mStart = 1;
    mVoiceSequence = playSequence({"ui_select", kStart});
}

void TournamentPreviewScreen::onBack() {
    // The pop is requested before the cancel cue plays.
    mOwner->PopScene(nullptr);
    UIPlayCue("ui_cancel");
}

bool TournamentPreviewScreen::Update(Fixed dt) {
    BaseMenu::Update(dt);
    // While the OK sequence plays, nothing launches. A missing main game state or game manager
    // also stops the launch.
    if (mStart != 0 && CanPopupQuery()) {
        MainGameState* game = GameStateSlots::FindFirst<MainGameState>();
        GameManager* manager = GameStateSlots::Manager();
        if (game != nullptr && manager != nullptr) manager->LaunchGameState(game);
    }
    return true;
}

bool TournamentPreviewScreen::InputMsgHandler(const InputMessage& msg) {
    // While any of the page's sequences plays, input is consumed here and never reaches BaseMenu,
    // so A pressed during the welcome is lost.
    if (!CanPopupQuery()) return true;
    if (msg.type == IMT_KEY_DOWN) {
        if (msg.keys == BUTTON_A) onOK();
        else if (msg.keys == BUTTON_B) onBack();
    }
    // A and B are handled above, and the message still goes on to BaseMenu afterwards.
    return BaseMenu::InputMsgHandler(msg);
}

void TournamentPreviewScreen::EventHandler(unsigned int event, UIControl* control, void*) {
    // Only clicks count, and only when no sequence is playing and a control is given.
    if (!CanPopupQuery() || event != kUIEventClicked || control == nullptr) return;
    if (control->IsName("btn_ok")) onOK();
    else if (control->IsName("btn_back")) onBack();
}

}  // namespace XGUI
