// RovaDararAllTightenedMenu: the bonus round's time-up popup. After the
// host's first lines it counts up the tightened lug nuts (one every 0.1 s of
// frame time, with a counting sound), says the number and waits for the A
// key or a touch; any other input is swallowed until then.
#pragma once
#include "General/Math/Fixed.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

class RovaDararAllTightenedMenu : public PopupMsg {
public:
    static constexpr fx32 DELTATIME = 410;  // 0.1 s
    static constexpr const char* kCountCue = "ui_count_02";
    enum CountState : int {
        COUNT_FIRST_LINES = 0,
        COUNT_COUNTING = 1,
        COUNT_LAST_LINES = 2,
        COUNT_WAITING = 3,
        COUNT_CLOSED = -1
    };

    explicit RovaDararAllTightenedMenu(GameState* owner) : PopupMsg(owner), mGarage(owner) {}

    // The nuts to count; queues the first lines.
    void setTotalLugnutNum(int total);
    void SuspendScene() override {}
    void ResumeScene() override {}
    bool Update(Fixed dt) override;
    bool InputMsgHandler(const InputMessage& msg) override;
    // One counting step; counts lug nuts despite its name.
    void UpdateCoinNum(Fixed dt);

    int GetCountState() const { return mCountState; }
    int GetCounted() const { return mCounted; }
    int GetTotal() const { return mTotal; }

private:
    bool fromTournament() const;
    bool speaking() const;

    GameState* mGarage;
    int mTotal = 0;
    int mCounted = 0;
    Fixed mCountTime;
    int mVoice = -1;
    int mCountState = COUNT_FIRST_LINES;
};
