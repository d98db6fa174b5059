// FloatHack: IEEE-754 single-precision bit tricks (classification, sign
// tricks, integer conversions, fast square roots, clamps and a comparison in
// units in the last place). Every function works on the 32-bit pattern where
// that is its point.
#pragma once
#include <cstdint>
#include <ostream>

class FloatHack {
public:
    static bool TestArchitecture();

    static bool IsNaN(float x);
    static bool IsInfinity(float x);
    static bool IsDenormalized(float x);
    static bool IsValid(float x);

    static float FastAbs(float x);
    static float Negate(float x);
    static float MakeFloat(uint32_t sign, uint32_t exponent, uint32_t mantissa);
    static void SplitFloat(float x, uint32_t& sign, uint32_t& exponent, uint32_t& mantissa);

    // Order of the bit patterns read as signed integers (negative values reversed).
    static bool LessThan(float a, float b);
    static bool GreaterThan(float a, float b);
    // True when a and b lie at most maxUlps representable floats apart; -0.0 equals +0.0.
    static bool LomontCompare(float a, float b, int32_t maxUlps);

    static float InvSqrt(float x);
    static float FastSqrt1(float fval);
    static float FastSqrt2(float fval);

    // Round to nearest, ties to even.
    static int32_t FloatToLong(float x);
    static int32_t FloatToInt(float fval);
    static float IntToFloat(int32_t i);

    static int32_t IntLog2(float fval);
    static int32_t IntLog2Exact(float fval);

    static float ClampNonnegative(float x);
    static float Clamp01(float x);
    static float ClampAB(float x, float A, float B);

    // One line: the value, its bits in hexadecimal and in decimal.
    static void DumpFloat(float x, std::ostream& stream);
    // The whole number line of single precision, from negative NaNs to positive NaNs.
    static void MakeNumberLine(std::ostream& stream);

    static int32_t bits(float x);
    static float fromBits(int32_t b);
};
