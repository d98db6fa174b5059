// The garage round's seven flows, each registered under its own class so
// the page switches between them by class record: setting a question up,
// waiting for a tap, flying a right nut to the rim, answering a wrong tap,
// pointing at the right nut after three misses, showing the finished answer
// and turning the rim on, and the end of the round.
#pragma once
#include <string>

#include "General/Math/Fixed.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlow.h"

class UISparkAnimation;
namespace XGUI {
class UIControl;
}  // namespace XGUI

// A flow registered under its own class; the default creator makes one
// without a page, which only the type registry does.
template <class Self>
class RovaDararFlowOf : public TypeInfoSupport<Self, RovaDararFlow, Tag_Concrete_Class, DefaultObjectCreater<Self>, 0> {
public:
    RovaDararFlowOf() = default;
    explicit RovaDararFlowOf(RovadararGadget& page)
        : TypeInfoSupport<Self, RovaDararFlow, Tag_Concrete_Class, DefaultObjectCreater<Self>, 0>(page) {}
    void EnterState() override {}
    void ExitState() override {}
    void UpdateState(Fixed) override {}
};

// Sets a question up (the belt for the first one, the labels, the
// question's voice), sparkles the belt once, then starts it and waits for
// an answer.
class RovaDararBeforeGameFlow : public RovaDararFlowOf<RovaDararBeforeGameFlow> {
public:
    using RovaDararFlowOf::RovaDararFlowOf;
    void EnterState() override;
    void UpdateState(Fixed dt) override;
    void InitQuestionAnswer();

private:
    // A custom word's question as three labels: before, blank, after.
    void layOutCustomQuestion(const std::string& question, bool first);

    bool mBeltSparked = false;
};

// Waits for a tap on a nut or the jellyfish (300 px/s after 1.0 s) and
// judges it; hints are allowed meanwhile.
class RovaDararWaitForAnswerFlow : public RovaDararFlowOf<RovaDararWaitForAnswerFlow> {
public:
    static constexpr fx32 JELLYFISHSPEED = 300 * 4096;
    static constexpr fx32 DELAYTIME = 4096;

    using RovaDararFlowOf::RovaDararFlowOf;
    void EnterState() override;
    void ExitState() override;
    void UpdateState(Fixed dt) override;

private:
    void onRightNut(XGUI::UIControl* nut);
    void onWrongNut(XGUI::UIControl* nut);
};

// Flies the right nut to the rim's top space at 300 px/s, then sends the
// wrench (600 px/s) to drill it for 0.2 s.
class RovaDararCAResponceFlow : public RovaDararFlowOf<RovaDararCAResponceFlow> {
public:
    static constexpr fx32 FLYSPEED = 300 * 4096;
    static constexpr fx32 WRENCHSPEED = 600 * 4096;
    static constexpr fx32 TOTALDRILLTIME = 819;  // 0.2 s

    using RovaDararFlowOf::RovaDararFlowOf;
    void EnterState() override;
    void UpdateState(Fixed dt) override;
    void StartFly();
    void Fly(Fixed dt);
    void StartWrenchAction();

    Fixed GetFlyVelocityX() const { return mFlyVelocityX; }
    Fixed GetFlyVelocityY() const { return mFlyVelocityY; }

    bool IsFlying() const { return mFlying; }

private:
    // The nut is on the rim: its letter there, the wrench sent.
    void land(const std::string& text);

    XGUI::UIControl* mFlyingNut = nullptr;
    bool mFlying = false;
    Fixed mElapsed;
    Fixed mFlyVelocityX;
    Fixed mFlyVelocityY;
    // The fly nut's centre where the flight began, pixels.
    Fixed mStartX;
    Fixed mStartY;
};

// Answers a wrong tap: the host's lines, the nut sunk for 0.2 s, the page's
// input off until the question (or, with a custom word, a hint) has been
// offered again.
class RovaDararWAResponceFlow : public RovaDararFlowOf<RovaDararWAResponceFlow> {
public:
    static constexpr fx32 HOLDTIME = 819;  // 0.2 s
    static constexpr int kSinkPixels = 10;
    static constexpr const char* WAVOICE[2] = {"h_BN_TryAgain_3", "h_BN_TryAnotherOne_3"};

    using RovaDararFlowOf::RovaDararFlowOf;
    void EnterState() override;
    void ExitState() override;
    void UpdateState(Fixed dt) override;

private:
    Fixed mHoldTimer;
    bool mVoiceStarted = false;
};

