// Stand-in for the device's GL set-up object: creating it makes a real
// OpenGL ES 1.1 context current on a 320 x 240 RGBA8 off-screen surface with
// a 16-bit depth buffer (Mesa's surfaceless EGL platform); deleting it tears
// the context down. The application swaps buffers itself through the
// display and surface accessors.
#pragma once
#include <cstdint>

#include <EGL/egl.h>

#include "Platform/GLStateReset.h"

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

class VeskOpenGLConfig {
public:
    // The two arguments pick the device's display configuration; the stand-in
    // has only the one described above.
    VeskOpenGLConfig(int mode, int option);
    ~VeskOpenGLConfig();
    VeskOpenGLConfig(const VeskOpenGLConfig&) = delete;
    VeskOpenGLConfig& operator=(const VeskOpenGLConfig&) = delete;

    EGLDisplay GetDisplay() const { return mDisplay; }
    EGLSurface GetSurface() const { return mSurface; }
    EGLContext GetContext() const { return mContext; }
    // Whether the context was created and made current.
    bool IsValid() const { return mContext != EGL_NO_CONTEXT; }

private:
    bool create();
    bool takeKept();
    void destroy();

    EGLDisplay mDisplay = EGL_NO_DISPLAY;
    EGLSurface mSurface = EGL_NO_SURFACE;
    EGLContext mContext = EGL_NO_CONTEXT;
    Platform::GLState::NameFloors mFloors;
};

namespace Platform {
namespace Display {

const int kWidth = 320;
const int kHeight = 240;

}  // namespace Display
}  // namespace Platform

#pragma GCC visibility pop
