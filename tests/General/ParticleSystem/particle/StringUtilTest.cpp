// Trimming, splitting, quoting, wildcards and file names of the particle
// scripts' string helpers.
#include <gtest/gtest.h>

#include "General/ParticleSystem/particle/Base/OgreStringUtil.h"

using Ogre::String;
using Ogre::StringUtil;
using Ogre::StringVector;

namespace {

TEST(StringUtilTest, TrimCutsBlanksTabsAndCarriageReturnsOnly) {
    String s = " \t a b \r";
    StringUtil::trim(s);
    EXPECT_EQ(s, "a b");
    s = "\nkeep ";
    StringUtil::trim(s);
    EXPECT_EQ(s, "\nkeep");
    s = " \t\r ";
    StringUtil::trim(s);
    EXPECT_EQ(s, "");
    s = "  x  ";
    // The flags choose the sides, here the left only, so the trailing blanks stay.
    StringUtil::trim(s, true, false);
    EXPECT_EQ(s, "x  ");
}

TEST(StringUtilTest, SplitTable) {
    struct Case {
        const char* text;
        const char* delims;
        uint32_t maxSplits;
        StringVector expected;
    };
    // A maxSplits of 0 means no limit. Runs of delimiters give no empty words, an empty text gives
    // one empty word and a text of delimiters alone gives none. With a limit of 1, the rest after
    // the first split is kept whole, blanks included.
    const Case cases[] = {
        {"  a  b ", " ", 0, {"a", "b"}},
        {"", " ", 0, {""}},
        {"name value with blanks", " \t", 1, {"name", "value with blanks"}},
        // A leading delimiter counts as a split.
        {" name value with", " ", 1, {"name value with"}},
        {"a\tb\nc", "\t\n ", 0, {"a", "b", "c"}},
        {"   ", " ", 0, {}},
        {"one", " ", 0, {"one"}},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtil::split(c.text, c.delims, c.maxSplits), c.expected) << c.text;
}

TEST(StringUtilTest, TokeniseKeepsQuotedWordsWhole) {
    EXPECT_EQ(StringUtil::tokenise("a \"b c\" d", " ", "\""), (StringVector{"a", "b c", "d"}));
    // An unclosed quote takes the rest.
    EXPECT_EQ(StringUtil::tokenise("a \"b c", " ", "\""), (StringVector{"a", "b c"}));
    EXPECT_EQ(StringUtil::tokenise("", " ", "\""), (StringVector{""}));
    // Even at the limit, the second word loses the extra blank before it: the run of delimiters is
    // skipped before the last token.
    EXPECT_EQ(StringUtil::tokenise("x  y", " ", "\"", 1), (StringVector{"x", "y"}));
    // A quote with nothing after it adds no token.
    EXPECT_EQ(StringUtil::tokenise("a \"", " ", "\""), (StringVector{"a"}));
}

TEST(StringUtilTest, MatchTable) {
    struct Case {
        const char* text;
        const char* pattern;
        bool expected;
    };
    // By these rows matching is case-sensitive and a '*' must cover at least one character, so
    // "abc*" fails on "abc" and "*" fails on the empty text.
    const Case cases[] = {
        {"speedline", "speed*", true},
        {"abc", "a*d", false},
        {"Speed", "speed", false},
        {"abc", "abc*", false},
        {"abc", "abc", true},
        {"abc", "*c", true},
        {"aab", "*ab", true},
        {"aac", "*ab", false},
        {"", "", true},
        {"", "*", false},
        {"xyz", "*", true},
        {"dust_big", "*_*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtil::match(c.text, c.pattern), c.expected) << c.text << " ~ " << c.pattern;
}

TEST(StringUtilTest, FileNamesAndPaths) {
    String base, path, ext;
    // Backslashes become forward slashes; the path keeps its final slash and the base name keeps
    // its extension.
    StringUtil::splitFilename("dir\\sub/file.tga", base, path);
    EXPECT_EQ(base, "file.tga");
    EXPECT_EQ(path, "dir/sub/");
    StringUtil::splitFilename("plain", base, path);
    EXPECT_EQ(base, "plain");
    EXPECT_EQ(path, "");
    StringUtil::splitBaseFilename("file.tga", base, ext);
    EXPECT_EQ(base, "file");
    EXPECT_EQ(ext, "tga");
    // Only the last dot separates the extension.
    StringUtil::splitBaseFilename("archive.tar.gz", base, ext);
    EXPECT_EQ(base, "archive.tar");
    EXPECT_EQ(ext, "gz");
    // Dots in the directory part are ignored when the extension is found.
    StringUtil::splitFullFilename("a/b.c/d.e", base, ext, path);
    EXPECT_EQ(base, "d");
    EXPECT_EQ(ext, "e");
    EXPECT_EQ(path, "a/b.c/");
    // Backslashes are converted and a final slash is added when missing, so an empty path becomes
    // "/".
    EXPECT_EQ(StringUtil::standardisePath("data\\fx"), "data/fx/");
    EXPECT_EQ(StringUtil::standardisePath(""), "/");
    EXPECT_EQ(StringUtil::standardisePath("a/"), "a/");
}

TEST(StringUtilTest, PrefixesSuffixesAndCase) {
    EXPECT_TRUE(StringUtil::startsWith("emitter Box", "emitter"));
    // An empty prefix is not a match, and an empty suffix below is not one either.
    EXPECT_FALSE(StringUtil::startsWith("emitter", ""));
    EXPECT_FALSE(StringUtil::startsWith("em", "emitter"));
    EXPECT_FALSE(StringUtil::startsWith("Emitter", "emitter", true));  // no case folding
    EXPECT_TRUE(StringUtil::endsWith("a.particle", ".particle"));
    EXPECT_FALSE(StringUtil::endsWith("a.particle", ""));
    String s = "MiXed";
    StringUtil::toLowerCase(s);
    StringUtil::toUpperCase(s);
    EXPECT_EQ(s, "MiXed");
}

TEST(StringUtilTest, ReplaceAllAlwaysEnds) {
    // Every occurrence is replaced, left to right.
    EXPECT_EQ(StringUtil::replaceAll("a-b-c", "-", "+"), "a+b+c");
    // Shorter replacements restart from the beginning of the result.
    EXPECT_EQ(StringUtil::replaceAll("aab", "ab", "b"), "b");
    // An empty pattern returns the source; a replacement that contains the
    // pattern, or one that would rebuild it for ever, goes on after itself.
    EXPECT_EQ(StringUtil::replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(StringUtil::replaceAll("a.b", ".", ".."), "a..b");
    // The one "ab" becomes "bbaa", giving "abbaa". The search resumes after the inserted text, so
    // the "ab" that now starts at index 0 is left alone.
    EXPECT_EQ(StringUtil::replaceAll("aab", "ab", "bbaa"), "abbaa");
    EXPECT_EQ(StringUtil::BLANK, "");
}

}  // namespace
