// The property records of the configuration tree: the 17 type codes with
// their names, the caller-side vector and matrix types, and one property.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Base/StringID.h"

namespace ConfigDefine {

enum EConfigType : int32_t {
    TYPE_BOOL = 1,
    TYPE_CHAR = 2,
    TYPE_UCHAR = 3,
    TYPE_SHORT = 4,
    TYPE_USHORT = 5,
    TYPE_INT = 6,
    TYPE_UINT = 7,
    TYPE_LONG = 8,
    TYPE_ULONG = 9,
    TYPE_FLOAT = 10,
    TYPE_VECTOR2 = 11,
    TYPE_VECTOR3 = 12,
    TYPE_VECTOR4 = 13,
    TYPE_MATRIX2X2 = 14,
    TYPE_MATRIX3X3 = 15,
    TYPE_MATRIX4X4 = 16,
    TYPE_STRING = 17,
};

inline constexpr int32_t kFirstType = TYPE_BOOL;
inline constexpr int32_t kLastType = TYPE_STRING;

// The type name for a code ("bool" ... "string"), null outside 1..17.
const char* typeName(int32_t type);
// The code for a type name (exact, case-sensitive), 0 when unknown.
int32_t typeFromName(const char* name);
// Types whose value is a text, a vector or a matrix in a block of its own.
inline bool isBlockType(int32_t type) { return type >= TYPE_VECTOR2 && type <= TYPE_STRING; }
inline bool isTextType(int32_t type) { return type == TYPE_CHAR || type == TYPE_UCHAR || type == TYPE_STRING; }
// Number of doubles of a vector or matrix type, 0 for the others.
int doubleCount(int32_t type);

template <class T, int N>
struct tVector {
    T v[N];
    T& operator[](int i) { return v[i]; }
    const T& operator[](int i) const { return v[i]; }
};

// Row-major: element (row, column) is m[row * C + column].
template <class T, int R, int C>
struct tMatrix {
    T m[R * C];
    T& operator()(int row, int column) { return m[row * C + column]; }
    const T& operator()(int row, int column) const { return m[row * C + column]; }
};

// One property: its type code, interned name and owned value block (a text
// keeps its terminator inside the block).
struct ConfigDataNode {
    int32_t type = 0;
    StringID name;
    std::vector<unsigned char> value;
};

}  // namespace ConfigDefine