// After the third miss: blinks the right nut (0.25 s) once one is wholly on
// screen, stops the belt, says "touch this one" again after 5.0 s of
// silence, and flies the nut when it is touched.
class RovaDararShowAnswerFlow : public RovaDararFlowOf<RovaDararShowAnswerFlow> {
public:
    static constexpr const char* CAVOICE[4] = {"h_BN_Great_5", "h_BN_TerrificTuneUp_5", "PET0487",
                                               "h_BN_LookingGood_5"};
    static constexpr const char* kTouchThisOne = "h_BN_TouchThisOne_3";
    static constexpr fx32 kBlinkPeriod = 1024;   // 0.25 s
    static constexpr fx32 kRepeatAfter = 20480;  // 5.0 s

    using RovaDararFlowOf::RovaDararFlowOf;
    ~RovaDararShowAnswerFlow() override;
    void EnterState() override;
    void ExitState() override;
    void UpdateState(Fixed dt) override;
    void StartSpark();

    XGUI::UIControl* GetAnswerNut() const { return mAnswerNut; }

private:
    void deleteSparks();

    UISparkAnimation* mNutSpark = nullptr;
    UISparkAnimation* mShadowSpark = nullptr;
    XGUI::UIControl* mAnswerNut = nullptr;
    Fixed mRepeatTimer;
};

// After the wrench: shows the finished answer, celebrates it, then turns
// the rim one space (or rolls a fresh tire in after five letters of a long
// custom word) and goes on to the next question, or to the end.
class RovaDararChangeToNextQuestionFlow : public RovaDararFlowOf<RovaDararChangeToNextQuestionFlow> {
public:
    static constexpr fx32 CA_DISPLAY_TIME = 2048;  // 0.5 s
    static constexpr fx32 CA_SPARK_TIME = 8192;    // 2.0 s
    static constexpr fx32 SCALE_RATE = 6144;       // 1.5 per second
    static constexpr fx32 MIN_SCALE_RATE = 3686;   // 0.9
    static constexpr fx32 MAX_SCALE_RATE = 6144;   // 1.5
    static constexpr int TURNTIME = 30;
    static constexpr int ANGLE_DELTA = -72;
    static constexpr int TIRE_TURN_TIME = 150;
    static constexpr const char* NEXTVOICE[5] = {"h_BN_Next_5", "h_BN_KeepEmComing_5", "PET0652",
                                                 "h_BN_TryAnotherOne_3", "h_BN_KeepTightening_5"};
    static constexpr const char* TIRE_ROLL_SFX[2] = {"tie_out", "tie_in"};
    static constexpr const char* kLastOne = "h_BN_LastOne_5";
    static constexpr fx32 kSparkPeriod = 819;  // 0.2 s
    static constexpr int kPulseReversals = 6;
    static constexpr int kRollStep = -5;

    enum Phase : int {
        PHASE_SHOW = 0,
        PHASE_CELEBRATE = 1,
        PHASE_DECIDE = 2,
        PHASE_TURN = 3,
        PHASE_WAIT_VOICE = 4,
        PHASE_ROLL = 5,
        PHASE_WORD_DONE = 6,
    };

    using RovaDararFlowOf::RovaDararFlowOf;
    ~RovaDararChangeToNextQuestionFlow() override;
    void EnterState() override;
    void UpdateState(Fixed dt) override;
    void startSparkCAWord(const std::string& text, bool whole);
    void scalingCAWord(Fixed dt);
    void hideLetters();

    int GetPhase() const { return mPhase; }
    Fixed GetPulseScale() const { return mPulseScale; }

private:
    void placeAnswerLetters();
    void placeCustomLetter();
    void showAnswer();
    void celebrate(Fixed dt);
    void decide();
    void turnRim();
    void afterTurn(XGUI::UIControl* pointer);
    void roll(XGUI::UIControl* pointer);

    UISparkAnimation* mAnswerSpark = nullptr;
    std::string mStoredAnswer;
    Fixed mDisplayTimer;
    Fixed mPulseSpeed;
    Fixed mPulseScale;
    int mPulseReversals = 0;
    int mRollSpeed = 0;
    int mRollSoundIndex = 0;
    XGUI::UIControl* mRimContainer = nullptr;
    int mPhase = PHASE_SHOW;
    bool mPointerShaking = false;
};

// Closes the round: the level check (and the level-up page), the custom
// list's mastered notice, the last 3 coins and the clock stopped; then back
// to where the round came from, or on to the bonus round.
class RovaDararEndFlow : public RovaDararFlowOf<RovaDararEndFlow> {
public:
    // First-try answers that lead to the bonus round.
    static constexpr int kBonusFirstTries = 3;
    static constexpr int kEndCoins = 3;

    using RovaDararFlowOf::RovaDararFlowOf;
    void EnterState() override;
    void UpdateState(Fixed dt) override;
    void OnLevelUpOK();

    bool IsLevelUpShown() const { return mLevelUpShown; }

private:
    bool mLevelUpShown = false;
    bool mDecided = false;
};
