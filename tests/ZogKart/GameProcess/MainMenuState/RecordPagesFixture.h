// The player statistics page and the two record pages on the menu bench:
// their page files, a measuring font (every printable glyph 13 pixels
// wide, a space 11) loaded as every font of the font table, the driver
// bubble, trophy, cup name and arrow pictures in colours of their own, and
// the voice lines the rows say.
#pragma once
#include <string>

#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/StatisticTypes.h"
#include "tests/ZogKart/GameProcess/MainMenuState/FrontEndPagesFixture.h"

namespace menu_test {

constexpr int kGlyphAdvance = 13, kSpaceAdvance = 11;

// Statistics page: the four row titles (text buttons, ids 0 to 3, linked up
// and down in a ring) at x 10, the value labels at x 150 (the track's at
// trackX), 100 x 20, each row 30 below the last from y 20; "cup_image"
// (id 8) and "race_image" (id 9) below them, linked left and right and up
// to row 3; "btn_ok" and "btn_back".
constexpr int kRowTop = 20, kRowStep = 30, kTitleX = 10, kValueX = 150, kValueWidth = 100;
constexpr int kCupLinkX = 40, kRaceLinkX = 160, kLinkY = 150, kLinkSize = 40;
std::string statisticsPage(int trackX = kValueX);

// Cup records page: "btn_left" and "btn_right" (the page file's picture
// "button"), "tambrel_cup", the two row titles (ids 0, 1, a ring up and
// down) with their value labels, the two driver pictures, the trophy
// "cup_image" and "btn_back".
constexpr int kLeftArrowX = 10, kRightArrowX = 280, kArrowY = 100, kArrowSize = 30;
constexpr int kCupNameX = 100, kCupNameY = 10;
constexpr int kDriverX = 250, kTimeRowY = 60, kRankRowY = 100, kDriverSize = 20;
constexpr int kTrophyX = 140, kTrophyY = 150, kTrophySize = 40;
std::string cupRecordsPage();

// Track records page: the three row titles (ids 0 to 2, a ring) with their
// value labels and pictures, "track_name" (kNameX, kNameY, 185 x 20, so a
// name of 180 pixels fits and one of 191 does not), the arrows as on the
// cup page and "btn_back".
constexpr int kNameX = 60, kNameY = 40, kNameWidth = 185, kNameHeight = 20;
constexpr int kLapRowY = 100, kAnswersRowY = 140;
std::string trackRecordsPage();

// Picture colours: driver d's bubble, the trophy of ranking r (1 to 3), the
// name picture of cup c, and arrow picture i of the arrow table.
qzk_test::Rgba bubbleColour(int driver);
qzk_test::Rgba trophyColour(int ranking);
qzk_test::Rgba cupNameColour(int cup);
qzk_test::Rgba arrowColour(int i);

class RecordPagesBench : public FrontEndBench {
protected:
    // Writes the pages, pictures, cues and fonts (statistics track label at
    // trackX), starts on the main menu page.
    void startRecords(int trackX = kValueX);
    PlayerStatistic& stats() const { return *profile->getRecord<PlayerStatistic>(); }
    AllTrackInfos& tracks() const { return stats().value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS); }
    // Taps (touch and release) at a point, one frame each.
    void tap(int x, int y);
    // Runs frames until the row voices have been said.
    void speakOut();
};

}  // namespace menu_test
