// Scatter: loading the two columns and the bisection of the step table.
#include "RacingEngine/Common/SR_Scatter.h"

#include "RacingEngine/Common/SR_Resources.h"

Scatter::~Scatter() { delete[] mPairs; }

void Scatter::load(const SResource* resource, const char* xName, const char* yName) {
    QZK_ASSERT(resource && xName && yName);
    // getArraySize gives -1 for a missing member. Two missing columns therefore pass this test and
    // are caught by the mNum > 1 assertion instead.
    QZK_ASSERT(resource->getArraySize(MemberName(xName)) == resource->getArraySize(MemberName(yName)));
    mNum = resource->getArraySize(MemberName(xName));
    // The old pairs are freed so that load may be called again on the same table.
    delete[] mPairs;
    mPairs = nullptr;
    QZK_ASSERT(mNum > 1);
    // The trailing () zero-fills every pair.
    mPairs = new Pair[static_cast<size_t>(mNum)]();
    // An int32 array is tried before an fx32 array. A column of neither type keeps its former
    // type; starting from TYPE_UNSET, its values stay zero.
    if (resource->isInt32Array(MemberName(xName))) mXType = TYPE_INT;
    else if (resource->isFx32Array(MemberName(xName))) mXType = TYPE_FX32;
    if (resource->isInt32Array(MemberName(yName))) mYType = TYPE_INT;
    else if (resource->isFx32Array(MemberName(yName))) mYType = TYPE_FX32;
    for (int32_t i = 0; i < mNum; ++i) {
        if (mXType == TYPE_INT) mPairs[i].x = resource->getInt32(MemberName(xName), i);
        else if (mXType == TYPE_FX32) mPairs[i].x = resource->getFx32(MemberName(xName), i);
        if (mYType == TYPE_INT) mPairs[i].y = resource->getInt32(MemberName(yName), i);
        else if (mYType == TYPE_FX32) mPairs[i].y = resource->getFx32(MemberName(yName), i);
    }
}

int Scatter::search(fx32 x) const {
    // For x values 0, 10, 20, 30, an argument of 15 gives 1, 25 gives 2, 30 or more gives 3, and
    // anything below 0 gives -1.
    if (mNum <= 0 || x < mPairs[0].x) return -1;
    if (x >= mPairs[mNum - 1].x) return mNum - 1;
    int low = 0;
    int high = mNum - 1;
    int mid = high / 2;
    // Keeps x[low] <= x < x[high] and halves the range until x lies between x[mid] and x[mid + 1].
    // Tracing 25 over 0, 10, 20, 30: mid starts at 1; since 25 ≥ 20, low becomes 1 and mid 2; then
    // 20 ≤ 25 < 30 returns 2.
    for (;;) {
        if (x < mPairs[mid + 1].x) {
            if (x >= mPairs[mid].x || mid == high) return mid;
            high = mid;
            mid = low + (mid - low) / 2;
        } else {
            if (mid == low) return mid;
            low = mid;
            mid = mid + (high - mid) / 2;
        }
    }
}

int Scatter::lookUp(int32_t x, int32_t& y) const {
    int index = search(x);
    // A value below the first x has no pair, and the assertion stops the program there.
    QZK_ASSERT(-1 != index);
    y = mPairs[index].y;
    return index;
}

int Scatter::getY_II(int x, int& y) const {
    // Each variant only checks the column types, then all four share lookUp.
    QZK_ASSERT(TYPE_INT == mXType && TYPE_INT == mYType);
    return lookUp(x, y);
}

int Scatter::getY_FI(fx32 x, int& y) const {
    QZK_ASSERT(TYPE_FX32 == mXType && TYPE_INT == mYType);
    return lookUp(x, y);
}

int Scatter::getY_IF(int x, fx32& y) const {
    QZK_ASSERT(TYPE_INT == mXType && TYPE_FX32 == mYType);
    return lookUp(x, y);
}

int Scatter::getY_FF(fx32 x, fx32& y) const {
    QZK_ASSERT(TYPE_FX32 == mXType && TYPE_FX32 == mYType);
    return lookUp(x, y);
}
