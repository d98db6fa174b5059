// The keyboard map of the host's window. One table drives both the mapping
// and the text that --help prints, so the two cannot disagree.
#include "Platform/Host/KeyMap.h"

#include <cstdio>

#include <SDL2/SDL_keyboard.h>

namespace {

struct KeyBinding {
    SDL_Keycode key;
    uint32_t button;
};

const KeyBinding kBindings[] = {
    {SDLK_UP, 0x001},       {SDLK_DOWN, 0x002},      {SDLK_RIGHT, 0x004},    {SDLK_LEFT, 0x008},
    {SDLK_a, 0x010},        {SDLK_RETURN, 0x010},    {SDLK_KP_ENTER, 0x010}, {SDLK_b, 0x020},
    {SDLK_BACKSPACE, 0x020}, {SDLK_l, 0x040},         {SDLK_r, 0x080},        {SDLK_HOME, 0x100},
    {SDLK_ESCAPE, 0x100},   {SDLK_p, 0x100},         {SDLK_PAUSE, 0x100},    {SDLK_h, 0x200},
};

// The device's names of the buttons, in bit order.
const struct {
    uint32_t button;
    const char* name;
} kButtonNames[] = {
    {0x001, "up"},        {0x002, "down"},      {0x004, "right"}, {0x008, "left"}, {0x010, "A"},
    {0x020, "B"},         {0x040, "left shoulder"}, {0x080, "right shoulder"},
    {0x100, "home / pause"}, {0x200, "hint"},
};

}  // namespace

uint32_t deviceButtonOfKey(int32_t sdlKeyCode) {
    for (const KeyBinding& b : kBindings)
        if (b.key == sdlKeyCode) return b.button;
    return 0;
}

std::string keyMapText() {
    std::string text;
    for (const auto& n : kButtonNames) {
        std::string keys;
        for (const KeyBinding& b : kBindings) {
            if (b.button != n.button) continue;
            if (!keys.empty()) keys += ", ";
            keys += SDL_GetKeyName(b.key);
        }
        char line[160];
        std::snprintf(line, sizeof line, "                     %-24s %s (0x%03x)\n", keys.c_str(), n.name, static_cast<unsigned>(n.button));
        text += line;
    }
    return text;
}
