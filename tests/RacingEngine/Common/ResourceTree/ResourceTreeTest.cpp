// The resource tree built by qzk_rdfc and packed by qzk_waf, loaded through
// SResources::sCreate: values, defaults with their exact warnings, the
// name+index getters, array views, type tests and getArraySize.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Control/MissingNames.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "TreeFixture.h"

namespace {
// One tree serves the whole suite: built in a temporary folder, loaded into the global SResources
// before any test runs, and destroyed after the last one.
struct ResourceTree : testing::Test {
    static void SetUpTestSuite() {
        sFolder = new TempFolder;
        // buildWaf turns tree.xml into an image in the folder; createIn loads it and returns what
        // loading printed, which must be empty.
        ASSERT_TRUE(buildWaf(treeSource("tree.xml"), sFolder->path()));
        std::string out = createIn(sFolder->path());
        // A failed ASSERT here only leaves SetUpTestSuite; SetUp's check on sResource then fails
        // each test instead of letting it dereference null.
        ASSERT_EQ(out, "");
    }
    static void TearDownTestSuite() {
        // The loaded resources are released before the folder holding their files is deleted.
        SResources::sDestroy();
        delete sFolder;
    }
    void SetUp() override {
        ASSERT_NE(SResources::sResource, nullptr);
        // The root is fetched again for each test from the shared tree that is already loaded.
        root = SResources::sResource->getRoot();
        ASSERT_NE(root, nullptr);
    }
    // Static because SetUpTestSuite and TearDownTestSuite are static.
    static TempFolder* sFolder;
    SResource* root = nullptr;
};
TempFolder* ResourceTree::sFolder = nullptr;

// Runs call, keeps its return in result, and returns whatever it printed to stdout in the
// meantime.
std::string captured(const std::function<std::string()>& call, std::string& result) {
    return qzk_test::captureStdout([&] { result = call(); });
}

// The str overloads turn each getter's result into text, so one case table can hold getters of
// every return type; pointers collapse to "null" or "set" and arrays to their length.
std::string str(int64_t v) { return std::to_string(v); }
std::string str(const void* p) { return p == nullptr ? "null" : "set"; }
std::string str(const char* s) { return s == nullptr ? "(null)" : s; }
std::string str(Boolean b) { return std::to_string(b.value()); }
template <class T>
std::string str(const SArray<T>& a) { return "len" + std::to_string(a.mLength); }

// Independent name hash, from its rule: h = h x 65599 + byte in 64-bit
// arithmetic reduced to 32 bits, then h ^ (h >> 16).
uint32_t nameHash(const char* name) {
    uint64_t h = 0;
    // Example: "a" gives 97, and 97 >> 16 is 0, so 97; "ab" gives 97 x 65599 + 98 = 6363201, and
    // 6363201 ^ 97 = 6363168.
    for (const char* p = name; *p != '\0'; ++p) h = (h * 65599u + static_cast<unsigned char>(*p)) % 4294967296u;
    return static_cast<uint32_t>(h ^ (h >> 16));
}

std::string expand(const char* format, const char* name) {
    char buf[256];
    // Fills the warning format's %s with the name; anything past 255 characters is cut.
    std::snprintf(buf, sizeof buf, format, name);
    return buf;
}
}  // namespace

