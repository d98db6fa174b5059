// The figure writer's command line and text: the files' layout against
// hand-written bytes, and faulty texts refused with the line named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Support/TestSupport.h"

namespace {

// Each test writes its figure text into the temporary folder and runs the tool on it; the folder
// is shared across calls, so later runs overwrite figure.txt and errors.txt.
class FigureToolTest : public qzk_test::TempFolderTest {
protected:
    // Runs qzk_figure on text; its status, with its error output in errors.
    int run(const std::string& text, const std::vector<std::string>& options, std::string& errors) {
        put("figure.txt", text);
        // The text file is always the first argument, with the caller's options after it.
        std::vector<std::string> args = {path("figure.txt")};
        args.insert(args.end(), options.begin(), options.end());
        const int status = qzk_test::runTool("qzk_figure", args, "", path("errors.txt"));
        // The error output is read from the file after the tool exits, so errors also holds text
        // from a run that succeeded.
        errors = qzk_test::readFile(path("errors.txt"));
        return status;
    }
};

TEST_F(FigureToolTest, SkeletonAndActionFilesHoldTheirFields) {
    std::string errors;
    ASSERT_EQ(
        run("bone a - rest t 1 0 0\nbone b a rest s 2 bind t 0 -3 0\naction go 2\nkey b 0 t 0.5 0 0\nkey b 1 rz 90\n",
            {"--skeleton", path("s"), "--action", "go=" + path("a")}, errors),
        0)
        << errors;
    // The skeleton is an 8-byte header (bone count, then 8) followed by one 156-byte record per
    // bone: a parent word, the inverse bind matrix (16 words from +4), the rest matrix (16 words
    // from +68) and six box words (from +132).
    const std::vector<unsigned char> s = qzk_test::readBytes(dir / "s");
    ASSERT_EQ(s.size(), 8u + 2 * 156);
    EXPECT_EQ(qzk_test::wordAt(s, 0), 2u);
    EXPECT_EQ(qzk_test::wordAt(s, 4), 8u);
    EXPECT_EQ(qzk_test::wordAt(s, 8), 0xFFFFFFFFu) << "root";
    // Bone a: inverse bind = the inverse of its rest (move by -1), rest move by 1.
    EXPECT_EQ(qzk_test::wordAt(s, 8 + 4 + 48), uint32_t(-4096));
    EXPECT_EQ(qzk_test::wordAt(s, 8 + 68 + 48), 4096u);
    EXPECT_EQ(qzk_test::wordAt(s, 8 + 68), 4096u) << "rest diagonal";
    // Bone b: parent 0, the given bind (move by -3 in y), rest scaled by 2.
    EXPECT_EQ(qzk_test::wordAt(s, 164), 0u);
    // Byte 52 into the matrix is word 13, the y translation, so -3 is stored as -3 × 4096.
    EXPECT_EQ(qzk_test::wordAt(s, 164 + 4 + 52), uint32_t(-3 * 4096));
    EXPECT_EQ(qzk_test::wordAt(s, 164 + 68), 8192u);
    // The action is an 8-byte header, one 4-byte word per bone, then one 64-byte matrix per key
    // frame, stored only for animated bones.
    const std::vector<unsigned char> a = qzk_test::readBytes(dir / "a");
    ASSERT_EQ(a.size(), 8u + 2 * 4 + 2 * 64);
    EXPECT_EQ(qzk_test::wordAt(a, 0), 2u | (2u << 16)) << "two bones, two key frames";
    EXPECT_EQ(qzk_test::wordAt(a, 8), 0u) << "bone a unanimated";
    // Bone b's word is the byte offset of its frames, 8 + 2 × 4 = 16; bone a's 0 marks it as
    // having none.
    EXPECT_EQ(qzk_test::wordAt(a, 12), 16u);
    EXPECT_EQ(qzk_test::wordAt(a, 16 + 48), 2048u) << "frame 0 moves by 0.5";
    // Frame 1: a quarter turn about z, x turning towards y: row 0 = (0, 1, 0).
    EXPECT_EQ(qzk_test::wordAt(a, 80), 0u);
    EXPECT_EQ(qzk_test::wordAt(a, 84), 4096u);
    EXPECT_EQ(qzk_test::wordAt(a, 96), uint32_t(-4096));
}

TEST_F(FigureToolTest, BoneBoxesAreWrittenAsFloatsAfterTheMatrices) {
    std::string errors;
    ASSERT_EQ(run("bone a - box -0.5 0 -0.25 0.5 2 1.5 rest t 1 0 0\nbone b a rest t 0 1 0\n",
                  {"--skeleton", path("s")}, errors),
              0)
        << errors;
    const std::vector<unsigned char> s = qzk_test::readBytes(dir / "s");
    ASSERT_EQ(s.size(), 8u + 2 * 156);
    // IEEE single-precision bits of -0.5, 0, -0.25, 0.5, 2.0, 1.5 at the end
    // of bone a's record; the rest matrix still read after the box.
    const uint32_t box[6] = {0xBF000000u, 0u, 0xBE800000u, 0x3F000000u, 0x40000000u, 0x3FC00000u};
    // The box follows both matrices at +132 in bone a's record (8 + 132).
    for (int k = 0; k < 6; ++k) EXPECT_EQ(qzk_test::wordAt(s, 8 + 132 + 4 * size_t(k)), box[k]) << k;
    EXPECT_EQ(qzk_test::wordAt(s, 8 + 68 + 48), 4096u) << "rest after the box";
    // Bone b has none: six zero words.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(qzk_test::wordAt(s, 164 + 132 + 4 * size_t(k)), 0u) << k;
}

TEST_F(FigureToolTest, FaultyTextsAreRefusedWithTheirLine) {
    // The mesh's vertices name bone 3, which a skeleton of only bone a lacks; the submodel case
    // uses this.
    put("one.mesh",
        "mesh\nvertex 0 0 0 uv 0 0 bones 3 0 0 0 1 0 0 0\nvertex 1 0 0 uv 0 0 bones 3 0 0 0 1 0 0 0\n"
        "vertex 0 1 0 uv 0 0 bones 3 0 0 0 1 0 0 0\nrange list 0 0 3\nmaterial 0\n");
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"bone a b\n", "line 1: parent 'b' is not an earlier bone"},
        {"bone a -\nbone a a\n", "line 2: bone 'a' named twice"},
        {"bone a - rest q 1\n", "line 1: unknown transform step 'q'"},
        {"bone a - rest t 1 2\n", "line 1: missing translation"},
        {"bone a - box 0 0 0 1 1\n", "line 1: missing box value"},
        {"bone a - spin 1\n", "line 1: expected 'rest', 'bind' or 'box', not 'spin'"},
        {"bone a -\naction x 0\n", "line 2: the frame count must be a whole number from 1 to 32767"},
        {"bone a -\nkey a 0 t 0 0 0\n", "line 2: 'key' before 'action'"},
        {"bone a -\naction x 2\nkey a 2 t 0 0 0\n", "line 3: the frame must be a whole number from 0 to 1"},
        {"bone a -\naction x 2\nkey a 0 t 0 0 0\n", "action 'x': bone 'a' has no key at frame 1"},
        {"bone a - rest s 0\n", "bone 'a': its rest pose cannot be inverted"},
        {"bone a - rest t 600000 0 0\n", "does not fit 20.12"},
        {"bone a -\nsubmodel one.mesh\n", "bone 3 is not in the skeleton"},
        {"", "no bone"},
    };
    for (const auto& c : cases) {
        std::string errors;
        // Every case must exit with status 1 and print its message somewhere in the error output,
        // not necessarily as the whole text.
        EXPECT_EQ(run(c.text, {"--skeleton", path("s"), "--model", path("m")}, errors), 1) << c.text;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.text << "\n" << errors;
    }
}

TEST_F(FigureToolTest, HelpAndMissingOutputs) {
    // Help goes to standard output and must mention the --group option.
    EXPECT_EQ(qzk_test::runTool("qzk_figure", std::vector<std::string>{"--help"}, path("help.txt")), 0);
    EXPECT_NE(qzk_test::readFile(path("help.txt")).find("--group"), std::string::npos);
    std::string errors;
    // Text with no --skeleton, --model or --action output is refused.
    EXPECT_EQ(run("bone a -\n", {}, errors), 1);
    EXPECT_NE(errors.find("nothing to write"), std::string::npos) << errors;
    // An action named on the command line but not defined in the text is refused.
    EXPECT_EQ(run("bone a -\n", {"--action", "nope=" + path("x")}, errors), 1);
    EXPECT_NE(errors.find("no action 'nope'"), std::string::npos) << errors;
}

}  // namespace
