// The developer state's bench: the game manager started in a small title
// holding the developer marker, so that the Developer Menu is the current
// state's scene; keys go through the game manager, frames are drawn for
// read-back, and popups are answered and closed.
#pragma once
#include <cstdint>
#include <string>

#include "General/BaseFramework/IScene.h"
#include "ZogKart/GameProcess/ArtViewerState/DeveloperState.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/ZogKart/GameProcess/TitleFixture.h"

class PopupMsg;

namespace devfix {

constexpr uint32_t kUp = 1, kDown = 2, kRight = 4, kLeft = 8, kA = 16, kB = 32, kHome = 256;

// The brightest channel of the pixels in rows [top, bottom) right of x 10,
// or -1 when every pixel there is black.
int brightest(int top, int bottom);

class DeveloperTest : public titlefix::TitleTest {
protected:
    // Writes the marker, starts the game and lets the Developer Menu come up.
    void startDeveloper(const titlefix::TitleOptions& options = {});
    DeveloperState* developer() const;
    IScene* top() const;
    // Presses and releases key, then runs one frame so that pushes and pops happen.
    void press(uint32_t key);
    // Runs n frames of 1/60 s.
    void frames(int n);
    // Draws one frame of the game.
    void draw();
    // The popup on top (null when the top scene is none).
    PopupMsg* popup() const;
    // The popup's text without the line end the popup adds to it; empty without a popup.
    std::string popupText() const;
    // Waits until the popup is open, answers it with A and waits until it has gone.
    void closePopup();
};

}  // namespace devfix
