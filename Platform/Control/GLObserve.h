// The GL stand-in's observation, for tests only: the bytes last uploaded to
// a buffer object (the stand-in keeps a shadow copy of every buffer for the
// matrix-palette draw) and the draw calls made.
#pragma once
#include <cstdint>
#include <vector>

#pragma GCC visibility push(default)

namespace Platform {
namespace GLObserve {

// The shadow bytes of buffer object name; empty when it has none.
std::vector<uint8_t> bufferBytes(unsigned name);

// One glDrawElements or glDrawArrays call: its mode, its count and the 2D
// texture bound when it was made.
struct DrawCall {
    unsigned mode;
    int count;
    unsigned texture;
};

// Number of draw calls made in this process.
uint64_t drawCount();
// Starts (and empties) or stops the log of draw calls.
void logDraws(bool on);
const std::vector<DrawCall>& drawLog();

}  // namespace GLObserve
}  // namespace Platform

#pragma GCC visibility pop
