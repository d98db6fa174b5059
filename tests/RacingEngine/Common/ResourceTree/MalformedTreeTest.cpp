// Damaged resource trees, made with qzk_rdfc's damage options: each is
// refused (the tree stays empty, a trace says why) or, where the damage only
// touches one member, that member reads as absent; nothing reads outside
// the image. Also an image written word by word from the layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "General/Base/Hash.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "TreeFixture.h"

using qzk_test::readBytes;

TEST(MalformedTree, DamagedImagesAreRefused) {
    struct Case { const char* options; const char* reason; } cases[] = {
        {"--bad-offset", "relocation offset outside the image"},
        {"--bad-target", "reference points outside the image"},
        {"--count-too-large", "relocation count does not fit the list"},
        {"--duplicate-relocation", "relocation offset listed twice"},
        {"--truncate-rdf 4", "image too small"},
        {"--truncate-rdf 40", "reference points outside the image"},
        {"--drop-relocation 0", "no string table"},
        {"--bad-hash", "hash does not match its name"},
    };
    for (const Case& k : cases) {
        TempFolder folder;
        ASSERT_TRUE(buildWaf(treeSource("tree.xml"), folder.path(), k.options)) << k.options;
        std::string out = createIn(folder.path());
        ASSERT_NE(SResources::sResource, nullptr);
        EXPECT_FALSE(SResources::sResource->isLoaded()) << k.options;
        EXPECT_EQ(SResources::sResource->getRoot(), nullptr) << k.options;
        EXPECT_EQ(SResources::sResource->getStringTable(), nullptr) << k.options;
        EXPECT_NE(out.find(k.reason), std::string::npos) << k.options << ": " << out;
        SResources::sDestroy();
    }
}

TEST(MalformedTree, MissingArchiveOrEntryLeavesTheTreeEmptySilently) {
    TempFolder folder;
    EXPECT_EQ(createIn(folder.path()), "");
    EXPECT_FALSE(SResources::sResource->isLoaded());
    SResources::sDestroy();

    // An archive without "main.raf".
    ASSERT_TRUE(buildWaf(treeSource("tree.xml"), folder.path()));
    std::filesystem::remove(folder.path() / "rdf/main.raf");
    ASSERT_EQ(qzk_test::runTool("qzk_waf", "pack " + qzk_test::shellQuote((folder.path() / "Data/main.waf").string()) +
                                               " " + qzk_test::shellQuote((folder.path() / "rdf").string())),
              0);
    EXPECT_EQ(createIn(folder.path()), "");
    EXPECT_FALSE(SResources::sResource->isLoaded());
    SResources::sDestroy();
}

TEST(MalformedTree, BadStringIndexIsRefusedAtLoad) {
    TempFolder folder;
    ASSERT_TRUE(buildWaf(treeSource("tree.xml"), folder.path(), "--bad-string-index"));
    std::string out = createIn(folder.path());
    EXPECT_FALSE(SResources::sResource->isLoaded());
    EXPECT_NE(out.find("member type index outside the string table"), std::string::npos) << out;
    SResources::sDestroy();
}

TEST(MalformedTree, AReferenceMissingFromTheListReadsAsAbsent) {
    TempFolder folder;
    ASSERT_TRUE(buildWaf(treeSource("tree.xml"), folder.path()));
    auto raf = readBytes(folder.path() / "rdf/main.raf");
    int32_t count;
    std::memcpy(&count, raf.data(), 4);
    // The last listed word is the last reference member of the root ("empty32").
    ASSERT_TRUE(buildWaf(treeSource("tree.xml"), folder.path(), "--drop-relocation " + std::to_string(count - 1)));
    createIn(folder.path());
    ASSERT_TRUE(SResources::sResource->isLoaded());
    SResource* root = SResources::sResource->getRoot();
    testing::internal::CaptureStdout();
    EXPECT_EQ(root->getInt32Array(MemberName("empty32")).mLength, 0);
    EXPECT_EQ(root->getArraySize(MemberName("empty32")), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("holds no valid array"), std::string::npos);
    EXPECT_STREQ(root->getString(MemberName("title")), "This is a test");
    SResources::sDestroy();
}

TEST(MalformedTree, ImagesGivenDirectly) {
    TempFolder folder;
    ASSERT_TRUE(buildWaf(treeSource("tree.xml"), folder.path()));
    auto rdf = readBytes(folder.path() / "rdf/main.rdf");
    auto raf = readBytes(folder.path() / "rdf/main.raf");
    SResources res;
    SResources* saved = SResources::sResource;
    SResources::sResource = &res;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(res.loadImage(rdf.data(), static_cast<int32_t>(rdf.size()), raf.data(), static_cast<int32_t>(raf.size())));
    // A list with no entries leaves the header unresolved.
    const unsigned char none[4] = {0, 0, 0, 0};
    EXPECT_FALSE(res.loadImage(rdf.data(), static_cast<int32_t>(rdf.size()), none, 4));
    EXPECT_FALSE(res.loadImage(rdf.data(), static_cast<int32_t>(rdf.size()), raf.data(), 3));
    EXPECT_FALSE(res.loadImage(rdf.data(), 7, raf.data(), static_cast<int32_t>(raf.size())));
    // Loading again replaces the image.
    EXPECT_TRUE(res.loadImage(rdf.data(), static_cast<int32_t>(rdf.size()), raf.data(), static_cast<int32_t>(raf.size())));
    testing::internal::GetCapturedStdout();
    ASSERT_NE(res.getRoot(), nullptr);
    EXPECT_EQ(res.getRoot()->getInt32(MemberName("count")), 2992);
    res.unload();
    EXPECT_EQ(res.getRoot(), nullptr);
    SResources::sResource = saved;
}

