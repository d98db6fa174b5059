// The screen size in pixels, exported by the game library for the device.
#pragma once
#include <cstdint>

extern "C" {
extern __attribute__((visibility("default"))) const int32_t SCREEN_WIDTH;
extern __attribute__((visibility("default"))) const int32_t SCREEN_HEIGHT;
}