TEST_F(ResourceTree, ImageKeepsItsSizePlusSpareBytes) {
    EXPECT_TRUE(SResources::sResource->isLoaded());
    auto size = std::filesystem::file_size(sFolder->path() / "rdf/main.rdf");
    // The loaded image is the file plus 1024 spare bytes.
    EXPECT_EQ(SResources::sResource->getLength(), static_cast<int32_t>(size) + 1024);
    const SStringTable* table = SResources::sResource->getStringTable();
    ASSERT_NE(table, nullptr);
    EXPECT_GE(table->getIndexOf("speed"), 0);
    EXPECT_EQ(table->getIndexOf("nosuch"), -1);
    // Hashes rise strictly, so no two names in this tree share a hash.
    for (int32_t i = 1; i < table->getCount(); ++i) EXPECT_LT(table->getHash(i - 1), table->getHash(i));
    // Every entry's hash is its own name's; member and type names are both listed.
    for (int32_t i = 0; i < table->getCount(); ++i) {
        ASSERT_NE(table->getString(i), nullptr) << i;
        EXPECT_EQ(table->getHash(i), nameHash(table->getString(i))) << table->getString(i);
    }
    // Type names, array type names included, sit in the table beside member names.
    for (const char* name : {"speed", "fx32", "fx32[]", "resource[]", "fileidlist", "mystery"})
        EXPECT_GE(table->getIndexOf(name), 0) << name;
    // getString on the index found for a name gives that same name back.
    EXPECT_STREQ(table->getString(table->getIndexOf("title")), "title");
    // Indices outside [0, count) give nullptr at both ends.
    EXPECT_EQ(table->getString(table->getCount()), nullptr);
    EXPECT_EQ(table->getString(-1), nullptr);
}

TEST_F(ResourceTree, ValuesByName) {
    // Each case names what it reads, reads it from the root and gives the expected text. For
    // example, u16 holds 0x1FFFF: read as uint16 its low 16 bits give 65535, read as int16 they
    // give -1. loc holds 74565 = 0x12345, and getLocId keeps 0x2345 = 9029. flag stores 2, yet
    // getBool by name gives 1.
    struct Case { const char* what; std::function<std::string(SResource*)> call; std::string expected; } cases[] = {
        {"fx32", [](SResource* r) { return str(r->getFx32(MemberName("speed"))); }, "8192"},
        {"int32", [](SResource* r) { return str(r->getInt32(MemberName("count"))); }, "2992"},
        {"uint32", [](SResource* r) { return str(r->getUInt32(MemberName("big"))); }, "4294967295"},
        {"bool 2", [](SResource* r) { return str(r->getBool(MemberName("flag"))); }, "1"},
        {"bool false", [](SResource* r) { return str(r->getBool(MemberName("off"))); }, "0"},
        {"int16", [](SResource* r) { return str(r->getInt16(MemberName("i16"))); }, "-5"},
        {"uint16 of 0x1FFFF", [](SResource* r) { return str(r->getUInt16(MemberName("u16"))); }, "65535"},
        {"int16 of 0x1FFFF", [](SResource* r) { return str(r->getInt16(MemberName("u16"))); }, "-1"},
        {"fx16", [](SResource* r) { return str(r->getFx16(MemberName("f16"))); }, "8192"},
        {"int8 of -1", [](SResource* r) { return str(r->getInt8(MemberName("i8"))); }, "255"},
        {"uint8 of 0x1AB", [](SResource* r) { return str(r->getUInt8(MemberName("u8"))); }, "171"},
        {"lstring", [](SResource* r) { return str(int32_t(r->getLString(MemberName("loc")))); }, "74565"},
        {"locid low bits", [](SResource* r) { return str(r->getLocId(MemberName("loc"))); }, "9029"},
        {"fileid", [](SResource* r) { return str(int32_t(r->getFileId(MemberName("model")))); }, "17"},
        {"string", [](SResource* r) { return str(r->getString(MemberName("title"))); }, "This is a test"},
        {"resource -1", [](SResource* r) { return str(r->getResource(MemberName("none"))); }, "null"},
        {"nested", [](SResource* r) { return str(r->getResource(MemberName("car"))->getFx32(MemberName("mass"))); }, "6144"},
        {"deeper", [](SResource* r) {
             return str(r->getResource(MemberName("car"))->getResource(MemberName("wheel"))->getInt32(MemberName("radius")));
         }, "3"},
        {"any type word", [](SResource* r) { return str(r->getInt32(MemberName("odd"))); }, "77"},
    };
    // No case may print anything; out holds all that the call wrote to stdout.
    for (const Case& k : cases) {
        std::string result;
        std::string out = captured([&] { return k.call(root); }, result);
        EXPECT_EQ(result, k.expected) << k.what;
        EXPECT_EQ(out, "") << k.what;
    }
    // 0.25 is exact in binary, so exact equality holds.
    EXPECT_EQ(root->getFloat(MemberName("ratio")), 0.25f);
    // A number read as a string is no reference: the default and a diagnostic.
    testing::internal::CaptureStdout();
    // count is an int32: read as a string it gives the default "invalid", and read as a resource
    // it gives nullptr, each with its own diagnostic.
    EXPECT_STREQ(root->getString(MemberName("count")), "invalid");
    EXPECT_EQ(root->getResource(MemberName("count")), nullptr);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("count holds no valid string reference"), std::string::npos) << out;
    EXPECT_NE(out.find("count holds no valid resource reference"), std::string::npos) << out;
    // The member exists; only its type does not fit.
    EXPECT_TRUE(root->hasMember(MemberName("count")));
}

