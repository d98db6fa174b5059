// XGUI::TrackPreviewScreen: the last page before a race, scene 23 of the main
// menu state, page "menu_pre_race_preriew.xml". It shows the track's picture
// and name, the player's best race time and best lap on it with the icons of
// the drivers who set them, and speaks the track's block of voice lines. OK
// puts the track into the main game state's menu information and launches
// that state; back (quick races only) returns to the page below.
//
// The track is set by the pusher (SetTrackId) or, when none is, worked out
// on entry from the main game state: its menu track in a quick race, else
// the cup's track of the current tournament race. The track is checked
// against the voice table before any table is read with it. OK and back act
// once per visit, so a key press that also raises its button's event, or
// both buttons in one frame, cannot launch twice or pop the page below.
#pragma once
#include <string>
#include <vector>

#include "General/XGUI/BaseMenu.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewVoice.h"

namespace XGUI {

class UIImage;
class UIStatic;

class TrackPreviewScreen : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_pre_race_preriew.xml";
    static constexpr int kTrackCount = 17;  // tracks 0 .. 15 and the tutorial track 16
    static constexpr int kDriverCount = 7;
    static constexpr int kTrackNameFont = 21;
    static constexpr int kTimeFont = 27;
    static constexpr unsigned kTrackNameColour = 0xFF10FFFF;
    static constexpr unsigned kTrackNameBorder = 0xFF8B1A64;
    static constexpr const char* kNoRecord = "__:__";
    // The track picture by track id; tracks t and t + 8 share one.
    static const char* const TRACK_PICTURE[kTrackCount];
    // The driver icon by driver type.
    static const char* const DRIVER_ICON[kDriverCount];

    // The voice table: block i holds track i's cue names in play order.
    // Filled by LoadVoiceSettings, never cleared.
    static TrackPreviewVoice::Blocks sVoiceSettings;

    explicit TrackPreviewScreen(GameState* owner);

    void SetTrackId(int track) { mTrackId = track; }
    int GetTrackId() const { return mTrackId; }
    bool IsBackAllowed() const { return mBackAllowed; }
    int GetVoiceSequence() const { return mVoiceSequence; }

    // Appends the misc archive's "TrackPreviewVoice" to the voice table;
    // false when the archive lacks it.
    static bool LoadVoiceSettings();

    // The page, the track, its records and picture, and the announcement.
    void EnterScene(RDataStreamShell& params) override;
    // Forgets the track, then the page goes. The announcement goes on.
    void ExitScene() override;
    // A runs OnOK, B OnBack when back is allowed; then the page gets it.
    bool InputMsgHandler(const InputMessage& msg) override;
    // A press of "btn_ok" runs OnOK, of "btn_back" OnBack when allowed.
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    // Stops the announcement, plays "ui_select", gives the track to the
    // main game state, launches it and stops the menu music. Once a visit.
    void OnOK();
    // Stops the announcement, pops the page, plays "ui_cancel". Once a visit.
    void OnBack();

    // The icon of driver type 0..6 in image; any other leaves it as it is.
    static void SetPlayerIcon(UIImage* image, int driverType);
    // "%d:%02d" of the fx32 time's whole seconds (truncated toward zero),
    // into buffer (kTimeTextSize characters).
    static void ConvertToTimeStr(long time, char* buffer);

private:
    void findControls();
    void chooseTrack();
    void showRecords();
    void announce();
    void stopAnnouncement();

    UIImage* mTrackPicture = nullptr;
    UIStatic* mTrackName = nullptr;
    UIImage* mBestTimePlayer = nullptr;
    UIImage* mBestLapPlayer = nullptr;
    UIStatic* mBestTime = nullptr;
    UIStatic* mBestLap = nullptr;
    UIControl* mBestLapImage = nullptr;
    bool mBackAllowed = false;
    int mTrackId = -1;
    int mVoiceSequence = 0;
    bool mActed = false;
};

}  // namespace XGUI
