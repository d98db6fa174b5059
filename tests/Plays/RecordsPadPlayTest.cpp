// The records page with the pad alone, from the main menu page with the
// records pad script (data/sample/records-pad-script.txt) on a fresh
// players' folder: left from the first row's title lights the cup link and A
// opens the cup records page; B comes back with the cup link still lit;
// right lights the track link and A opens the track records page. Checked
// from outside: frames at those points by pixel readback against the
// colours of the links' pictures (data/sample/art/records.txt and their
// focus pictures), and a clean run with no missing name.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Plays/PlayRun.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace {

using play::near;
using qzk_test::PngPicture;

// Frames of the script: the records page as it opens, after left, on the
// cup records page, back after B, after right, on the track records page.
const int kRecordsFrame = 1071;
const int kCupLitFrame = 1101;
const int kCupPageFrame = 1171;
const int kBackFrame = 1331;
const int kTrackLitFrame = 1371;
const int kTrackPageFrame = 1471;
const int kFrames = 1491;

// A link of the records page: its place on the page (96 x 62) and the
// colour of its picture.
struct Link {
    const char* name;
    int x, y;
    int r, g, b;
};
const Link kCupLink{"the cup link", 32, 150, 0xc8, 0x90, 0x20};
const Link kTrackLink{"the track link", 192, 150, 0x20, 0x90, 0xc8};
// The ring of light a focused link wears, four pixels wide.
const int kRing[3] = {0xff, 0xf6, 0xb0};

class RecordsPadPlay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(std::filesystem::exists(qzk_test::sampleTitleDir() + "/Data/ui.waf"))
            << "build the sample_title target first";
        play::Play p;
        p.script = qzk_test::sourceDir() + "/data/sample/records-pad-script.txt";
        p.frames = kFrames;
        p.saved = {kRecordsFrame, kCupLitFrame, kCupPageFrame, kBackFrame, kTrackLitFrame, kTrackPageFrame};
        host = std::make_unique<play::HostRun>();
        host->run(p);
    }
    static void TearDownTestSuite() { host.reset(); }

    static PngPicture frame(int n) { return host->savedFrame(n); }

    // Whether the link wears the ring: a point on each of its four edges in
    // the ring's colour, and its inside in the link's own. The points lie
    // in the ring whether the focused button is drawn in its place or moved
    // by its focus fall (a pixel right, two down); the side points are above
    // the link's word.
    static bool lit(const PngPicture& page, const Link& link) {
        const int edges[4][2] = {{48, 3}, {48, 60}, {2, 10}, {94, 10}};
        for (const auto& e : edges)
            if (!near(page.pixel(link.x + e[0], link.y + e[1]), kRing[0], kRing[1], kRing[2])) return false;
        return near(page.pixel(link.x + 10, link.y + 10), link.r, link.g, link.b);
    }
    // Whether the link shows its normal picture: its colour to the edges.
    static bool plain(const PngPicture& page, const Link& link) {
        const int points[3][2] = {{48, 1}, {1, 10}, {10, 10}};
        for (const auto& at : points)
            if (!near(page.pixel(link.x + at[0], link.y + at[1]), link.r, link.g, link.b)) return false;
        return true;
    }

    static std::unique_ptr<play::HostRun> host;
};

std::unique_ptr<play::HostRun> RecordsPadPlay::host;

// The script presses the pad only (no touch line) and the run is clean. The
// records page opens on the first row's title: both links plain. Left
// lights the cup link alone; after the cup records page and B it is still
// lit; right moves the light to the track link.
TEST_F(RecordsPadPlay, LeftAndRightLightTheLinks) {
    std::istringstream lines(qzk_test::readFile(qzk_test::sourceDir() + "/data/sample/records-pad-script.txt"));
    std::string line;
    int buttons = 0;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = qzk_test::splitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        ASSERT_GE(words.size(), 2u) << line;
        EXPECT_EQ(words[1], "button") << line;
        ++buttons;
    }
    EXPECT_GT(buttons, 0);
    host->expectCleanRun(kFrames);
    const PngPicture opened = frame(kRecordsFrame);
    EXPECT_TRUE(plain(opened, kCupLink));
    EXPECT_TRUE(plain(opened, kTrackLink));
    for (int n : {kCupLitFrame, kBackFrame}) {
        SCOPED_TRACE(n);
        const PngPicture page = frame(n);
        EXPECT_TRUE(lit(page, kCupLink));
        EXPECT_TRUE(plain(page, kTrackLink));
    }
    const PngPicture right = frame(kTrackLitFrame);
    EXPECT_TRUE(lit(right, kTrackLink));
    EXPECT_TRUE(plain(right, kCupLink));
}

// A on the lit cup link shows the cup records page (the first cup's name
// picture at the top, no links); A on the lit track link the track records
// page (the answers' picture beside its third row, no links).
TEST_F(RecordsPadPlay, AOpensTheLitLinksPage) {
    const PngPicture cups = frame(kCupPageFrame);
    EXPECT_TRUE(near(cups.pixel(100, 14), 0x30, 0x60, 0xa0)) << "the Tambrel cup's name";
    const PngPicture tracks = frame(kTrackPageFrame);
    EXPECT_TRUE(near(tracks.pixel(247, 139), kTrackLink.r, kTrackLink.g, kTrackLink.b)) << "the answers' picture";
    for (const PngPicture* page : {&cups, &tracks}) {
        EXPECT_FALSE(plain(*page, kCupLink));
        EXPECT_FALSE(lit(*page, kCupLink));
        EXPECT_FALSE(plain(*page, kTrackLink));
        EXPECT_FALSE(lit(*page, kTrackLink));
    }
    const PngPicture records = frame(kRecordsFrame);
    EXPECT_FALSE(near(records.pixel(100, 14), 0x30, 0x60, 0xa0));
    EXPECT_FALSE(near(records.pixel(247, 139), kTrackLink.r, kTrackLink.g, kTrackLink.b));
}

}  // namespace
