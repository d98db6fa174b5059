// Tests of the bit stream and of the save-data block with its checksum.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "General/Base/BitsStream.h"
#include "General/Base/CardProfile.h"

namespace {

// 5 fills bits 0 to 2 and the 1 lands at bit 3, so the byte is 0x0D; the ninth bit does not fit
// and is refused without moving the position.
TEST(BitsStreamTest, OneByteFillsLowestBitFirst) {
    BitsStream s(1);
    EXPECT_TRUE(bool(s.write(static_cast<unsigned char>(5), 3)));
    EXPECT_TRUE(bool(s.write(static_cast<unsigned char>(1), 5)));
    EXPECT_EQ(s.data()[0], 0x0D);
    EXPECT_EQ(s.position(), 8);
    EXPECT_FALSE(bool(s.write(static_cast<unsigned char>(1), 1)));
    EXPECT_EQ(s.position(), 8);
    EXPECT_TRUE(bool(s.seek(0)));
    unsigned char v = 0;
    EXPECT_TRUE(bool(s.read(3, v)));
    EXPECT_EQ(v, 5);
    // Seeks run from 0 to the size in bits; 9 and -1 are refused and leave the position at 3 from
    // the read.
    EXPECT_FALSE(bool(s.seek(9)));
    EXPECT_FALSE(bool(s.seek(-1)));
    EXPECT_EQ(s.position(), 3);
    EXPECT_TRUE(bool(s.seek(8)));  // exactly the size is allowed
}

TEST(BitsStreamTest, WideValueAtAnOddPosition) {
    BitsStream s(4);
    ASSERT_TRUE(bool(s.seek(4)));
    // From bit 4, the low four bits 3 fill the top of byte 0 (0x30) and the remaining 0x12 fills
    // byte 1.
    EXPECT_TRUE(bool(s.write(0x123u, 12)));
    EXPECT_EQ(s.data()[0], 0x30);
    EXPECT_EQ(s.data()[1], 0x12);
    ASSERT_TRUE(bool(s.seek(4)));
    unsigned int v = 0;
    EXPECT_TRUE(bool(s.read(12, v)));
    EXPECT_EQ(v, 0x123u);
}

TEST(BitsStreamTest, BitCountsOutsideTheFormAreRefused) {
    BitsStream s(8);
    struct Case {
        int bits;
        bool wide;
    };
    // Narrow forms take 1 to 8 bits and wide forms 1 to 32; each refused count leaves the position
    // at 0, and a refused wide read keeps 77.
    const Case bad[] = {{0, false}, {9, false}, {-1, false}, {0, true}, {33, true}, {-5, true}};
    for (const Case& c : bad) {
        if (c.wide) {
            EXPECT_FALSE(bool(s.write(1u, c.bits))) << c.bits;
            unsigned int v = 77;
            EXPECT_FALSE(bool(s.read(c.bits, v))) << c.bits;
            EXPECT_EQ(v, 77u);
        } else {
            EXPECT_FALSE(bool(s.write(static_cast<unsigned char>(1), c.bits))) << c.bits;
            unsigned char v = 77;
            EXPECT_FALSE(bool(s.read(c.bits, v))) << c.bits;
        }
        EXPECT_EQ(s.position(), 0);
    }
    // Two full-width writes, unsigned and int, fill the 64 bits exactly.
    EXPECT_TRUE(bool(s.write(0xFFFFFFFFu, 32)));
    EXPECT_TRUE(bool(s.write(-1, 32)));
    EXPECT_FALSE(bool(s.write(1, 1)));  // full
}

TEST(BitsStreamTest, AccessPastTheEndChangesNothing) {
    BitsStream s(2);
    ASSERT_TRUE(bool(s.seek(13)));
    // Bits 13 to 15 remain, so a 4-bit field is refused whole with no partial bits written.
    EXPECT_FALSE(bool(s.write(0x1Fu, 4)));
    EXPECT_FALSE(bool(s.write(static_cast<unsigned char>(0x1F), 4)));
    EXPECT_EQ(s.data()[0], 0);
    EXPECT_EQ(s.data()[1], 0);
    unsigned int wide = 0xABCDu;
    unsigned char narrow = 0xAB;
    EXPECT_FALSE(bool(s.read(4, wide)));
    EXPECT_FALSE(bool(s.read(4, narrow)));
    EXPECT_EQ(wide, 0xABCDu);
    EXPECT_EQ(narrow, 0xAB);
    EXPECT_EQ(s.position(), 13);
    EXPECT_TRUE(bool(s.write(0x7u, 3)));  // exactly up to the end fits
    // 0x7 sets bits 5 to 7 of byte 1, giving 0xE0.
    EXPECT_EQ(s.data()[1], 0xE0);
    EXPECT_EQ(s.position(), 16);
}

TEST(BitsStreamTest, SignedFormsDoNotExtendTheSign) {
    BitsStream s(2);
    EXPECT_TRUE(bool(s.write(static_cast<char>(-1), 4)));
    EXPECT_TRUE(bool(s.write(-1, 4)));
    s.seek(0);
    char c = 0;
    EXPECT_TRUE(bool(s.read(4, c)));
    // The four 1 bits come back as 15, not -1, for char and int alike.
    EXPECT_EQ(c, 15);
    int i = 0;
    EXPECT_TRUE(bool(s.read(4, i)));
    EXPECT_EQ(i, 15);
}

TEST(BitsStreamTest, WritesOrIntoTheBufferUntilCleared) {
    BitsStream s(1);
    s.write(static_cast<unsigned char>(0x0F), 8);
    s.seek(0);
    s.write(static_cast<unsigned char>(0xF0), 8);
    // Writes OR into the existing bits: 0x0F then 0xF0 gives 0xFF.
    EXPECT_EQ(s.data()[0], 0xFF);
    s.clear();
    // clear zeroes the bytes but keeps the position.
    EXPECT_EQ(s.data()[0], 0x00);
    EXPECT_EQ(s.position(), 8);
}

TEST(BitsStreamTest, RandomFieldsRoundTrip) {
    std::mt19937 rng(42);
    // Each round writes random widths until one does not fit, checks the bytes against the rule
    // below, then reads every field back.
    for (int round = 0; round < 50; ++round) {
        BitsStream s(64);
        std::vector<std::pair<uint32_t, int>> fields;
        std::uniform_int_distribution<int> width(1, 32);
        // The layout the rule gives: stream bit p is bit p % 8 of byte p / 8.
        std::vector<uint8_t> expected(64, 0);
        int p = 0;
        for (;;) {
            int bits = width(rng);
            // Width 32 is masked separately since shifting 1u by 32 is undefined.
            uint32_t value = rng() & (bits == 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u));
            // Wider forms get the whole random word: only the low bits count.
            uint32_t written = value | (bits == 32 ? 0u : static_cast<uint32_t>(rng()) << bits);
            bool ok = (rng() & 1) ? bool(s.write(written, bits))
                                  : bool(s.write(static_cast<int>(written), bits));
            if (!ok) break;
            fields.emplace_back(value, bits);
            for (int j = 0; j < bits; ++j, ++p)
                if ((value >> j) & 1u) expected[static_cast<size_t>(p / 8)] |= static_cast<uint8_t>(1u << (p % 8));
        }
        // A write fails only when its width, at most 32, exceeds the bits left, so fewer than 32
        // stay unused.
        ASSERT_LE(s.sizeInBits() - s.position(), 32);
        ASSERT_EQ(s.position(), p);
        EXPECT_EQ(std::vector<uint8_t>(s.data(), s.data() + 64), expected) << round;
        s.seek(0);
        for (auto& [value, bits] : fields) {
            unsigned int got = 0;
            ASSERT_TRUE(bool(s.read(bits, got)));
            EXPECT_EQ(got, value);
        }
    }
}

