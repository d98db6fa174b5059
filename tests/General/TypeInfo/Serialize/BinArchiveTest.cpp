// Tests of the binary archive: the file image, round trips of object graphs
// with shared, cyclic and null references, and refusals of bad input.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "General/Base/StringID.h"
#include "General/TypeInfo/Serialize/BinArchive.h"
#include "SerialClasses.h"
#include "tests/Support/TestSupport.h"

namespace {

struct FreeStringTable : testing::Environment {
    void TearDown() override { StringID::Destroy(); }
};
const auto* sFreeStrings = testing::AddGlobalTestEnvironment(new FreeStringTable);

// Little-endian image builder, independent of the archive's own writer.
struct Image {
    std::vector<unsigned char> bytes;
    Image& tag(const char* t) {
        bytes.insert(bytes.end(), t, t + 4);
        return *this;
    }
    // Writes the low byte first: i32(0x01020304) appends 04 03 02 01, and i32(-1) appends four
    // 0xFF bytes.
    Image& i32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(u >> (8 * i)));
        return *this;
    }
    Image& raw(const void* p, size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        bytes.insert(bytes.end(), c, c + n);
        return *this;
    }
    Image& zeros(size_t n) {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }
};

int32_t nodeId() { return SerialNode::mTypeInfo.getTypeID(); }

class BinArchiveTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        touchSerialClasses();
        // Id 0 is held by sIdZeroRecord, and an object whose class has id 0 cannot be stored, as
        // the last store test checks.
        ASSERT_NE(nodeId(), 0) << "the test class must have a storable id";
    }
    void TearDown() override {
        // Frees every node made or loaded by the test, including fresh ones from node(), so no
        // node outlives its test.
        SerialNode::deleteAll();
        TempFolderTest::TearDown();
    }

    static SerialNode* node(int32_t value) {
        auto* n = new SerialNode;
        n->value = value;
        // Each byte is value*7+i cut to 8 bits, so two nodes with equal values have equal bytes;
        // value 2 gives 14, 15, 16 and so on.
        for (size_t i = 0; i < sizeof n->bytes; ++i) n->bytes[i] = static_cast<uint8_t>(value * 7 + i);
        return n;
    }

    // A header and a buffer of the given size holding body, zero-padded.
    std::string writeImage(const std::string& name, const Image& body, size_t bufferSize, int32_t count = 1) {
        // The count is written as given and the body is padded with zeros up to bufferSize, so a
        // case can end its data exactly where it wants; a longer body is not cut.
        Image file;
        file.tag("FILE").i32(count).raw(body.bytes.data(), body.bytes.size());
        if (body.bytes.size() < bufferSize) file.zeros(bufferSize - body.bytes.size());
        EXPECT_TRUE(qzk_test::writeFile(path(name), file.bytes));
        return path(name);
    }
};

TEST_F(BinArchiveTest, TheFileImageIsTagCountAndTheWholeBuffer) {
    SerialNode* n = node(0x01020304);
    n->right = n;  // a reference to itself is stored as its handle
    {
        BinArchive ar(path("one.bin").c_str(), true, 128);
        ar.StoreObject(n, "n");
        ar.StoreObject(nullptr, "none");
        ar.StoreObject(n, "again");
        EXPECT_EQ(ar.GetLastError(), ARCHIVE_OK);
        // Only the node counts: the null is no object and the repeats are references.
        EXPECT_EQ(ar.GetStoredCount(), 1);
    }
    Image body;
    // The body starts with the new-object mark -1, the type id, the value and the 50 bytes, then
    // the left and right references in field order.
    body.i32(-1).i32(nodeId()).i32(0x01020304).raw(n->bytes, sizeof n->bytes);
    body.i32(-1).i32(0);  // left: a first null
    body.i32(0);          // right: the node itself
    body.i32(1);          // "none": the null met before
    body.i32(0);          // "again"
    Image expected;
    // 8 header bytes, then the 128-byte buffer: 62 bytes of fields, 8 for the first null, three
    // 4-byte handles, 82 in all, then 46 zeros.
    expected.tag("FILE").i32(1).raw(body.bytes.data(), body.bytes.size()).zeros(128 - body.bytes.size());
    EXPECT_EQ(qzk_test::readBytes(path("one.bin")), expected.bytes);
}

