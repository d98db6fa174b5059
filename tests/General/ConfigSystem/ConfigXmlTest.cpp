// The XML form: nested nodes, all 17 property types, path lookups, the typed
// getters' type rules and conversions, and the refusal of bad documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ConfigTestUtil.h"
#include "General/ConfigSystem/ConfigFile.h"

using namespace ConfigDefine;

namespace {
// SetUp loads the fixture before every test; a failed ASSERT there skips that test body.
struct ConfigXml : testing::Test {
    void SetUp() override { ASSERT_TRUE(config.load(fixturePath("AllTypes.xml").c_str())); }
    ConfigFile config;
};

// Returns what load printed; load's own result comes back through the reference argument.
std::string captureLoad(ConfigFile& config, const char* name, bool& result) {
    return qzk_test::captureStdout([&] { result = config.load(name); });
}

// Independent rounding reference: half away from zero of the exact product.
int32_t expectedRaw(float f) { return static_cast<int32_t>(std::llround(static_cast<double>(f) * 4096.0)); }
}  // namespace

// The fixture has two top-level nodes named Module with Levels between them. getTheLastChildItem
// returns the root's last child, Types, and null for Car, which has no children.
TEST_F(ConfigXml, BuildsNestedNodesInFileOrder) {
    const ConfigTreeNode* root = config.getRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Module");
    ASSERT_NE(root->nextSibling, nullptr);
    EXPECT_EQ(root->nextSibling->name, "Levels");
    EXPECT_EQ(root->nextSibling->nextSibling->name, "Module");
    const ConfigTreeNode* car = root->firstChild;
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name, "Car");
    EXPECT_EQ(car->parent, root);
    EXPECT_EQ(car->nextSibling->name, "Camera");
    EXPECT_EQ(config.getTheLastChildItem(const_cast<ConfigTreeNode*>(root))->name, "Types");
    EXPECT_EQ(config.getTheLastChildItem(const_cast<ConfigTreeNode*>(car)), nullptr);
    // Two property groups add to one list in document order.
    ASSERT_EQ(car->properties.size(), 7u);
    EXPECT_STREQ(car->properties[6]->name.c_str(), "AddedLater");
}

// A relative name is prefixed with the current path. A full path still resolves while the current
// path points somewhere that does not exist, and the lookup leaves the current path unchanged.
TEST_F(ConfigXml, CurrentPathAndFullPathLookups) {
    bool enabled = false;
    config.setCurrentPath("Module.Camera");
    EXPECT_TRUE(config.getProperty_Bool("TurnAround_Enabled", enabled));
    EXPECT_TRUE(enabled);
    config.setCurrentPath("Somewhere.Else");
    enabled = false;
    EXPECT_TRUE(config.getProperty_Bool("Module.Camera.TurnAround_Enabled", enabled));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(config.getCurrentPath(), "Somewhere.Else");
    EXPECT_NE(config.findPropertyNodeFrom("Levels.DeveloperLand.Enable"), nullptr);
    std::string leaf;
    EXPECT_TRUE(config.getProperty_String("Module.Camera.Deep.Deeper.Leaf", leaf));
    EXPECT_EQ(leaf, "bottom");
}

TEST_F(ConfigXml, PathsThatFindNothing) {
    config.setCurrentPath("Module");
    int v = 0;
    EXPECT_TRUE(config.getProperty_Int("Version", v));
    EXPECT_EQ(v, 3);
    // Misses include a bare node name, a trailing dot, an unknown segment, a case difference, a
    // leading dot and an empty segment between dots.
    const char* misses[] = {"Module", "Module.", "Module.Car.", "Module.Nope.Version", "Nope.Version",
                            "module.Version", "Module.Car.Engine_speedunit", ".Version", "Module..Version"};
    for (const char* path : misses) EXPECT_EQ(config.findPropertyNodeFrom(path), nullptr) << path;
    // Only the first of two top-level nodes with one name is searched.
    EXPECT_EQ(config.findPropertyNodeFrom("Module.Shadowed"), nullptr);
    // With an empty current path, a bare property name resolves to nothing.
    config.setCurrentPath("");
    EXPECT_EQ(config.findPropertyNodeFrom("Version"), nullptr);
}

