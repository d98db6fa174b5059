// The committed trigonometric tables: every entry against its defining
// formula, the telling rows, and entry-by-entry equality with the output of
// the fxtables generator run now.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "General/Math/FxTrig.h"
#include "tests/Support/TestSupport.h"

namespace {
// Pi held in long double, so the expected entries come from the widest floating type the reference
// formulas use here.
const long double kPiLong = 3.141592653589793238462643383279502884L;

// Integers of the initialiser that follows "name[" in the source text.
std::vector<long> parseTable(const std::string& text, const std::string& name) {
    std::vector<long> values;
    // The search starts at the first "name[" and takes the first '{' and "};" after it, so the
    // body is the initialiser of that declaration.
    size_t at = text.find(name + "[");
    // Empty on a missing name or brace; the callers then fail their size assertions instead of
    // indexing an empty vector.
    if (at == std::string::npos) return values;
    size_t open = text.find('{', at), close = text.find("};", at);
    if (open == std::string::npos || close == std::string::npos) return values;
    std::string body = text.substr(open + 1, close - open - 1);
    // Commas become spaces so the stream can read the integers with >>. Reading stops at the first
    // token that is not an integer, and the callers' size checks catch any entries left unread.
    for (char& c : body)
        if (c == ',') c = ' ';
    std::istringstream in(body);
    long v;
    while (in >> v) values.push_back(v);
    return values;
}
}  // namespace

// Sine and cosine are interleaved, sine at 2i and cosine at 2i+1, with 4096 steps per turn and
// scale 4096. For i = 1024 the angle is pi/2, giving 4096 and 0.
TEST(FxTables, EntriesFollowTheirFormulas) {
    for (int i = 0; i < 4096; ++i) {
        long double a = 2 * kPiLong * i / 4096;
        ASSERT_EQ(FX_SinCosTable_[2 * i], std::lround(4096 * std::sin(a))) << i;
        ASSERT_EQ(FX_SinCosTable_[2 * i + 1], std::lround(4096 * std::cos(a))) << i;
    }
    // The 129 arc-tangent entries cover ratios i/128 from 0 to 1 inclusive. For i = 128, atan(1) =
    // pi/4 gives 4096 * 0.7854 = 3217 raw radians, and 65536 / 8 = 8192 index units.
    for (int i = 0; i <= 128; ++i) {
        long double t = std::atan(static_cast<long double>(i) / 128);
        ASSERT_EQ(FX_AtanTable_[i], std::lround(4096 * t)) << i;
        ASSERT_EQ(FX_AtanIdxTable_[i], std::lround(65536 * t / (2 * kPiLong))) << i;
    }
    // sin_table steps in quarter degrees up to 89.75 degrees with scale 65536. For i = 120 (30
    // degrees) the entry is 32768.
    for (int i = 0; i < 360; ++i) ASSERT_EQ(sin_table[i], std::lround(65536 * std::sin(i / 4.0L * kPiLong / 180))) << i;
}

TEST(FxTables, NoEntryFallsOnAHalf) {
    // Every scaled value lies well away from a rounding tie, so rounding
    // to nearest has one answer whatever the precision of the generator.
    auto gap = [](long double v) { return std::fabs(v - std::floor(v) - 0.5L); };
    for (int i = 0; i < 4096; ++i) {
        long double a = 2 * kPiLong * i / 4096;
        ASSERT_GT(gap(4096 * std::sin(a)), 1e-4L) << i;
        ASSERT_GT(gap(4096 * std::cos(a)), 1e-4L) << i;
    }
    for (int i = 0; i <= 128; ++i) {
        long double t = std::atan(static_cast<long double>(i) / 128);
        ASSERT_GT(gap(4096 * t), 1e-4L) << i;
        ASSERT_GT(gap(65536 * t / (2 * kPiLong)), 1e-4L) << i;
    }
    for (int i = 0; i < 360; ++i) ASSERT_GT(gap(65536 * std::sin(i / 4.0L * kPiLong / 180)), 1e-4L) << i;
}

