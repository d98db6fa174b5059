// The binary ".par" form: the writer tool round-trips the XML fixture, the
// double conversions truncate and saturate, and damaged files fail soundly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "ConfigTestUtil.h"
#include "General/ConfigSystem/ConfigFile.h"

using namespace ConfigDefine;

namespace {
// The load runs inside a stdout capture, so the loader's console lines stay out of the test
// output; only its return value is kept.
bool loadQuiet(ConfigFile& config, const std::string& path) {
    bool ok = false;
    qzk_test::captureStdout([&] { ok = config.load(path.c_str()); });
    return ok;
}

// Runs qzk_par; the exit status.
int runPar(const std::string& args) { return qzk_test::runTool("qzk_par", args); }
}  // namespace

// The tool converts the XML fixture to a .par file, and both loads must give the same tree. Raw
// 6144 is 1.5 at 4096 raw units per unit.
TEST(ConfigPar, WriterRoundTripsTheXmlFixture) {
    TempFolder dir;
    std::string par = dir.file("AllTypes.par");
    ASSERT_EQ(runPar(fixturePath("AllTypes.xml") + " " + par), 0);
    ConfigFile fromXml, fromPar;
    ASSERT_TRUE(fromXml.load(fixturePath("AllTypes.xml").c_str()));
    ASSERT_TRUE(loadQuiet(fromPar, par));
    EXPECT_TRUE(sameTree(fromXml.getRoot(), fromPar.getRoot()));
    // The float is read relative to the current path, and the real through a full path; both work
    // while the current path is set.
    fromPar.setCurrentPath("Module.Types");
    Fixed r;
    float f;
    EXPECT_TRUE(fromPar.getProperty_Float("Float", f));
    EXPECT_EQ(f, 0.1f);
    EXPECT_TRUE(fromPar.getProperty_Real("Module.Car.Engine_SpeedUnit", r));
    EXPECT_EQ(r.raw(), 6144);
}

// --help exits with 0. An empty command line, a missing input, an output folder that does not
// exist and an unknown option each give a non-zero exit status.
TEST(ConfigPar, ToolRefusesBadArguments) {
    TempFolder dir;
    EXPECT_EQ(runPar("--help"), 0);
    EXPECT_NE(runPar(""), 0);
    EXPECT_NE(runPar(dir.file("missing.xml") + " " + dir.file("out.par")), 0);
    EXPECT_NE(runPar(fixturePath("AllTypes.xml") + " " + dir.file("no/such/folder/out.par")), 0);
    EXPECT_NE(runPar("--bogus x"), 0);
}

TEST(ConfigPar, DoublesBecomeIntegersByTruncationAndSaturation) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Conversion truncates toward zero (3.9 gives 3, -3.9 gives -3). It saturates at the 32-bit
    // limits (1e10 gives INT32_MAX), turns NaN into 0, and clamps negatives to 0 for unsigned
    // types.
    struct Case { int32_t type; double value; int64_t expected; } cases[] = {
        {TYPE_INT, 1e10, INT32_MAX},         {TYPE_INT, -1e10, INT32_MIN},   {TYPE_INT, -3.9, -3},
        {TYPE_INT, 3.9, 3},                  {TYPE_INT, nan, 0},             {TYPE_LONG, -2147483648.5, INT32_MIN},
        {TYPE_UINT, -5.7, 0},                {TYPE_UINT, 5e9, UINT32_MAX},   {TYPE_UINT, 4000000000.9, 4000000000},
        {TYPE_ULONG, 0.99, 0},               {TYPE_SHORT, 70000.9, 70000},   {TYPE_SHORT, -40000, -40000},
        {TYPE_USHORT, -2, 0},                {TYPE_USHORT, 65537.5, 65537},  {TYPE_SHORT, 1e12, INT32_MAX},
    };
    for (const Case& k : cases) {
        TempFolder dir;
        std::string path = dir.file("c.par");
        // Each case writes one node N with no children and one property v, whose value is stored
        // as a double.
        writeFile(path, ParBytes().node("N", 0, 1).prop("v", k.type).f64(k.value).bytes);
        ConfigFile config;
        ASSERT_TRUE(loadQuiet(config, path));
        const ConfigDataNode* p = config.findPropertyNodeFrom("N.v");
        ASSERT_NE(p, nullptr) << k.value;
        int64_t got = 0;
        switch (k.type) {
            case TYPE_INT: { int v = 0; ASSERT_TRUE(config.getProperty_Int("N.v", v)); got = v; break; }
            case TYPE_LONG: { int32_t v = 0; ASSERT_TRUE(config.getProperty_Long("N.v", v)); got = v; break; }
            case TYPE_UINT: { unsigned v = 0; ASSERT_TRUE(config.getProperty_UInt("N.v", v)); got = v; break; }
            case TYPE_ULONG: { uint32_t v = 0; ASSERT_TRUE(config.getProperty_ULong("N.v", v)); got = v; break; }
            case TYPE_SHORT: { short v = 0; ASSERT_TRUE(config.getProperty_Short("N.v", v)); got = v; break; }
            case TYPE_USHORT: { unsigned short v = 0; ASSERT_TRUE(config.getProperty_UShort("N.v", v)); got = v; break; }
        }
        // Worked through for shorts: 70000 keeps 4464, -40000 keeps 25536, and INT32_MAX from 1e12
        // keeps 0xFFFF, which reads as -1. For unsigned shorts, 65537 keeps 1.
        int64_t expected = k.expected;
        // The 16-bit types keep the low 16 bits of the 32-bit result.
        if (k.type == TYPE_SHORT) expected = static_cast<int16_t>(static_cast<uint16_t>(expected & 0xFFFF));
        if (k.type == TYPE_USHORT) expected = expected & 0xFFFF;
        EXPECT_EQ(got, expected) << "type " << k.type << " value " << k.value;
    }
}

