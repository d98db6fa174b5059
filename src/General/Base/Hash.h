// The racing engine's 32-bit hash (sdbm multiplier 65599 with a final fold of
// the high half into the low half); the resource tree finds member names by it.
#pragma once
#include <cstdint>

uint32_t gStringHash(const char* str);
uint32_t gStringHash(const char* str, unsigned len);
uint32_t gHash(const void* data, unsigned len);
