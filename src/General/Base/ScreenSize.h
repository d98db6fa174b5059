// The device's screen size in pixels, as compile-time constants for code that
// must not depend on the exported SCREEN_WIDTH / SCREEN_HEIGHT globals.
#pragma once

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;
