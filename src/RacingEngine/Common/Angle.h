// Angle: an angle in fx32 degrees (90 degrees = 368640 raw) with its
// conversions to and from the 16-bit angle index (0x10000 per turn).
#pragma once
#include <cstdint>

#include "General/Math/FxArith.h"
#include "General/Math/FxTypes.h"

// Only the degrees are stored. The index is computed on demand by the static conversions, and sums
// are not reduced into one turn.
class Angle {
public:
    constexpr Angle() : mDegrees(0) {}
    constexpr explicit Angle(fx32 degrees) : mDegrees(degrees) {}

    constexpr fx32 getDegrees() const { return mDegrees; }
    constexpr void setDegrees(fx32 degrees) { mDegrees = degrees; }

    // Degrees = index x 22.5 raw, rounded half up; index in 0 ... 65535.
    void setAngleByIndex(int index);
    // The sum can pass 360 degrees. getIndex still wraps it into one turn.
    void addByIndex(int index);
    // Index of the held degrees, wrapped into one turn.
    uint16_t getIndex() const;

    // This computes index times 23592960, shifts right by 20 and rounds half up. For example,
    // index 16384 gives 368640, which is 90 degrees, and index 1 gives 23.
    static fx32 indexToDegrees(int index);
    // This multiplies by 2^32 x 65536 / 360, keeps the upper word and then rounds off the 12
    // fraction bits. For example, 368640 gives 16384, and 1474560 (360 degrees) gives 65536, which
    // the uint16_t cast wraps to 0. A negative input such as -368640 gives 49152.
    static uint16_t degreesToIndex(fx32 degrees);

    // The operators work on raw degrees and do not wrap, so 360 degrees plus 90 degrees gives 450
    // degrees, not 90.
    constexpr Angle operator+(Angle o) const { return Angle(fxa::add32(mDegrees, o.mDegrees)); }
    constexpr Angle operator-(Angle o) const { return Angle(fxa::sub32(mDegrees, o.mDegrees)); }
    constexpr Angle operator-() const { return Angle(fxa::neg32(mDegrees)); }
    constexpr Angle& operator+=(Angle o) { return *this = *this + o; }
    constexpr Angle& operator-=(Angle o) { return *this = *this - o; }

    // Equality compares raw degrees, so _0_DEGREE and _360_DEGREE are unequal even though both
    // give index 0.
    constexpr bool operator==(Angle o) const { return mDegrees == o.mDegrees; }
    constexpr bool operator!=(Angle o) const { return mDegrees != o.mDegrees; }
    // The ordering is linear, not circular: 350 degrees compares greater than 10 degrees.
    constexpr bool operator<(Angle o) const { return mDegrees < o.mDegrees; }
    constexpr bool operator<=(Angle o) const { return mDegrees <= o.mDegrees; }
    constexpr bool operator>(Angle o) const { return mDegrees > o.mDegrees; }
    constexpr bool operator>=(Angle o) const { return mDegrees >= o.mDegrees; }

    static const Angle _0_DEGREE;
    static const Angle _45_DEGREE;
    static const Angle _90_DEGREE;
    static const Angle _135_DEGREE;
    static const Angle _180_DEGREE;
    static const Angle _225_DEGREE;
    static const Angle _270_DEGREE;
    static const Angle _315_DEGREE;
    static const Angle _360_DEGREE;

private:
    fx32 mDegrees;
};

// Each constant is the degree count times 4096 raw; for example, 45 degrees is 184320.
inline constexpr Angle Angle::_0_DEGREE{0};
inline constexpr Angle Angle::_45_DEGREE{184320};
inline constexpr Angle Angle::_90_DEGREE{368640};
inline constexpr Angle Angle::_135_DEGREE{552960};
inline constexpr Angle Angle::_180_DEGREE{737280};
inline constexpr Angle Angle::_225_DEGREE{921600};
inline constexpr Angle Angle::_270_DEGREE{1105920};
inline constexpr Angle Angle::_315_DEGREE{1290240};
inline constexpr Angle Angle::_360_DEGREE{1474560};
