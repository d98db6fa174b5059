// BonusTireRim: the play field of the lug-nut bonus round: a rim picture
// swinging between about -20 and +20 degrees, ten lug nuts round it, the
// wrench and a jellyfish on curved paths. It raises the nuts of each
// sub-round (never those of the sub-round before), ends a sub-round after
// 3.0 s or when its nuts are done, and counts and banks the round's coins.
#pragma once
#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusRound.h"

class BonusLugNut;
class BonusWrench;
class JellyFishMoveAlongPath;
namespace XGUI {
class UIControl;
class UIImage;
}  // namespace XGUI

class BonusTireRim {
public:
    static constexpr int kNutCount = 10;
    static constexpr int TURN_ANGLE = 20;
    static constexpr int TURNSPEED = 50;
    static constexpr int TIRERADIUS = 83;
    static constexpr int CIRCLE_ANGLE = -360;
    static constexpr fx32 TOTALAPPEARTIME = 12288;        // 3.0 s
    static constexpr fx32 DELAYTIME[3] = {0, 819, 1638};  // 0, 0.2, 0.4 s
    static constexpr int JELLYFISHSWIMSPEED = 100;
    static constexpr fx32 JELLYFISHSWIMDELAYTIME = 2048;  // 0.5 s
    static constexpr int kHitCoins = 2;
    static constexpr int kJellyfishCoins = 1;

    enum TurnState : int { TURN_STILL = 0, TURN_SWINGING = 1, TURN_PAUSED = 2 };

    // The page's rim picture, not owned (null: a rim of no size at 0, 0).
    explicit BonusTireRim(XGUI::UIControl* rim);
    ~BonusTireRim();
    BonusTireRim(const BonusTireRim&) = delete;
    BonusTireRim& operator=(const BonusTireRim&) = delete;

    void Init();
    void StartTurn();
    void Update(Fixed dt);
    void Render();
    Math3D::vec2 GetTireCenter() const;
    Fixed GetCurAngle() const { return mCurAngle; }
    Math3D::vec2 GetLugNutPosition(int place) const;
    void AddRoundHitNum();
    int GetCoinNum() const { return mCoinNum; }
    int GetTotalCANum() const { return mTightened; }
    bool IsJellyFishClicked() const { return mJellyFishClicked; }
    void SetSparkAnimForLugNut(XGUI::UIImage* spark, int place);
    void StartWrenchDrill(const BonusLugNut* nut);
    void EndWrenchDrill();
    void HitBrokenOne(BonusLugNut* nut);
    bool IsHitForbid() const;
    void AppearLugNuts(bool first);
    int GenetateBrokenLugNutID();
    void GetRandomOrderIndex(int count, int* order, int n, int reserved);

    void PauseTurn() { mTurnState = TURN_PAUSED; }
    void ReSartTurn() { mTurnState = TURN_SWINGING; }
    void Turn(Fixed dt);
    void UpdateToNext();
    bool IsCurrentFinish() const;
    bool IsAnyLugNutFallingDown() const;
    Math3D::vec2 GetJellyFishPos() const;
    void OnAnswerCorrect(int) {}

    // State views for the page and tests.
    BonusLugNut* GetLugNut(int place) const { return mNuts[place]; }
    int GetOrder(int index) const { return mOrder[index]; }
    const BonusRound& GetRound() const { return mRound; }
    BonusRound& GetRound() { return mRound; }
    BonusWrench* GetWrench() const { return mWrench; }
    JellyFishMoveAlongPath* GetJellyFish() const { return mJellyFish; }
    int GetTurnState() const { return mTurnState; }
    int GetSwingDirection() const { return mSwingDirection; }
    Fixed GetAppearTime() const { return mAppearTime; }

    // The clock the random draws are seeded from: whole seconds of the
    // device's clock, or of the clock a test put in its place.
    static int time();
    // Replaces the clock (null restores the device's).
    static void SetClock(int (*clock)());

private:
    void chooseAndRaise(int count, int candidates);

    BonusLugNut* mNuts[kNutCount] = {};
    int mOrder[kNutCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    BonusRound mRound;
    Fixed mCurAngle;
    Fixed mBaseAngle;
    XGUI::UIControl* mRim;
    int mTurnState = TURN_STILL;
    int mSwingDirection = 0;
    Fixed mSwingTime;
    Fixed mAppearTime;
    BonusWrench* mWrench = nullptr;
    JellyFishMoveAlongPath* mJellyFish = nullptr;
    int mCoinNum = 0;
    int mTightened = 0;
    bool mJellyFishClicked = false;
};
