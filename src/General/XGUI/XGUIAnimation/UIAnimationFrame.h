// One key frame of a GUI animation, also the interpolated current frame of
// sets, animations and controls: angle, key time, opacity, scales, origin
// and the pixel offset and size.
#pragma once
#include <cstdint>

#include "General/Debug/Assert.h"
#include "General/Math/Fixed.h"

namespace XGUI {

inline constexpr int32_t REAL_ONE = 4096;

// Pixel offset and size of a frame, 16 bits each.
struct UIPositionSize {
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;

    void resetToZero() { x = y = width = height = 0; }
    UIPositionSize operator+(const UIPositionSize& o) const {
        UIPositionSize r;
        r.x = static_cast<int16_t>(x + o.x);
        r.y = static_cast<int16_t>(y + o.y);
        r.width = static_cast<int16_t>(width + o.width);
        r.height = static_cast<int16_t>(height + o.height);
        return r;
    }
    bool operator==(const UIPositionSize&) const = default;
};

class UIAnimationFrame {
public:
    // The default frame: angle 0, key time 0, opacity 1.0, scales 1.0,
    // origin (0.5, 0.5), offsets and size 0.
    UIAnimationFrame() = default;
    UIAnimationFrame(Fixed keyTime, const UIPositionSize& positionSize, Fixed angle, Fixed opacity, Fixed scaleX,
                     Fixed scaleY, Fixed originX, Fixed originY);

    void setKeyTime(const Fixed& t) {
        QZK_ASSERT_MSG(t.raw() >= 0, "keyTime >= 0");
        keyTime = t;
    }
    void setOpacity(const Fixed& o) {
        QZK_ASSERT_MSG(o.raw() >= 0 && o.raw() <= REAL_ONE, "opacity>= 0 && opacity <= REAL_ONE");
        opacity = o;
    }
    bool operator==(const UIAnimationFrame&) const = default;

    Fixed angle = 0;
    Fixed keyTime = 0;
    Fixed opacity = 1;
    Fixed scaleX = 1;
    Fixed scaleY = 1;
    Fixed originX = Fixed::fromRaw(2048);
    Fixed originY = Fixed::fromRaw(2048);
    UIPositionSize positionSize;
};

}  // namespace XGUI
