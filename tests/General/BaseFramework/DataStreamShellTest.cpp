// Scene parameter streams: values round-trip in order, the 24-byte limit is
// enforced by an assertion, and unattached shells are harmless.
#include <gtest/gtest.h>

#include <cstring>

#include "General/BaseFramework/DataStreamShell.h"

namespace {

// Six 4-byte values fill the 24-byte buffer exactly, so the write position ends at 24.
TEST(DataStreamShell, SixValuesRoundTripInOrder) {
    uint8_t buffer[24] = {};
    WDataStreamShell w(buffer);
    const int32_t values[6] = {-4, 7, INT32_MIN, INT32_MAX, 0, 123456};
    for (int32_t v : values) w << v;
    EXPECT_EQ(w.getPosition(), 24);
    // Bytes lie as in memory: little-endian on this host and on the device.
    int32_t first;
    // memcpy reads the first four bytes without an unaligned or type-punned access.
    std::memcpy(&first, buffer, 4);
    EXPECT_EQ(first, -4);

    // A new reader on the same buffer starts again from the first byte.
    RDataStreamShell r(buffer);
    for (int32_t want : values) {
        int32_t got = 0;
        r >> got;
        EXPECT_EQ(got, want);
    }
}

TEST(DataStreamShell, MixedSizesShareTheBuffer) {
    uint8_t buffer[24] = {};
    WDataStreamShell w(buffer);
    // 8 + 4 + 2 bytes are written, so the reader ends at position 14.
    w << static_cast<uint64_t>(0x1122334455667788ull) << static_cast<uint32_t>(9u) << static_cast<int16_t>(-2);
    RDataStreamShell r(buffer);
    uint64_t a;
    uint32_t b;
    int16_t c;
    r >> a >> b >> c;
    EXPECT_EQ(a, 0x1122334455667788ull);
    EXPECT_EQ(b, 9u);
    EXPECT_EQ(c, -2);
    EXPECT_EQ(r.getPosition(), 14);
}

TEST(DataStreamShell, EmptyReaderReadsZeros) {
    RDataStreamShell r;
    int32_t v = 5;
    // A reader with no buffer is expected to overwrite the value with zero rather than leave the
    // 5.
    r >> v;
    EXPECT_EQ(v, 0);
}

TEST(DataStreamShell, CopyOfUnattachedShellUsesItsOwnBuffer) {
    WDataStreamShell a;
    a << 42;
    // The copy gets a buffer of its own holding the same 24 bytes, and the same position: 4 after
    // one int.
    WDataStreamShell b(a);
    EXPECT_NE(a.getBuffer(), b.getBuffer());
    EXPECT_EQ(std::memcmp(a.getBuffer(), b.getBuffer(), 24), 0);
    EXPECT_EQ(b.getPosition(), 4);
}

using DataStreamShellDeathTest = testing::Test;

TEST_F(DataStreamShellDeathTest, WritingPastTheBufferStops) {
    uint8_t buffer[24] = {};
    // The seventh int would need bytes 24 to 27. The expected text is a regular expression, so its
    // brackets are escaped.
    EXPECT_DEATH(
        {
            WDataStreamShell w(buffer);
            for (int i = 0; i < 7; ++i) w << i;
        },
        "\\(int\\)sizeof\\(v\\) <= MaxBufferSize - mCurPos");
}

TEST_F(DataStreamShellDeathTest, ReadingPastTheBufferStops) {
    uint8_t buffer[24] = {};
    // Three 8-byte reads use all 24 bytes, so the fourth must stop.
    EXPECT_DEATH(
        {
            RDataStreamShell r(buffer);
            uint64_t v;
            for (int i = 0; i < 4; ++i) r >> v;
        },
        "\\(int\\)sizeof\\(v\\) <= MaxBufferSize - mCurPos");
}

TEST_F(DataStreamShellDeathTest, AValueThatDoesNotFitTheRestStops) {
    uint8_t buffer[24] = {};
    // The size is checked before anything is written, so an 8-byte value stops even though 4 bytes
    // are still free.
    EXPECT_DEATH(
        {
            WDataStreamShell w(buffer);
            w << static_cast<int32_t>(1) << static_cast<int32_t>(2) << static_cast<int32_t>(3);
            w << static_cast<int32_t>(4) << static_cast<int32_t>(5);
            w << static_cast<uint64_t>(6);  // 20 bytes used, 8 more do not fit
        },
        "Assertion");
}

}  // namespace