TEST_F(ResourceTree, MissingMembersGiveDefaultsAndTheirWarnings) {
    using Call = std::function<std::string(SResource*, const char*)>;
    // Each case gives what it calls, the default it must return for a missing name, and the exact
    // warning format, or nullptr for a call that must stay silent. Defaults differ by getter:
    // isFx32, isFloat, isInt32 and their array forms answer 1, isFile and isResource answer 0,
    // getArraySize gives -1, and getVector3Fx returns a reference to Vector3Fx::ZERO itself.
    struct Case { const char* what; Call call; std::string expected; const char* warning; } cases[] = {
        {"getResource", [](SResource* r, const char* n) { return str(r->getResource(MemberName(n))); }, "null", "Warning: getResource(%s) does not exist\n"},
        {"getFileId", [](SResource* r, const char* n) { return str(int32_t(r->getFileId(MemberName(n)))); }, "-1", "Warning: FileId with name %s does not exist\n"},
        {"getLString", [](SResource* r, const char* n) { return str(int32_t(r->getLString(MemberName(n)))); }, "-1", "Warning: LocId with name %s does not exist\n"},
        {"getLocId", [](SResource* r, const char* n) { return str(r->getLocId(MemberName(n))); }, "-1", "Warning: LocId with name %s does not exist\n"},
        {"getString", [](SResource* r, const char* n) { return str(r->getString(MemberName(n))); }, "invalid", "Warning: String with name %s does not exist\n"},
        {"getFx32", [](SResource* r, const char* n) { return str(r->getFx32(MemberName(n))); }, "0", "Warning: Int with name %s does not exist\n"},
        {"getInt32", [](SResource* r, const char* n) { return str(r->getInt32(MemberName(n))); }, "0", "Warning: getInt32 with name %s does not exist\n"},
        {"getUInt32", [](SResource* r, const char* n) { return str(r->getUInt32(MemberName(n))); }, "0", "Warning: Int with name %s does not exist\n"},
        {"getFloat", [](SResource* r, const char* n) { return std::to_string(r->getFloat(MemberName(n))); }, "1.000000", "Warning: Fx32 with name %s does not exist\n"},
        {"getBool", [](SResource* r, const char* n) { return str(r->getBool(MemberName(n))); }, "0", "Warning: bool with name %s does not exist\n"},
        {"getInt16", [](SResource* r, const char* n) { return str(r->getInt16(MemberName(n))); }, "0", "Warning: getInt16 with name %s does not exist\n"},
        {"getUInt16", [](SResource* r, const char* n) { return str(r->getUInt16(MemberName(n))); }, "0", "Warning: getUInt16 with name %s does not exist\n"},
        {"getFx16", [](SResource* r, const char* n) { return str(r->getFx16(MemberName(n))); }, "0", "Warning: getFx16 with name %s does not exist\n"},
        {"getInt8", [](SResource* r, const char* n) { return str(r->getInt8(MemberName(n))); }, "0", "Warning: getInt8 with name %s does not exist\n"},
        {"getUInt8", [](SResource* r, const char* n) { return str(r->getUInt8(MemberName(n))); }, "0", "Warning: getUInt8 with name %s does not exist\n"},
        {"getColor", [](SResource* r, const char* n) { return str(r->getColor(MemberName(n))); }, "null", "Warning: getResource(%s) does not exist\n"},
        {"getResource[i]", [](SResource* r, const char* n) { return str(r->getResource(MemberName(n), 0)); }, "null", "Warning: FileId with name %s does not exist\n"},
        {"getFileId[i]", [](SResource* r, const char* n) { return str(int32_t(r->getFileId(MemberName(n), 0))); }, "-1", "Warning: FileId with name %s does not exist\n"},
        {"getLString[i]", [](SResource* r, const char* n) { return str(int32_t(r->getLString(MemberName(n), 0))); }, "-1", "Warning: LString with name %s does not exist\n"},
        {"getString[i]", [](SResource* r, const char* n) { return str(r->getString(MemberName(n), 0)); }, "unknown", "Warning: getString with name %s does not exist\n"},
        {"getFx32[i]", [](SResource* r, const char* n) { return str(r->getFx32(MemberName(n), 0)); }, "0", "Warning: fx32 with name %s does not exist\n"},
        {"getInt32[i]", [](SResource* r, const char* n) { return str(r->getInt32(MemberName(n), 0)); }, "0", "Warning: int32 with name %s does not exist\n"},
        {"getUInt32[i]", [](SResource* r, const char* n) { return str(r->getUInt32(MemberName(n), 0)); }, "0", "Warning: uint32 with name %s does not exist\n"},
        {"getInt16[i]", [](SResource* r, const char* n) { return str(r->getInt16(MemberName(n), 0)); }, "0", "Warning: int16 with name %s does not exist\n"},
        {"getUInt16[i]", [](SResource* r, const char* n) { return str(r->getUInt16(MemberName(n), 0)); }, "0", "Warning: uint16 with name %s does not exist\n"},
        {"getFx16[i]", [](SResource* r, const char* n) { return str(r->getFx16(MemberName(n), 0)); }, "0", "Warning: fx16 with name %s does not exist\n"},
        {"getInt8[i]", [](SResource* r, const char* n) { return str(r->getInt8(MemberName(n), 0)); }, "0", "Warning: int8 with name %s does not exist\n"},
        {"getUInt8[i]", [](SResource* r, const char* n) { return str(r->getUInt8(MemberName(n), 0)); }, "0", "Warning: uint8 with name %s does not exist\n"},
        {"getBool[i]", [](SResource* r, const char* n) { return str(r->getBool(MemberName(n), 0)); }, "0", "Warning: bool with name %s does not exist\n"},
        {"getResourceArray", [](SResource* r, const char* n) { return str(r->getResourceArray(MemberName(n))); }, "len0", "Warning: getResource(%s) does not exist.\n"},
        {"getFileIdArray", [](SResource* r, const char* n) { return str(r->getFileIdArray(MemberName(n))); }, "len0", "Warning: getFileId(%s) does not exist.\n"},
        {"getFileIdList", [](SResource* r, const char* n) { return str(r->getFileIdList(MemberName(n))); }, "len0", "Warning: getFileIdList(%s) does not exist.\n"},
        {"getStringArray", [](SResource* r, const char* n) { return str(r->getStringArray(MemberName(n))); }, "len0", "Warning: String with name %s does not exist\n"},
        {"getLStringArray", [](SResource* r, const char* n) { return str(r->getLStringArray(MemberName(n))); }, "len0", "Warning: getLString(%s) does not exist.\n"},
        {"getFx32Array", [](SResource* r, const char* n) { return str(r->getFx32Array(MemberName(n))); }, "len0", "Warning: getFx32(%s) does not exist.\n"},
        {"getFx16Array", [](SResource* r, const char* n) { return str(r->getFx16Array(MemberName(n))); }, "len0", "Warning: getFx32(%s) does not exist.\n"},
        {"getFloatArray", [](SResource* r, const char* n) { return str(r->getFloatArray(MemberName(n))); }, "len0", "Warning: getFx32(%s) does not exist.\n"},
        {"getInt32Array", [](SResource* r, const char* n) { return str(r->getInt32Array(MemberName(n))); }, "len0", "Warning: getInt32(%s) does not exist.\n"},
        {"getUInt32Array", [](SResource* r, const char* n) { return str(r->getUInt32Array(MemberName(n))); }, "len0", "Warning: getInt32(%s) does not exist.\n"},
        {"getInt16Array", [](SResource* r, const char* n) { return str(r->getInt16Array(MemberName(n))); }, "len0", "Warning: getInt32(%s) does not exist.\n"},
        {"getUInt16Array", [](SResource* r, const char* n) { return str(r->getUInt16Array(MemberName(n))); }, "len0", "Warning: getInt32(%s) does not exist.\n"},
        {"getInt8Array", [](SResource* r, const char* n) { return str(r->getInt8Array(MemberName(n))); }, "len0", "Warning: getInt8Array(%s) does not exist.\n"},
        {"getUInt8Array", [](SResource* r, const char* n) { return str(r->getUInt8Array(MemberName(n))); }, "len0", "Warning: getInt32(%s) does not exist.\n"},
        {"getBoolArray", [](SResource* r, const char* n) { return str(r->getBoolArray(MemberName(n))); }, "len0", nullptr},
        {"isFx32", [](SResource* r, const char* n) { return str(r->isFx32(MemberName(n))); }, "1", "Warning: isFx32(%s) does not exist\n"},
        {"isFloat", [](SResource* r, const char* n) { return str(r->isFloat(MemberName(n))); }, "1", "Warning: isFloat(%s) does not exist\n"},
        {"isInt32", [](SResource* r, const char* n) { return str(r->isInt32(MemberName(n))); }, "1", "Warning: isInt(%s) does not exist\n"},
        {"isFx32Array", [](SResource* r, const char* n) { return str(r->isFx32Array(MemberName(n))); }, "1", "Warning: isFx32Array(%s) does not exist\n"},
        {"isInt32Array", [](SResource* r, const char* n) { return str(r->isInt32Array(MemberName(n))); }, "1", "Warning: isInt32Array(%s) does not exist\n"},
        {"isFile", [](SResource* r, const char* n) { return str(r->isFile(MemberName(n))); }, "0", "Warning: isFile(%s) does not exist\n"},
        {"isResource", [](SResource* r, const char* n) { return str(r->isResource(MemberName(n))); }, "0", "Warning: isResource(%s) does not exist\n"},
        {"getArraySize", [](SResource* r, const char* n) { return str(r->getArraySize(MemberName(n))); }, "-1", "Warning: getArraySize(%s) does not exist.\n"},
        {"hasMember", [](SResource* r, const char* n) { return str(r->hasMember(MemberName(n))); }, "0", nullptr},
        {"getVector3Fx", [](SResource* r, const char* n) { return str(&r->getVector3Fx(MemberName(n)) == &Vector3Fx::ZERO); }, "1", nullptr},
        {"getMember", [](SResource* r, const char* n) { return str(r->getMember(MemberName(n))); }, "null", nullptr},
    };
    // A name absent from the string table and one that names only a member elsewhere.
    for (const char* name : {"nosuch", "radius"}) {
        // Every getter is tried with both names; "radius" exists only inside car's wheel, so
        // lookup answers for this resource alone, not for the whole table.
        for (const Case& k : cases) {
            std::string result;
            // Cleared before each call, so lines() holds only this call's records.
            Platform::MissingNames::clear();
            std::string out = captured([&] { return k.call(root, name); }, result);
            EXPECT_EQ(result, k.expected) << k.what << " " << name;
            // A getter that warns asked for the member: it is missing; a probe is not.
            const std::vector<std::string> missing = Platform::MissingNames::lines();
            // A getter that warns records "resource-tree member: " plus the name exactly once; a
            // silent probe records nothing.
            EXPECT_EQ(missing, k.warning == nullptr
                                   ? std::vector<std::string>{}
                                   : std::vector<std::string>{std::string("resource-tree member: ") + name})
                << k.what << " " << name;
            if (k.warning == nullptr) {
                EXPECT_EQ(out, "") << k.what << " " << name;
            } else {
                // The printed line starts with the location in SR_Resources.cpp, and traceMessage
                // of it must equal the expanded format plus a newline.
                EXPECT_EQ(out.rfind("src/RacingEngine/Common/SR_Resources.cpp(", 0), 0u) << out;
                EXPECT_EQ(traceMessage(out), expand(k.warning, name) + "\n") << k.what << " " << name;
            }
        }
    }
}

