// Curve: points, slopes by guarded division, and bisection lookup.
#include "RacingEngine/Common/SR_Curve.h"

#include "General/Debug/Trace.h"
#include "General/Math/FxArith.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Resources.h"

// delete[] of nullptr does nothing, so a curve that was never loaded needs no check here.
Curve::~Curve() { delete[] mPoints; }

void Curve::fillSlopes(fx32 (*divide)(fx32, fx32)) {
    // Returning early with no points keeps mNum - 1 below from wrapping to 4294967295 and writing
    // far outside the array.
    if (mNum == 0) return;
    for (uint32_t i = 0; i + 1 < mNum; ++i) {
        const Point& a = mPoints[i];
        const Point& b = mPoints[i + 1];
        // Each point holds the slope of the segment it starts: for points (0, 0) and (10, 20) the
        // first gets divide(20, 10). Equal x gives slope 0 without calling divide.
        mPoints[i].slope = a.x == b.x ? 0 : divide(fxa::sub32(b.y, a.y), fxa::sub32(b.x, a.x));
    }
    // The last point begins no segment, so its slope is zeroed.
    mPoints[mNum - 1].slope = 0;
}

// Slopes by the guarded division (a zero divisor traces and gives 0).
void Curve::computeSlopes() { fillSlopes(gDivFx32); }

void Curve::load(uint32_t n, const fx32* x, const fx32* y) {
    QZK_ASSERT(x != __null && y != __null);
    prepareArray(n);
    for (uint32_t i = 0; i < n; ++i) mPoints[i] = Point{x[i], y[i], 0};
    computeSlopes();
}

void Curve::load(const SResource* behavior, const char* xName, const char* yName) {
    QZK_ASSERT(behavior->getArraySize(MemberName(xName)) == behavior->getArraySize(MemberName(yName)));
    SArray<int32_t> xs = behavior->getFx32Array(MemberName(xName));
    SArray<int32_t> ys = behavior->getFx32Array(MemberName(yName));
    uint32_t n = static_cast<uint32_t>(xs.mLength < ys.mLength ? xs.mLength : ys.mLength);
    prepareArray(n);
    for (uint32_t i = 0; i < n; ++i) mPoints[i] = Point{xs[static_cast<int>(i)], ys[static_cast<int>(i)], 0};
    computeSlopes();
}

fx32 Curve::getY(fx32 x) const {
    if (mNum == 0) return 0;
    if (x <= mPoints[0].x) return mPoints[0].y;
    if (x >= mPoints[mNum - 1].x) return mPoints[mNum - 1].y;
    int low = 0;
    int high = static_cast<int>(mNum) - 1;
    int found = 0;
    // Bisection over the segments: with points at x = 0, 10, 20, 30 and x = 25, mid 1 fails x <=
    // 20 so low = 2, then mid 2 holds 20 <= 25 <= 30 and found = 2. The early returns above keep
    // mid + 1 inside the array.
    while (high >= low) {
        int mid = (low + high) >> 1;
        if (x < mPoints[mid].x) {
            high = mid - 1;
        } else if (x <= mPoints[mid + 1].x) {
            found = mid;
            break;
        } else {
            low = mid + 1;
        }
    }
    const Point& p = mPoints[found];
    return fxa::add32(p.y, gMulFx32(fxa::sub32(x, p.x), p.slope));
}

void Curve::getXY(uint32_t index, fx32& x, fx32& y) const {
    QZK_ASSERT_MSG(index < mNum, "index >= 0 && index < mNum");
    x = mPoints[index].x;
    y = mPoints[index].y;
}

void Curve::prepareArray(uint32_t n) {
    delete[] mPoints;
    mNum = n;
    // The () value-initialises every point, so x, y and slope start at 0; zero points leaves
    // mPoints null rather than a zero-length allocation.
    mPoints = n != 0 ? new Point[n]() : nullptr;
}

// Slopes by the library's plain quotient.
void Curve::prepareSlopes() { fillSlopes(FX_DivAsync); }

void Curve::print() const {
    TRACE("x: ");
    for (uint32_t i = 0; i < mNum; ++i) TRACE("%f, ", static_cast<double>(gFx32ToFloat(mPoints[i].x)));
    TRACE("\n");
    TRACE("y: ");
    for (uint32_t i = 0; i < mNum; ++i) TRACE("%f, ", static_cast<double>(gFx32ToFloat(mPoints[i].y)));
    TRACE("\n");
}
