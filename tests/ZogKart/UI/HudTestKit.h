// Test kit of the heads-up display: a recorder that takes the display's
// texts in place of the font manager, and the game pad's held buttons.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "General/InputSystem/InputManager.h"
#include "ZogKart/UI/HudManager.h"

namespace hudkit {

// Each text as "font F at X,Y (R,G,B,A): TEXT", in drawing order.
class Recorder {
public:
    void install() {
        mSaved = HudManager::sTextDrawer;
        current() = this;
        HudManager::sTextDrawer = record;
    }
    void uninstall() {
        if (mSaved != nullptr) HudManager::sTextDrawer = mSaved;
        mSaved = nullptr;
        current() = nullptr;
    }

    std::vector<std::string> lines;

private:
    static Recorder*& current() {
        static Recorder* recorder = nullptr;
        return recorder;
    }
    static void record(int font, int x, int y, const char* text, const uint8_t c[4]) {
        if (current() == nullptr) return;
        current()->lines.push_back("font " + std::to_string(font) + " at " + std::to_string(x) + "," +
                                   std::to_string(y) + " (" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," +
                                   std::to_string(c[2]) + "," + std::to_string(c[3]) + "): " + text);
    }

    HudManager::TextDrawer mSaved = nullptr;
};

// The buttons held from this frame on.
inline void holdButtons(uint32_t mask) {
    InputManager::instance()->getGamePad().setKeyValue(mask);
    InputManager::instance()->update();
}

}  // namespace hudkit
