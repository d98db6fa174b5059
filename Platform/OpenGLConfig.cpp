// Stand-in GL set-up: a surfaceless Mesa EGL display, a pbuffer surface and
// an OpenGL ES 1.x context made current; for test programs, contexts kept
// from one set-up to the next (Control/Display.h).
#include "Platform/OpenGLConfig.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Platform/Control/Display.h"
#include "Platform/GLStateReset.h"
#include "Platform/MatrixPalette.h"

#include <EGL/eglext.h>
#include <dlfcn.h>
#include <link.h>

namespace {

bool isMesaDriver(const std::string& path) {
    return path.find("_dri.so") != std::string::npos || path.find("libgallium") != std::string::npos;
}

// Keeps Mesa's driver modules loaded until the process ends. Unloaded when
// the display is terminated, the allocations the driver keeps for the
// process would no longer be reachable from its globals, and leak checkers
// would report them without a module name once a context has drawn.
void pinMesaDrivers() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            std::string path = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (isMesaDriver(path)) static_cast<std::vector<std::string>*>(data)->push_back(path);
            return 0;
        },
        &drivers);
    for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

EGLDisplay openDisplay() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

bool chooseConfig(EGLDisplay display, EGLConfig* config) {
    const EGLint attributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 16,
        EGL_NONE};
    EGLint count = 0;
    return eglChooseConfig(display, attributes, config, 1, &count) == EGL_TRUE && count > 0;
}

// A context and surface kept for reuse (Control/Display.h), with the names
// it has given out so far.
struct KeptContext {
    EGLDisplay display;
    EGLSurface surface;
    EGLContext context;
    Platform::GLState::NameFloors floors;
};

struct ContextPool {
    bool reuse = false;
    std::vector<KeptContext> kept;
};

ContextPool& pool() {
    static ContextPool p;
    return p;
}

void deleteKept(const KeptContext& k) {
    eglDestroyContext(k.display, k.context);
    eglDestroySurface(k.display, k.surface);
}

}  // namespace

namespace Platform {
namespace Display {

void reuseContexts(bool on) {
    pool().reuse = on;
    if (on) return;
    for (const KeptContext& k : pool().kept) deleteKept(k);
    pool().kept.clear();
}

}  // namespace Display
}  // namespace Platform

VeskOpenGLConfig::VeskOpenGLConfig(int, int) {
    if (!create()) {
        std::fprintf(stderr, "VeskOpenGLConfig: cannot create the GL context (EGL error 0x%x)\n",
                     static_cast<unsigned>(eglGetError()));
        destroy();
        return;
    }
    pinMesaDrivers();
}

VeskOpenGLConfig::~VeskOpenGLConfig() { destroy(); }

// A kept context, made current and put back to its initial state.
bool VeskOpenGLConfig::takeKept() {
    while (!pool().kept.empty()) {
        KeptContext k = pool().kept.back();
        pool().kept.pop_back();
        if (eglMakeCurrent(k.display, k.surface, k.surface, k.context) != EGL_TRUE) {
            deleteKept(k);
            continue;
        }
        mDisplay = k.display;
        mSurface = k.surface;
        mContext = k.context;
        mFloors = k.floors;
        Platform::GLState::resetToInitial(mFloors, Platform::Display::kWidth, Platform::Display::kHeight);
        return true;
    }
    return false;
}

bool VeskOpenGLConfig::create() {
    qzk_palette::resetState();
    if (takeKept()) return true;
    mDisplay = openDisplay();
    if (mDisplay == EGL_NO_DISPLAY) return false;
    if (eglInitialize(mDisplay, nullptr, nullptr) != EGL_TRUE) {
        mDisplay = EGL_NO_DISPLAY;
        return false;
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) return false;
    EGLConfig config;
    if (!chooseConfig(mDisplay, &config)) return false;
    const EGLint surfaceAttributes[] = {
        EGL_WIDTH, Platform::Display::kWidth, EGL_HEIGHT, Platform::Display::kHeight, EGL_NONE};
    mSurface = eglCreatePbufferSurface(mDisplay, config, surfaceAttributes);
    if (mSurface == EGL_NO_SURFACE) return false;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    mContext = eglCreateContext(mDisplay, config, EGL_NO_CONTEXT, contextAttributes);
    if (mContext == EGL_NO_CONTEXT) return false;
    if (eglMakeCurrent(mDisplay, mSurface, mSurface, mContext) != EGL_TRUE) {
        eglDestroyContext(mDisplay, mContext);
        mContext = EGL_NO_CONTEXT;
        return false;
    }
    return true;
}

// The context and its surface go; the display stays initialised for the rest
// of the process, as the device's one display does, so that the next set-up
// finds the driver's screen ready (a third of its cost). With reuse on, the
// context and its surface are kept instead, for the next set-up to reset.
void VeskOpenGLConfig::destroy() {
    if (mDisplay == EGL_NO_DISPLAY) return;
    eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (pool().reuse && mContext != EGL_NO_CONTEXT && mSurface != EGL_NO_SURFACE) {
        pool().kept.push_back(KeptContext{mDisplay, mSurface, mContext, mFloors});
    } else {
        if (mContext != EGL_NO_CONTEXT) eglDestroyContext(mDisplay, mContext);
        if (mSurface != EGL_NO_SURFACE) eglDestroySurface(mDisplay, mSurface);
    }
    eglReleaseThread();
    mContext = EGL_NO_CONTEXT;
    mSurface = EGL_NO_SURFACE;
    mDisplay = EGL_NO_DISPLAY;
}
