// Counts buffer swaps: the platform library defines eglSwapBuffers, which
// programs linked against it reach first; it counts the call, tells the
// observer, and passes it on unchanged to the EGL library's own eglSwapBuffers.
#include <atomic>

#include <dlfcn.h>

#include "Platform/OpenGLConfig.h"
#include "Platform/Control/Display.h"

namespace {

std::atomic<uint64_t> gSwaps{0};
Platform::Display::SwapObserver gObserver = nullptr;
void* gObserverContext = nullptr;

typedef EGLBoolean (*SwapFunc)(EGLDisplay, EGLSurface);

SwapFunc eglOwnSwap() {
    static SwapFunc func = [] {
        void* lib = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (lib == nullptr) lib = dlopen("libEGL.so.1", RTLD_LAZY);
        return lib ? reinterpret_cast<SwapFunc>(dlsym(lib, "eglSwapBuffers")) : nullptr;
    }();
    return func;
}

}  // namespace

extern "C" EGLBoolean EGLAPIENTRY eglSwapBuffers(EGLDisplay display, EGLSurface surface) {
    ++gSwaps;
    if (gObserver != nullptr) gObserver(gObserverContext);
    SwapFunc swap = eglOwnSwap();
    return swap ? swap(display, surface) : EGL_FALSE;
}

namespace Platform {
namespace Display {

uint64_t swapCount() { return gSwaps.load(); }

void setSwapObserver(SwapObserver observer, void* context) {
    gObserver = observer;
    gObserverContext = context;
}

}  // namespace Display
}  // namespace Platform
