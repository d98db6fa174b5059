// A small application for the host's tests, loaded by the host in place of
// the game: it reports its life cycle and the input it receives on standard
// output, draws a picture of that input, and asks the device to leave it
// when the B button goes down.
#include "tests/Platform/Host/ProbeApp.h"

#include <cstdio>

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <boost/shared_ptr.hpp>

#include "Platform/AppInterface.h"
#include "Platform/AppManager.h"
#include "Platform/EventMPI.h"
#include "Platform/OpenGLConfig.h"
#include "tests/Support/Sanitizer.h"

using namespace Ossivant::Vesk;

namespace {

const uint32_t kButtonA = 0x10;
const uint32_t kButtonB = 0x20;

struct InputSeen {
    uint32_t buttons = 0;
    bool touching = false;
    int x = 0, y = 0;
};

class ProbeListener : public IEventListener {
public:
    explicit ProbeListener(InputSeen& seen) : IEventListener(kGroups, 2), mSeen(seen) {}
    tEventStatus Notify(const IEventMessage& msg) override {
        if (msg.GetEventType() == kTouchStateChanged) {
            tTouchData t = static_cast<const CTouchMessage&>(msg).GetTouchState();
            mSeen.touching = t.touchState != 0;
            mSeen.x = t.x;
            mSeen.y = t.y;
            std::printf("probe: touch %u %d %d\n", static_cast<unsigned>(t.touchState), t.x, t.y);
        } else {
            mSeen.buttons = static_cast<const CButtonMessage&>(msg).GetButtonState().buttonState;
            std::printf("probe: buttons 0x%x\n", static_cast<unsigned>(mSeen.buttons));
        }
        std::fflush(stdout);
        return 1;
    }

private:
    static constexpr tEventType kGroups[2] = {kAllButtonEvents, kAllTouchEvents};
    InputSeen& mSeen;
};

// Fills a rectangle given from the top left of the screen.
void fill(int x, int y, int w, int h, probe_app::Colour c) {
    glScissor(x, Platform::Display::kHeight - y - h, w, h);
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

class ProbeApp : public CAppInterface {
public:
    void Enter() override {
        mGl = new VeskOpenGLConfig(4, 12);
        mButtons = new CButtonMPI;
        mListener = new ProbeListener(mSeen);
        mButtons->RegisterEventListener(mListener);
        std::printf("probe: enter\n");
    }
    void Update() override {
        uint32_t pressed = mSeen.buttons & ~mPrevious;
        mPrevious = mSeen.buttons;
        if (pressed & kButtonA) ++mAPresses;
        std::printf("probe: update %ld\n", mFrame++);
        if (pressed & kButtonB) {
            std::printf("probe: popApp\n");
            CAppManager::Instance()->PopApp();
        }
        std::fflush(stdout);
        draw();
        eglSwapBuffers(mGl->GetDisplay(), mGl->GetSurface());
    }
    void Exit() override {
        std::printf("probe: exit code %d\n", CAppManager::Instance()->GetExitCode());
        std::fflush(stdout);
        mButtons->UnregisterEventListener(mListener);
        delete mListener;
        delete mButtons;
        delete mGl;
        mListener = nullptr;
        mButtons = nullptr;
        mGl = nullptr;
    }

private:
    void draw() const {
        using namespace probe_app;
        // Mesa keeps the code it generates for scissored clears past the end
        // of the context, out of the leak checker's sight.
        [[maybe_unused]] qzk_test::IgnoreLeaks mesaKeepsItsClearCode;
        glEnable(GL_SCISSOR_TEST);
        fill(0, 0, Platform::Display::kWidth, Platform::Display::kHeight, background(mAPresses));
        fill(kLineX, 0, 1, Platform::Display::kHeight, kLine);
        fill(0, kLineY, Platform::Display::kWidth, 1, kLine);
        fill(0, 0, kCornerSize, kCornerSize, kCorner);
        if (mSeen.touching)
            fill(mSeen.x - kTouchHalf, mSeen.y - kTouchHalf, 2 * kTouchHalf + 1, 2 * kTouchHalf + 1, kTouch);
        glDisable(GL_SCISSOR_TEST);
    }

    VeskOpenGLConfig* mGl = nullptr;
    CButtonMPI* mButtons = nullptr;
    ProbeListener* mListener = nullptr;
    InputSeen mSeen;
    uint32_t mPrevious = 0;
    int mAPresses = 0;
    long mFrame = 0;
};

}  // namespace

#ifdef __clang__
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*) {
    return boost::shared_ptr<CAppInterface>(new ProbeApp);
}