TEST_F(BinArchiveTest, SharedCyclicAndNullReferencesRoundTrip) {
    SerialNode* a = node(1);
    SerialNode* b = node(2);
    SerialNode* c = node(3);
    a->left = b;
    a->right = c;
    b->right = c;  // shared
    c->left = a;   // cycle
    {
        BinArchive ar(path("graph.bin").c_str(), true);
        ar.StoreObject(a, "a");
        ar.StoreObject(nullptr, "gap");
        ar.StoreObject(c, "c");
        ar.Flush();
        EXPECT_EQ(ar.GetLastError(), ARCHIVE_OK);
    }
    // Frees the originals, so every node alive from here on came from loading.
    SerialNode::deleteAll();

    BinArchive ar(path("graph.bin").c_str(), false);
    ar.Read();
    ASSERT_EQ(ar.GetLastError(), ARCHIVE_OK);
    // Three objects a, b and c, reached through references; the null is not counted.
    EXPECT_EQ(ar.GetStoredCount(), 3);
    auto* a2 = dynamic_cast<SerialNode*>(ar.LoadObject("a"));
    EXPECT_EQ(ar.LoadObject("gap"), nullptr);
    auto* c2 = dynamic_cast<SerialNode*>(ar.LoadObject("c"));
    ASSERT_EQ(ar.GetLastError(), ARCHIVE_OK);
    ASSERT_NE(a2, nullptr);
    ASSERT_NE(a2->left, nullptr);
    EXPECT_EQ(a2->right, c2);
    EXPECT_EQ(a2->left->right, c2);
    EXPECT_EQ(c2->left, a2);
    EXPECT_EQ(a2->left->left, nullptr);
    EXPECT_EQ(SerialNode::live().size(), 3u);
    // Fresh nodes with the same values give the expected bytes; they stay alive until TearDown
    // frees them, after the count above was checked.
    SerialNode* expected[] = {node(1), node(2), node(3)};
    SerialNode* loaded[] = {a2, a2->left, c2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded[i]->value, expected[i]->value);
        EXPECT_EQ(std::memcmp(loaded[i]->bytes, expected[i]->bytes, sizeof expected[i]->bytes), 0);
    }
    EXPECT_FALSE(ar.Load("graph.bin"));
}

