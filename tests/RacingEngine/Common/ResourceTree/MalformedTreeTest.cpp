// Damaged resource trees, made with qzk_rdfc's damage options: each is
// refused (the tree stays empty, a trace says why) or, where the damage only
// touches one member, that member reads as absent; nothing reads outside
// the image.
#include <gtest/gtest.h>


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
