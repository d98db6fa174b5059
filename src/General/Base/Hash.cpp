// The racing engine's string and data hash.
#include "General/Base/Hash.h"

namespace {

// Each step multiplies by 65599 modulo 2^32 and adds the next byte. The final XOR folds the high
// half into the low half.
uint32_t hashBytes(const unsigned char* p, unsigned len) {
    uint32_t h = 0;
    for (unsigned i = 0; i < len; ++i) h = h * 65599u + p[i];
    return h ^ (h >> 16);
}

}  // namespace

uint32_t gStringHash(const char* str) {
    if (str == nullptr) return 0;
    uint32_t h = 0;
    // Stops at the terminating zero. The result therefore equals gStringHash(str, strlen(str)),
    // and both null and "" give 0.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(str); *p != 0; ++p) h = h * 65599u + *p;
    return h ^ (h >> 16);
}

uint32_t gHash(const void* data, unsigned len) {
    if (data == nullptr || len == 0) return 0;
    return hashBytes(static_cast<const unsigned char*>(data), len);
}

uint32_t gStringHash(const char* str, unsigned len) { return gHash(str, len); }