TEST_F(BinArchiveTest, NullsKeepTheHandlesOfLaterObjectsInStep) {
    SerialNode* a = node(5);
    {
        BinArchive ar(path("nulls.bin").c_str(), true);
        // The first null takes handle 0, the second refers back to it, so a takes handle 1 and its
        // repeat writes 1; loading must keep the same numbering.
        ar.StoreObject(nullptr, "n1");
        ar.StoreObject(nullptr, "n2");
        ar.StoreObject(a, "a");
        ar.StoreObject(a, "a again");
    }
    SerialNode::deleteAll();
    BinArchive ar(path("nulls.bin").c_str(), false);
    ar.Read();
    EXPECT_EQ(ar.LoadObject("n1"), nullptr);
    EXPECT_EQ(ar.LoadObject("n2"), nullptr);
    BaseObject* first = ar.LoadObject("a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ar.LoadObject("a again"), first);
    EXPECT_EQ(ar.GetLastError(), ARCHIVE_OK);
}

TEST_F(BinArchiveTest, AStorePastTheBufferEndWritesNothingAndNoFile) {
    SerialNode* a = node(1);
    a->left = node(2);
    std::string file = path("full.bin");
    {
        // Room for the first node's record up to its references, not for the second node.
        BinArchive ar(file.c_str(), true, 8 + 4 + 50 + 4);
        // 66 bytes hold a's handle and type (8), value (4), bytes (50) and the -1 that opens the
        // left node; that node's type id is the first write that does not fit.
        ar.StoreObject(a, "a");
        EXPECT_EQ(ar.GetLastError(), ARCHIVE_ERROR_BUFFER_FULL);
        // The write that failed adds nothing, so the used size stops exactly at the buffer size.
        EXPECT_EQ(ar.GetUsedSize(), 66u);
        int32_t small = 7;
        ar.Store(&small, 0, "nothing");
        ar.Store(&small, 4, "refused");  // would fit, but the image is already broken
        EXPECT_EQ(ar.GetUsedSize(), 66u);
        // With an error set, Flush writes no file and keeps the error.
        ar.Flush();
        EXPECT_EQ(ar.GetLastError(), ARCHIVE_ERROR_BUFFER_FULL);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(BinArchiveTest, NestingDeeperThanTheLimitIsRefused) {
    std::vector<SerialNode*> chain;
    // kMaxNesting + 1 nodes, each linked as the left child of the one before.
    for (int i = 0; i <= Archive::kMaxNesting; ++i) chain.push_back(node(i));
    for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->left = chain[i + 1];
    const unsigned big = 200 * 1024;
    {
        BinArchive ar(path("deep.bin").c_str(), true, big);
        ar.StoreObject(chain[1], "limit");  // exactly kMaxNesting objects inside one another
        EXPECT_EQ(ar.GetLastError(), ARCHIVE_OK);
    }
    {
        BinArchive ar(path("deeper.bin").c_str(), true, big);
        // Starting one node higher makes the chain one level too deep.
        ar.StoreObject(chain[0], "over");
        EXPECT_EQ(ar.GetLastError(), ARCHIVE_ERROR_TOO_DEEP);
    }
    // A store refused for depth leaves no file, like a full buffer.
    EXPECT_FALSE(std::filesystem::exists(path("deeper.bin")));
    SerialNode::deleteAll();
    BinArchive ar(path("deep.bin").c_str(), false, big);
    ar.Read();
    auto* top = dynamic_cast<SerialNode*>(ar.LoadObject("limit"));
    ASSERT_NE(top, nullptr);
    int length = 0;
    for (SerialNode* n = top; n != nullptr; n = n->left) ++length;
    EXPECT_EQ(length, Archive::kMaxNesting);
}

TEST_F(BinArchiveTest, ReadRefusesShortAndForeignFiles) {
    struct Case {
        const char* name;
        std::string content;
        int error;
    } cases[] = {
        {"empty", "", ARCHIVE_ERROR_FILE_TOO_SHORT},
        {"seven", std::string("FILE\1\0\0", 7), ARCHIVE_ERROR_FILE_TOO_SHORT},
        {"tag", std::string("FILX\0\0\0\0", 8), ARCHIVE_ERROR_BAD_TAG},
        {"lower", std::string("file\1\0\0\0abcd", 12), ARCHIVE_ERROR_BAD_TAG},
    };
    // The header is a 4-byte tag and a 4-byte count, so 7 bytes are too short; the tag must match
    // exactly, so a lowercase one fails as well.
    for (const Case& c : cases) {
        ASSERT_TRUE(qzk_test::writeFile(path(c.name), c.content));
        BinArchive ar(path(c.name).c_str(), false, 64);
        ar.Read();
        EXPECT_EQ(ar.GetLastError(), c.error) << c.name;
        EXPECT_EQ(ar.LoadObject("x"), nullptr) << c.name;
    }
    BinArchive missing(path("missing.bin").c_str(), false);
    missing.Read();
    // A missing file fails at Read with an open error rather than as a short file.
    EXPECT_EQ(missing.GetLastError(), ARCHIVE_ERROR_OPEN);
}

TEST_F(BinArchiveTest, CorruptRecordsGiveNullAnErrorAndNoLeftovers) {
    const int32_t abstractId = SerialShape::mTypeInfo.getTypeID();
    const int32_t rootId = BaseObject::mTypeInfo.getTypeID();
    // Zeros used as the 50 field bytes of the outer records.
    uint8_t bytes[50] = {};
    // "Cut in the fields" gives 12 + 10 bytes, ten of the 50; "cut in a nested node" gives the
    // outer record, then the nested node's mark, type, value and 20 of its bytes; the nested
    // handle 1 is not yet assigned, since only the outer node holds handle 0.
    struct Case {
        const char* name;
        Image body;
        size_t bufferSize;
        int error;
    } cases[] = {
        {"handle out of range", Image().i32(3), 64, ARCHIVE_ERROR_BAD_HANDLE},
        {"negative handle", Image().i32(-2), 64, ARCHIVE_ERROR_BAD_HANDLE},
        {"unknown type", Image().i32(-1).i32(0x7FFF0001), 64, ARCHIVE_ERROR_UNKNOWN_TYPE},
        {"abstract type", Image().i32(-1).i32(abstractId), 64, ARCHIVE_ERROR_ABSTRACT_TYPE},
        {"root type", Image().i32(-1).i32(rootId), 64, ARCHIVE_ERROR_ABSTRACT_TYPE},
        {"cut in the handle", Image(), 2, ARCHIVE_ERROR_TRUNCATED},
        {"cut in the fields", Image().i32(-1).i32(nodeId()).i32(9), 12 + 10, ARCHIVE_ERROR_TRUNCATED},
        {"cut in a nested node",
         Image().i32(-1).i32(nodeId()).i32(9).raw(bytes, 50).i32(-1).i32(nodeId()).i32(10),
         8 + 4 + 50 + 8 + 4 + 20, ARCHIVE_ERROR_TRUNCATED},
        {"bad nested handle", Image().i32(-1).i32(nodeId()).i32(9).raw(bytes, 50).i32(1), 128,
         ARCHIVE_ERROR_BAD_HANDLE},
    };
    for (Case& c : cases) {
        std::string file = writeImage("corrupt.bin", c.body, c.bufferSize);
        BinArchive ar(file.c_str(), false, static_cast<unsigned>(c.bufferSize));
        ar.Read();
        // The header is sound, so Read succeeds; each fault shows only when LoadObject walks the
        // record.
        ASSERT_EQ(ar.GetLastError(), ARCHIVE_OK) << c.name;
        EXPECT_EQ(ar.LoadObject("x"), nullptr) << c.name;
        EXPECT_EQ(ar.GetLastError(), c.error) << c.name;
        // The outer node, already built when its nested record fails, must be freed before
        // LoadObject returns.
        EXPECT_TRUE(SerialNode::live().empty()) << c.name << ": a half-loaded node was kept";
    }
}

TEST_F(BinArchiveTest, AFailedLoadKeepsTheObjectsOfEarlierLoads) {
    // Record of a: handle and type (8), value (4), bytes (50), a first null (8), that null again (4).
    const unsigned recordSize = 74;
    {
        BinArchive ar(path("two.bin").c_str(), true, 1024);
        ar.StoreObject(node(1), "a");
        ar.StoreObject(node(2), "b");
        // b's record has handle and type (8), value (4), bytes (50) and two 4-byte references to
        // the null handle that a's record created: 144 bytes in all.
        EXPECT_EQ(ar.GetUsedSize(), recordSize + 8 + 4 + 50 + 4 + 4);
    }
    SerialNode::deleteAll();
    // Cut the file inside b's bytes.
    std::vector<unsigned char> image = qzk_test::readBytes(path("two.bin"));
    // 8 header bytes, a's 74, then b's mark, type and value (12) and 20 of its 50 bytes: 114
    // bytes.
    image.resize(8 + recordSize + 8 + 4 + 20);
    ASSERT_TRUE(qzk_test::writeFile(path("two.bin"), image));

    BinArchive ar(path("two.bin").c_str(), false, 1024);
    ar.Read();
    // On loading, the used size is the data after the header: 114 - 8 = 106, not the 1024-byte
    // buffer.
    EXPECT_EQ(ar.GetUsedSize(), recordSize + 32);
    BaseObject* first = ar.LoadObject("a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ar.LoadObject("b"), nullptr);
    EXPECT_EQ(ar.GetLastError(), ARCHIVE_ERROR_TRUNCATED);
    // The partly built b is freed; a, loaded before the failure, stays alive.
    EXPECT_EQ(SerialNode::live().size(), 1u);
    EXPECT_EQ(SerialNode::live().count(static_cast<SerialNode*>(first)), 1u);
    // Beyond the data every load fails the same way.
    EXPECT_EQ(ar.LoadObject("c"), nullptr);
    EXPECT_EQ(ar.GetLastError(), ARCHIVE_ERROR_TRUNCATED);
}

TEST_F(BinArchiveTest, AnObjectWhoseClassHasTypeIdZeroIsNotStored) {
    ASSERT_EQ(sIdZeroRecord.getTypeID(), 0);
    SerialIdZero zero;
    SerialNode* a = node(1);
    a->left = &zero;
    {
        BinArchive ar(path("zero.bin").c_str(), true, 256);
        ar.StoreObject(a, "a");  // it would load back as a null reference
        EXPECT_EQ(ar.GetLastError(), ARCHIVE_ERROR_UNSTORABLE);
        // 62 bytes are a's handle, type, value and bytes; nothing of the left reference is
        // written.
        EXPECT_EQ(ar.GetUsedSize(), 8u + 4u + 50u);
    }
    EXPECT_FALSE(std::filesystem::exists(path("zero.bin")));
}

TEST_F(BinArchiveTest, EachArchiveKeepsToItsDirection) {
    BinArchive storing(path("mode.bin").c_str(), true, 16);
    EXPECT_TRUE(storing.IsStoring());
    EXPECT_FALSE(storing.IsLoading());
    int32_t v = 0;
    // A storing archive refuses loads, sets a wrong-mode error and gives null objects.
    storing.Load(&v, 4, "v");
    EXPECT_EQ(storing.GetLastError(), ARCHIVE_ERROR_WRONG_MODE);
    EXPECT_EQ(storing.LoadObject("x"), nullptr);

    BinArchive loading(path("mode.bin").c_str(), false, 16);
    EXPECT_TRUE(loading.IsLoading());
    loading.Store(&v, 4, "v");
    EXPECT_EQ(loading.GetLastError(), ARCHIVE_ERROR_WRONG_MODE);
    loading.Flush();
    EXPECT_FALSE(std::filesystem::exists(path("mode.bin")));
}

}  // namespace
