// Text to value and back: fx32 reals rounded half away from zero, colours,
// vectors and the printed forms with their final blank.
#include <gtest/gtest.h>

#include <locale.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "General/ParticleSystem/particle/Base/OgreStringConverter.h"
#include "tests/Support/TestSupport.h"

using Ogre::StringConverter;

namespace {

struct RealCase {
    const char* text;
    fx32 expected;
};

TEST(StringConverterTest, RealsRoundHalfAwayFromZeroAndSaturate) {
    // Each row is the value times 4096 rounded half away from zero: "0.1" is 409.6 and gives 410,
    // and "-0.1" gives -410. Leading blanks are skipped and reading stops at the first unusable
    // character, so "  -2.5x" reads as -2.5. "524287.99" gives 2147483607.04, so 2147483607, just
    // inside the range; "524288" is exactly 2^31 and already too large.
    const RealCase cases[] = {
        {"1", 4096},
        {"0.1", 410},
        {"-0.1", -410},
        {"0.00012", 0},
        {"abc", 0},
        {"2.5", 10240},
        {"  -2.5x", -10240},
        {"", 0},
        {"0.000122", 0},  // 0.4997 rounds to 0
        {"0.000123", 1},  // 0.5038 rounds to 1
        {"-0.000123", -1},
        {"524287.99", 2147483607},
        // Beyond the fx32 range: the nearest end; not a number: 0.
        {"1e9", INT32_MAX},
        {"-1e9", INT32_MIN},
        {"inf", INT32_MAX},
        {"-inf", INT32_MIN},
        {"nan", 0},
        {"524288", INT32_MAX},
        {"-524288", INT32_MIN},
    };
    // The streamed text names the row that failed.
    for (const RealCase& c : cases) EXPECT_EQ(StringConverter::parseReal(c.text), c.expected) << c.text;
}

TEST(StringConverterTest, IntegersAndTruth) {
    EXPECT_EQ(StringConverter::parseInt("  -42abc"), -42);
    EXPECT_EQ(StringConverter::parseInt("x1"), 0);
    // Integers beyond the int range stop at the nearer end instead of wrapping.
    EXPECT_EQ(StringConverter::parseInt("99999999999"), INT_MAX);
    EXPECT_EQ(StringConverter::parseInt("-99999999999"), INT_MIN);
    EXPECT_EQ(StringConverter::parseUnsignedInt("-1"), 4294967295u);
    EXPECT_EQ(StringConverter::parseUnsignedLong("-1"), 4294967295ul);
    EXPECT_EQ(StringConverter::toString(static_cast<unsigned long>(4294967295ul)), "-1 ");
    // Printed numbers end in one blank.
    EXPECT_EQ(StringConverter::toString(7), "7 ");

    // By these pairs, true comes only from texts that start with "true", "yes" or "1". Case is
    // kept and leading blanks are not skipped, so "True" and " yes" are false while "10" is true.
    const std::pair<const char*, bool> truth[] = {{"True", false}, {"yes please", true}, {"10", true},   {"", false},
                                                  {"true", true},  {"no", false},        {" yes", false}};
    for (const auto& [text, expected] : truth) EXPECT_EQ(StringConverter::parseBool(text), expected) << text;
    EXPECT_EQ(StringConverter::toString(true, true), "yes");
    EXPECT_EQ(StringConverter::toString(false, true), "no");
    EXPECT_EQ(StringConverter::toString(false), "false");
    EXPECT_TRUE(StringConverter::isNumber("7a"));
    EXPECT_FALSE(StringConverter::isNumber("-7"));
    EXPECT_FALSE(StringConverter::isNumber(""));
}

TEST(StringConverterTest, ColoursTakeThreeOrFourChannels) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Three channels leave alpha at 255 and four set it; any other count gives Black. Channels are
    // clamped to 0..1 and scaled to 0..255, so "2 -1 0.5 1" gives 255, 0 and 128, since 0.5 times
    // 255 is 127.5, rounded up.
    const Case cases[] = {
        {"1 0.5 0", Color(255, 128, 0, 255)},
        {"1 1", Color::Black},
        {"2 -1 0.5 1", Color(255, 0, 128, 255)},
        {"0.25 0.999 0.9999 0", Color(64, 255, 255, 0)},  // 0.999 is 4092 (255), 0.9999 rounds to 4096
        {"1 2 3 4 5", Color::Black},
        {"", Color::Black},
    };
    for (const Case& c : cases) EXPECT_EQ(StringConverter::parseColourValue(c.text), c.expected) << c.text;
    // Printing turns each byte back into a six-decimal fraction of 255, so 128 prints as 0.501961.
    EXPECT_EQ(StringConverter::toString(Color(255, 0, 128, 255)), "1.000000 0.000000 0.501961 1.000000 ");
}

