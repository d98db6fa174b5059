// The display stand-in's observation, for the host and tests only: how many
// frames were swapped to the screen.
#pragma once
#include <cstdint>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace Display {

// Number of eglSwapBuffers calls made in this process (the stand-in sees
// every swap on its way to EGL).
uint64_t swapCount();

}  // namespace Display
}  // namespace Platform

#pragma GCC visibility pop
