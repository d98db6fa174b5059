// A colour of four 8-bit channels, as the tests compare pixels and write
// pictures; free of the test framework so that benchmarks can use it too.
#pragma once
#include <cstdint>

namespace qzk_test {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

}  // namespace qzk_test
