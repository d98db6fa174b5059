// The load-time walk over the resource tree: damage that the getters would
// otherwise meet silently is refused at load with a trace naming it, while
// shared resources, cycles and deep nesting load as before.
#include <gtest/gtest.h>

#include <cstring>

#include "RacingEngine/Common/SR_Resources.h"
#include "TreeFixture.h"

using qzk_test::readBytes;

namespace {

uint32_t wordAt(const std::vector<unsigned char>& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
void putWord(std::vector<unsigned char>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// A compiled tree's two files, with the image offsets of named root members
// found through a loaded copy.
struct Image {
    std::vector<unsigned char> rdf, raf;

    explicit Image(const char* source) {
        TempFolder folder;
        EXPECT_TRUE(buildWaf(treeSource(source), folder.path()));
        rdf = readBytes(folder.path() / "rdf/main.rdf");
        raf = readBytes(folder.path() / "rdf/main.raf");
    }
    // Offset of the member record called name in the root resource.
    size_t memberOffset(const char* name) {
        SResources res;
        SResources* saved = SResources::sResource;
        SResources::sResource = &res;
        EXPECT_TRUE(res.loadImage(rdf.data(), static_cast<int32_t>(rdf.size()), raf.data(), static_cast<int32_t>(raf.size())));
        SResource* root = res.getRoot();
        const SResourceMember* m = root != nullptr ? root->getMember(MemberName(name)) : nullptr;
        size_t at = m == nullptr ? 0
                                 : wordAt(rdf, 4) + static_cast<size_t>(reinterpret_cast<const unsigned char*>(m) -
                                                                        reinterpret_cast<const unsigned char*>(root));
        SResources::sResource = saved;
        EXPECT_NE(at, 0u) << name;
        return at;
    }
    // Loads into a fresh tree; the trace output goes to out.
    bool load(std::string& out) {
        SResources res;
        SResources* saved = SResources::sResource;
        SResources::sResource = &res;
        bool ok = false;
        out = qzk_test::captureStdout([&] {
            ok = res.loadImage(rdf.data(), static_cast<int32_t>(rdf.size()), raf.data(), static_cast<int32_t>(raf.size()));
        });
        EXPECT_EQ(ok, res.isLoaded());
        SResources::sResource = saved;
        return ok;
    }
};

void setIndex(std::vector<unsigned char>& rdf, size_t at, int16_t v) { std::memcpy(rdf.data() + at, &v, 2); }

}  // namespace

TEST(TreeWalk, SoundTreeLoadsSilently) {
    Image image("tree.xml");
    std::string out;
    EXPECT_TRUE(image.load(out));
    EXPECT_EQ(out, "");
}

TEST(TreeWalk, DamagedMembersAreRefused) {
    struct Case {
        const char* what;
        void (*damage)(Image&);
        const char* reason;
    } cases[] = {
        {"type index past the table",
         [](Image& i) { setIndex(i.rdf, i.memberOffset("count"), static_cast<int16_t>(wordAt(i.rdf, wordAt(i.rdf, 0)))); },
         "member type index outside the string table"},
        {"negative type index", [](Image& i) { setIndex(i.rdf, i.memberOffset("count"), -1); },
         "member type index outside the string table"},
        {"name index past the table", [](Image& i) { setIndex(i.rdf, i.memberOffset("count") + 2, 32767); },
         "member name index outside the string table"},
        {"name index in a nested resource",
         [](Image& i) {
             size_t car = wordAt(i.rdf, i.memberOffset("car") + 4);
             setIndex(i.rdf, car + 4 + 2, -3);
         },
         "member name index outside the string table"},
        {"text running into the spare bytes",
         [](Image& i) {
             size_t at = i.rdf.size();
             for (char c : std::string("unterminated")) i.rdf.push_back(static_cast<unsigned char>(c));
             putWord(i.rdf, i.memberOffset("title") + 4, static_cast<uint32_t>(at));
         },
         "text runs past the end of the image"},
        {"array of texts with one running into the spare bytes",
         [](Image& i) {
             size_t names = wordAt(i.rdf, i.memberOffset("names") + 4);
             size_t at = i.rdf.size();
             i.rdf.push_back('x');
             putWord(i.rdf, names + 8, static_cast<uint32_t>(at));
         },
         "text runs past the end of the image"},
        {"array length past the image",
         [](Image& i) {
             size_t ints = wordAt(i.rdf, i.memberOffset("ints") + 4);
             putWord(i.rdf, ints, static_cast<uint32_t>(i.rdf.size() / 4));
         },
         "array runs past the end of the image"},
        {"negative array length",
         [](Image& i) { putWord(i.rdf, wordAt(i.rdf, i.memberOffset("bytes") + 4), 0x80000000u); },
         "array runs past the end of the image"},
        {"name index in a resource reached through an array",
         [](Image& i) {
             size_t parts = wordAt(i.rdf, i.memberOffset("parts") + 4);
             size_t first = wordAt(i.rdf, parts + 4);
             setIndex(i.rdf, first + 4 + 2, 32000);
         },
         "member name index outside the string table"},
    };
    for (const Case& k : cases) {
        Image image("tree.xml");
        k.damage(image);
        std::string out;
        EXPECT_FALSE(image.load(out)) << k.what;
        EXPECT_NE(out.find(std::string("Resource tree refused: ") + k.reason), std::string::npos) << k.what << ": " << out;
    }
}

// Two members sharing one resource, a resource reaching its own ancestor
// and a chain far deeper than any call stack would take: all still load.
TEST(TreeWalk, SharedCyclicAndDeepTreesLoad) {
    Image image("tree.xml");
    size_t car = image.memberOffset("car");
    size_t test = image.memberOffset("test");
    // "test" now refers to the same resource as "car".
    putWord(image.rdf, test + 4, wordAt(image.rdf, car + 4));
    // car.wheel refers back to the root: a cycle.
    size_t carRes = wordAt(image.rdf, car + 4);
    size_t wheelWord = carRes + 4 + 8 + 4;  // second member's value word
    putWord(image.rdf, wheelWord, wordAt(image.rdf, 4));
    std::string out;
    EXPECT_TRUE(image.load(out)) << out;

    // A chain of 100000 nested resources: each new root holds one member
    // "n" referring to the previous root.
    Image chain("chain.xml");
    size_t member = chain.memberOffset("n");
    std::vector<unsigned char> record(chain.rdf.begin() + static_cast<long>(member),
                                      chain.rdf.begin() + static_cast<long>(member) + 8);
    const int depth = 100000;
    int32_t listed = static_cast<int32_t>(wordAt(chain.raf, 0));
    for (int i = 0; i < depth; ++i) {
        while (chain.rdf.size() % 4 != 0) chain.rdf.push_back(0);
        size_t at = chain.rdf.size();
        chain.rdf.resize(at + 12);
        putWord(chain.rdf, at, 1);
        std::memcpy(chain.rdf.data() + at + 4, record.data(), 4);
        putWord(chain.rdf, at + 8, wordAt(chain.rdf, 4));  // the previous root
        size_t entry = chain.raf.size();
        chain.raf.resize(entry + 4);
        putWord(chain.raf, entry, static_cast<uint32_t>(at + 8));
        ++listed;
        putWord(chain.rdf, 4, static_cast<uint32_t>(at));
    }
    putWord(chain.raf, 0, static_cast<uint32_t>(listed));
    SResources res;
    SResources* saved = SResources::sResource;
    SResources::sResource = &res;
    std::string trace = qzk_test::captureStdout([&] {
        EXPECT_TRUE(res.loadImage(chain.rdf.data(), static_cast<int32_t>(chain.rdf.size()), chain.raf.data(),
                                  static_cast<int32_t>(chain.raf.size())));
    });
    EXPECT_EQ(trace, "");
    SResource* r = res.getRoot();
    int levels = 0;
    while (r != nullptr && r->hasMember(MemberName("n"))) {
        r = r->getResource(MemberName("n"));
        ++levels;
    }
    EXPECT_EQ(levels, depth + 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getInt32(MemberName("leaf")), 7);
    SResources::sResource = saved;
}