// Reference checksum: the bytes taken as little-endian words, half word and
// byte, summed in 64 bits and reduced.
uint32_t referenceSum(const std::vector<uint8_t>& b) {
    uint64_t sum = 0;
    size_t i = 0;
    // Full words first, then at most one half word and one byte; e.g. {1, 2, 3} is 1 + 2 x 256 + 3
    // = 516.
    for (; i + 4 <= b.size(); i += 4) sum += b[i] + (b[i + 1] << 8) + (uint64_t(b[i + 2]) << 16) + (uint64_t(b[i + 3]) << 24);
    size_t rest = b.size() - i;
    if (rest >= 2) {
        sum += b[i] + (b[i + 1] << 8);
        i += 2;
        rest -= 2;
    }
    if (rest == 1) sum += b[i];
    return static_cast<uint32_t>(sum);
}

TEST(CardProfileTest, Checksum) {
    CardProfile card(16);
    const uint8_t seven[] = {1, 0, 0, 0, 2, 0, 3};
    const uint8_t one[] = {200};
    const uint8_t three[] = {1, 2, 3};
    EXPECT_EQ(card.calcCRC(seven, 0), 0u);
    // Seven bytes: word 1, half word 2 and byte 3 sum to 6.
    EXPECT_EQ(card.calcCRC(seven, 7), 6u);
    EXPECT_EQ(card.calcCRC(one, 1), 200u);
    EXPECT_EQ(card.calcCRC(three, 3), 516u);
    std::mt19937 rng(5);
    for (int n = 0; n < 40; ++n) {
        std::vector<uint8_t> bytes(static_cast<size_t>(n) * 37 % 301);
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        EXPECT_EQ(card.calcCRC(bytes.data(), static_cast<int>(bytes.size())), referenceSum(bytes));
    }
}

