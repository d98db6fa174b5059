// The cup preview page: the cup's picture, its three tracks with pictures
// and names, a spoken welcome naming the cup, OK to start the cup's racing
// and back to leave. While one of the page's voice sequences plays, input
// waits and the home key's question is refused. No flow of the game pushes
// it (the cup page leads to the track preview instead).
#pragma once
#include "General/XGUI/BaseMenu.h"
#include "RacingEngine/Track/TrackID.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/IReturnMainMenuQuery.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"

namespace XGUI {

class UIImage;
class UIImageButton;
class UIStatic;

class TournamentPreviewScreen : public BaseMenu, public IReturnMainMenuQuery {
public:
    static constexpr const char* PAGE = "menu_tournament_preview.xml";
    // The cup's picture by cup index: its name picture of the cup tables.
    static constexpr const char* const* CUP_IMAGE = race_choice::CUPNAMEIMAGE;
    // The picture by track id 0 to 15: a backwards track shows its forward one's.
    static constexpr const char* TRACK_IMAGE[race_choice::kRaceTrackCount] = {
        race_choice::TRACKIMAGE[0], race_choice::TRACKIMAGE[1], race_choice::TRACKIMAGE[2], race_choice::TRACKIMAGE[3],
        race_choice::TRACKIMAGE[4], race_choice::TRACKIMAGE[5], race_choice::TRACKIMAGE[6], race_choice::TRACKIMAGE[7],
        race_choice::TRACKIMAGE[0], race_choice::TRACKIMAGE[1], race_choice::TRACKIMAGE[2], race_choice::TRACKIMAGE[3],
        race_choice::TRACKIMAGE[4], race_choice::TRACKIMAGE[5], race_choice::TRACKIMAGE[6], race_choice::TRACKIMAGE[7]};
    static constexpr const char* TRACK_IMAGE_CONTROL_NAME[3] = {"track_image1", "track_image2", "track_image3"};
    static constexpr const char* TRACK_NAME_CONTROL_NAME[3] = {"track_name1", "track_name2", "track_name3"};
    static constexpr const char* const* VoiceCupName = race_choice::VoiceCupName;
    // Track names: font 20, yellow with a purple outline (red in the low byte).
    static constexpr unsigned kNameFont = 20;
    static constexpr unsigned kNameColour = 0xFF10FFFF;
    static constexpr unsigned kNameBorder = 0xFF8B1A64;

    explicit TournamentPreviewScreen(GameState* owner);

    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    bool Update(Fixed dt) override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    // True while none of the page's voice sequences plays.
    bool CanPopupQuery() override;

    // The cup of the main game state's menu information (0 without one).
    int GetCupID() const;
    void initControl();
    void onOK();
    void onBack();

    int voiceSequence() const { return mVoiceSequence; }
    bool startRequested() const { return mStart != 0; }

private:
    UIImage* mCupImage = nullptr;
    UIStatic* mTrackNames[3] = {};
    UIImageButton* mTrackImages[3] = {};
    int mVoiceSequence = 0;
    int mStart = 0;
};

}  // namespace XGUI
