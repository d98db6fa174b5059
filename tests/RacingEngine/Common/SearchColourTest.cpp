// gBinarySearch against the standard lower bound, and the 16-bit colour
// helpers' worked examples and channel rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Reference.h"
#include "RacingEngine/Common/BinarySearch.h"
#include "RacingEngine/Common/GxRgb.h"
#include "RacingEngine/Common/Mcs.h"

namespace {
// Lets the comparator reach the searched values and count how often it was called: gBinarySearch
// receives a Probe as its array pointer, so items and reads travel through the search untouched.
struct Probe {
    const std::vector<int>* items;
    int reads = 0;
};

// Comparator handed to gBinarySearch: it casts the array pointer back to the Probe, counts the
// call and checks that the index is within the vector. It returns 1 when the key is larger than
// the item, -1 when smaller and 0 when equal. The const_cast is needed because the callback gets a
// const pointer but writes the count.
int compareInt(const void* key, const void* array, int index) {
    auto* probe = static_cast<Probe*>(const_cast<void*>(array));
    ++probe->reads;
    EXPECT_GE(index, 0);
    EXPECT_LT(index, static_cast<int>(probe->items->size()));
    int k = *static_cast<const int*>(key), item = (*probe->items)[index];
    return k > item ? 1 : (k < item ? -1 : 0);
}

// Runs gBinarySearch over the first count items; count may differ from items.size(), and the empty
// test passes 0 and -4. When reads is given, it receives the number of comparator calls.
int search(const std::vector<int>& items, int key, int count, int* reads = nullptr) {
    Probe probe{&items};
    int r = gBinarySearch(&key, &probe, count, compareInt);
    if (reads) *reads = probe.reads;
    return r;
}
}  // namespace

// In {1, 3, 3, 3, 7}, key 3 must give index 1, the first of its run, rather than any of 1 to 3.
// Keys missing inside the range (4) and outside it on either side (0 and 8) give -1.
TEST(BinarySearch, FindsTheFirstOfARun) {
    std::vector<int> items = {1, 3, 3, 3, 7};
    struct { int key, index; } cases[] = {{3, 1}, {4, -1}, {1, 0}, {7, 4}, {0, -1}, {8, -1}};
    for (auto c : cases) EXPECT_EQ(search(items, c.key, 5), c.index) << c.key;
    std::vector<int> one = {5};
    EXPECT_EQ(search(one, 5, 1), 0);
    EXPECT_EQ(search(one, 3, 1), -1);  // larger item
    EXPECT_EQ(search(one, 9, 1), -1);
}

// reads starts at -1, so the check also proves that search wrote the count. A zero or negative
// count must return -1 without a single comparator call.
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
        // Arrays of 1 to 64 values drawn from 0..n+2 are short enough to hold runs of duplicates.
        // Keys from -1 to n+3 miss below, inside and above the values.
        int n = 1 + static_cast<int>(rng() % 64);
        std::vector<int> items(n);
        for (int& v : items) v = static_cast<int>(rng() % (n + 3));
        std::sort(items.begin(), items.end());
        int key = static_cast<int>(rng() % (n + 5)) - 1;
        auto lb = std::lower_bound(items.begin(), items.end(), key);
        // The expected answer is lower_bound's position when it holds the key, else -1, which is
        // exactly the first index of a run.
        int expected = (lb != items.end() && *lb == key) ? static_cast<int>(lb - items.begin()) : -1;
        ASSERT_EQ(search(items, key, n), expected) << n << " " << key;
    }
}

TEST(GxRgb, BlendAndTint) {
    // 1057 has bits 0, 5 and 10 set: each five-bit channel of 65535 saturates at 31, and bit 10 is
    // cleared, giving 65535 - 1024 = 64511.
    EXPECT_EQ(gAddBlendGxRgb(65535, 1057), 64511);  // bit 10 cleared
    EXPECT_EQ(gAddBlendGxRgb(0, 0), 0);
    EXPECT_EQ(gAddBlendGxRgb(0x0400, 0), 0);  // bit 10 ignored
    // 65535 has three channels of 31, so grey is 31. 31775 holds 31, 0 and 15 at shifts 0, 5 and
    // 11, so the result is 31 | 15 << 11 = 30751.
    EXPECT_EQ(gMulGxRgb(65535, 31775), 30751);
    EXPECT_EQ(gMulGxRgb(0, 65535), 0);
    for (int a = 0; a < 65536; a += 997) {
        for (int b = 0; b < 65536; b += 1009) {
            // Reads a five-bit channel; at shift 11 that is bits 11 to 15.
            auto ch = [](int c, int shift) { return (c >> shift) & 31; };
            uint16_t s = gAddBlendGxRgb(uint16_t(a), uint16_t(b));
            for (int shift : {0, 5, 11}) EXPECT_EQ(ch(s, shift), std::min(31, ch(a, shift) + ch(b, shift)));
            EXPECT_EQ(s & 0x0400, 0);
            uint16_t m = gMulGxRgb(uint16_t(a), uint16_t(b));
            // Tinting multiplies the truncated mean of a's three channels by each channel of b
            // over 31, truncating again.
            int grey = (ch(a, 0) + ch(a, 5) + ch(a, 11)) / 3;
            for (int shift : {0, 5, 11}) EXPECT_EQ(ch(m, shift), grey * ch(b, shift) / 31);
        }
    }
}

