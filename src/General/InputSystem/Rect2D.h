// Small integer screen geometry used by the input devices: a point and a
// rectangle with inclusive bounds.
#pragma once

template <class T>
struct Point2D {
    T x;
    T y;
};

template <class T>
struct Rect2D {
    T left;
    T top;
    T right;   // inclusive
    T bottom;  // inclusive
};
