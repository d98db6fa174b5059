// The display stand-in's observation, for the host and tests only: how many
// frames were swapped to the screen, and a call made for each swap.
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

// Called at every eglSwapBuffers, before the swap, while the frame drawn is
// still in the surface (null: none). The host shows and saves frames here,
// also those the game swaps outside its frame step (its loading screen).
typedef void (*SwapObserver)(void* context);
void setSwapObserver(SwapObserver observer, void* context);

// With reuse on, a VeskOpenGLConfig that is deleted keeps its context and
// surface for the next one made, which finds them as a new context and
// surface start: every GL state initial, no textures or buffers, all pixels
// zero. Only the names differ: those the context gave out before are not
// given out again. For test programs, which make a context per case: making
// one is the costliest step of a short drawing test. Off at the start;
// turning it off deletes the kept contexts.
void reuseContexts(bool on);

}  // namespace Display
}  // namespace Platform

#pragma GCC visibility pop
