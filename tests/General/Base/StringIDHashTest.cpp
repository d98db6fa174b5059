// Tests of name interning and the two hashes, checked against references
// written from the rules in wider arithmetic.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "General/Base/Hash.h"
#include "General/Base/StringID.h"

namespace {

// h = h * 399283 + c * 131925805 (mod 2^32), formed in 64 bits.
int32_t referenceBucketHash(const std::string& s) {
    // The 64-bit accumulator is masked to 32 bits after every step, which gives the wrapping
    // result without relying on unsigned overflow. The final cast yields the same signed value
    // that HashString returns.
    uint64_t h = 0;
    for (unsigned char c : s) h = (h * 399283ull + uint64_t(c) * 131925805ull) & 0xFFFFFFFFull;
    return static_cast<int32_t>(static_cast<uint32_t>(h));
}

// h = h * 65599 + c (mod 2^32), then h ^ (h >> 16).
uint32_t referenceEngineHash(const std::string& s) {
    // Taking the result modulo 2^32 is the same as masking it. For example, "a" gives h = 97; 97
    // >> 16 is 0, so the result is 97, which matches the expectation in HashTest.
    uint64_t h = 0;
    for (unsigned char c : s) h = (h * 65599ull + c) % (1ull << 32);
    return static_cast<uint32_t>(h ^ (h >> 16));
}

std::string randomText(std::mt19937& rng, size_t maxLen) {
    std::uniform_int_distribution<int> len(1, static_cast<int>(maxLen));
    // Bytes start at 1, so no text contains a zero byte and c_str() carries the whole string;
    // every length is at least 1.
    std::uniform_int_distribution<int> byte(1, 255);
    std::string s(static_cast<size_t>(len(rng)), ' ');
    for (char& c : s) c = static_cast<char>(byte(rng));
    return s;
}

TEST(StringIDTest, EqualTextsShareOnePointer) {
    // Using arrays rather than literals gives the two texts different addresses, so only interning
    // can make the returned pointers equal.
    char first[] = "Kart";
    char second[] = "Kart";
    const char* a = StringID::AddString(first);
    const char* b = StringID::AddString(second);
    EXPECT_EQ(a, b);
    // AddString returns its own stored copy, not the caller's buffer.
    EXPECT_NE(a, static_cast<const char*>(first));
    EXPECT_STREQ(a, "Kart");
    EXPECT_NE(StringID::AddString("kart"), a);  // case matters
    EXPECT_EQ(StringID::AddString(nullptr), nullptr);
    EXPECT_EQ(StringID("Kart"), StringID(second));
    EXPECT_NE(StringID("Kart"), StringID("Track"));
}

TEST(StringIDTest, CompareWithText) {
    StringID empty;
    StringID name("Wheel");
    // A default StringID compares equal to both a null pointer and the empty text.
    EXPECT_TRUE(empty == static_cast<const char*>(nullptr));
    EXPECT_FALSE(name == static_cast<const char*>(nullptr));
    EXPECT_TRUE(name == "Wheel");
    EXPECT_FALSE(name == "Whee");
    EXPECT_TRUE(empty == "");
}

TEST(StringIDTest, ManyNamesCollideIntoBucketsAndStayDistinct) {
    std::mt19937 rng(1234);
    std::vector<std::string> texts;
    std::vector<const char*> ids;
    for (int i = 0; i < 2000; ++i) {
        // Appending the index keeps all 2000 texts distinct even if two random parts repeat.
        texts.push_back(randomText(rng, 12) + std::to_string(i));
        ids.push_back(StringID::AddString(texts.back().c_str()));
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_STREQ(ids[i], texts[i].c_str());
        // Adding the same text again returns the pointer from its first interning.
        EXPECT_EQ(StringID::AddString(texts[i].c_str()), ids[i]);
    }
    size_t total = 0;
    // Other tests and the program's own constants may have added entries, so the total is only
    // checked as at least one entry per text.
    for (const auto& bucket : StringID::GetStringTable().buckets) total += bucket.size();
    EXPECT_GE(total, texts.size());
}

TEST(StringIDTest, HashMatchesReference) {
    // The empty text hashes to 0, since no step runs.
    EXPECT_EQ(StringID::HashString(""), 0);
    std::mt19937 rng(99);
    for (int i = 0; i < 500; ++i) {
        std::string s = randomText(rng, 40);
        EXPECT_EQ(StringID::HashString(s.c_str()), referenceBucketHash(s)) << i;
    }
    // An interned text sits in the bucket its hash names.
    const char* id = StringID::AddString("BucketProbe");
    // The test expects the bucket to be the hash, taken as unsigned, modulo 61.
    uint32_t bucket = static_cast<uint32_t>(referenceBucketHash("BucketProbe")) % 61u;
    bool found = false;
    for (const char* p : StringID::GetStringTable().buckets[bucket]) found = found || p == id;
    EXPECT_TRUE(found);
}

// Destroy frees every interned text, also those of the program's own StringID
// constants (the logs' names), so it runs in a child process of its own.
TEST(StringIDDeathTest, DestroyEmptiesEveryBucketAndInterningStartsAgain) {
    // EXPECT_EXIT runs the block in a child process. The child reports both checks on stderr and
    // exits with 0, and the regex matches that line, so Destroy's frees never reach the parent's
    // table.
    EXPECT_EXIT(
        {
            StringID::AddString("Before");
            StringID::Destroy();
            bool empty = true;
            for (const auto& bucket : StringID::GetStringTable().buckets) empty = empty && bucket.empty();
            const char* again = StringID::AddString("Before");
            const bool same = std::strcmp(again, "Before") == 0 && StringID::AddString("Before") == again;
            std::fprintf(stderr, "emptied %d interned again %d\n", empty, same);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "emptied 1 interned again 1");
}

TEST(HashTest, EngineHashMatchesReference) {
    EXPECT_EQ(gStringHash(""), 0u);
    EXPECT_EQ(gStringHash("a"), 97u);
    // A length of 0 yields 0 whatever the text, and a null pointer yields 0 whatever the length.
    EXPECT_EQ(gHash("abc", 0), 0u);
    EXPECT_EQ(gHash(nullptr, 5), 0u);
    EXPECT_EQ(gStringHash(nullptr, 3), 0u);
    std::mt19937 rng(7);
    for (int i = 0; i < 500; ++i) {
        std::string s = randomText(rng, 64);
        uint32_t want = referenceEngineHash(s);
        EXPECT_EQ(gStringHash(s.c_str()), want);
        // For text without zero bytes, all three forms agree with the reference.
        EXPECT_EQ(gHash(s.data(), static_cast<unsigned>(s.size())), want);
        EXPECT_EQ(gStringHash(s.c_str(), static_cast<unsigned>(s.size())), want);
    }
    // Lengths cover embedded zero bytes, which the text form stops at.
    const char withZero[] = {'a', '\0', 'b'};
    // With an explicit length, gHash reads past the zero byte. The text form stops at 'a', giving
    // 97.
    EXPECT_EQ(gHash(withZero, 3), referenceEngineHash(std::string(withZero, 3)));
    EXPECT_EQ(gStringHash(withZero), 97u);
}

}  // namespace
