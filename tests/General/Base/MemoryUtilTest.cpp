// Tests of the byte-level memory helpers against the C library and the
// big-endian 16-bit rule.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

#include "General/Base/MemoryUtil.h"

namespace {

// Every overlapping and disjoint placement within a small buffer, compared
// with the C library's memmove.
TEST(MemoryUtil, MemMoveMatchesMemmoveForEveryOverlap) {
    // The fixed seed gives the same buffer bytes on every run, so a failing placement can be
    // reproduced.
    std::mt19937 rng(7);
    std::array<unsigned char, 64> start{};
    for (auto& b : start) b = static_cast<unsigned char>(rng());
    // Offsets 0 to 23 plus lengths up to 33 reach at most index 56, which stays inside the 64-byte
    // buffer. The destination falls below, on and above the source, so both copy directions and
    // disjoint moves are covered.
    for (std::size_t src = 0; src < 24; ++src) {
        for (std::size_t dst = 0; dst < 24; ++dst) {
            // Lengths 3, 4 and 5 sit around a four-byte word, 17 and 33 are longer runs, and 0
            // must leave the bytes untouched.
            for (std::size_t n : {0u, 1u, 3u, 4u, 5u, 8u, 17u, 33u}) {
                // Each case starts both copies from the same bytes, so an earlier move cannot
                // carry into the next comparison.
                auto mine = start;
                auto ref = start;
                void* r = MemoryUtil::MemMove(mine.data() + dst, mine.data() + src, n);
                std::memmove(ref.data() + dst, ref.data() + src, n);
                // MemMove must return its destination pointer, as memmove does.
                EXPECT_EQ(r, mine.data() + dst);
                // ASSERT stops at the first mismatching placement instead of reporting every
                // following one.
                ASSERT_EQ(mine, ref) << "dst " << dst << " src " << src << " n " << n;
            }
        }
    }
}

TEST(MemoryUtil, MemSwapExchangesBytes) {
    std::array<unsigned char, 7> a{1, 2, 3, 4, 5, 6, 7};
    std::array<unsigned char, 7> b{9, 8, 7, 6, 5, 4, 3};
    const auto a0 = a, b0 = b;
    MemoryUtil::MemSwap(a.data(), b.data(), a.size());
    EXPECT_EQ(a, b0);
    EXPECT_EQ(b, a0);
}

TEST(MemoryUtil, Unaligned16IsBigEndianSigned) {
    unsigned char buf[5] = {0, 0, 0, 0, 0};
    struct Case {
        int16_t value;
        unsigned char hi, lo;
    };
    // The cases cover a plain positive value, -2 and -32768, whose high byte carries the sign bit,
    // and 255, whose high byte is zero. For example, -2 is 0xFFFE and is stored as FF then FE.
    for (const Case& c : {Case{0x1234, 0x12, 0x34}, Case{-2, 0xFF, 0xFE}, Case{-32768, 0x80, 0x00}, Case{255, 0x00, 0xFF}}) {
        MemoryUtil::WriteUnaligned16(buf + 1, c.value);  // an odd address
        EXPECT_EQ(buf[1], c.hi);
        EXPECT_EQ(buf[2], c.lo);
        EXPECT_EQ(MemoryUtil::ReadUnaligned16(buf + 1), c.value);
    }
}

TEST(MemoryUtil, Unaligned32UsesMachineOrder) {
    unsigned char buf[7] = {};
    MemoryUtil::WriteUnaligned32(buf + 3, 0xA1B2C3D4u);
    uint32_t v;
    // memcpy reads the bytes back in host order, so equality shows that the 32-bit writer keeps
    // machine order, unlike the big-endian 16-bit pair.
    std::memcpy(&v, buf + 3, 4);
    EXPECT_EQ(v, 0xA1B2C3D4u);
    EXPECT_EQ(MemoryUtil::ReadUnaligned32(buf + 3), 0xA1B2C3D4u);
}

TEST(MemoryUtil, SetCopyCompare) {
    char a[8], b[8];
    MemoryUtil::MemSet(a, 'x', sizeof a);
    MemoryUtil::MemCpy(b, a, sizeof b);
    EXPECT_EQ(MemoryUtil::MemCmp(a, b, sizeof a), 0);
    b[5] = 'y';
    // Index 5 is the first differing byte, and 'x' is less than 'y', so the sign of MemCmp follows
    // that byte.
    EXPECT_LT(MemoryUtil::MemCmp(a, b, sizeof a), 0);
}

}  // namespace
