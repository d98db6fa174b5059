// A control of a GUI page, as far as the game sets it: its state, which
// shows it (normal), greys it (disabled) or hides it.
#pragma once
#include <cstdint>

namespace XGUI {

class UIControl {
public:
    enum State : int32_t {
        STATE_NORMAL = 0,
        STATE_DISABLED = 1,
        STATE_HIDDEN = 2,
    };

    virtual ~UIControl() = default;

    int32_t getState() const { return mState; }
    void setState(int32_t state) { mState = state; }
    bool isVisible() const { return mState != STATE_HIDDEN; }

protected:
    int32_t mState = STATE_NORMAL;
};

}  // namespace XGUI
