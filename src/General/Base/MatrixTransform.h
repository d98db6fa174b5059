// Matrix products and row-vector transforms of the math library in float,
// double and Fixed. Matrices are row-major; a vector multiplies from the
// left; the translation is the last row.
#pragma once
#include "General/Math/Fixed.h"

void MatrixMultiply_4x4(float out[4][4], const float a[4][4], const float b[4][4]);
void MatrixMultiply_3x3(double out[3][3], const double a[3][3], const double b[3][3]);
void MatrixMultiply_3x3(Fixed out[3][3], const Fixed a[3][3], const Fixed b[3][3]);
void MatrixMultiply_2x2(double out[2][2], const double a[2][2], const double b[2][2]);
void MatrixMultiply_2x2(Fixed out[2][2], const Fixed a[2][2], const Fixed b[2][2]);

// Points: w taken as 1, v[3] not read.
void Vector4TransformCoord_4x4(double out[4], const double v[4], const double m[4][4]);
void Vector4TransformCoord_4x4(Fixed out[4], const Fixed v[4], const Fixed m[4][4]);
void Vector3TransformCoord_4x4(float out[3], const float v[3], const float m[4][4]);
void Vector2TransformCoord_3x3(double out[2], const double v[2], const double m[3][3]);
void Vector2TransformCoord_3x3(Fixed out[2], const Fixed v[2], const Fixed m[3][3]);

// Directions: no translation; out[3] of a 4-vector is left as it was.
void Vector4TransformNormal_4x4(double out[4], const double v[4], const double m[4][4]);
void Vector4TransformNormal_4x4(Fixed out[4], const Fixed v[4], const Fixed m[4][4]);
void Vector3TransformNormal_4x4(double out[3], const double v[3], const double m[4][4]);
void Vector3TransformNormal_4x4(Fixed out[3], const Fixed v[3], const Fixed m[4][4]);
void Vector2TransformNormal_3x3(double out[2], const double v[2], const double m[3][3]);
void Vector2TransformNormal_3x3(Fixed out[2], const Fixed v[2], const Fixed m[3][3]);
