// The launch quiz's start-boost gauge on its page container "time": each
// right answer turns the cover a step further (uncovering the scale from
// left to right) and moves the cursor (the container's child 1) to the next
// mark; a wrong answer shakes the whole gauge. The container may be missing:
// the gauge then only keeps its cover's angle.
#pragma once
#include "General/Math/Fixed.h"

class SpeedMeasurerAnimation;

namespace XGUI {
class UIContainer;
class UIControl;
}  // namespace XGUI

class SpeedMeasurer {
public:
    // Turn per right answer in fx32 degrees: three questions, four.
    static constexpr int ANGLE[3] = {225280, 266240, 245760};
    static constexpr int ANGLE4[4] = {225280, 143360, 184320, 184320};
    static constexpr const char* CORRECTANIMATIONNAME[4] = {"cursorTo1", "cursorTo2", "cursorTo3", "cursorTo4"};
    // Every turn lasts 0.7 s.
    static constexpr int kTurnTime = 2867;

    SpeedMeasurer(XGUI::UIContainer* gauge, int questionCount);
    ~SpeedMeasurer();
    SpeedMeasurer(const SpeedMeasurer&) = delete;
    SpeedMeasurer& operator=(const SpeedMeasurer&) = delete;

    // step: the right answers before this one; its turn starts at the next
    // update.
    void OnAnswerRight(int step);
    void OnAnserWrong(int);
    void Update(Fixed dt);
    void Render();
    // Starts the pending step's turn at once.
    void StartAnimation();
    bool IsRotatingJustFinish() const;

    const SpeedMeasurerAnimation& cover() const { return *mCover; }

private:
    void startTurn();

    XGUI::UIContainer* mGaugeContainer;
    SpeedMeasurerAnimation* mCover;
    XGUI::UIControl* mCursor = nullptr;
    int mQuestionCount;
    bool mTurnPending = false;
    int mStep = 0;
};
