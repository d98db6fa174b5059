// The race pictures' checks, by pixel readback of saved frames.
#include "tests/ZogKart/GameProcess/MainGameState/Race/RacePictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace racepictures {

namespace {

// The ordinal words that placeCall splices into a place cue's name, indexed by place from 0
// (first) to 5 (sixth).
const char* const kCalls[] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"};

}  // namespace

// Each of r, g and b must lie within by of its wanted value, inclusive; alpha is never compared.
// With by 8, a red of 0xf8 still matches 0xf0.
bool near(const qzk_test::Rgba& p, int r, int g, int b, int by) {
    return std::abs(p.r - r) <= by && std::abs(p.g - g) <= by && std::abs(p.b - b) <= by;
}

// Both corners are inclusive, so x0 == x1 and y0 == y1 tests one pixel, while an empty range such
// as x1 < x0 counts 0.
int countNear(const qzk_test::PngPicture& shot, int x0, int y0, int x1, int y1, int r, int g, int b, int by) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += near(shot.pixel(x, y), r, g, b, by);
    return n;
}

// A pixel counts as text when red is above 200, green above 180, and blue is either above 200 or
// below 100.
int textPixels(const qzk_test::PngPicture& shot, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const qzk_test::Rgba p = shot.pixel(x, y);
            n += p.r > 200 && p.g > 180 && (p.b > 200 || p.b < 100);
        }
    return n;
}

// The inverse of placeCall: the place 0 to 5 whose cue equals cue, or -1 for any other name.
int placeOfCall(const std::string& cue) {
    for (int p = 0; p < 6; ++p)
        if (cue == placeCall(p)) return p;
    return -1;
}

// place must be 0 to 5, as kCalls is read unchecked; placeCall(2) gives
// "h_RAN_YouCameInThirdPlace_5".
std::string placeCall(int place) { return std::string("h_RAN_YouCameIn") + kCalls[place] + "Place_5"; }

void expectResultPage(const qzk_test::PngPicture& page, int place, bool jellyfish) {
    // The place pictures' discs (data/sample/art/raceend.txt), first to sixth.
    const int disc[6][3] = {{0xff, 0xd7, 0x00}, {0xc0, 0xc0, 0xc8}, {0xc8, 0x75, 0x33},
                            {0x4a, 0x8f, 0xd0}, {0x4a, 0xb0, 0x70}, {0xa0, 0x60, 0xc0}};
    // An ASSERT failure returns from this function, so disc is never indexed out of range.
    ASSERT_GE(place, 0);
    ASSERT_LT(place, 6);
    EXPECT_TRUE(near(page.pixel(100, 117), disc[place][0], disc[place][1], disc[place][2])) << place;
    EXPECT_TRUE(near(page.pixel(245, 205), 0x36, 0xc0, 0x60)) << "the focused OK";
    EXPECT_GT(textPixels(page, 130, 62, 310, 84), 100) << "the race time";
    // Jellyfish results must leave the lap area blank; other races need over 200 text pixels
    // there.
    if (jellyfish) EXPECT_EQ(textPixels(page, 170, 92, 310, 145), 0) << "no lap lines";
    else EXPECT_GT(textPixels(page, 170, 92, 310, 145), 200) << "the lap lines";
}

void expectResultTable(const qzk_test::PngPicture& table, int place, bool jellyfish) {
    // The jellyfish table counts each kart's fish (the first row's "0").
    if (jellyfish) EXPECT_GT(textPixels(table, 175, 15, 205, 40), 30);
    else EXPECT_EQ(textPixels(table, 175, 15, 205, 40), 0);
    // A row strip away from the player's (which may blink), and the
    // player's orange bubble in the row of its place (rows 30 pixels apart).
    const int strip = place == 1 ? 87 : 57;
    // The strip is read at y 87 when place is 1 and at y 57 otherwise.
    EXPECT_TRUE(near(table.pixel(150, strip), 0x1d, 0x4d, 0x73));
    // The bubble sits at y 21 + 30 * place, so place 2 is checked at y 81.
    EXPECT_TRUE(near(table.pixel(76, 21 + 30 * place), 0xf0, 0xa0, 0x20)) << place;
}

void expectRaceEndOptions(const qzk_test::PngPicture& options) {
    EXPECT_TRUE(near(options.pixel(100, 70), 0xe0, 0xa0, 0x30)) << "the focused new-track button";
    EXPECT_TRUE(near(options.pixel(100, 114), 0x2d, 0x5a, 0x88)) << "race again";
}

void expectJellyfishDisplay(const qzk_test::PngPicture& race) {
    // The drivers' rows (data/sample/art/hud.txt).
    const int rows[7][3] = {{0xe0, 0x40, 0x40}, {0x40, 0xc0, 0x40}, {0x40, 0x40, 0xe0}, {0xe0, 0xe0, 0x40},
                            {0x40, 0xe0, 0xe0}, {0xe0, 0x40, 0xe0}, {0xe0, 0x90, 0x40}};
    // Kart i's portrait, at y 60 + 20i (160 for the sixth), may match any of the seven row
    // colours.
    for (int i = 0; i < 6; ++i) {
        const qzk_test::Rgba portrait = race.pixel(12, 60 + 20 * i);
        bool aRow = false;
        for (const auto& row : rows) aRow = aRow || near(portrait, row[0], row[1], row[2]);
        EXPECT_TRUE(aRow) << "kart " << i << ": " << int(portrait.r) << "," << int(portrait.g) << ","
                          << int(portrait.b);
        EXPECT_TRUE(near(race.pixel(24, 52 + 20 * i), 0x20, 0x60, 0xa0)) << "kart " << i;
    }
}

}  // namespace racepictures
