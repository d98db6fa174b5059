// The quick-race result table, scene 9 of the main game state: the six
// karts of the race in place order with place, race time and driver
// picture (after a jellyfish race also the jellyfish each caught). The
// player's row blinks while the place is announced; a new best race time
// on the track then blinks the player's time under a siren and a cheer.
// OK (A or "btn_ok"), at any time, opens the race-end options over the
// table, once per visit.
#pragma once
#include <cstdint>
#include <memory>

#include "General/XGUI/BaseMenu.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceResultRows.h"

class AudioDevice;
class UISparkAnimation;

namespace XGUI {

class UIImage;
class UIStatic;

class QuickRaceResultScreen : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_race_result_quickrace.xml";
    static constexpr const char* kJellyFishPageFile = "menu_race_result_quickrace_jellyfisht.xml";
    static constexpr const char* kOkButton = "btn_ok";
    static constexpr int kRowNum = RaceResultRows::kRowNum;
    static constexpr fx32 RECORD_SPARK_TIME = 20480;  // 5.0 s
    static constexpr fx32 kIconSparkTime = 20480;     // 5.0 s
    static constexpr fx32 kSparkBlink = 2048;         // 0.5 s
    static constexpr int kRankFont = 25;
    static constexpr int kFishFont = 23;
    static constexpr const char* VO_RANK[kRowNum] = {"h_RAN_YouCameInFirstPlace_5", "h_RAN_YouCameInSecondPlace_5",
                                                     "h_RAN_YouCameInThirdPlace_5", "h_RAN_YouCameInFourthPlace_5",
                                                     "h_RAN_YouCameInFifthPlace_5", "h_RAN_YouCameInSixthPlace_5"};
    static constexpr const char* VO_BEST_TIME_RECORD[4] = {"ui_siren", "h_RAN_AndLeadingAndDrawnOut_1",
                                                           "h_RAN_YouErndNwWrldRcrdFrBstOv_5", "cheer_02"};

    enum State : int32_t { STATE_ANNOUNCE = 0, STATE_RECORD = 1, STATE_IDLE = 2 };

    explicit QuickRaceResultScreen(GameState* owner);
    ~QuickRaceResultScreen() override;

    void SetIsJellyFishRace(int jellyFish) { mIsJellyFish = jellyFish; }

    // The page of the race kind, the rows, the rank cue and the blinking
    // player row; state 0.
    void EnterScene(RDataStreamShell& params) override;
    void ExitScene() override;
    bool Update(Fixed dt) override;
    // A opens the options; every message then goes to the page.
    bool InputMsgHandler(const InputMessage& msg) override;
    // A press on "btn_ok" opens the options.
    void EventHandler(unsigned int event, UIControl* control, void* data) override;

    bool CheckBestRaceTimeRecord();
    void SetPlayerIcon(int row, int driverType);
    void StartSparkPlayerIcon(int row);
    // Stops the rank or record voice and pushes the options (scene 20) over
    // the table, which stays drawn; once per visit.
    void OnOK();
    static void ConvertToTimeStr(long time, char* buffer) { RaceResultRows::ConvertToTimeStr(time, buffer); }

    int32_t GetState() const { return mState; }
    int32_t GetPlayerRow() const { return mPlayerRow; }
    fx32 GetPlayerTime() const { return mPlayerTime; }
    int GetVoiceSequence() const { return mVoiceSequence; }
    UISparkAnimation* GetRecordSpark() const { return mRecordSpark.get(); }
    UIStatic* GetTimeLabel(int row) const { return mTimeLabels[row]; }

private:
    void buildRows();
    void stopVoice();

    UIStatic* mTimeLabels[kRowNum] = {};
    UIImage* mPictures[kRowNum] = {};
    UIStatic* mFishLabels[kRowNum] = {};
    int32_t mIsJellyFish = 0;
    std::unique_ptr<UISparkAnimation> mIconSpark;
    std::unique_ptr<UISparkAnimation> mRecordSpark;
    int32_t mState = STATE_ANNOUNCE;
    int32_t mPlayerRow = 0;
    fx32 mPlayerTime = 0;
    int mVoiceSequence = 0;
    AudioDevice* mAudio = nullptr;
    bool mLeft = false;
};

}  // namespace XGUI