TEST(GxRgb, HslExamples) {
    // Lightness 4096 (1.0) with no saturation takes the grey branch. 31 is placed in each field
    // with the six-bit green field getting only 31, so bit 10 stays clear: 31 + 992 + 63488 =
    // 64511.
    EXPECT_EQ(gHsl2Rgb(0, 0, 4096), 64511);
    struct { uint16_t colour; fx32 h, s, l; } cases[] = {
        {63488, 0, 4096, 2048}, {992, 1365, 4096, 2048}, {31, 2730, 4096, 2048}, {65535, 0, 0, 4096},
        {0, 0, 0, 0},
    };
    for (auto c : cases) {
        // Seeded with -1 so an output the conversion leaves unset fails.
        fx32 h = -1, s = -1, l = -1;
        gRgb2Hsl(c.colour, h, s, l);
        EXPECT_EQ(h, c.h) << c.colour;
        EXPECT_EQ(s, c.s) << c.colour;
        EXPECT_EQ(l, c.l) << c.colour;
    }
    EXPECT_EQ(gHsl2Rgb(0, 4096, 2048), 63488);
    EXPECT_EQ(gHsl2Rgb(0, 0, 0), 0);
    // The grey level 4096 × 31 saturates at INT32_MAX, and that value maps to all bits set.
    EXPECT_EQ(gHsl2Rgb(0, 0, INT32_MAX), 65535);  // positive overflow of the grey level
    EXPECT_EQ(gHsl2Rgb(0, 0, INT32_MIN), 0);      // negative overflow
    // 2048 and 2730 are one half and two thirds in fx32.
    EXPECT_EQ(gCalculateDel(4096, 4096, 4096), 2048);
    EXPECT_EQ(gCalculateDel(4096, 4096, 0), 2730);
    // With h = 1365, 6h is 8190, not below 4096, but 2h is 2730, so m2 = 4096 is returned. -1365
    // wraps to 2731, where 3h is 8193 > 8191, so m1 = 0 is returned.
    EXPECT_EQ(gHue2Rgb(0, 4096, 1365), 4096);
    EXPECT_EQ(gHue2Rgb(0, 4096, -1365), 0);
}

