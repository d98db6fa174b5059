// Reads the current GL frame back to memory, for saving and for the window.
#pragma once
#include <vector>

// Reads the width x height frame of the current GL context as 8-bit RGB,
// top row first (the screen shows no alpha, so it is dropped); false when no
// context is current or GL reports an error.
bool readFrameRgb(int width, int height, std::vector<unsigned char>& rgb);
