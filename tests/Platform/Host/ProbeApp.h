// What the host tests' probe application draws, shared by the probe and the
// tests that check its picture: the background colour after a number of A
// presses, two one-pixel lines and a corner mark that show the orientation
// and the scale of a picture, and a dark square around the touch point.
#pragma once
#include <cstdint>

namespace probe_app {

struct Colour {
    uint8_t r, g, b;
};

inline Colour background(int aPresses) {
    const Colour colours[4] = {{40, 40, 160}, {200, 60, 20}, {20, 160, 60}, {220, 200, 40}};
    return colours[aPresses % 4];
}
const Colour kLine = {255, 255, 255};
const Colour kCorner = {255, 0, 255};
const Colour kTouch = {0, 0, 0};
// The column and the row (from the top) of the lines, and the corner square.
const int kLineX = 100;
const int kLineY = 50;
const int kCornerSize = 10;  // at the top left
const int kTouchHalf = 2;    // the touch square is 5 x 5 pixels

}  // namespace probe_app