TEST(FxTables, TellingRows) {
    // Row 1 shows the smallest step: 4096 * sin(2 pi / 4096) = 6.28, which rounds to 6. Row 512 is
    // the eighth turn, where 4096 / sqrt 2 = 2896.3.
    struct { int e; int s, c; } rows[] = {
        {0, 0, 4096}, {1, 6, 4096}, {512, 2896, 2896}, {1023, 4096, 6}, {1024, 4096, 0},
        {1025, 4096, -6}, {2048, 0, -4096}, {3072, -4096, 0}, {4095, -6, 4096},
    };
    for (auto r : rows) {
        EXPECT_EQ(FX_SinCosTable_[2 * r.e], r.s) << r.e;
        EXPECT_EQ(FX_SinCosTable_[2 * r.e + 1], r.c) << r.e;
    }
    // Entry 1 is 4096 * atan(1/128) = 31.999, which rounds to 32.
    EXPECT_EQ(FX_AtanTable_[1], 32);
    EXPECT_EQ(FX_AtanTable_[64], 1899);
    EXPECT_EQ(FX_AtanTable_[127], 3201);
    EXPECT_EQ(FX_AtanTable_[128], 3217);
    EXPECT_EQ(FX_AtanIdxTable_[2], 163);
    EXPECT_EQ(FX_AtanIdxTable_[64], 4836);
    EXPECT_EQ(FX_AtanIdxTable_[127], 8151);
    EXPECT_EQ(FX_AtanIdxTable_[128], 8192);
    EXPECT_EQ(sin_table[1], 286);
    EXPECT_EQ(sin_table[120], 32768);
    EXPECT_EQ(sin_table[180], 46341);
    // At 89.75 degrees, 65536 * 0.99999 = 65535.4, so the quarter table stops short of 65536.
    EXPECT_EQ(sin_table[359], 65535);
}

// The generator writes into a temporary folder, and its output is parsed and compared entry by
// entry.
TEST(FxTables, GeneratorOutputMatchesCommittedTables) {
    qzk_test::TempFolder dir;
    const std::string out = dir.file("FxTables.cpp");
    ASSERT_EQ(qzk_test::runTool("fxtables-gen", "--output " + qzk_test::shellQuote(out)), 0) << out;
    const std::string text = qzk_test::readFile(out);

    auto sinCos = parseTable(text, "FX_SinCosTable_");
    auto atanRad = parseTable(text, "FX_AtanTable_");
    auto atanIdx = parseTable(text, "FX_AtanIdxTable_");
    auto quarter = parseTable(text, "sin_table");
    // The sizes are checked first, so the loops below never read past a parsed vector. 8192 is
    // 4096 sine-cosine pairs.
    ASSERT_EQ(sinCos.size(), 8192u);
    ASSERT_EQ(atanRad.size(), 129u);
    ASSERT_EQ(atanIdx.size(), 129u);
    ASSERT_EQ(quarter.size(), 360u);
    for (size_t i = 0; i < sinCos.size(); ++i) ASSERT_EQ(FX_SinCosTable_[i], sinCos[i]) << i;
    for (size_t i = 0; i < 129; ++i) {
        ASSERT_EQ(FX_AtanTable_[i], atanRad[i]) << i;
        ASSERT_EQ(FX_AtanIdxTable_[i], atanIdx[i]) << i;
    }
    for (size_t i = 0; i < 360; ++i) ASSERT_EQ(sin_table[i], quarter[i]) << i;
}

// --help succeeds. An unknown option, --output with no value and an unwritable path must all exit
// nonzero.
TEST(FxTables, GeneratorRejectsBadArguments) {
    EXPECT_EQ(qzk_test::runTool("fxtables-gen", "--help"), 0);
    EXPECT_NE(qzk_test::runTool("fxtables-gen", "--bogus"), 0);
    EXPECT_NE(qzk_test::runTool("fxtables-gen", "--output"), 0);
    EXPECT_NE(qzk_test::runTool("fxtables-gen", "--output /nonexistent-dir/x.cpp"), 0);
}
