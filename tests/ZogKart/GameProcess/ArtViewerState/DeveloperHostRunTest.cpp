// The desktop host on a copy of the fixture title holding the developer
// marker: the game starts in the Developer Menu, and A on "Start Game"
// prints its line and hands over to the front end's splash.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/Support/FixtureTitle.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace {

using DeveloperHostRunTest = qzk_test::FixtureTitleHostTest;

struct Band {
    unsigned top, bottom;  // rows [top, bottom) holding lit pixels
    int brightest;         // the brightest channel in them
};

// The runs of rows that hold a pixel other than black, top first.
std::vector<Band> bands(const qzk_test::PngPicture& p) {
    std::vector<Band> out;
    bool open = false;
    for (unsigned y = 0; y < p.height; ++y) {
        int row = 0;
        for (unsigned x = 0; x < p.width; ++x) {
            const unsigned char* c = p.at(x, y);
            row = std::max({row, int(c[0]), int(c[1]), int(c[2])});
        }
        if (row > 0 && !open) out.push_back({y, y + 1, row});
        if (row > 0) {
            out.back().bottom = y + 1;
            out.back().brightest = std::max(out.back().brightest, row);
        }
        open = row > 0;
    }
    return out;
}

// Whether a pixel has a colour rather than a grey (the menu draws only greys).
bool coloured(const qzk_test::PngPicture& p) {
    for (unsigned y = 0; y < p.height; ++y)
        for (unsigned x = 0; x < p.width; ++x) {
            const unsigned char* c = p.at(x, y);
            if (std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) > 60) return true;
        }
    return false;
}

}  // namespace

TEST_F(DeveloperHostRunTest, TheMarkedTitleStartsInTheDeveloperMenuAndStartGameLeadsToTheSplash) {
    put("title/tremlis", "");
    put("input.txt", "# A on \"Start Game\"\n60 button 16\n62 button 0\n");
    const std::string output = path("host-output.txt");
    const int status = qzk_test::runProgram(
        qzk_test::binaryDir() + "/qzk_host",
        {"--title", path("title"), "--frames", "120", "--input", path("input.txt"), "--profile-dir", path("players"),
         "--save-frame", "50", "--save-frame", "110", "--png-prefix", path("shot")},
        output, output);
    const std::string out = qzk_test::readFile(output);
    ASSERT_EQ(status, 0) << out;
    const size_t line = out.find("[Developer Menu] Game start.\n");
    EXPECT_NE(line, std::string::npos) << out;

    // The menu: four lines from y 10 down, the third ("Start Game") white
    // and the others grey.
    qzk_test::PngPicture menu;
    ASSERT_TRUE(qzk_test::readPng(path("shot_00050.png"), menu));
    const std::vector<Band> lines = bands(menu);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_GE(lines[0].top, 10u);
    std::vector<int> levels;
    for (const Band& b : lines) levels.push_back(b.brightest);
    EXPECT_EQ(levels, (std::vector<int>{128, 128, 255, 128}));
    EXPECT_FALSE(coloured(menu));

    // After A the front end's splash is on the screen, in colour.
    qzk_test::PngPicture later;
    ASSERT_TRUE(qzk_test::readPng(path("shot_00110.png"), later));
    EXPECT_TRUE(coloured(later));
}
