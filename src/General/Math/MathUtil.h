// Free numeric helpers on Fixed 2D vectors and images: rotation, the 2D
// cross product, the cosine between two vectors, the distance from a point
// to a segment, and two planar YUV 4:2:0 to RGB888 converters.
#pragma once
#include <cstdint>

#include "General/Math/FxVec.h"
#include "General/Math/Math3DVector.h"

// v turned by angle radians.
Math3D::vec2 VecRotate(const Math3D::vec2& v, Fixed angle);
// a.x b.y - a.y b.x as a 64-bit Q12 value, each product through single precision.
int64_t VecCrosssMulti(const Math3D::vec2& a, const Math3D::vec2& b);
// Always 0.
int64_t VecCrossMulti(const VecFx32& a, const VecFx32& b);
// Cosine of the angle between a and b; 0 when either is zero.
Fixed CosThetaBetweenVector(const Math3D::vec2& a, const Math3D::vec2& b);
// Distance from p to the segment s-e; the nearest point into closest when not null.
Fixed DistancePointSegment(const Math3D::vec2& s, const Math3D::vec2& e, const Math3D::vec2& p,
                           Math3D::vec2* closest);

// Planar YUV 4:2:0 (luma width x height, then two chroma planes of
// (width/2) x (height/2)) to 3 bytes per pixel. Only whole 2 x 2 blocks
// are converted: with an odd width or height the last column or row, which
// has no chroma sample of its own, is left as it was.
void YUV420toRGB888(unsigned char* rgb, unsigned char* yuv, int width, int height);
// The same image, pixel by pixel, by the integer BT.601 studio-range formulas.
void GenYUV420toRGB888(const unsigned char* yuv, unsigned char* rgb, int width, int height);