// The bool is one byte, and 7 reads as true. The float is stored as a double and narrowed to 0.1f.
// The string and the char are length-prefixed text, and the char takes the first character. The
// vector is three doubles, kept exactly, so 1e300 survives.
TEST(ConfigPar, OtherValueEncodings) {
    TempFolder dir;
    std::string path = dir.file("c.par");
    writeFile(path, ParBytes()
                        .node("N", 0, 5)
                        .prop("b", TYPE_BOOL).u8(7)
                        .prop("f", TYPE_FLOAT).f64(0.1)
                        .prop("s", TYPE_STRING).text("abc")
                        .prop("c", TYPE_CHAR).text("zq")
                        .prop("v", TYPE_VECTOR3).f64(1.5).f64(-2.25).f64(1e300)
                        .bytes);
    ConfigFile config;
    ASSERT_TRUE(loadQuiet(config, path));
    config.setCurrentPath("N");
    bool b = false;
    float f = 0;
    std::string s;
    char c = 0;
    tVector<double, 3> v{};
    EXPECT_TRUE(config.getProperty_Bool("b", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(config.getProperty_Float("f", f));
    EXPECT_EQ(f, 0.1f);
    EXPECT_TRUE(config.getProperty_String("s", s));
    EXPECT_EQ(s, "abc");
    EXPECT_TRUE(config.getProperty_Char("c", c));
    EXPECT_EQ(c, 'z');
    EXPECT_TRUE(config.getProperty_Vec3("v", v));
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[1], -2.25);
    EXPECT_EQ(v[2], 1e300);
}

namespace {
// Every damaged case begins with this valid node A holding x = 5, so each case can check that the
// damage never reaches the node already read.
ParBytes goodFirst() { return ParBytes().node("A", 0, 1).prop("x", TYPE_INT).f64(5); }

// Each of the levels nodes declares one child, and a leaf closes the chain, so the chain holds
// levels + 1 nodes.
std::string nested(int levels) {
    ParBytes b;
    for (int i = 0; i < levels; ++i) b.node("n", 1, 0);
    b.node("n", 0, 0);
    return std::string(b.bytes.begin(), b.bytes.end());
}
}  // namespace

// Every damaged file still loads. The node count shows where reading stopped, and A.x must still
// read as 5.
TEST(ConfigPar, DamagedFilesFailTheirNodeSoundly) {
    struct Case {
        const char* what;
        ParBytes bytes;
        int nodes;          // nodes in the tree after the load
    } cases[] = {
        {"file ends after the last node", goodFirst(), 1},
        {"zero name length ends the list", goodFirst().i32(0).node("B", 0, 0), 1},
        {"negative name length", goodFirst().i32(-5).raw("BBBBBBBBBBBB"), 1},
        {"name length beyond the file", goodFirst().i32(1000).raw("xx"), 1},
        {"negative child count", goodFirst().node("B", -1, 0), 1},
        {"negative property count", goodFirst().node("B", 0, -1), 1},
        {"property count larger than the file", goodFirst().node("B", 0, 1000000).prop("y", TYPE_INT).f64(1), 1},
        {"child count larger than the file", goodFirst().node("B", 0x7FFFFFFF, 0).node("C", 0, 0), 1},
        {"property name of 255 bytes", goodFirst().node("B", 0, 1).prop(std::string(255, 'n'), TYPE_INT).f64(1), 1},
        {"property name of 254 bytes", goodFirst().node("B", 0, 1).prop(std::string(254, 'n'), TYPE_INT).f64(1), 2},
        {"negative property name length", goodFirst().node("B", 0, 1).i32(-1).raw("abcdefghijkl"), 1},
        {"type code 0", goodFirst().node("B", 0, 1).prop("y", 0).f64(1), 1},
        {"type code 18", goodFirst().node("B", 0, 1).prop("y", 18).f64(1), 1},
        {"negative text length", goodFirst().node("B", 0, 1).prop("y", TYPE_STRING).i32(-4).raw("abcdefgh"), 1},
        {"text beyond the file", goodFirst().node("B", 0, 1).prop("y", TYPE_STRING).i32(400).raw("abcdefgh"), 1},
        {"truncated double", goodFirst().node("B", 0, 1).prop("y", TYPE_INT).i32(0), 1},
        {"truncated matrix", goodFirst().node("B", 0, 1).prop("y", TYPE_MATRIX4X4).f64(1).f64(2), 1},
        {"missing bool byte", goodFirst().node("B", 0, 1).prop("y", TYPE_BOOL), 1},
        {"failing child stays attached", goodFirst().node("B", 2, 0).node("C1", 0, 1).prop("y", 99).node("C2", 0, 0), 4},
        {"children stop at the end of the file", goodFirst().node("B", 2, 0).node("C1", 0, 1).prop("y", TYPE_INT).f64(1), 3},
        {"deep nesting is cut", goodFirst().raw(nested(200)),
         1 + ConfigFile::kMaxDepth + 2},
    };
    // Each case uses a fresh folder, so no file is left over from the case before.
    for (const Case& k : cases) {
        TempFolder dir;
        std::string path = dir.file("c.par");
        writeFile(path, k.bytes.bytes);
        ConfigFile config;
        EXPECT_TRUE(loadQuiet(config, path)) << k.what;
        EXPECT_EQ(countNodes(config.getRoot()), k.nodes) << k.what;
        int x = 0;
        EXPECT_TRUE(config.getProperty_Int("A.x", x)) << k.what;
        EXPECT_EQ(x, 5) << k.what;
    }
}

// Node A declares two properties, and the second has type code 42. A stays as the root with x
// readable, and B is never read, so the count is 1.
TEST(ConfigPar, AFailedFirstNodeStaysAsTheRoot) {
    TempFolder dir;
    std::string path = dir.file("c.par");
    writeFile(path, ParBytes().node("A", 0, 2).prop("x", TYPE_INT).f64(5).prop("y", 42).node("B", 0, 0).bytes);
    ConfigFile config;
    EXPECT_TRUE(loadQuiet(config, path));
    ASSERT_NE(config.getRoot(), nullptr);
    EXPECT_EQ(countNodes(config.getRoot()), 1);
    int x = 0;
    EXPECT_TRUE(config.getProperty_Int("A.x", x));

    // An empty file loads as a single root node with an empty name.
    std::string empty = dir.file("empty.par");
    writeFile(empty, std::string());
    ConfigFile blank;
    EXPECT_TRUE(loadQuiet(blank, empty));
    EXPECT_EQ(countNodes(blank.getRoot()), 1);
    EXPECT_EQ(blank.getRoot()->name, "");

    ConfigFile none;
    // A missing file is the only case here where load returns false, and it leaves no root.
    EXPECT_FALSE(loadQuiet(none, dir.file("missing.par")));
    EXPECT_EQ(none.getRoot(), nullptr);
}
