// gBinarySearch against the standard lower bound, and the 16-bit colour
// helpers' worked examples and channel rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "RacingEngine/Common/BinarySearch.h"
#include "RacingEngine/Common/GxRgb.h"
#include "RacingEngine/Common/Mcs.h"

namespace {
struct Probe {
    const std::vector<int>* items;
    int reads = 0;
};

int compareInt(const void* key, const void* array, int index) {
    auto* probe = static_cast<Probe*>(const_cast<void*>(array));
    ++probe->reads;
    EXPECT_GE(index, 0);
    EXPECT_LT(index, static_cast<int>(probe->items->size()));
    int k = *static_cast<const int*>(key), item = (*probe->items)[index];
    return k > item ? 1 : (k < item ? -1 : 0);
}

int search(const std::vector<int>& items, int key, int count, int* reads = nullptr) {
    Probe probe{&items};
    int r = gBinarySearch(&key, &probe, count, compareInt);
    if (reads) *reads = probe.reads;
    return r;
}
}  // namespace

TEST(BinarySearch, FindsTheFirstOfARun) {
    std::vector<int> items = {1, 3, 3, 3, 7};
    struct { int key, index; } cases[] = {{3, 1}, {4, -1}, {1, 0}, {7, 4}, {0, -1}, {8, -1}};
    for (auto c : cases) EXPECT_EQ(search(items, c.key, 5), c.index) << c.key;
    std::vector<int> one = {5};
    EXPECT_EQ(search(one, 5, 1), 0);
    EXPECT_EQ(search(one, 3, 1), -1);  // larger item
    EXPECT_EQ(search(one, 9, 1), -1);
}

TEST(BinarySearch, EmptyArrayIsNotRead) {
    std::vector<int> none;
    int reads = -1;
    EXPECT_EQ(search(none, 3, 0, &reads), -1);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(search(none, 3, -4, &reads), -1);
    EXPECT_EQ(reads, 0);
}

TEST(BinarySearch, AgreesWithLowerBound) {
    std::mt19937 rng(301);
    for (int it = 0; it < 20000; ++it) {
        int n = 1 + static_cast<int>(rng() % 64);
        std::vector<int> items(n);
        for (int& v : items) v = static_cast<int>(rng() % (n + 3));
        std::sort(items.begin(), items.end());
        int key = static_cast<int>(rng() % (n + 5)) - 1;
        auto lb = std::lower_bound(items.begin(), items.end(), key);
        int expected = (lb != items.end() && *lb == key) ? static_cast<int>(lb - items.begin()) : -1;
        ASSERT_EQ(search(items, key, n), expected) << n << " " << key;
    }
}

TEST(GxRgb, BlendAndTint) {
    EXPECT_EQ(gAddBlendGxRgb(65535, 1057), 64511);  // bit 10 cleared
    EXPECT_EQ(gAddBlendGxRgb(0, 0), 0);
    EXPECT_EQ(gAddBlendGxRgb(0x0400, 0), 0);  // bit 10 ignored
    EXPECT_EQ(gMulGxRgb(65535, 31775), 30751);
    EXPECT_EQ(gMulGxRgb(0, 65535), 0);
    for (int a = 0; a < 65536; a += 997) {
        for (int b = 0; b < 65536; b += 1009) {
            auto ch = [](int c, int shift) { return (c >> shift) & 31; };
            uint16_t s = gAddBlendGxRgb(uint16_t(a), uint16_t(b));
            for (int shift : {0, 5, 11}) EXPECT_EQ(ch(s, shift), std::min(31, ch(a, shift) + ch(b, shift)));
            EXPECT_EQ(s & 0x0400, 0);
            uint16_t m = gMulGxRgb(uint16_t(a), uint16_t(b));
            int grey = (ch(a, 0) + ch(a, 5) + ch(a, 11)) / 3;
            for (int shift : {0, 5, 11}) EXPECT_EQ(ch(m, shift), grey * ch(b, shift) / 31);
        }
    }
}

TEST(GxRgb, HslExamples) {
    EXPECT_EQ(gHsl2Rgb(0, 0, 4096), 64511);
    struct { uint16_t colour; fx32 h, s, l; } cases[] = {
        {63488, 0, 4096, 2048}, {992, 1365, 4096, 2048}, {31, 2730, 4096, 2048}, {65535, 0, 0, 4096},
        {0, 0, 0, 0},
    };
    for (auto c : cases) {
        fx32 h = -1, s = -1, l = -1;
        gRgb2Hsl(c.colour, h, s, l);
        EXPECT_EQ(h, c.h) << c.colour;
        EXPECT_EQ(s, c.s) << c.colour;
        EXPECT_EQ(l, c.l) << c.colour;
    }
    EXPECT_EQ(gHsl2Rgb(0, 4096, 2048), 63488);
    EXPECT_EQ(gHsl2Rgb(0, 0, 0), 0);
    EXPECT_EQ(gHsl2Rgb(0, 0, INT32_MAX), 65535);  // positive overflow of the grey level
    EXPECT_EQ(gHsl2Rgb(0, 0, INT32_MIN), 0);      // negative overflow
    EXPECT_EQ(gCalculateDel(4096, 4096, 4096), 2048);
    EXPECT_EQ(gCalculateDel(4096, 4096, 0), 2730);
    EXPECT_EQ(gHue2Rgb(0, 4096, 1365), 4096);
    EXPECT_EQ(gHue2Rgb(0, 4096, -1365), 0);
}

TEST(GxRgb, HslRoundTripStaysClose) {
    // Channel values pass through a 1/31 scale truncated in fx32: a round trip
    // may lose one step of a channel, never more.
    for (int c = 0; c < 65536; c += 7) {
        uint16_t colour = static_cast<uint16_t>(c & ~0x0400);
        fx32 h, s, l;
        gRgb2Hsl(colour, h, s, l);
        EXPECT_GE(h, 0);
        EXPECT_LE(h, 4096);
        uint16_t back = gHsl2Rgb(h, s, l);
        for (int shift : {0, 11}) EXPECT_LE(std::abs(((back >> shift) & 31) - ((colour >> shift) & 31)), 1) << c;
        EXPECT_LE(std::abs(((back >> 5) & 31) - ((colour >> 5) & 31)), 1) << c;
    }
}

TEST(Mcs, NeverConnected) {
    EXPECT_EQ(gInitMcs(), False);
    EXPECT_EQ(gIsMcsConnected(), False);
    gUpdateMcs();
    gMcsPrintf("ignored");
    gExitMcs();
    EXPECT_EQ(gIsMcsConnected(), False);
}
