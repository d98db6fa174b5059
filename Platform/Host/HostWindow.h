// The host's window: shows each frame the game drew, scaled up, and turns the
// keyboard and the mouse into the device's button and touch events.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Platform/Host/InputScript.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class HostWindow {
public:
    // Each screen pixel is shown as a square of this many window pixels.
    static const int kScale = 3;

    HostWindow() = default;
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // Opens the window (black); false with a message when there is no display.
    bool open(std::string& error);
    // Takes the window's pending events: held keys and the left mouse button
    // become the device's button and touch events, appended to events (their
    // frame left for the caller to set). False once the window has been closed.
    bool takeEvents(std::vector<ScriptEvent>& events);
    // Shows the frame last drawn in the current GL context; a frame that
    // cannot be read back leaves the window as it was.
    void showFrame();

private:
    void keyChanged(int32_t key, bool down);
    void postButtons();
    void releaseAll();
    void touch(bool touching, int x, int y);
    // Draws the texture (the last frame shown, black at first) into the window.
    void present();

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTexture = nullptr;
    bool mVideoStarted = false;
    std::set<int32_t> mHeldKeys;  // mapped keys held down
    uint32_t mButtons = 0;        // the device buttons last posted
    uint32_t mPressedNow = 0;     // buttons that went down since the last frame
    bool mTouching = false;
    bool mTouchedNow = false;   // the touch began since the last frame
    bool mLiftPending = false;  // ... and ended too: lifted at the next frame
    int mTouchX = -1, mTouchY = -1;
    std::vector<unsigned char> mFrame;
    std::vector<ScriptEvent>* mEvents = nullptr;  // where takeEvents puts them
};
