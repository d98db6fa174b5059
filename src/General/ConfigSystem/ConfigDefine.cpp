// The type names of the configuration properties, in code order.
#include "General/ConfigSystem/ConfigDefine.h"

#include <cstring>

namespace ConfigDefine {
namespace {
// Indexed by code minus kFirstType, so the order must follow EConfigType: code 1 reads index 0
// ("bool") and code 17 reads index 16 ("string").
const char* const kTypeNames[] = {
    "bool", "char", "unsigned char", "short", "unsigned short", "int", "unsigned int", "long",
    "unsigned long", "float", "vector2", "vector3", "vector4", "matrix2X2", "matrix3X3", "matrix4X4",
    "string",
};
}  // namespace

// Codes outside kFirstType..kLastType give null before any indexing; typeName(12) reads index 11,
// "vector3".
const char* typeName(int32_t type) {
    if (type < kFirstType || type > kLastType) return nullptr;
    return kTypeNames[type - kFirstType];
}

// Linear search over all 17 names. Code 0 is never a valid type, so it marks both a null and an
// unknown name.
int32_t typeFromName(const char* name) {
    if (name == nullptr) return 0;
    for (int32_t t = kFirstType; t <= kLastType; ++t)
        if (std::strcmp(kTypeNames[t - kFirstType], name) == 0) return t;
    return 0;
}

// A matrix counts rows times columns, so a 3x3 gives 9; scalars and strings give 0.
int doubleCount(int32_t type) {
    switch (type) {
        case TYPE_VECTOR2: return 2;
        case TYPE_VECTOR3: return 3;
        case TYPE_VECTOR4: return 4;
        case TYPE_MATRIX2X2: return 4;
        case TYPE_MATRIX3X3: return 9;
        case TYPE_MATRIX4X4: return 16;
        default: return 0;
    }
}

}  // namespace ConfigDefine
