// The host's command line.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Host/HostOptions.h"

namespace {

bool parse(std::vector<const char*> args, HostOptions& o, std::string& error) {
    args.insert(args.begin(), "qzk_host");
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
    ASSERT_TRUE(parse({"--save-frame", "4", "--frames", "5", "--title", "T"}, last, error)) << error;
    EXPECT_EQ(last.saveFrames, (std::set<long>{4}));
}

TEST(HostOptionsTest, BadCommandLinesAreRefused) {
    const std::vector<std::vector<const char*>> cases = {
        {},                                      // no title
        {"--title"},                             // missing value
        {"--title", "T", "--frames", "-1"},
        {"--title", "T", "--frames", "ten"},
        {"--title", "T", "--exit-code", "128"},
        {"--title", "T", "--exit-code", "-129"},
        {"--title", "T", "--save-frame", "1.5"},
        {"--title", "T", "--bogus"},
        {"--title", "T", "--frames", "5", "--save-frame", "5"},  // frames 0 to 4 only
        {"--title", "T", "--save-frame", "2", "--frames", "0"},
        {"--title", "T", "--save-frame", "300"},  // default 300 frames
    };
    for (const auto& c : cases) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse(c, o, error)) << c.size();
        EXPECT_FALSE(error.empty());
    }
    HostOptions help;
    std::string error;
    EXPECT_TRUE(parse({"--help"}, help, error));
    EXPECT_TRUE(help.help);
}
