// The cup standings, scene 14 of the main game state, after every race of
// a cup: six rows, one per driver of the cup, each with the driver's
// picture, the cup points so far and the points just won, which count up
// into the total. After the first race the rows fly in; after the second
// and third they slide into the new order. The player's picture blinks
// while the announcer tells the standing; then OK carries the cup on: to
// the track preview of the next race, to the garage round, or to the cup's
// records, badges, unlocks and the winner page. This is the home of how
// cup points are summed, ranked and tie-broken.
//
// OK acts once per visit, so a key and a button press in one frame do not
// skip a race or push twice.
#pragma once
#include <cstdint>
#include <memory>

#include "General/XGUI/BaseMenu.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentRaceEndScreen.h"

class UISparkAnimation;
struct TournamentStanding;

namespace XGUI {

class UIContainer;
class UIImage;
class UIStatic;

class TournamentTotalEndScreen : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_pre_race_preview_02.xml";
    static constexpr const char* kOkButton = "btn_ok";
    static constexpr const char* kFlyIn = "flyIn";
    static constexpr int kRowNum = 6;
    // The points per place are the race-end page's table, added up here.
    static constexpr const int32_t (&RACE_POINT)[kRowNum] = TournamentRaceEndScreen::RACEPOINT;
    static constexpr fx32 DELTATIME = 205;     // 0.05 s per point
    static constexpr fx32 kSparkTime = 20480;  // 5.0 s
    static constexpr fx32 kSparkBlink = 2048;  // 0.5 s
    static constexpr int kRowHeight = 26;      // pixels between standings
    static constexpr uint32_t kRowBackground = 0x7FE8CC84;
    static constexpr uint32_t kFadeFloor = 0x4F;
    static constexpr uint32_t kFadeStep = 5;
    static constexpr uint32_t kPodiumColour = 0xFF0A05A0;
    static constexpr uint32_t kOtherColour = 0xFFAB3C00;
    static constexpr uint32_t kBorderColour = 0xFFFFFFFF;
    static constexpr int kRaceNum = 3;
    static const char* const VO_RANK[kRowNum][kRaceNum];
    // The announcer's other lines and the page's sounds.
    enum OtherVoice { VO_AFTER_FIRST, VO_OVERALL, VO_COMPLIMENTS, VO_OVERALL_AGAIN, VO_IN_TOURNAMENT, VO_NEXT_CUP };
    static constexpr const char* VO_OTHER[6] = {"h_RAN_AfterTheFirstRace_1",  "h_RAN_InTheOverallTournament_1",
                                                "endOfTournamentCompliments", "h_RAN_InTheOverallTournament_1",
                                                "h_RAN_InTheTournament_1",    "h_RAN_AndYvUnlckdThNxtCp_5"};
    enum Sound { SFX_HIGHLIGHT, SFX_FIREWORKS, SFX_CHEER_1, SFX_CHEER_2 };
    static constexpr const char* SFX[4] = {"ui_highlight1", "fireworks", "cheer_01", "cheer_02"};
    static constexpr int kAllGoldBadge = 36;
    static constexpr int kFirstGoldBadge = 4;
    static constexpr int kBadgeCups = 4;
    static constexpr int kLastCupAchievement = 49;
    static constexpr int kNoTournamentCup = 4;
    static constexpr int kTrackNum = 17;

    enum State : int32_t { STATE_ARRANGE = 0, STATE_COUNT = 1, STATE_FADE = 2, STATE_ANNOUNCE = 3, STATE_READY = 4 };

    explicit TournamentTotalEndScreen(GameState* owner);
    ~TournamentTotalEndScreen() override;

    void EnterScene(RDataStreamShell& params) override;
    // Both stop the announcer.
    void SuspendScene() override;
    void ResumeScene() override;
    void ExitScene() override;
    bool Update(Fixed dt) override;
    // A, when ready, carries the cup on, then "ui_select"; every message
    // then goes to the page.
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;

    void InitControlsByRank();
    // The new standings, the rows' slides and the places shown.
    void InitAnimation();
    // One pixel of every moving row's slide; true when no row moved.
    bool UpdateAnimation(Fixed dt);
    // One point more for every row with points left, every 0.05 s; true
    // once every row has counted.
    bool UpdateTotalPoints(Fixed dt);
    void StartSpark();
    void InitAudios();
    void InitSparkPlayerIcon(int row);
    void SetPlayerIcon(int row, int driverType);
    // The race of the kart at the player's race place into the cup's
    // running time, which the first race starts.
    void CheckRaceBadges(int racePlace);
    // The cup's badges, then its best time (only a cup whose every race
    // had all three lap times) and best standing (taken with the cup's
    // first best time, then by itself).
    void CheckCupBadges(int cup, int standing);
    void OnOK();
    // The row whose previous standing is standing, else -1.
    int GetPlayerRank(int standing) const;
    // Every entry back to its row's previous standing.
    void SaveRank();

    int32_t GetState() const { return mState; }
    int32_t GetRaceIndex() const { return mRaceIndex; }
    int32_t GetPlayerRow() const { return mPlayerRow; }
    int32_t GetAnnouncedPlace() const { return mAnnouncedPlace; }
    int GetVoiceSequence() const { return mVoiceSequence; }
    UISparkAnimation* GetPlayerSpark() const { return mPlayerSpark.get(); }
    uint32_t GetRowBackground(int row) const { return mBackground[row]; }
    // Whether the gold of the four cups is held (the winner page is told).
    bool GetAllGold() const { return mAllGold; }

private:
    void setBackground(int row, uint32_t colour);
    void showPoints(int row);
    bool updateFade();

    UIImage* mPictures[kRowNum] = {};
    UIStatic* mPointLabels[kRowNum] = {};
    UIStatic* mAddLabels[kRowNum] = {};
    UIContainer* mContainers[kRowNum] = {};
    uint32_t mBackground[kRowNum] = {};
    int32_t mPreviousStanding[kRowNum] = {};
    TournamentStanding* mEntries[kRowNum] = {};
    std::unique_ptr<UISparkAnimation> mPlayerSpark;
    int32_t mPlayerDriverType = 0;
    int32_t mState = STATE_ARRANGE;
    int32_t mRaceIndex = 0;
    int32_t mPlayerRow = 0;
    Fixed mCountTimer;
    int32_t mAnnouncedPlace = 1;
    int mVoiceSequence = 0;
    bool mAllGold = false;
    bool mLeft = false;
};

}  // namespace XGUI
