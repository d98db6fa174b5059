// Scatter: a step table of (x, y) pairs with int or fx32 columns loaded from
// the resource tree; y of the last pair whose x is at most the argument.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"

class SResource;

class Scatter {
public:
    enum { TYPE_FX32 = 0, TYPE_INT = 1, TYPE_UNSET = 2 };

    Scatter() = default;
    ~Scatter();
    Scatter(const Scatter&) = delete;
    Scatter& operator=(const Scatter&) = delete;

    void load(const SResource* resource, const char* xName, const char* yName);
    // -1 below the first x, else the index of the last pair with x[i] <= x.
    int search(fx32 x) const;
    // y of the pair found for x; the result is that pair's index. One
    // variant per column pair (I int, F fx32: x column first), each asserting
    // that the loaded columns have those types and that x is not below x[0].
    int getY_II(int x, int& y) const;
    int getY_FI(fx32 x, int& y) const;
    int getY_IF(int x, fx32& y) const;
    int getY_FF(fx32 x, fx32& y) const;

    int32_t getNum() const { return mNum; }
    int getXType() const { return mXType; }
    int getYType() const { return mYType; }

private:
    struct Pair {
        int32_t x, y;
    };
    int lookUp(int32_t x, int32_t& y) const;

    Pair* mPairs = nullptr;
    int32_t mNum = 0;
    int mXType = TYPE_UNSET;
    int mYType = TYPE_UNSET;
};