TEST(StringConverterTest, VectorsNeedTheirExactWordCount) {
    EXPECT_EQ(StringConverter::parseVector3("1 2"), Vector3Fx::ZERO);
    EXPECT_EQ(StringConverter::parseVector3("1\t2\n3"), Vector3Fx(4096, 8192, 12288));
    EXPECT_EQ(StringConverter::parseVector3("  1   2 3  "), Vector3Fx(4096, 8192, 12288));
    EXPECT_EQ(StringConverter::toString(Vector3Fx(4096, 2048, 0)), "1.000000 0.500000 0.000000 ");
    const Vector2Fx v2 = StringConverter::parseVector2("0.5 -1");
    EXPECT_EQ(v2.x, 2048);
    EXPECT_EQ(v2.y, -4096);
    EXPECT_EQ(StringConverter::parseVector2("1").x, 0);

    // Taken in text order, printed w first.
    EXPECT_EQ(StringConverter::parseQuaternion("1 2 3 4"), QuaternionFx(4096, 8192, 12288, 16384));
    EXPECT_EQ(StringConverter::parseQuaternion("1 2 3"), QuaternionFx::Identity);
    EXPECT_EQ(StringConverter::toString(QuaternionFx(4096, 0, 0, 2048)), "0.500000 1.000000 0.000000 0.000000 ");

    const Matrix33Fx m = StringConverter::parseMatrix3("1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(m.m[0][2], 12288);
    EXPECT_EQ(m.m[2][0], 28672);
    EXPECT_EQ(StringConverter::parseMatrix3("1 2").m[1][1], 4096);
    const Matrix44Fx m4 = StringConverter::parseMatrix4("1 0 0 5 0 1 0 6 0 0 1 7 0 0 0 1");
    EXPECT_EQ(m4.m[0][3], 20480);
    EXPECT_EQ(m4.m[2][3], 28672);
    EXPECT_EQ(StringConverter::toString(Matrix44Fx::IDENTITY).substr(0, 18), "1.000000 0.000000 ");
    EXPECT_EQ(StringConverter::toString(Ogre::StringVector{"a", "b c"}), "a b c");
}

// A locale with a decimal comma, made in a scratch folder of the case's own
// (removed with it); skipped where the locale tools are missing.
TEST(StringConverterTest, ConversionIgnoresTheProgramsLocale) {
    // The folder is deleted when this object leaves scope, on the skip paths too.
    const qzk_test::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string dir = folder.path().string();
    const std::string make = "localedef -c -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
    // localedef builds the de_DE locale inside the scratch folder. A non-zero exit means the tools
    // or definitions are absent, so the case is skipped rather than failed.
    if (system(make.c_str()) != 0) GTEST_SKIP() << "localedef cannot make a de_DE locale here";
    // LOCPATH makes setlocale search the scratch folder; the third argument overwrites any earlier
    // value.
    setenv("LOCPATH", dir.c_str(), 1);
    if (setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        // Cleared before skipping, because GTEST_SKIP returns from the test and would leave
        // LOCPATH set for later cases.
        unsetenv("LOCPATH");
        GTEST_SKIP() << "the de_DE locale does not load";
    }
    // Both conversions run while the decimal-comma locale is active; a locale-following parser
    // would stop at the dot here.
    const fx32 parsed = StringConverter::parseReal("2.5");
    const std::string printed = StringConverter::toString(0.5f);
    // The C locale and LOCPATH are restored before any expectation runs, so later cases run in the
    // default locale whatever the outcome.
    setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    EXPECT_EQ(parsed, 10240);
    EXPECT_EQ(printed, "0.500000 ");
}

}  // namespace
