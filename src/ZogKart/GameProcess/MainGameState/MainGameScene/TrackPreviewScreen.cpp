// The track preview page: choosing the track, its records and announcement,
// and starting the race.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewScreen.h"

#include <cstdio>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/Base/TimeText.h"
#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Setup/RaceSettings.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/RecordedTime.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"

namespace XGUI {

namespace {

// Menu music that OnOK stops once the race is launched.
const char kMenuMusic[] = "QLM_MainMenu";

// The jellyfish-race tracks, which have no lap record.
bool showsNoLap(int track) { return track == 1 || track == 4 || track == 9 || track == 12; }

// The track's records in the player's statistics; null without a profile.
const TrackRecord* trackRecord(int track) {
    // Each step may give null: no profile, or no statistics record, both mean no records are
    // shown.
    PlayerProfile* profile = GetGameServices().playerProfile;
    PlayerStatistic* statistics = profile != nullptr ? profile->getRecord<PlayerStatistic>() : nullptr;
    if (statistics == nullptr) return nullptr;
    // The caller passes an already checked track id; the array is not bounds-checked here.
    return &statistics->value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[track];
}

void hide(UIControl* control) {
    if (control != nullptr) control->setState(UIControl::STATE_HIDDEN);
}

void setText(UIStatic* text, const char* value) {
    if (text != nullptr) text->SetText(value);
}

// A best time with its driver's icon; one that is no record (a track raced
// without it) shows as none.
void showBest(UIStatic* time, UIImage* player, int32_t best, int driver) {
    // A time that is not a recorded one hides the driver icon and shows the no-record text
    // instead.
    if (!IsRecordedTime(best)) {
        hide(player);
        setText(time, TrackPreviewScreen::kNoRecord);
        return;
    }
    char text[32];
    TrackPreviewScreen::ConvertToTimeStr(best, text);
    setText(time, text);
    TrackPreviewScreen::SetPlayerIcon(player, driver);
}

}  // namespace

// One picture per track id; entries 8–15 repeat entries 0–7 in the same order.
const char* const TrackPreviewScreen::TRACK_PICTURE[kTrackCount] = {
    "pre_race_preview_sd1.tga",
    "UITextureOutOfPage/track_preview/pre_race_preview_sd3.tga",
    "UITextureOutOfPage/track_preview/pre_race_preview_sd4.tga",
    "UITextureOutOfPage/track_preview/pre_race_preview_sd2.tga",
    "UITextureOutOfPage/track_preview/pre_race_preview_sd8.tga",
    "UITextureOutOfPage/track_preview/pre_race_preview_sd5.tga",
    "UITextureOutOfPage/track_preview/pre_race_preview_sd6.tga",
    "UITextureOutOfPage/track_preview/pre_race_preview_sd7.tga",
    "pre_race_preview_sd1.tga",
    "UITextureOutOfPage/track_preview/pre_race_preview_sd3.tga",
    "UITextureOutOfPage/track_preview/pre_race_preview_sd4.tga",
    "UITextureOutOfPage/track_preview/pre_race_preview_sd2.tga",
    "UITextureOutOfPage/track_preview/pre_race_preview_sd8.tga",
    "UITextureOutOfPage/track_preview/pre_race_preview_sd5.tga",
    "UITextureOutOfPage/track_preview/pre_race_preview_sd6.tga",
    "UITextureOutOfPage/track_preview/pre_race_preview_sd7.tga",
    "",
};

// Indexed by driver type; SetPlayerIcon checks the range before reading.
const char* const TrackPreviewScreen::DRIVER_ICON[kDriverCount] = {
    "UITextureOutOfPage/character_bubble_icons/bubble_icon_0",
    "UITextureOutOfPage/character_bubble_icons/bubble_icon_1",
    "UITextureOutOfPage/character_bubble_icons/bubble_icon_2",
    "UITextureOutOfPage/character_bubble_icons/bubble_icon_3",
    "UITextureOutOfPage/character_bubble_icons/bubble_icon_4",
    "bubble_icon_5",
    "UITextureOutOfPage/character_bubble_icons/bubble_icon_6",
};

// One list of cue names per track, shared by every instance; it must be loaded by
// LoadVoiceSettings before EnterScene, whose assert checks the track against its size.
TrackPreviewVoice::Blocks TrackPreviewScreen::sVoiceSettings;

TrackPreviewScreen::TrackPreviewScreen(GameState* owner) : BaseMenu(kPageFile, owner) {}

bool TrackPreviewScreen::LoadVoiceSettings() {
    return TrackPreviewVoice::load(GetGameServices().miscArchive, sVoiceSettings);
}

void TrackPreviewScreen::findControls() {
    // Lookups give null without a page, and dynamic_cast gives null for a control of another type;
    // every later use checks for null.
    auto control = [this](const char* name) { return mDialog != nullptr ? mDialog->GetControl(name) : nullptr; };
    mTrackName = dynamic_cast<UIStatic*>(control("track_name"));
    if (mTrackName != nullptr) {
        mTrackName->setFontId(kTrackNameFont);
        mTrackName->setFontColor(kTrackNameColour);
        mTrackName->setBorderColor(kTrackNameBorder);
    }
    mTrackPicture = dynamic_cast<UIImage*>(control("track_shape"));
    mBestLapPlayer = dynamic_cast<UIImage*>(control("best_lap_player"));
    mBestTimePlayer = dynamic_cast<UIImage*>(control("best_time_player"));
    mBestLap = dynamic_cast<UIStatic*>(control("best_lap"));
    mBestTime = dynamic_cast<UIStatic*>(control("best_time"));
    for (UIStatic* time : {mBestLap, mBestTime})
        if (time != nullptr) time->setFontId(kTimeFont);
    mBestLapImage = control("best_lap_image");
}

// A set track keeps back in a quick race only; without one a quick race
// shows the menu's track, a tournament the cup's track of the current race.
// Without a main game state there is no choice to read: a page without a
// track shows track 0, traced, and back is not offered.
void TrackPreviewScreen::chooseTrack() {
    MainGameState* game = GameStateSlots::FindFirst<MainGameState>();
    const MenuInfo* info = game != nullptr ? game->GetMenuInfo() : nullptr;
    const bool quickRace = info != nullptr && info->mPlayMode == QTR_QUICK_RACE;
    if (mTrackId < 0 && info == nullptr) {
        TRACE("TrackPreviewScreen: no main game state to take the track from; track 0 is shown");
        mTrackId = 0;
    }
    // Here info is never null: a missing info with no track already set mTrackId to 0 above. A
    // tournament reads the cup's track for the game's current race index.
    if (mTrackId < 0)
        mTrackId = quickRace ? info->mTrackId
                             : RaceSettings::getTournamentTrackID(info->mCup, game->GetTournamentTrackIndex());
    // Back is offered in a quick race only; it gates both B and the back button.
    mBackAllowed = quickRace;
    if (!mBackAllowed) hide(mDialog != nullptr ? mDialog->GetControl("btn_back") : nullptr);
}

void TrackPreviewScreen::showRecords() {
    // The jellyfish tracks hide the lap row before any record is read, so it stays hidden in every
    // case below.
    const bool lap = !showsNoLap(mTrackId);
    if (!lap) {
        hide(mBestLap);
        hide(mBestLapImage);
        hide(mBestLapPlayer);
    }
    const TrackRecord* record = trackRecord(mTrackId);
    // A missing or never-raced record shows no-record for the race time, and for the lap only
    // where the lap row is shown.
    if (record == nullptr || record->neverRaced != 0) {
        hide(mBestTimePlayer);
        hide(mBestLapPlayer);
        setText(mBestTime, kNoRecord);
        if (lap) setText(mBestLap, kNoRecord);
        return;
    }
    showBest(mBestTime, mBestTimePlayer, record->bestRaceTime, record->bestRaceDriver);
    if (lap) showBest(mBestLap, mBestLapPlayer, record->bestLapTime, record->bestLapDriver);
}

void TrackPreviewScreen::announce() {
    // Cues play in the order the track's list gives them.
    auto* sequence = new PlaySequence(Fixed());
    for (const std::string& cue : sVoiceSettings[static_cast<std::size_t>(mTrackId)])
        sequence->mPlayNodes.emplace_back(cue, Fixed(), true, false);
    // The handle stays 0 without an audio device; stopAnnouncement then skips the stop.
    mVoiceSequence = AudioDevice::sExists() ? AudioDevice::sInstance()->addPlaySequence(sequence) : 0;
    // The sequence is freed here only when no device received it.
    if (!AudioDevice::sExists()) delete sequence;
}

void TrackPreviewScreen::EnterScene(RDataStreamShell& params) {
    // Reset before anything else, so OK or back can act once in each visit.
    mActed = false;
    BaseMenu::EnterScene(params);
    findControls();
    chooseTrack();
    // Every table below is read with the track: it is checked first.
    QZK_ASSERT_MSG(mTrackId >= 0 && mTrackId < static_cast<int>(sVoiceSettings.size()) && mTrackId < kTrackCount,
                   "mTrackId < (int)sVoiceSettings.size()");
    // The records, picture and name are shown only after the assert has checked the track id.
    showRecords();
    if (mTrackPicture != nullptr) mTrackPicture->SetImage(TRACK_PICTURE[mTrackId], nullptr, 0xFFFFFFFF);
    if (mTrackName != nullptr) mTrackName->SetText(EachTrackNames[mTrackId]);
    announce();
}

void TrackPreviewScreen::ExitScene() {
    // Clearing the track makes the next EnterScene choose it again, unless one is set before that.
    mTrackId = -1;
    BaseMenu::ExitScene();
}

bool TrackPreviewScreen::InputMsgHandler(const InputMessage& msg) {
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A) OnOK();
    // B is ignored in a tournament; the base handler gets the message either way.
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_B && mBackAllowed) OnBack();
    return BaseMenu::InputMsgHandler(msg);
}