TEST(GxRgb, HslRoundTripStaysClose) {
    // Channel values pass through a 1/31 scale truncated in fx32: a round trip
    // may lose one step of a channel, never more.
    for (int c = 0; c < 65536; c += 7) {
        // Bit 10 is cleared so the input holds only the channel bits the conversions carry.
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

// Every query reports no connection, and update, print and exit run without one.
TEST(Mcs, NeverConnected) {
    EXPECT_EQ(gInitMcs(), False);
    EXPECT_EQ(gIsMcsConnected(), False);
    gUpdateMcs();
    gMcsPrintf("ignored");
    gExitMcs();
    EXPECT_EQ(gIsMcsConnected(), False);
}

namespace {
// The colour rules, written out with the reference arithmetic.
int32_t guardedDiv(int32_t a, int32_t b) { return b == 0 ? 0 : ref::div(a, b); }

// 126976 is 31 in fx32, so each channel becomes its fraction of full scale. For pure red 63488: r
// = 4096 and g = b = 0, giving l = 2048, s = 4096 / (8192 - 4096) = 4096, and h = del(b) - del(g)
// = 0.
void rgb2HslRef(int colour, int32_t& h, int32_t& s, int32_t& l) {
    int32_t r = ref::div(((colour >> 11) & 31) << 12, 126976), g = ref::div(((colour >> 5) & 31) << 12, 126976),
            b = ref::div((colour & 31) << 12, 126976);
    int32_t mn = std::min({r, g, b}), mx = std::max({r, g, b});
    l = ref::div(mn + mx, 8192);
    if (mn == mx) {
        h = s = 0;
        return;
    }
    int32_t delta = mx - mn;
    // At l of exactly 2048 the second formula is used; guardedDiv turns a zero divisor into 0.
    s = l < 2048 ? guardedDiv(delta, mn + mx) : guardedDiv(delta, 8192 - (mn + mx));
    auto del = [&](int32_t v) { return guardedDiv(ref::div(mx - v, 24576) + ref::div(delta, 8192), delta); };
    if (r == mx)
        h = del(b) - del(g);
    else if (g == mx)
        h = 1365 + del(r) - del(b);
    else
        h = 2730 + del(g) - del(r);
    // One correction of a turn brings the hue back into 0..4096.
    if (h < 0) h += 4096;
    if (h > 4096) h -= 4096;
}

// 24576, 8192 and 12288 are 6, 2 and 3 in fx32. Below a sixth the value rises linearly from m1,
// below a half it is m2, from two thirds on it is m1, and between it falls back. All products
// saturate.
int32_t hue2RgbRef(int32_t m1, int32_t m2, int32_t h) {
    auto m = ref::mulSat;
    if (h < 0) h = ref::add(h, 4096);
    if (h > 4096) h = ref::add(h, -4096);
    if (m(h, 24576) < 4096) return ref::add(m1, m(m(ref::add(m2, -int64_t(m1)), 24576), h));
    if (m(h, 8192) < 4096) return m2;
    if (m(h, 12288) > 8191) return m1;
    return ref::add(m1, m(m(ref::add(m2, -int64_t(m1)), ref::add(2730, -int64_t(h))), 24576));
}

int hsl2RgbRef(int32_t h, int32_t s, int32_t l) {
    auto m = ref::mulSat;
    if (s == 0) {
        // The saturated ends map straight to 0 and 65535. Otherwise the integer part, masked to 8
        // bits, is written into all three fields, with green taking six bits.
        int32_t v = m(l, 126976);
        if (v == INT32_MIN) return 0;
        if (v == INT32_MAX) return 65535;
        int c = (v >> 12) & 255;
        return (c & 31) | (c & 63) << 5 | (c & 31) << 11;
    }
    // m2 and m1 are the upper and lower levels of the usual HSL construction, computed with
    // saturating arithmetic.
    int32_t m2 = l < 2048 ? m(l, ref::add(s, 4096)) : ref::add(ref::add(s, l), -int64_t(m(s, l)));
    int32_t m1 = ref::add(2 * int64_t(l), -int64_t(m2));
    int32_t R = m(hue2RgbRef(m1, m2, ref::add(h, 1365)), 126976), G = m(hue2RgbRef(m1, m2, h), 126976),
            B = m(hue2RgbRef(m1, m2, ref::add(h, -1365)), 126976);
    // Red and green are clamped at zero; blue instead maps its saturated ends to 0 and 31.
    if (R < 0) R = 0;
    if (G < 0) G = 0;
    int blue = B == INT32_MIN ? 0 : (B == INT32_MAX ? 31 : (B >> 12) & 31);
    return ((R >> 12) & 31) << 11 | ((G >> 12) & 63) << 5 | blue;
}
}  // namespace

// Every colour is checked exactly, both ways. Random triples then come from 0..4096, from one turn
// beyond either end, or from any fx32, and every eighth draw forces s = 0 to reach the grey
// branch.
TEST(GxRgb, HslConversionsFollowTheirRules) {
    for (int c = 0; c < 65536; ++c) {
        fx32 h, s, l;
        gRgb2Hsl(static_cast<uint16_t>(c), h, s, l);
        int32_t eh, es, el;
        rgb2HslRef(c, eh, es, el);
        ASSERT_EQ(h, eh) << c;
        ASSERT_EQ(s, es) << c;
        ASSERT_EQ(l, el) << c;
        ASSERT_EQ(gHsl2Rgb(h, s, l), hsl2RgbRef(h, s, l)) << c;
    }
    std::mt19937 rng(303);
    for (int i = 0; i < 200000; ++i) {
        // Values in range, slightly outside it, and anything at all.
        auto pick = [&]() -> fx32 {
            switch (rng() % 3) {
            case 0: return static_cast<fx32>(rng() % 4097);
            case 1: return static_cast<fx32>(rng() % 12289) - 4096;
            default: return ref::anyFx(rng);
            }
        };
        fx32 h = pick(), s = (i % 8 == 0) ? 0 : pick(), l = pick();
        ASSERT_EQ(gHsl2Rgb(h, s, l), hsl2RgbRef(h, s, l)) << h << " " << s << " " << l;
        fx32 m1 = pick(), m2 = pick();
        ASSERT_EQ(gHue2Rgb(m1, m2, h), hue2RgbRef(m1, m2, h)) << m1 << " " << m2 << " " << h;
    }
}
