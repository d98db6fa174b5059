// Makes one GUI control blink: shown and hidden in turn every half period for
// a given time (or for ever), then left shown or hidden. The owner updates it
// every frame.
#pragma once
#include "General/Math/Fixed.h"

namespace XGUI {
class UIControl;
}

class UISparkAnimation {
public:
    // A duration that never ends.
    static constexpr fx32 kEndless = -4096;

    explicit UISparkAnimation(XGUI::UIControl* control) : mControl(control) {}

    // Starts blinking; the elapsed time is kept, so a finished finite spark
    // started again ends at its next update.
    void StartSpark(Fixed duration, Fixed halfPeriod);
    void Update(Fixed dt);
    // True for the one update after the spark ended.
    bool IsSparkJustFinish() const { return mSparkState == SPARK_JUST_FINISHED; }
    // Shows the control at once; a finite spark ends at the next update.
    void stop();
    void HideFinal() { mShowAtEnd = false; }
    // Rewinds (or moves) the spark's clock; the spark's state stays.
    void SetElapsedTime(Fixed elapsed) { mElapsed = elapsed; }
    void HideFirst() { mHideFirst = true; }

private:
    enum SparkState : int { SPARK_IDLE = 0, SPARK_RUNNING = 1, SPARK_JUST_FINISHED = 2 };

    void show(bool visible);

    bool mShowAtEnd = true;
    bool mHideFirst = false;
    XGUI::UIControl* mControl;
    int mSparkState = SPARK_IDLE;
    Fixed mElapsed;
    Fixed mDuration;
    Fixed mHalfPeriod;
};
