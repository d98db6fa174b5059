// Matrix products and row-vector transforms of the math library, one
// instantiation of the tMath templates per element type.
#include "General/Base/MatrixTransform.h"

#include "General/Base/TMath.h"

namespace {
// The parameter decays to a pointer to rows, so callers pass R explicitly and the cast rebuilds a
// reference to the whole R by C array, letting the tMath templates take their sizes from the array
// type.
template <class T, size_t R, size_t C>
auto& mat(T m[R][C]) { return *reinterpret_cast<T(*)[R][C]>(m); }
template <class T, size_t R, size_t C>
auto& mat(const T m[R][C]) { return *reinterpret_cast<const T(*)[R][C]>(m); }
// Same for vectors: N is never deduced and comes from the caller.
template <class T, size_t N>
auto& vec(T* v) { return *reinterpret_cast<T(*)[N]>(v); }
template <class T, size_t N>
auto& vec(const T* v) { return *reinterpret_cast<const T(*)[N]>(v); }
}  // namespace

// Defines one overload of name that forwards to tMath::name of the same name, with all three
// arrays N by N.
#define QZK_MULTIPLY(name, T, N)                                         \
    void name(T out[N][N], const T a[N][N], const T b[N][N]) {           \
        tMath::name(mat<T, N, N>(out), mat<T, N, N>(a), mat<T, N, N>(b)); \
    }
// N is the vector's length and M the matrix's side. For example, Vector3TransformCoord_4x4 in
// float passes a 3-vector and a 4x4 matrix.
#define QZK_TRANSFORM(name, T, N, M)                                      \
    void name(T out[N], const T v[N], const T m[M][M]) {                  \
        tMath::name(vec<T, N>(out), vec<T, N>(v), mat<T, M, M>(m));       \
    }

// Each line defines one of the overloads the header declares.
QZK_MULTIPLY(MatrixMultiply_4x4, float, 4)
QZK_MULTIPLY(MatrixMultiply_3x3, double, 3)
QZK_MULTIPLY(MatrixMultiply_3x3, Fixed, 3)
QZK_MULTIPLY(MatrixMultiply_2x2, double, 2)
QZK_MULTIPLY(MatrixMultiply_2x2, Fixed, 2)

QZK_TRANSFORM(Vector4TransformCoord_4x4, double, 4, 4)
QZK_TRANSFORM(Vector4TransformCoord_4x4, Fixed, 4, 4)
QZK_TRANSFORM(Vector3TransformCoord_4x4, float, 3, 4)
QZK_TRANSFORM(Vector2TransformCoord_3x3, double, 2, 3)
QZK_TRANSFORM(Vector2TransformCoord_3x3, Fixed, 2, 3)
QZK_TRANSFORM(Vector4TransformNormal_4x4, double, 4, 4)
QZK_TRANSFORM(Vector4TransformNormal_4x4, Fixed, 4, 4)
QZK_TRANSFORM(Vector3TransformNormal_4x4, double, 3, 4)
QZK_TRANSFORM(Vector3TransformNormal_4x4, Fixed, 3, 4)
QZK_TRANSFORM(Vector2TransformNormal_3x3, double, 2, 3)
QZK_TRANSFORM(Vector2TransformNormal_3x3, Fixed, 2, 3)

#undef QZK_MULTIPLY
#undef QZK_TRANSFORM