void TrackPreviewScreen::EventHandler(unsigned int event, UIControl* control, void*) {
    if (event != kUIEventPressed || control == nullptr) return;
    if (control->IsName("btn_ok")) OnOK();
    // Both presses go through the mActed guard, so at most one of them acts.
    if (control->IsName("btn_back") && mBackAllowed) OnBack();
}

void TrackPreviewScreen::stopAnnouncement() {
    if (AudioDevice::sExists()) AudioDevice::sInstance()->stopPlaySequence(mVoiceSequence);
}

void TrackPreviewScreen::OnOK() {
    if (mActed) return;
    mActed = true;
    // The announcement stops before the select cue, so the two do not overlap.
    stopAnnouncement();
    UIPlayCue("ui_select");
    MainGameState* game = GameStateSlots::FindFirst<MainGameState>();
    GameManager* manager = GameStateSlots::Manager();
    // The track is handed over before the launch; launching needs both the game state and the
    // manager.
    if (game != nullptr) game->SetTrack(mTrackId);
    if (game != nullptr && manager != nullptr) manager->LaunchGameState(game);
    if (AudioDevice::sExists()) AudioDevice::sInstance()->StopSoundCue(kMenuMusic, Fixed());
}

void TrackPreviewScreen::OnBack() {
    if (mActed) return;
    mActed = true;
    stopAnnouncement();
    // The previous scene returns, then the cancel cue plays.
    mOwner->PopScene(nullptr);
    UIPlayCue("ui_cancel");
}

void TrackPreviewScreen::SetPlayerIcon(UIImage* image, int driverType) {
    // A null image or an out-of-range driver leaves the icon as it was.
    if (image == nullptr || driverType < 0 || driverType >= kDriverCount) return;
    image->SetImage(DRIVER_ICON[driverType], nullptr, 0xFFFFFFFF);
}

void TrackPreviewScreen::ConvertToTimeStr(long time, char* buffer) {
    // The buffer must hold kTimeTextSize characters; showBest passes 32.
    FormatTime(time, TimeLayout::MINUTES_SECONDS, buffer, kTimeTextSize);
}

}  // namespace XGUI
