// The host's window over SDL2. SDL draws with its software renderer, so the
// window needs no GL context of its own and the game's headless context stays
// current on this thread; frames reach it by read-back.
#include "Platform/Host/HostWindow.h"

#include <algorithm>
#include <cstdio>

#include <SDL2/SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#define QZK_HOST_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZK_HOST_LEAK_CHECKED 1
#endif
#endif
#if defined(QZK_HOST_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

#include "Platform/Host/FrameReader.h"
#include "Platform/Host/KeyMap.h"
#include "Platform/OpenGLConfig.h"

namespace {

const int kWidth = Platform::Display::kWidth;
const int kHeight = Platform::Display::kHeight;
const char* const kTitle = "QuorinZog Kart";

}  // namespace

HostWindow::~HostWindow() {
    if (mTexture != nullptr) SDL_DestroyTexture(mTexture);
    if (mRenderer != nullptr) SDL_DestroyRenderer(mRenderer);
    if (mWindow != nullptr) SDL_DestroyWindow(mWindow);
    if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool HostWindow::open(std::string& error) {
#if defined(QZK_HOST_LEAK_CHECKED)
    // SDL's video set-up asks the session bus for input-method and screen-saver
    // services; the bus library keeps what it allocates for the whole process,
    // which the leak checker would otherwise report at exit.
    __lsan::ScopedDisabler keptBySystemLibraries;
#endif
    // Whole screen pixels, never blurred, and no GL behind the window surface.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    mVideoStarted = true;
    // Without a display SDL falls back to drivers that show nothing; only
    // one asked for by name (SDL_VIDEODRIVER) is taken then.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error = "cannot open a window: no display to show it on (DISPLAY or WAYLAND_DISPLAY is not set)";
        return false;
    }
    std::printf("window: SDL video driver %s\n", driver.c_str());
    mWindow = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth * kScale,
                               kHeight * kScale, SDL_WINDOW_SHOWN);
    if (mWindow != nullptr) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (mRenderer != nullptr)
        mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    if (mTexture == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // Mouse positions arrive in screen pixels through the logical size.
    SDL_RenderSetLogicalSize(mRenderer, kWidth, kHeight);
    SDL_RenderSetIntegerScale(mRenderer, SDL_TRUE);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    mFrame.assign(static_cast<size_t>(kWidth) * kHeight * 3, 0);
    SDL_UpdateTexture(mTexture, nullptr, mFrame.data(), kWidth * 3);
    present();
    return true;
}

void HostWindow::keyChanged(int32_t key, bool down) {
    const uint32_t button = deviceButtonOfKey(key);
    if (button == 0) return;
    if (down) {
        mHeldKeys.insert(key);
        mPressedNow |= button & ~mButtons;
    } else {
        mHeldKeys.erase(key);
    }
    postButtons();
}

// Posts the buttons held when they changed (not on key repeat, nor for a
// second key of a held button). A button that went down since the last frame
// stays down until the next one, so a tap shorter than a frame still reaches
// the game.
void HostWindow::postButtons() {
    uint32_t buttons = mPressedNow;
    for (int32_t k : mHeldKeys) buttons |= deviceButtonOfKey(k);
    if (buttons == mButtons) return;
    mButtons = buttons;
    ScriptEvent e;
    e.kind = ScriptEvent::Button;
    e.mask = buttons;
    mEvents->push_back(e);
}

// Posts a touch sample when it changed. Like a tap of a key, a touch that
// begins and ends between two frames is lifted only at the next frame.
void HostWindow::touch(bool touching, int x, int y) {
    x = std::clamp(x, 0, kWidth - 1);
    y = std::clamp(y, 0, kHeight - 1);
    if (!touching && mTouchedNow) {
        mLiftPending = true;
        return;
    }
    if (touching == mTouching && (!touching || (x == mTouchX && y == mTouchY))) return;
    mTouchedNow = touching && !mTouching;
    mTouching = touching;
    mTouchX = x;
    mTouchY = y;
    ScriptEvent e;
    e.kind = ScriptEvent::Touch;
    e.state = touching ? 1 : 0;
    e.x = static_cast<int16_t>(x);
    e.y = static_cast<int16_t>(y);
    mEvents->push_back(e);
}

// A window that loses the keyboard no longer sees its keys come up.
void HostWindow::releaseAll() {
    mHeldKeys.clear();
    mPressedNow = 0;
    postButtons();
    mTouchedNow = false;
    mLiftPending = false;
    if (mTouching) touch(false, mTouchX, mTouchY);
}

bool HostWindow::takeEvents(std::vector<ScriptEvent>& events) {
    mEvents = &events;
    // Taps of the last frame have been seen: their buttons and touch end.
    mPressedNow = 0;
    postButtons();
    mTouchedNow = false;
    if (mLiftPending) {
        mLiftPending = false;
        touch(false, mTouchX, mTouchY);
    }
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: keyChanged(e.key.keysym.sym, e.type == SDL_KEYDOWN); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) touch(e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (mTouching) touch(true, e.motion.x, e.motion.y);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            // Uncovered while no new frame comes (a suspended game): shown again.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) present();
            break;
        default: break;
        }
    }
    mEvents = nullptr;
    return open;
}

void HostWindow::showFrame() {
    if (!readFrameRgb(kWidth, kHeight, mFrame)) return;
    SDL_UpdateTexture(mTexture, nullptr, mFrame.data(), kWidth * 3);
    present();
}

void HostWindow::present() {
    SDL_RenderClear(mRenderer);
    SDL_RenderCopy(mRenderer, mTexture, nullptr, nullptr);
    SDL_RenderPresent(mRenderer);
}
