// What a player reads in the sample title, checked on the frames the desktop
// host saves: the label of each focused main menu button stands out from its
// button by a contrast ratio of at least 4.5:1 (the WCAG ratio of relative
// luminances), and in the badge album the focused badge's title stays clear
// of the plate's medals and its condition clear of the Back button.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace legibility {

using qzk_test::Rgba;

// The input script: the focus visits the five picture buttons of the main
// menu page (a frame saved for each), then the badge album opens; once its
// first spoken line is over, a touch focuses the sixth badge and four taps
// on the right arrow turn to the last page.
const char kScript[] =
    "820 button 2\n824 button 0\n"     // music
    "860 button 4\n864 button 0\n"     // badges
    "900 button 8\n904 button 0\n"     // music
    "940 button 8\n944 button 0\n"     // options
    "980 button 2\n984 button 0\n"     // garage
    "1020 button 4\n1024 button 0\n"   // tracks
    "1060 button 1\n1064 button 0\n"   // badges
    "1100 button 16\n1104 button 0\n"  // the badge album
    "1600 touch 1 118 110\n1604 touch 0 118 110\n"
    "1700 touch 1 300 84\n1704 touch 0 300 84\n"
    "1800 touch 1 300 84\n1804 touch 0 300 84\n"
    "1900 touch 1 300 84\n1904 touch 0 300 84\n"
    "2000 touch 1 300 84\n2004 touch 0 300 84\n";
const int kFrames = 2110;

// A focused button: its control's name and the frame that shows it.
struct FocusedButton {
    const char* name;
    int frame;
};
const FocusedButton kButtons[] = {
    {"btn_micromods", 850},
    {"btn_badges", 890},
    {"btn_options", 970},
    {"btn_dds", 1010},
    {"main_menu_expansion_pack", 1050},
};

// Badge album frames: the first badge ("Cup Finisher I"), the sixth (the
// longest title, "Gold of Dorvby Rocket") and the first of the last page
// ("Friend of Quorin Zog").
const int kAlbumFrames[] = {1590, 1650, 2100};

// A control's place on a page of the sample title, read from the page's source.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};
Rect placeOf(const std::string& page, const std::string& name) {
    const std::string text = qzk_test::readFile(qzk_test::sourceDir() + "/data/sample/ui/Page/" + page);
    const std::regex control("<[A-Za-z]+ Name=\"" + name +
                             "\"[^>]* x=\"(\\d+)\" y=\"(\\d+)\" Width=\"(\\d+)\" Height=\"(\\d+)\"");
    std::smatch m;
    Rect r;
    if (std::regex_search(text, m, control)) r = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
    EXPECT_GT(r.width, 0) << name << " is not on " << page;
    return r;
}
const char kMainPage[] = "menu_main_menu_copy_02.xml";
const char kAlbumPage[] = "menu_badges_02.xml";

// Relative luminance of an sRGB colour, as WCAG 2 defines it.
double luminance(Rgba c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(Rgba a, Rgba b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
int distance(Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
bool less(Rgba a, Rgba b) { return (a.r << 16 | a.g << 8 | a.b) < (b.r << 16 | b.g << 8 | b.b); }
struct ByValue {
    bool operator()(Rgba a, Rgba b) const { return less(a, b); }
};

// The commonest colour of a picture's rectangle, with its count; with a
// `away` colour, only among pixels far from it.
std::pair<Rgba, int> commonest(const qzk_test::PngPicture& p, int x0, int y0, int w, int h,
                               const Rgba* away = nullptr) {
    std::map<Rgba, int, ByValue> counts;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Rgba c = p.pixel(x, y);
            c.a = 255;
            if (away == nullptr || distance(c, *away) > 90) ++counts[c];
        }
    std::pair<Rgba, int> best{Rgba{}, 0};
    for (const auto& [colour, n] : counts)
        if (n > best.second) best = {colour, n};
    return best;
}

// The badge name's yellow, the plate's gold (its medals and edge) and the
// medals' light ring, each with room for the edges of the drawing.
bool isTitleInk(Rgba c) { return c.r > 200 && c.g > 200 && c.b < 100; }
bool isGold(Rgba c) {
    return (c.r > 200 && c.g > 150 && c.g < 200 && c.b < 90) ||
           (c.r > 240 && c.g > 220 && c.g < 250 && c.b > 130 && c.b < 190);
}
bool isWhite(Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; }

class SampleTitleLegibility : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string title = qzk_test::sampleTitleDir();
        ASSERT_TRUE(std::filesystem::exists(title + "/Data/ui.waf")) << "build the sample_title target first";
        folder.emplace();
        ASSERT_TRUE(qzk_test::writeFile(folder->file("script.txt"), std::string(kScript)));
        // The host unloads the GL driver before it exits; the driver's own
        // leftovers are then out of the leak checker's sight.
        const char* oldAsan = std::getenv("ASAN_OPTIONS");
        const std::string keptAsan = oldAsan != nullptr ? oldAsan : "";
        setenv("ASAN_OPTIONS",
               (keptAsan.empty() ? std::string("detect_leaks=0") : keptAsan + ":detect_leaks=0").c_str(), 1);
        std::vector<std::string> args{"--title",       title,
                                      "--profile-dir", folder->file("profiles"),
                                      "--frames",      std::to_string(kFrames),
                                      "--input",       folder->file("script.txt"),
                                      "--png-prefix",  folder->file("frame")};
        std::vector<int> frames;
        for (const FocusedButton& b : kButtons) frames.push_back(b.frame);
        for (int f : kAlbumFrames) frames.push_back(f);
        for (int f : frames) {
            args.push_back("--save-frame");
            args.push_back(std::to_string(f));
        }
        const std::string out = folder->file("host.txt");
        status = qzk_test::runProgram(qzk_test::hostProgram(), args, out, out);
        if (oldAsan != nullptr) setenv("ASAN_OPTIONS", keptAsan.c_str(), 1);
        else unsetenv("ASAN_OPTIONS");
        output = qzk_test::readFile(out);
    }
    static void TearDownTestSuite() { folder.reset(); }

    static qzk_test::PngPicture frame(int n) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05d.png", n);
        qzk_test::PngPicture p;
        EXPECT_TRUE(qzk_test::readPng(folder->file(name), p)) << name << "\n" << output;
        return p;
    }

    static inline std::optional<qzk_test::TempFolder> folder;
    static inline int status = -1;
    static inline std::string output;
};

