// The window's keyboard as the device's buttons: which key holds which
// button bit, and the map as text for --help.
#pragma once
#include <cstdint>
#include <string>

// The device button bit (0x1 up ... 0x200 hint) that the SDL key code holds
// down; 0 for a key without a button.
uint32_t deviceButtonOfKey(int32_t sdlKeyCode);

// One line per button: the keys, the button's name and its bit.
std::string keyMapText();