// A 300-character path is refused with a message and the previous path is kept; a 255-character
// path is accepted as it stands.
TEST_F(ConfigXml, OverLongPathsAreRefused) {
    config.setCurrentPath("Module.Car");
    std::string tooLong(300, 'a');
    testing::internal::CaptureStdout();
    config.setCurrentPath(tooLong.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("too long"), std::string::npos);
    EXPECT_EQ(config.getCurrentPath(), "Module.Car");
    config.setCurrentPath(std::string(255, 'b').c_str());
    EXPECT_EQ(config.getCurrentPath().size(), 255u);
    // A composed path of 255 characters or more finds nothing.
    testing::internal::CaptureStdout();
    // With the 255-character current path, adding ".x" makes the composed path too long, so the
    // lookup returns null.
    EXPECT_EQ(config.findPropertyNodeFrom("x"), nullptr);
    EXPECT_EQ(config.findPropertyNodeFrom(("Module." + std::string(260, 'c')).c_str()), nullptr);
    testing::internal::GetCapturedStdout();
    // Setting a short path again shows the object works normally after the refusals.
    config.setCurrentPath("Module.Car");
    float f = 0;
    EXPECT_TRUE(config.getProperty_Float("Engine_SpeedUnit", f));
}

// Outputs start with values the getters must overwrite, for example Flag starts true and must read
// false. Short was stored as 70000 and keeps its low 16 bits, 4464.
TEST_F(ConfigXml, ScalarTypesAndTheirLowBits) {
    config.setCurrentPath("Module.Types");
    bool b = true;
    char c = 0;
    unsigned char uc = 0;
    short s = 0;
    unsigned short us = 0;
    int i = 0;
    unsigned int ui = 0;
    int32_t l = 0;
    uint32_t ul = 0;
    float f = 0;
    EXPECT_TRUE(config.getProperty_Bool("Flag", b));
    EXPECT_FALSE(b);
    EXPECT_TRUE(config.getProperty_Char("Letter", c));
    EXPECT_EQ(c, 'x');
    EXPECT_TRUE(config.getProperty_UChar("ULetter", uc));
    EXPECT_EQ(uc, 'Q');
    EXPECT_TRUE(config.getProperty_Short("Short", s));
    EXPECT_EQ(s, static_cast<short>(70000 - 65536));
    EXPECT_TRUE(config.getProperty_UShort("UShort", us));
    EXPECT_EQ(us, 65535);
    EXPECT_TRUE(config.getProperty_Int("Int", i));
    EXPECT_EQ(i, -123456);
    EXPECT_TRUE(config.getProperty_UInt("UInt", ui));
    EXPECT_EQ(ui, 4000000000u);
    EXPECT_TRUE(config.getProperty_Long("Long", l));
    EXPECT_EQ(l, -7);
    EXPECT_TRUE(config.getProperty_ULong("ULong", ul));
    EXPECT_EQ(ul, 42u);
    EXPECT_TRUE(config.getProperty_Float("Float", f));
    EXPECT_EQ(f, 0.1f);
    // A missing numeric attribute reads as 0.
    i = 99;
    EXPECT_TRUE(config.getProperty_Int("Missing", i));
    EXPECT_EQ(i, 0);
}