TEST_F(SampleTitleLegibility, FocusedButtonLabelsHaveAContrastOfAtLeast4Point5) {
    ASSERT_EQ(status, 0) << output;
    for (const FocusedButton& b : kButtons) {
        SCOPED_TRACE(b.name);
        const qzk_test::PngPicture p = frame(b.frame);
        const Rect r = placeOf(kMainPage, b.name);
        if (p.width == 0 || r.width == 0) continue;
        // Inside the button's edge: the button's colour, then the label's,
        // the commonest colour far from it (the letters' solid strokes).
        const int inset = 4;
        const auto [button, buttonCount] =
            commonest(p, r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset);
        const auto [label, labelCount] =
            commonest(p, r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset, &button);
        EXPECT_GT(labelCount, 20) << "no label drawn";
        const double ratio = contrast(label, button);
        EXPECT_GE(ratio, 4.5) << "label " << int(label.r) << " " << int(label.g) << " " << int(label.b) << " on "
                              << int(button.r) << " " << int(button.g) << " " << int(button.b);
        // The focus frame is there: the edge differs from the button's middle.
        EXPECT_GT(distance(p.pixel(r.x + 1, r.y + r.height / 2), button), 90);
    }
}

TEST_F(SampleTitleLegibility, BadgeTitlesStayClearOfThePlatesMedalsAndConditionsOfTheBackButton) {
    ASSERT_EQ(status, 0) << output;
    const Rect plate = placeOf(kAlbumPage, "badge_name_bg"), back = placeOf(kAlbumPage, "btn_back");
    ASSERT_GT(plate.width, 0);
    ASSERT_GT(back.width, 0);
    for (int f : kAlbumFrames) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const qzk_test::PngPicture p = frame(f);
        if (p.width == 0) continue;
        // The title's columns and the gold columns, over the plate's inner rows.
        int inkFirst = 320, inkLast = -1, inkCount = 0;
        std::vector<int> gold;
        for (int y = plate.y + 3; y < plate.y + plate.height - 3; ++y)
            for (int x = plate.x; x < plate.x + plate.width; ++x) {
                const Rgba c = p.pixel(x, y);
                if (isTitleInk(c)) {
                    inkFirst = std::min(inkFirst, x);
                    inkLast = std::max(inkLast, x);
                    ++inkCount;
                } else if (isGold(c)) {
                    gold.push_back(x);
                }
            }
        ASSERT_GT(inkCount, 50) << "no title on the plate";
        int goldLeft = 0, goldRight = 0;
        for (int x : gold) {
            if (x < inkFirst) ++goldLeft;
            if (x > inkLast) ++goldRight;
            EXPECT_TRUE(x < inkFirst - 2 || x > inkLast + 2)
                << "gold at column " << x << " within the title's columns " << inkFirst << " to " << inkLast;
        }
        EXPECT_GT(goldLeft, 10) << "the left medal is missing";
        EXPECT_GT(goldRight, 10) << "the right medal is missing";

        // The condition's lines (the same yellow) lie wholly between the plate
        // and the Back button's white letters, with rows to spare.
        int conditionLast = -1, backFirst = 240;
        for (int y = plate.y + plate.height; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const Rgba c = p.pixel(x, y);
                if (isTitleInk(c)) conditionLast = std::max(conditionLast, y);
                const bool onBack = x >= back.x && x < back.x + back.width && y >= back.y;
                if (onBack && isWhite(c)) backFirst = std::min(backFirst, y);
            }
        ASSERT_GT(conditionLast, 0) << "no condition drawn";
        ASSERT_LT(backFirst, 240) << "no Back button drawn";
        EXPECT_LT(conditionLast + 2, backFirst) << "the condition runs into the Back button";
    }
}

}  // namespace legibility
