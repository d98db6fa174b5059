// qzk_rdfc's refusals: every bad source or option gives a message naming the
// problem and a non-zero exit, and writes nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "TreeFixture.h"

namespace {
// Runs qzk_rdfc; the exit status and what it wrote to the error stream.
int run(const std::string& args, const std::filesystem::path& folder, std::string& err) {
    // The error stream goes to a file in the case's own folder and is read back once the tool
    // exits.
    std::filesystem::path log = folder / "err.txt";
    int status = qzk_test::runTool("qzk_rdfc", args, "", log.string());
    err = qzk_test::readFile(log);
    return status;
}
}  // namespace

TEST(RdfcTool, RefusesBadSources) {
    struct Case { const char* source; const char* message; } cases[] = {
        {"<tree/>", "the root element must be <resource>"},
        {"<resource><int32>1</int32></resource>", "needs a name"},
        {"<resource><int32 name=\"a\">x1</int32></resource>", "bad integer"},
        {"<resource><int32 name=\"a\">0x100000000</int32></resource>", "out of range"},
        {"<resource><int32 name=\"a\">1</int32><int32 name=\"a\">2</int32></resource>", "repeats the member name"},
        {"<resource><widget name=\"a\">1</widget></resource>", "is not a member kind"},
        {"<resource><array name=\"a\" type=\"widget\"/></resource>", "unknown element type"},
        {"<resource><array name=\"a\" type=\"int8\"><item>300</item></array></resource>", "out of range"},
        {"<resource><array name=\"a\" type=\"int32\"><value>3</value></array></resource>", "must be an <item>"},
        {"<resource><vector3fx name=\"a\">1 2</vector3fx></resource>", "needs 3 numbers"},
        {"<resource><fx32 name=\"a\">nan</fx32></resource>", "bad number"},
        {"<resource><member name=\"a\" value=\"1\"/></resource>", "needs a type"},
        {"<resource", "cannot read"},
    };
    for (const Case& k : cases) {
        // A fresh folder per case, so output left by an earlier case cannot satisfy or spoil the
        // check at the end.
        TempFolder folder;
        // The temporary stream is closed, and the source flushed, at the end of this statement,
        // before the tool reads it.
        std::ofstream(folder.path() / "src.xml") << k.source;
        std::string err;
        // The arguments are the source file and an output folder.
        EXPECT_NE(run((folder.path() / "src.xml").string() + " " + (folder.path() / "out").string(), folder.path(), err), 0)
            << k.source;
        // The message only has to contain the phrase, so the wording around it may change.
        EXPECT_NE(err.find(k.message), std::string::npos) << k.source << " -> " << err;
        // A refused source must leave no image at all, not even a partial one.
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "out/main.rdf")) << k.source;
    }
}

TEST(RdfcTool, HelpAndBadOptions) {
    TempFolder folder;
    std::string err;
    // --help on its own succeeds.
    EXPECT_EQ(run("--help", folder.path(), err), 0);
    // No arguments at all is an error.
    EXPECT_NE(run("", folder.path(), err), 0);
    EXPECT_NE(run("--frobnicate a b", folder.path(), err), 0);
    EXPECT_NE(err.find("unknown option"), std::string::npos);
    // --truncate-rdf given x as its value fails even with a valid source.
    EXPECT_NE(run("--truncate-rdf x " + treeSource("tree.xml") + " " + (folder.path() / "o").string(), folder.path(), err), 0);
    EXPECT_NE(run(treeSource("missing.xml") + " " + (folder.path() / "o").string(), folder.path(), err), 0);
    // A missing file gives the same "cannot read" as the unreadable XML in the case table.
    EXPECT_NE(err.find("cannot read"), std::string::npos);
}