// Integer texts are read as atoi reads them, except that numbers beyond the
// 32-bit range saturate: signed types at INT_MIN and INT_MAX, unsigned types
// at UINT_MAX (a negative text keeps its low 32 bits, as "-1" does with atoi).
TEST(ConfigLoad, IntegerTextsOutsideTheRangeSaturate) {
    // The short column is the low 16 bits of the signed result: INT32_MAX gives -1 and INT32_MIN
    // gives 0. The unsigned columns for negative texts match the signed result's bits, such as
    // 0x80000000 and UINT32_MAX.
    const struct {
        const char* text;
        int32_t asInt;
        uint32_t asUInt;
        int16_t asShort;
    } cases[] = {
        {"99999999999", INT32_MAX, UINT32_MAX, -1},
        {"-99999999999", INT32_MIN, 0x80000000u, 0},
        {"2147483648", INT32_MAX, 2147483648u, -1},
        {"-2147483649", INT32_MIN, 0x80000000u, 0},
        {"4294967296", INT32_MAX, UINT32_MAX, -1},
        {"999999999999999999999999", INT32_MAX, UINT32_MAX, -1},
        {"-2147483648", INT32_MIN, 0x80000000u, 0},
        {"12abc", 12, 12u, 12},
        {"", 0, 0u, 0},
        {" 7", 7, 7u, 7},
        {"+15", 15, 15u, 15},
        {"-1", -1, UINT32_MAX, -1},
        {"abc", 0, 0u, 0},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        // One node M holds five properties that share the text, one per integer type, so every
        // case checks all five getters.
        const std::string xml =
            std::string("<Config><N name=\"M\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\">") +
            "<P name=\"i\" type=\"int\" value=\"" + c.text + "\"/>" + "<P name=\"l\" type=\"long\" value=\"" + c.text +
            "\"/>" + "<P name=\"u\" type=\"unsigned int\" value=\"" + c.text + "\"/>" +
            "<P name=\"ul\" type=\"unsigned long\" value=\"" + c.text + "\"/>" +
            "<P name=\"s\" type=\"short\" value=\"" + c.text + "\"/></G></N></Config>";
        ASSERT_TRUE(writeFile(dir.file("n.xml"), xml));
        ConfigFile config;
        bool loaded = false;
        captureLoad(config, dir.file("n.xml").c_str(), loaded);
        ASSERT_TRUE(loaded) << c.text;
        config.setCurrentPath("M");
        // Each output starts at 5, so any result equal to 5 comes from a getter that never wrote.
        int i = 5;
        int32_t l = 5;
        unsigned int u = 5;
        uint32_t ul = 5;
        short s = 5;
        EXPECT_TRUE(config.getProperty_Int("i", i));
        EXPECT_TRUE(config.getProperty_Long("l", l));
        EXPECT_TRUE(config.getProperty_UInt("u", u));
        EXPECT_TRUE(config.getProperty_ULong("ul", ul));
        EXPECT_TRUE(config.getProperty_Short("s", s));
        EXPECT_EQ(i, c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(l, c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(u, c.asUInt) << '"' << c.text << '"';
        EXPECT_EQ(ul, c.asUInt) << '"' << c.text << '"';
        EXPECT_EQ(s, c.asShort) << '"' << c.text << '"';
    }
}

// A getter reads only a property stored with its own type, and on refusal the output keeps its
// earlier value. getProperty returns null for the int property just as it does for a missing name.
TEST_F(ConfigXml, ScalarGettersAcceptOnlyTheirOwnType) {
    config.setCurrentPath("Module.Types");
    unsigned int ui = 77;
    EXPECT_FALSE(config.getProperty_UInt("Int", ui));
    EXPECT_EQ(ui, 77u);
    int32_t l = 5;
    EXPECT_FALSE(config.getProperty_Long("Int", l));
    EXPECT_EQ(l, 5);
    float f = 2.0f;
    EXPECT_FALSE(config.getProperty_Float("Vec2", f));
    EXPECT_EQ(f, 2.0f);
    char c = 'k';
    EXPECT_FALSE(config.getProperty_Char("ULetter", c));
    EXPECT_EQ(c, 'k');
    bool b = true;
    EXPECT_FALSE(config.getProperty_Bool("NotThere", b));
    EXPECT_TRUE(b);
    EXPECT_EQ(config.getProperty("Int"), nullptr);
    EXPECT_EQ(config.getProperty("NotThere"), nullptr);
}

// Each real must equal the float scaled by 4096 and rounded half away from zero: 1.5 gives 6144
// and -1.5 gives -6144. Huge saturates at INT32_MAX, and an int property is refused with the
// output left at 9.
TEST_F(ConfigXml, RealRoundsHalfAwayFromZero) {
    config.setCurrentPath("Module.Car");
    const char* names[] = {"Engine_SpeedUnit", "Negative", "Tiny", "Third", "Big"};
    for (const char* name : names) {
        float f;
        ASSERT_TRUE(config.getProperty_Float(name, f)) << name;
        // Presetting the raw value to 12345 catches a getter that reports success without writing.
        Fixed out = Fixed::fromRaw(12345);
        ASSERT_TRUE(config.getProperty_Real(name, out)) << name;
        EXPECT_EQ(out.raw(), expectedRaw(f)) << name;
    }
    Fixed r;
    ASSERT_TRUE(config.getProperty_Real("Engine_SpeedUnit", r));
    EXPECT_EQ(r.raw(), 6144);
    ASSERT_TRUE(config.getProperty_Real("Negative", r));
    EXPECT_EQ(r.raw(), -6144);
    ASSERT_TRUE(config.getProperty_Real("Tiny", r));
    EXPECT_EQ(r.raw(), 0);
    Fixed huge;
    ASSERT_TRUE(config.getProperty_Real("Huge", huge));
    EXPECT_EQ(huge.raw(), INT32_MAX);
    Fixed keep = Fixed::fromRaw(9);
    EXPECT_FALSE(config.getProperty_Real("Module.Types.Int", keep));
    EXPECT_EQ(keep.raw(), 9);
}

// Vec2 reads 1.25 and 0. From Vec3 it takes the first two values. Vec4 from Mat3 takes the first
// four row-major entries, so entry 3 is row 1, column 0, which is 21 by the formula checked below.
TEST_F(ConfigXml, VectorAndMatrixBlocks) {
    config.setCurrentPath("Module.Types");
    tVector<double, 2> v2{{9, 9}};
    EXPECT_TRUE(config.getProperty_Vec2("Vec2", v2));
    EXPECT_EQ(v2[0], 1.25);
    EXPECT_EQ(v2[1], 0.0);
    // A larger block yields its first values.
    EXPECT_TRUE(config.getProperty_Vec2("Vec3", v2));
    EXPECT_EQ(v2[0], -0.5);
    EXPECT_EQ(v2[1], 2.5);
    tVector<double, 4> v4{};
    EXPECT_TRUE(config.getProperty_Vec4("Mat3", v4));
    EXPECT_EQ(v4[3], 21.0);
    tMatrix<double, 3, 3> m3{};
    EXPECT_TRUE(config.getProperty_Matrix3X3("Mat3", m3));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(m3(r, c), 10.0 * (r + 1) + (c + 1));
    tMatrix<double, 4, 4> m4{};
    EXPECT_TRUE(config.getProperty_Matrix4X4("Mat4", m4));
    for (int k = 0; k < 16; ++k) EXPECT_EQ(m4.m[k], k);
    tMatrix<double, 2, 2> m2{};
    EXPECT_TRUE(config.getProperty_Matrix2X2("Vec4", m2));
    EXPECT_EQ(m2(1, 0), 3.0);
    // getProperty returns a pointer to the stored doubles themselves, so the third value of Vec3
    // is reachable by index.
    const double* raw = static_cast<const double*>(config.getProperty("Vec3"));
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw[2], 3.75);
}

// A block with fewer values than the requested shape is refused: Mat3 has 9 values where 16 are
// needed. All 16 entries must keep -1.
TEST_F(ConfigXml, SmallerBlocksAndWrongTypesLeaveTheOutputUnchanged) {
    config.setCurrentPath("Module.Types");
    tMatrix<double, 4, 4> m4;
    for (double& d : m4.m) d = -1.0;
    EXPECT_FALSE(config.getProperty_Matrix4X4("Vec2", m4));
    EXPECT_FALSE(config.getProperty_Matrix4X4("Mat3", m4));
    for (double d : m4.m) EXPECT_EQ(d, -1.0);
    tVector<double, 3> v3{{7, 7, 7}};
    EXPECT_FALSE(config.getProperty_Vec3("Vec2", v3));
    EXPECT_FALSE(config.getProperty_Vec3("Text", v3));
    EXPECT_FALSE(config.getProperty_Vec3("Int", v3));
    EXPECT_EQ(v3[0], 7.0);
    EXPECT_EQ(v3[2], 7.0);
}

// The 23 characters plus the terminator fill exactly 24 bytes, the size of three doubles. The
// vector getters copy bytes from any block that is large enough, so the string's raw bytes appear
// in the output, while a vector of four needs 32 bytes.
TEST_F(ConfigXml, AStringBlockLargeEnoughServesTheVectorGetters) {
    config.setCurrentPath("Module.Types");
    const char text[] = "Twenty-four characters!";
    static_assert(sizeof text == sizeof(tVector<double, 3>));
    tVector<double, 3> v3{{1, 2, 3}};
    EXPECT_TRUE(config.getProperty_Vec3("LongText", v3));
    EXPECT_EQ(std::memcmp(&v3, text, sizeof text), 0);
    tVector<double, 2> v2{{1, 2}};
    EXPECT_TRUE(config.getProperty_Vec2("LongText", v2));
    EXPECT_EQ(std::memcmp(&v2, text, sizeof v2), 0);
    // One byte short of a vector4: refused, output untouched.
    tVector<double, 4> v4{{5, 6, 7, 8}};
    EXPECT_FALSE(config.getProperty_Vec4("LongText", v4));
    EXPECT_EQ(v4[0], 5.0);
    EXPECT_EQ(v4[3], 8.0);
    EXPECT_STREQ(static_cast<const char*>(config.getProperty("LongText")), text);
}

// The std::string getter takes only string properties, accepts an empty one, and leaves the output
// unchanged on refusal.
TEST_F(ConfigXml, StringGetters) {
    config.setCurrentPath("Module.Types");
    std::string s = "unchanged";
    EXPECT_TRUE(config.getProperty_String("Text", s));
    EXPECT_EQ(s, "Hello, world");
    EXPECT_TRUE(config.getProperty_String("Empty", s));
    EXPECT_EQ(s, "");
    s = "unchanged";
    EXPECT_FALSE(config.getProperty_String("Vec3", s));
    EXPECT_FALSE(config.getProperty_String("Letter", s));
    EXPECT_FALSE(config.getProperty_String("Nope", s));
    EXPECT_EQ(s, "unchanged");

    // The buffer getter empties the buffer when it refuses, so the 'z' fill is replaced by an
    // empty string.
    char buf[32];
    std::memset(buf, 'z', sizeof buf);
    EXPECT_TRUE(config.getProperty_String("Text", buf, sizeof buf));
    EXPECT_STREQ(buf, "Hello, world");
    std::memset(buf, 'z', sizeof buf);
    EXPECT_FALSE(config.getProperty_String("Mat4", buf, sizeof buf));
    EXPECT_STREQ(buf, "");
    // A text that does not fit is refused rather than cut or overflowed.
    char small[5];
    std::memset(small, 'z', sizeof small);
    EXPECT_FALSE(config.getProperty_String("Text", small, sizeof small));
    EXPECT_STREQ(small, "");
}

// The extension check is case-sensitive and looks at the end of the name, so ".XML", ".xml.bak"
// and a name without an extension are all refused with the exact message.
TEST(ConfigLoad, FileNamesOtherThanXmlAndParAreRefused) {
    TempFolder dir;
    const std::string names[] = {dir.file("GameConfig"), dir.file("GameConfig.XML"), dir.file("a.xml.bak"),
                                 dir.file("a.txt")};
    for (const std::string& n : names) {
        ConfigFile config;
        bool result = true;
        std::string out = captureLoad(config, n.c_str(), result);
        EXPECT_FALSE(result) << n;
        EXPECT_EQ(out, "Error: Invalid config file name.") << n;
    }
}

// A missing file, an unterminated element and an empty file each make load return false and leave
// no root.
TEST(ConfigLoad, UnreadableOrMalformedXmlGivesAnEmptyTree) {
    TempFolder dir;
    writeFile(dir.file("broken.xml"), std::string("<Config><Node name=\"A\" nodeType=\"childNode\">"));
    writeFile(dir.file("empty.xml"), std::string(""));
    const std::string names[] = {dir.file("missing.xml"), dir.file("broken.xml"), dir.file("empty.xml")};
    for (const std::string& n : names) {
        ConfigFile config;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(config.load(n.c_str())) << n;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(config.getRoot(), nullptr) << n;
    }
}

namespace {
struct BadXml {
    const char* what;
    const char* body;   // elements of the container after a good first node
    bool result;        // what load returns
    int nodes;          // nodes left in the tree
};

// The good node First with a = 1 comes before every bad body, so each case can check that it
// survived.
const char* const kGoodFirst =
    "<N name=\"First\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\">"
    "<P name=\"a\" type=\"int\" value=\"1\"/></G></N>";
}  // namespace

// A bad later top-level node makes load return false but keeps First, for a count of 1. A good one
// gives a count of 2. A bad property inside a child still returns true and keeps First, B and C,
// for a count of 3.
TEST(ConfigLoad, BadLaterNodesStopTheLoadAndKeepEarlierNodes) {
    const BadXml cases[] = {
        {"unknown type", "<N name=\"B\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\"><P name=\"x\" type=\"Int\" value=\"1\"/></G></N>", false, 1},
        {"bad bool", "<N name=\"B\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\"><P name=\"x\" type=\"bool\" value=\"yes\"/></G></N>", false, 1},
        {"bool without value", "<N name=\"B\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\"><P name=\"x\" type=\"bool\"/></G></N>", false, 1},
        {"string without value", "<N name=\"B\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\"><P name=\"x\" type=\"string\"/></G></N>", false, 1},
        {"char without value", "<N name=\"B\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\"><P name=\"x\" type=\"char\"/></G></N>", false, 1},
        {"property without name", "<N name=\"B\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\"><P type=\"int\" value=\"1\"/></G></N>", false, 1},
        {"property without type", "<N name=\"B\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\"><P name=\"x\" value=\"1\"/></G></N>", false, 1},
        {"node without name", "<N nodeType=\"childNode\"/>", false, 1},
        {"node without nodeType", "<N name=\"B\"/>", false, 1},
        {"node of another nodeType", "<N name=\"B\" nodeType=\"nodeProperty\"/>", false, 1},
        {"child element without nodeType", "<N name=\"B\" nodeType=\"childNode\"><C name=\"x\"/></N>", false, 1},
        {"good second node", "<N name=\"B\" nodeType=\"childNode\"/>", true, 2},
        {"bad child stays attached", "<N name=\"B\" nodeType=\"childNode\"><C name=\"C\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\"><P name=\"ok\" type=\"int\" value=\"5\"/><P name=\"x\" type=\"nope\"/></G></C></N>", true, 3},
    };
    for (const BadXml& k : cases) {
        TempFolder dir;
        std::string path = dir.file("c.xml");
        writeFile(path, std::string("<Config>") + kGoodFirst + k.body + "</Config>");
        ConfigFile config;
        testing::internal::CaptureStdout();
        EXPECT_EQ(config.load(path.c_str()), k.result) << k.what;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(countNodes(config.getRoot()), k.nodes) << k.what;
        int a = 0;
        EXPECT_TRUE(config.getProperty_Int("First.a", a)) << k.what;
    }
    // The child that failed keeps what it read before the failure.
    TempFolder dir;
    std::string path = dir.file("c.xml");
    writeFile(path, std::string("<Config>") + kGoodFirst + cases[12].body + "</Config>");
    ConfigFile config;
    testing::internal::CaptureStdout();
    config.load(path.c_str());
    testing::internal::GetCapturedStdout();
    int ok = 0;
    EXPECT_TRUE(config.getProperty_Int("B.C.ok", ok));
    EXPECT_EQ(ok, 5);
}

// A document with no element at all returns false, while an empty container returns true. Both
// leave no root, and the output keeps 4.
TEST(ConfigLoad, DocumentsWithoutNodes) {
    TempFolder dir;
    struct Case { const char* body; bool result; } cases[] = {
        {"<?xml version=\"1.0\" ?><!-- no element at all -->", false},
        {"<Config/>", true},
        {"<Config><!-- only a comment --></Config>", true},
    };
    for (const Case& k : cases) {
        std::string path = dir.file("n.xml");
        writeFile(path, std::string(k.body));
        ConfigFile config;
        testing::internal::CaptureStdout();
        EXPECT_EQ(config.load(path.c_str()), k.result) << k.body;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(config.getRoot(), nullptr) << k.body;
        int v = 4;
        EXPECT_FALSE(config.getProperty_Int("Module.Version", v)) << k.body;
        EXPECT_EQ(v, 4);
    }
}

namespace {
// A container holding `levels` nodes, each inside the one before, the
// deepest with one property.
std::string nestedNodes(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "<N name=\"n\" nodeType=\"childNode\">";
        close += "</N>";
    }
    return "<Config>" + open + "<G nodeType=\"nodeProperty\"><P name=\"x\" type=\"int\" value=\"7\"/></G>" + close +
           "</Config>";
}
// For example, 3 levels give "n.n.n.x".
std::string dottedPath(int levels) {
    std::string path = "n";
    for (int i = 1; i < levels; ++i) path += ".n";
    return path + ".x";
}
}  // namespace

