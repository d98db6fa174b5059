// Curve: a piecewise-linear function y(x) over fx32 points with the slope of
// each segment kept beside its start point; loaded from two fx32 arrays of
// the resource tree or from plain arrays.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"

class SResource;

class Curve {
public:
    struct Point {
        fx32 x, y, slope;
    };

    Curve() = default;
    ~Curve();
    Curve(const Curve&) = delete;
    Curve& operator=(const Curve&) = delete;

    void load(uint32_t n, const fx32* x, const fx32* y);
    // Both members must be "fx32[]" arrays of one length.
    void load(const SResource* behavior, const char* xName, const char* yName);
    // y for x: the end values outside the points, linear in between; 0 without points.
    fx32 getY(fx32 x) const;
    void getXY(uint32_t index, fx32& x, fx32& y) const;
    void prepareArray(uint32_t n);
    void prepareSlopes();
    void print() const;
    uint32_t getNum() const { return mNum; }

private:
    void computeSlopes();
    // Slope of every point to the next (0 for the last and for equal x) by divide.
    void fillSlopes(fx32 (*divide)(fx32, fx32));

    Point* mPoints = nullptr;
    uint32_t mNum = 0;
};