TEST(CardProfileTest, BoundedWritesAndReads) {
    CardProfile card(8);
    const char data[9] = "abcdefgh";
    // Eight bytes fill the block; one more is refused until writeStart returns writing to the
    // start.
    EXPECT_TRUE(bool(card.write(data, 8)));
    EXPECT_FALSE(bool(card.write(data, 1)));
    EXPECT_EQ(card.writeStart(), 0);
    EXPECT_TRUE(bool(card.write(data, 8)));
    char back[8];
    // Reads go from the block's start on their own position and stop at its end.
    EXPECT_TRUE(bool(card.read(back, 8)));
    EXPECT_EQ(std::string(back, 8), "abcdefgh");
    EXPECT_FALSE(bool(card.read(back, 1)));  // nothing beyond the block
}

TEST(CardProfileTest, ChecksumAccumulatesEvenWhenTheWriteFails) {
    CardProfile card(4);
    const uint8_t a[] = {1, 0, 0, 0};
    const uint8_t b[] = {9};
    unsigned long sum = 0;
    // The sum grows by 1 from a and by 9 from b even though b's write is refused, giving 10.
    EXPECT_TRUE(bool(card.writeAddCrc(sum, a, 4)));
    EXPECT_FALSE(bool(card.writeAddCrc(sum, b, 1)));
    EXPECT_EQ(sum, 10u);
    unsigned long readSum = 0;
    uint8_t back[4];
    EXPECT_TRUE(bool(card.readAddCrc(readSum, back, 4)));
    // The read sum covers only the bytes read back, here 1.
    EXPECT_EQ(readSum, 1u);
}

TEST(CardProfileTest, CardOperationsDoNothing) {
    CardProfile card(4);
    int r = 5;
    // Each card operation returns a fixed failure or zero value whatever it is given.
    EXPECT_EQ(card.readStart(), -1);
    EXPECT_EQ(card.readFromCard(r, nullptr, 4), -1);
    EXPECT_EQ(card.writeEnd(), 0);
    EXPECT_FALSE(bool(card.init()));
    EXPECT_FALSE(bool(card.accessStart()));
    EXPECT_FALSE(bool(card.release()));
}

}  // namespace
