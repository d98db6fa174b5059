// The race result page, scene 10 of the main game state, shown over the
// running race after every race: the player's place as a picture, the three
// lap times (after a jellyfish race the whole race time), the place's coin
// reward counted into the coin total with a ticking sound, a star, and a
// blinking lap time with a siren when the race set the track's best lap.
// A, "btn_ok" or 5 s after the count (and any record) move on to the quick
// race table or the tournament race-end page. The reward reaches the coin
// bank when the page leaves the scene stack, once per visit.
//
// The count always ends with the whole reward in the total, however long a
// frame step is, and the page moves on once per visit whatever presses
// arrive in the frame of its timeout.
#pragma once
#include <cstdint>
#include <memory>

#include "General/XGUI/BaseMenu.h"
#include "ZogKart/GameObjects/PlayerProfile/RecordedTime.h"

class AnimatedModel2D;
class UISparkAnimation;

namespace XGUI {

class UIImage;
class UIStatic;

class ResultScreenAfterQuickRace : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_result_screen_after_quick_race.xml";
    static constexpr const char* LAPTIME = "lap%i_time";
    static constexpr const char* LAP = "lap%i";
    static constexpr const char* ORDER = "order";
    static constexpr const char* RACECOINNUM = "raceCoin";
    static constexpr const char* TOTALCOINNUM = "totalCoin";
    static constexpr const char* kOkButton = "btn_ok";
    // After a jellyfish race the first lap's name reads "Race Time": moved
    // this far left and made this much wider.
    static constexpr int kRaceTimeShift = 50;
    static constexpr int kPlaceNum = 6;
    static constexpr int kLapNum = kRecordedLapNum;
    static constexpr int32_t COINNUM[kPlaceNum] = {30, 25, 20, 15, 10, 5};
    static constexpr const char* HIGHLIGHTCOLOR = "FFCC00FF";
    static constexpr fx32 DELTATIME = 410;     // 0.1 s: one coin per tick
    static constexpr fx32 WAIT_TIME = 2048;    // 0.5 s before the page animates in
    static constexpr fx32 SPARK_TIME = 12288;  // 3.0 s of best-lap blinking
    static constexpr fx32 kSparkBlink = 2048;  // 0.5 s
    static constexpr fx32 kEndDelay = 20480;   // 5.0 s in phase 4
    static const char* const ORDERIMAGE[kPlaceNum];
    static constexpr const char* kStarSprite = "star";
    static constexpr const char* kRecordCues[3] = {"ui_siren", "h_RAN_YouErndNwWrldRcrdFrFstst_5", "cheer"};

    enum Phase : int32_t { PHASE_WAIT = 0, PHASE_COUNT = 1, PHASE_STAR = 2, PHASE_RECORD = 3, PHASE_FINISHED = 4 };

    explicit ResultScreenAfterQuickRace(GameState* owner);
    ~ResultScreenAfterQuickRace() override;

    void SetIsJellyFishRace(int jellyFish) { mIsJellyFish = jellyFish; }

    // The page, the player's place, laps and coins, the star, then the
    // sounds: every sequence, voice and effect stopped, "ui_win_pop".
    void EnterScene(RDataStreamShell& params) override;
    // Frees the star and the spark, forgets the controls and pays the race
    // coins into the coin bank.
    void ExitScene() override;
    bool Update(Fixed dt) override;
    // The page, then the star while it plays.
    void Render() override;
    // A in phase 4 moves on; every message then goes to the page.
    bool InputMsgHandler(const InputMessage& msg) override;
    // A press on "btn_ok" moves on once the count is over.
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    // Stops effects and voices and opens the next page of the play mode;
    // once per visit.
    void OnOK();

    // Stores a place index 0..5 and its reward.
    void SetOrder(int placeIndex);
    void SetLapTime(const Fixed* laps);
    void SetOrderImage();
    // "%d:%02d" of the whole seconds of time (fx32, truncated), into buffer
    // (kTimeTextSize characters).
    static void ConvertToTimeStr(long time, char* buffer);

    int32_t GetPhase() const { return mPhase; }
    int32_t GetRaceCoins() const { return mRaceCoins; }
    int32_t GetRemainingCoins() const { return mRemainingCoins; }
    int32_t GetShownTotal() const { return mShownTotal; }
    int32_t GetPlaceIndex() const { return mPlaceIndex; }
    UISparkAnimation* GetRecordSpark() const { return mRecordSpark.get(); }
    AnimatedModel2D* GetStar() const { return mStar.get(); }

private:
    void Init();
    void InitAnimation();
    void SetLapLabel();
    void SetTotalCoinNumControl();
    void SetRaceCoinNumControl();
    void UpdateCoinNum(Fixed dt);
    bool CheckBestLapRecord();
    void readRace();
    void findControls();
    void updateStar(Fixed dt);
    void finishCount();

    UIStatic* mRaceCoinLabel = nullptr;
    UIStatic* mTotalCoinLabel = nullptr;
    UIImage* mOrderImage = nullptr;
    UIStatic* mLapTimeLabels[kLapNum] = {};
    UIStatic* mLapNameLabels[kLapNum] = {};
    std::unique_ptr<AnimatedModel2D> mStar;
    std::unique_ptr<UISparkAnimation> mRecordSpark;
    int32_t mBalance = 0;
    int32_t mRaceCoins = 0;
    int32_t mRemainingCoins = 0;
    int32_t mShownTotal = 0;
    int32_t mPlaceIndex = 0;
    Fixed mLapTimes[kLapNum];
    int32_t mIsJellyFish = 0;
    Fixed mCountTimer;
    Fixed mWaitTimer;
    Fixed mEndTimer;
    int32_t mPhase = PHASE_WAIT;
    Fixed mEndDelay = Fixed::fromRaw(kEndDelay);
    bool mStarStarted = false;
    bool mLeft = false;
};

}  // namespace XGUI