TEST(MalformedTreeDeathTest, DestroyWithoutCreateStops) {
    EXPECT_DEATH(
        {
            SResources::sResource = nullptr;
            SResources::sDestroy();
        },
        "sResource");
}

namespace {
// A resource image written word by word from its layout, so that a mistake
// shared by the loader and qzk_rdfc cannot pass. "main.rdf": word 0 refers
// to the string table, word 1 to the root resource. The string table is the
// name count, a reference to the names' hashes (ascending) and a reference to
// the references of the zero-terminated names. A resource is its member count
// and 8-byte members: type and name as 16-bit string-table indices, then the
// value word (a reference for strings and resources). "main.raf" is the
// count of reference words, then the offset of each. Little-endian.
class ImageWriter {
public:
    uint32_t at() const { return static_cast<uint32_t>(bytes.size()); }
    void word(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void half(uint16_t v) {
        bytes.push_back(static_cast<unsigned char>(v));
        bytes.push_back(static_cast<unsigned char>(v >> 8));
    }
    // A reference word whose target is patched in later.
    uint32_t reference() {
        refs.push_back(at());
        word(0);
        return refs.back();
    }
    void pointHere(uint32_t referenceWord) {
        for (int i = 0; i < 4; ++i) bytes[referenceWord + i] = static_cast<unsigned char>(at() >> (8 * i));
    }
    void text(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
        while (bytes.size() % 4 != 0) bytes.push_back(0);
    }
    std::vector<unsigned char> relocationList() const {
        ImageWriter list;
        list.word(static_cast<uint32_t>(refs.size()));
        for (uint32_t r : refs) list.word(r);
        return list.bytes;
    }
    std::vector<unsigned char> bytes;
    std::vector<uint32_t> refs;
};
}  // namespace

TEST(ResourceLayout, HandWrittenImageReadsBack) {
    std::vector<std::string> names = {"int32", "string", "resource", "count", "title", "child", "x"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return gStringHash(a.c_str()) < gStringHash(b.c_str()); });
    auto index = [&](const char* n) {
        return static_cast<uint16_t>(std::find(names.begin(), names.end(), n) - names.begin());
    };
    ImageWriter w;
    const uint32_t tableRef = w.reference();
    const uint32_t rootRef = w.reference();
    w.pointHere(tableRef);
    w.word(static_cast<uint32_t>(names.size()));
    const uint32_t hashesRef = w.reference();
    const uint32_t stringsRef = w.reference();
    w.pointHere(hashesRef);
    for (const std::string& n : names) w.word(gStringHash(n.c_str()));
    w.pointHere(stringsRef);
    std::vector<uint32_t> nameRefs;
    for (size_t i = 0; i < names.size(); ++i) nameRefs.push_back(w.reference());
    for (size_t i = 0; i < names.size(); ++i) {
        w.pointHere(nameRefs[i]);
        w.text(names[i]);
    }
    w.pointHere(rootRef);
    w.word(3);
    w.half(index("int32")), w.half(index("count")), w.word(static_cast<uint32_t>(-2992));
    w.half(index("string")), w.half(index("title"));
    const uint32_t titleRef = w.reference();
    w.half(index("resource")), w.half(index("child"));
    const uint32_t childRef = w.reference();
    w.pointHere(titleRef);
    w.text("QuorinZog");
    w.pointHere(childRef);
    w.word(1);
    w.half(index("int32")), w.half(index("x")), w.word(7);
    const std::vector<unsigned char> raf = w.relocationList();

    SResources res;
    SResources* saved = SResources::sResource;
    SResources::sResource = &res;
    std::string out = qzk_test::captureStdout([&] {
        ASSERT_TRUE(res.loadImage(w.bytes.data(), static_cast<int32_t>(w.bytes.size()), raf.data(),
                                  static_cast<int32_t>(raf.size())));
    });
    SResource* root = res.getRoot();
    ASSERT_NE(root, nullptr) << out;
    EXPECT_EQ(root->getMemberCount(), 3);
    EXPECT_EQ(root->getInt32(MemberName("count")), -2992);
    EXPECT_STREQ(root->getString(MemberName("title")), "QuorinZog");
    SResource* child = root->getResource(MemberName("child"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getInt32(MemberName("x")), 7);
    EXPECT_EQ(res.getStringTable()->getCount(), static_cast<int32_t>(names.size()));
    EXPECT_STREQ(res.getStringTable()->getString(index("title")), "title");
    SResources::sResource = saved;
}
