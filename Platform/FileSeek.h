// Positions in open files beyond 2 GiB: the device's large-file seek and
// length, so that readers of big archives need no system header of their own.
#pragma once
#include <cstdint>
#include <cstdio>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace FileSeek {

// Moves file to the absolute position; false for a negative position or a
// failed seek.
bool seekTo(FILE* file, int64_t position);
// The length of file in bytes, or -1 when it cannot be measured. The file
// position is left at the end.
int64_t lengthOf(FILE* file);

}  // namespace FileSeek
}  // namespace Platform

#pragma GCC visibility pop