// Nodes may nest as deep as the binary form allows (64 levels); a node
// deeper than that is skipped, with a line naming the file, and the rest
// loads. A file whose elements nest far deeper is refused before it is
// parsed (the parser's stack grows with the nesting), with a line naming
// it, and leaves the tree empty.
TEST(ConfigLoad, NodesNestedTooDeeplyAreSkippedOrTheFileRefused) {
    TempFolder dir;
    const std::string path = dir.file("deep.xml");
    const struct {
        int levels;
        bool loaded;
        bool deepest;  // the property of the deepest node is read
        const char* line;
    } cases[] = {
        {ConfigFile::kMaxDepth, true, true, nullptr},
        {ConfigFile::kMaxDepth + 1, true, false, "\": node \"n\" in \"n\" lies deeper than 64 levels; it is skipped."},
        // 25000 levels: some 900 KiB, within the largest settings file read.
        {25000, false, false, "\" nests its elements deeper than 67 levels; the file is not read."},
    };
    for (const auto& c : cases) {
        writeFile(path, nestedNodes(c.levels));
        ConfigFile config;
        // loaded starts at the opposite of the expected value, so a match can only come from
        // load's own result.
        bool loaded = !c.loaded;
        const std::string out = captureLoad(config, path.c_str(), loaded);
        EXPECT_EQ(loaded, c.loaded) << c.levels;
        int x = 0;
        // A composed path holds at most 254 characters: 65 levels of "n." fit.
        EXPECT_EQ(config.getProperty_Int(dottedPath(std::min(c.levels, 65)).c_str(), x), c.deepest) << c.levels;
        EXPECT_EQ(x, c.deepest ? 7 : 0) << c.levels;
        // The expected line starts with the quoted file path; finding it anywhere in the output is
        // enough.
        if (c.line != nullptr) EXPECT_NE(out.find("\"" + path + c.line), std::string::npos) << c.levels << ": " << out;
        else EXPECT_EQ(out, "") << c.levels;
        // The 64 levels above a skipped node stay.
        if (c.levels == ConfigFile::kMaxDepth + 1) {
            const ConfigTreeNode* n = config.getRoot();
            int depth = 0;
            for (; n != nullptr; n = n->firstChild) ++depth;
            EXPECT_EQ(depth, ConfigFile::kMaxDepth);
        }
        if (!c.loaded) EXPECT_EQ(config.getRoot(), nullptr);
    }
}

