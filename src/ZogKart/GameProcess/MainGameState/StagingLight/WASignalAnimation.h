// The wrong-answer sign over a light bubble of the launch quiz: it blinks
// (shown one period, hidden the next) for a given time and then stays shown
// until it is hidden.
#pragma once
#include "General/Math/Fixed.h"

class GLTexture;

class WASignalAnimation {
public:
    static constexpr const char* WATEXTURENAME = "UITextureOutOfPage/staging_light/forbid";

    enum State { STATE_HIDDEN = 0, STATE_SPARKING = 1, STATE_SPARK_JUST_FINISHED = 2, STATE_SHOWN = 3 };

    WASignalAnimation();
    ~WASignalAnimation();
    WASignalAnimation(const WASignalAnimation&) = delete;
    WASignalAnimation& operator=(const WASignalAnimation&) = delete;

    // The sign's centre in whole screen pixels.
    void SetPosition(int x, int y) {
        mX = x;
        mY = y;
    }
    void StartSpark(Fixed duration, Fixed period);
    void Update(Fixed dt);
    bool IsSparkJustFinish() const { return mState == STATE_SPARK_JUST_FINISHED; }
    void Hide() { mState = STATE_HIDDEN; }
    void Render() const;
    // Draws the sign's one quad, centred on its position.
    void RenderTexture() const;

    int state() const { return mState; }
    // Whether Render draws the sign now.
    bool IsDrawn() const;

private:
    int mX = 0;
    int mY = 0;
    GLTexture* mTexture = nullptr;
    int mState = STATE_HIDDEN;
    Fixed mElapsed;
    Fixed mDuration;
    Fixed mPeriod;
};
