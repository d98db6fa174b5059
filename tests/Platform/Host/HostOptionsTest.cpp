// The host's command line.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Host/HostOptions.h"

namespace {

// Puts the program name in front as argv[0], so the parser sees a real command line; args is a
// copy, so the caller's list stays as given.
bool parse(std::vector<const char*> args, HostOptions& o, std::string& error) {
    args.insert(args.begin(), "qzk_host");
    // The const_cast only fits the string literals to the char** parameter.
    return parseHostOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), o, error);
}

}  // namespace

TEST(HostOptionsTest, DefaultsAndValues) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--title", "T"}, o, error)) << error;
    EXPECT_EQ(o.frames, 300);
    EXPECT_FALSE(o.realTime);
    EXPECT_EQ(o.exitCode, 0);

    HostOptions p;
    // The second parse gives every value option at once: "0x5" is read as 5, and a repeated
    // --save-frame adds to the set, giving {3, 5}.
    ASSERT_TRUE(parse({"--title", "T", "--frames", "12", "--real-time", "--exit-code", "-128", "--save-frame", "3",
                       "--save-frame", "0x5", "--input", "s.txt", "--library", "l.so"},
                      p, error))
        << error;
    EXPECT_EQ(p.frames, 12);
    EXPECT_TRUE(p.realTime);
    EXPECT_EQ(p.exitCode, -128);
    EXPECT_EQ(p.saveFrames, (std::set<long>{3, 5}));
    EXPECT_EQ(p.inputScript, "s.txt");
    EXPECT_EQ(p.library, "l.so");

    HostOptions last;
    // The options may come in any order: --save-frame 4 before --frames 5 is still accepted, so
    // frame 4 is checked against the final count of 5 (frames 0 to 4) and not the default.
    ASSERT_TRUE(parse({"--save-frame", "4", "--frames", "5", "--title", "T"}, last, error)) << error;
    EXPECT_EQ(last.saveFrames, (std::set<long>{4}));
}

// The report files: none by default, each named by its own option and listed by --help.
TEST(HostOptionsTest, ReportFiles) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--title", "T"}, o, error)) << error;
    EXPECT_TRUE(o.missingReport.empty());
    EXPECT_TRUE(o.audioLog.empty());
    EXPECT_TRUE(o.audioMix.empty());
    // The same options object is parsed again, so the values below come from this second line,
    // whatever place --title holds in it.
    ASSERT_TRUE(
        parse({"--audio-mix", "m.wav", "--title", "T", "--missing", "names.txt", "--audio-log", "a.txt"}, o, error))
        << error;
    EXPECT_EQ(o.missingReport, "names.txt");
    EXPECT_EQ(o.audioLog, "a.txt");
    EXPECT_EQ(o.audioMix, "m.wav");
    // Each report option given last with nothing after it is refused with the same message shape,
    // and --help text lists each as two spaces, the option, then FILE.
    for (const char* option : {"--missing", "--audio-log", "--audio-mix"}) {
        EXPECT_NE(hostUsage().find(std::string("  ") + option + " FILE"), std::string::npos) << option;
        HostOptions bad;
        EXPECT_FALSE(parse({"--title", "T", option}, bad, error)) << option;
        EXPECT_EQ(error, std::string("option ") + option + " needs a value");
    }
}

// A window plays whole frames of the virtual clock (paced on the real one)
// until it is closed, unless a frame count is given; its play can be recorded.
TEST(HostOptionsTest, WindowRunsOnTheVirtualClock) {
    std::string error;
    HostOptions o;
    // Frame 5000 is accepted here because --window sets the count to kFramesUntilClosed; headless,
    // the default 300 frames would refuse frame 300 and beyond.
    ASSERT_TRUE(parse({"--title", "T", "--window", "--save-frame", "5000", "--record", "play.txt"}, o, error)) << error;
    EXPECT_TRUE(o.window);
    EXPECT_FALSE(o.realTime);
    EXPECT_EQ(o.frames, kFramesUntilClosed);
    EXPECT_EQ(o.recordScript, "play.txt");
    HostOptions named;
    ASSERT_TRUE(parse({"--virtual-clock", "--window", "--title", "T"}, named, error)) << error;
    EXPECT_FALSE(named.realTime);
    HostOptions counted;
    // A count given before --window is kept, so --window puts in kFramesUntilClosed only when no
    // count was given.
    ASSERT_TRUE(parse({"--frames", "20", "--window", "--title", "T"}, counted, error)) << error;
    EXPECT_EQ(counted.frames, 20);
    HostOptions headless;
    ASSERT_TRUE(parse({"--title", "T"}, headless, error)) << error;
    EXPECT_FALSE(headless.window);
}

// Each case holds a command line and a part of its error; the check searches the error for that
// part rather than comparing the whole message. With --frames 5 only frames 0 to 4 are drawn, so
// --save-frame 5 is refused.
TEST(HostOptionsTest, BadCommandLinesAreRefused) {
    const struct {
        std::vector<const char*> args;
        std::string message;
    } cases[] = {
        {{}, "no title folder given (--title DIR)"},
        {{"--title"}, "option --title needs a value"},
        {{"--title", "T", "--frames", "-1"}, "bad frame count: -1"},
        {{"--title", "T", "--frames", "ten"}, "bad frame count: ten"},
        {{"--title", "T", "--exit-code", "128"}, "bad exit code (-128..127): 128"},
        {{"--title", "T", "--exit-code", "-129"}, "bad exit code (-128..127): -129"},
        {{"--title", "T", "--save-frame", "1.5"}, "bad frame number: 1.5"},
        {{"--title", "T", "--bogus"}, "unknown option: --bogus"},
        {{"--title", "T", "--frames", "5", "--save-frame", "5"}, "frame 5 is never drawn"},  // frames 0 to 4 only
        {{"--title", "T", "--save-frame", "2", "--frames", "0"}, "no frame is drawn with --frames 0"},
        {{"--title", "T", "--save-frame", "300"}, "frame 300 is never drawn"},  // default 300 frames
        {{"--title", "T", "--real-time", "--window"}, "cannot be used with --real-time"},
        {{"--title", "T", "--record", "play.txt"}, "--record records a play in the window; it needs --window"},
        {{"--window", "--title", "T", "--frames", "9", "--save-frame", "9"}, "frame 9 is never drawn"},
        // An empty folder or file name would fall back on the title folder or switch an output off.
        {{"--title", "T", "--profile-dir", ""}, "option --profile-dir needs a name, not an empty one"},
        {{"--title", "T", "--mdls-dir", ""}, "option --mdls-dir needs a name, not an empty one"},
        {{"--title", "T", "--audio-log", ""}, "option --audio-log needs a name, not an empty one"},
        {{"--title", ""}, "option --title needs a name, not an empty one"},
    };
    for (const auto& c : cases) {
        // A fresh options object and error string for each case, so no value is left over from the
        // case before.
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.message << " -> " << error;
    }
    HostOptions help;
    std::string error;
    // --help alone is accepted even without --title, and it sets the help flag.
    EXPECT_TRUE(parse({"--help"}, help, error));
    EXPECT_TRUE(help.help);
}
