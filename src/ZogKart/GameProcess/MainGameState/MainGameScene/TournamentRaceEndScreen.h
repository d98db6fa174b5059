// The page after each race of a cup, scene 13 of the main game state: the
// six karts in place order with place, the cup points the place earns, race
// time and driver picture (after a jellyfish race also the jellyfish each
// caught). The player's row blinks while the place and points are
// announced; a new best race time then blinks the player's time under a
// siren and a cheer. Once that is over, OK (A or "btn_ok") opens the cup
// standings, once per visit. This is the home of the points per place.
#pragma once
#include <cstdint>
#include <memory>

#include "General/XGUI/BaseMenu.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceResultRows.h"

class UISparkAnimation;

namespace XGUI {

class UIImage;
class UIStatic;

class TournamentRaceEndScreen : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_tournament_result.xml";
    static constexpr const char* kJellyFishPageFile = "menu_tournament_jellyfish_result.xml";
    static constexpr const char* kOkButton = "btn_ok";
    static constexpr int kRowNum = RaceResultRows::kRowNum;
    static constexpr int32_t RACEPOINT[kRowNum] = {15, 13, 10, 7, 5, 3};
    static constexpr fx32 RECORD_SPARK_TIME = 20480;  // 5.0 s
    static constexpr fx32 kIconSparkTime = 40960;     // 10.0 s
    static constexpr fx32 kSparkBlink = 2048;         // 0.5 s
    static constexpr int kRankFont = 25;
    static constexpr int kRowFont = 23;
    static constexpr const char* VO_RANK[kRowNum] = {"h_RAN_FirstPlcErnsY15Rpnts_3", "h_RAN_SecondPlcErnsY13Pnts_3",
                                                     "h_RAN_ThirdPlcErnsY10Pnts_3",  "h_RAN_FourthPlcErnsY7Pnts_3",
                                                     "h_RAN_FifthPlcErnsY5Pnts_3",   "h_RAN_SixthPlcErnsY3Rpnts_3"};
    static constexpr const char* VO_BEST_TIME_RECORD[4] = {"ui_siren", "h_RAN_AndLeadingAndDrawnOut_1",
                                                           "h_RAN_YouErndNwWrldRcrdFrBstOv_5", "cheer_02"};

    enum State : int32_t { STATE_ANNOUNCE = 0, STATE_RECORD = 1, STATE_READY = 2 };

    explicit TournamentRaceEndScreen(GameState* owner);
    ~TournamentRaceEndScreen() override;

    void SetIsJellyFishRace(int jellyFish) { mIsJellyFish = jellyFish; }

    // The page of the race kind, the rows, the rank cue and the blinking
    // player row; state 0.
    void EnterScene(RDataStreamShell& params) override;
    void ExitScene() override;
    bool Update(Fixed dt) override;
    // A, when ready, opens the standings; every message then goes to the page.
    bool InputMsgHandler(const InputMessage& msg) override;
    // A press on "btn_ok", when ready, opens the standings.
    void EventHandler(unsigned int event, UIControl* control, void* data) override;

    // Stops the player's blink; with the track's new best race time flag set,
    // blinks the player's time instead, clears the flag and answers true.
    bool CheckBestRaceTimeRecord();
    void SetPlayerIcon(int row, int driverType);
    void StartSparkPlayerIcon(int row);
    // Stops the page's cues and pushes the standings (scene 14), with this
    // page neither drawn nor updated; once per visit.
    void OnOK();
    static void ConvertToTimeStr(long time, char* buffer) { RaceResultRows::ConvertToTimeStr(time, buffer); }

    int32_t GetState() const { return mState; }
    int32_t GetPlayerRow() const { return mPlayerRow; }
    fx32 GetPlayerTime() const { return mPlayerTime; }
    UISparkAnimation* GetRecordSpark() const { return mRecordSpark.get(); }
    UIStatic* GetTimeLabel(int row) const { return mTimeLabels[row]; }

private:
    void buildRows();

    UIStatic* mTimeLabels[kRowNum] = {};
    UIImage* mPictures[kRowNum] = {};
    UIStatic* mFishLabels[kRowNum] = {};
    std::unique_ptr<UISparkAnimation> mIconSpark;
    std::unique_ptr<UISparkAnimation> mRecordSpark;
    int32_t mState = STATE_ANNOUNCE;
    int32_t mPlayerRow = 0;
    fx32 mPlayerTime = 0;
    int32_t mIsJellyFish = 0;
    bool mLeft = false;
};

}  // namespace XGUI