TEST_F(ResourceTree, NameAndIndexGetters) {
    // All stdout for the test is captured and must be empty at the end: none of these indexed
    // reads prints, even on a type mismatch.
    testing::internal::CaptureStdout();
    // A scalar ignores the index.
    EXPECT_EQ(root->getFx32(MemberName("speed"), 5), 8192);
    // 10240 is 2.5 in the 4096 scale, the third element.
    EXPECT_EQ(root->getFx32(MemberName("speeds"), 2), 10240);
    EXPECT_EQ(root->getInt32(MemberName("ints"), 0), -7);
    EXPECT_EQ(root->getInt32(MemberName("ints"), 1), 0x7FFFFFFF);
    EXPECT_EQ(root->getUInt32(MemberName("uints"), 0), 0xFFFFFFFEu);
    // 40000 does not fit in int16 and reads back as 40000 - 65536 = -25536.
    EXPECT_EQ(root->getInt16(MemberName("shorts"), 1), static_cast<int16_t>(40000 - 65536));
    EXPECT_EQ(root->getUInt16(MemberName("ushorts"), 0), 65535);
    EXPECT_EQ(root->getFx16(MemberName("fx16s"), 0), -2048);
    // getInt8 returns the stored byte as 255, not -1, just as the read by name does.
    EXPECT_EQ(root->getInt8(MemberName("bytes"), 0), 255);
    EXPECT_EQ(root->getUInt8(MemberName("ubytes"), 0), 200);
    // The scalar i8 ignores index 3, like speed above.
    EXPECT_EQ(root->getInt8(MemberName("i8"), 3), 255);
    EXPECT_EQ(int32_t(root->getLString(MemberName("locs"), 0)), 11);
    EXPECT_EQ(int32_t(root->getFileId(MemberName("files"), 1)), 5);
    EXPECT_EQ(int32_t(root->getFileId(MemberName("model"), 9)), 17);
    EXPECT_STREQ(root->getString(MemberName("names"), 1), "beta");
    EXPECT_STREQ(root->getString(MemberName("title"), 4), "This is a test");
    // The element byte as stored, not reduced to 0 or 1.
    EXPECT_EQ(root->getBool(MemberName("bools"), 0).value(), 2);
    EXPECT_EQ(root->getBool(MemberName("bools"), 1).value(), 0);
    EXPECT_EQ(root->getBool(MemberName("flag"), 0).value(), 1);
    // A null entry in parts gives nullptr.
    EXPECT_EQ(root->getResource(MemberName("parts"), 1), nullptr);
    ASSERT_NE(root->getResource(MemberName("parts"), 2), nullptr);
    EXPECT_EQ(root->getResource(MemberName("parts"), 2)->getInt32(MemberName("id")), 3);
    EXPECT_EQ(root->getResource(MemberName("none"), 0), nullptr);
    // car is a single resource, so index 7 is ignored.
    EXPECT_NE(root->getResource(MemberName("car"), 7), nullptr);
    // An empty "fileid[]" gives -1 without the assertion.
    EXPECT_EQ(int32_t(root->getFileId(MemberName("nofiles"), 0)), -1);
    // Other types give the default silently.
    EXPECT_EQ(root->getFx32(MemberName("count"), 0), 0);
    // speeds is an fx32 array, so an int32 read by index gives 0: the type must match exactly.
    EXPECT_EQ(root->getInt32(MemberName("speeds"), 0), 0);
    // Unlike getString by name, the indexed form gives "unknown" and prints nothing.
    EXPECT_STREQ(root->getString(MemberName("count"), 0), "unknown");
    EXPECT_EQ(root->getResource(MemberName("count"), 0), nullptr);
    EXPECT_EQ(int32_t(root->getFileId(MemberName("count"), 0)), -1);
    EXPECT_EQ(root->getBool(MemberName("count"), 0).value(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ResourceTree, ArrayViewsAndTheirTypes) {
    testing::internal::CaptureStdout();
    // A view over the stored elements; a wrong type or a scalar gives an empty view.
    SArray<int32_t> speeds = root->getFx32Array(MemberName("speeds"));
    ASSERT_EQ(speeds.mLength, 3);
    EXPECT_EQ(speeds[0], 0);
    EXPECT_EQ(speeds[1], 4096);
    EXPECT_EQ(speeds[2], 10240);
    // A scalar and an int32 array both give an empty fx32 view.
    EXPECT_EQ(root->getFx32Array(MemberName("speed")).mLength, 0);
    EXPECT_EQ(root->getFx32Array(MemberName("ints")).mLength, 0);
    SArray<float> floats = root->getFloatArray(MemberName("floats"));
    ASSERT_EQ(floats.mLength, 2);
    EXPECT_EQ(floats[0], -1.5f);
    SArray<const char*> names = root->getStringArray(MemberName("names"));
    ASSERT_EQ(names.mLength, 2);
    EXPECT_STREQ(names[0], "alpha");
    SArray<SResource*> parts = root->getResourceArray(MemberName("parts"));
    ASSERT_EQ(parts.mLength, 3);
    EXPECT_EQ(parts[0]->getInt32(MemberName("id")), 1);
    // A null entry stays nullptr in the view.
    EXPECT_EQ(parts[1], nullptr);
    SArray<FileId> files = root->getFileIdArray(MemberName("files"));
    ASSERT_EQ(files.mLength, 2);
    EXPECT_EQ(int32_t(files[0]), 4);
    // An empty fileid array gives length 0, not an error.
    EXPECT_EQ(root->getFileIdArray(MemberName("nofiles")).mLength, 0);
    SArray<FileId> list = root->getFileIdList(MemberName("filelist"));
    ASSERT_EQ(list.mLength, 2);
    EXPECT_EQ(int32_t(list[0]), 9);
    EXPECT_EQ(int32_t(list[1]), 8);
    // A fileid array is not a file list, so the list getter gives length 0.
    EXPECT_EQ(root->getFileIdList(MemberName("files")).mLength, 0);
    // The second locs element is the invalid id.
    EXPECT_EQ(root->getLStringArray(MemberName("locs"))[1], LString::INVALID_ID);
    EXPECT_EQ(root->getInt16Array(MemberName("shorts"))[0], -2);
    EXPECT_EQ(root->getUInt16Array(MemberName("ushorts"))[1], 1);
    EXPECT_EQ(root->getFx16Array(MemberName("fx16s"))[0], -2048);
    EXPECT_EQ(root->getInt8Array(MemberName("bytes"))[1], 7);
    EXPECT_EQ(root->getUInt8Array(MemberName("ubytes"))[0], 200);
    EXPECT_EQ(root->getUInt32Array(MemberName("uints"))[0], 0xFFFFFFFEu);
    EXPECT_EQ(root->getInt32Array(MemberName("ints"))[0], -7);
    // The raw byte 2, as with getBool by index.
    EXPECT_EQ(root->getBoolArray(MemberName("bools"))[0], 2);
    // A scalar bool has no bool-array view.
    EXPECT_EQ(root->getBoolArray(MemberName("flag")).mLength, 0);

    // x, y and z in the 4096 scale: 1.0, -2.0 and 0.5.
    const Vector3Fx& pos = root->getVector3Fx(MemberName("pos"));
    EXPECT_EQ(pos.x, 4096);
    EXPECT_EQ(pos.y, -8192);
    EXPECT_EQ(pos.z, 2048);
    // getColor returns bytes; the checks read indices 0, 1 and 3.
    const unsigned char* tint = root->getColor(MemberName("tint"));
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint[0], 255);
    EXPECT_EQ(tint[1], 128);
    EXPECT_EQ(tint[3], 255);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ResourceTree, TypeTestsAndArraySizes) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(root->isFx32(MemberName("speed")));
    EXPECT_FALSE(root->isInt32(MemberName("speed")));
    EXPECT_TRUE(root->isInt32(MemberName("count")));
    EXPECT_TRUE(root->isFloat(MemberName("ratio")));
    EXPECT_TRUE(root->isFx32Array(MemberName("speeds")));
    EXPECT_FALSE(root->isFx32Array(MemberName("ints")));
    EXPECT_TRUE(root->isInt32Array(MemberName("ints")));
    EXPECT_TRUE(root->isFile(MemberName("model")));
    // A fileid array is not a file.
    EXPECT_FALSE(root->isFile(MemberName("files")));
    EXPECT_TRUE(root->isResource(MemberName("car")));
    // A resource member holding -1 still counts as a resource.
    EXPECT_TRUE(root->isResource(MemberName("none")));
    // An array of resources is not itself a resource.
    EXPECT_FALSE(root->isResource(MemberName("parts")));
    EXPECT_EQ(root->getArraySize(MemberName("speeds")), 3);
    EXPECT_EQ(root->getArraySize(MemberName("parts")), 3);
    EXPECT_EQ(root->getArraySize(MemberName("nofiles")), 0);
    // Byte arrays count elements, 2 here.
    EXPECT_EQ(root->getArraySize(MemberName("bytes")), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    testing::internal::CaptureStdout();
    // A scalar gives 0 and a warning, unlike the -1 for a missing name; the message ends with a
    // doubled newline.
    EXPECT_EQ(root->getArraySize(MemberName("speed")), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(traceMessage(out), "Warning: getArraySize(speed) on a member that is not an Array!.\n\n");
    testing::internal::CaptureStdout();
    // A file list is not counted as an array either; its output is captured and discarded without
    // a check.
    EXPECT_EQ(root->getArraySize(MemberName("filelist")), 0);
    testing::internal::GetCapturedStdout();
}

using ResourceTreeDeathTest = ResourceTree;

TEST_F(ResourceTreeDeathTest, ArrayIndexOutsideTheLengthStopsTheProgram) {
    SArray<int32_t> speeds = root->getFx32Array(MemberName("speeds"));
    // Indexing outside [0, mLength) fails the assertion whose text contains index<mLength, and a
    // negative index does too.
    EXPECT_DEATH((void)speeds[3], "index<mLength");
    EXPECT_DEATH((void)speeds[-1], "index<mLength");
    // Getters taking a name and an index run the same check on arrays; files has 2 elements, so
    // index 2 fails.
    EXPECT_DEATH((void)root->getFx32(MemberName("speeds"), 3), "index<mLength");
    EXPECT_DEATH((void)root->getInt32(MemberName("ints"), -1), "index<mLength");
    EXPECT_DEATH((void)root->getFileId(MemberName("files"), 2), "index<mLength");
    // A default view has length 0, so even index 0 fails.
    EXPECT_DEATH((void)SArray<int32_t>()[0], "index<mLength");
}

TEST_F(ResourceTreeDeathTest, SelfTestChecksTheTestResource) {
    // The fixture's "test" resource holds the expected values: nothing stops.
    testing::internal::CaptureStdout();
    gTestData(root);
    // nullptr is accepted as well.
    gTestData(nullptr);
    testing::internal::GetCapturedStdout();

    // A tree whose testint is 2993, one more than the value gTestData checks for.
    TempFolder wrong;
    std::ofstream(wrong.path() / "src.xml") << "<resource><resource name=\"test\"><int32 name=\"testint\">2993</int32>"
                                             "<fx16 name=\"testfx16\" raw=\"true\">0x2000</fx16>"
                                             "<string name=\"teststring\">This is a test</string></resource></resource>";
    ASSERT_TRUE(buildWaf((wrong.path() / "src.xml").string(), wrong.path()));
    // Loading happens inside the death statement, which gtest runs in a child process, so the
    // parent keeps the suite's loaded tree.
    EXPECT_DEATH(
        {
            createIn(wrong.path());
            gTestData(SResources::sResource->getRoot());
        },
        "testInt == 2992");
}