// First node A fails on the unknown type "what". The root stays null even though the good First
// node follows, yet load returns true, unlike the later-node failures above.
TEST(ConfigLoad, AFailedFirstNodeLeavesTheTreeEmptyButTheLoadGoesOn) {
    TempFolder dir;
    std::string path = dir.file("c.xml");
    writeFile(path, std::string("<Config><N name=\"A\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\">"
                                "<P name=\"x\" type=\"what\"/></G></N>") + kGoodFirst + "</Config>");
    ConfigFile config;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(config.load(path.c_str()));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(config.getRoot(), nullptr);
}

// Removing Camera links Car straight to Types, and its property no longer resolves. After release
// the root is Levels, the old root's next sibling. Reloading builds a full 9-node tree.
TEST(ConfigTree, RemoveReleaseAndReload) {
    ConfigFile config;
    ASSERT_TRUE(config.load(fixturePath("AllTypes.xml").c_str()));
    ConfigTreeNode* module = config.getRoot();
    ConfigTreeNode* camera = module->firstChild->nextSibling;
    EXPECT_TRUE(config.remove(camera));
    EXPECT_EQ(module->firstChild->nextSibling->name, "Types");
    EXPECT_EQ(config.findPropertyNodeFrom("Module.Camera.TurnAround_Enabled"), nullptr);
    config.release();
    EXPECT_EQ(config.getRoot()->name, "Levels");
    // Loading again replaces the tree.
    ASSERT_TRUE(config.load(fixturePath("AllTypes.xml").c_str()));
    EXPECT_EQ(countNodes(config.getRoot()), 9);
}

// Death tests run each statement in a child process and match the message it prints before
// stopping.
TEST(ConfigTreeDeathTest, NullPathAndForeignNodeStopTheProgram) {
    ConfigFile config;
    EXPECT_DEATH(config.setCurrentPath(nullptr), "currentPath is null!");
    ASSERT_TRUE(config.load(fixturePath("AllTypes.xml").c_str()));
    // A node that is not in the list it claims to belong to.
    ConfigTreeNode stray;
    stray.name = "Stray";
    stray.parent = config.getRoot();
    EXPECT_DEATH(config.remove(&stray), "__null != node");
    // loose has no parent at all.
    ConfigTreeNode loose;
    EXPECT_DEATH(config.remove(&loose), "__null != node");
}
