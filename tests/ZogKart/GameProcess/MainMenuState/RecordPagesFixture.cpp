// The record pages of the menu bench.
#include "tests/ZogKart/GameProcess/MainMenuState/RecordPagesFixture.h"

#include "General/Audio/AudioDevice.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "tests/General/RenderSystem/FontFixtures.h"
#include "tests/General/RenderSystem/PictureFixtures.h"

using qzk_test::Rgba;

namespace menu_test {

namespace {

// Every printable glyph one texel wide with the same advance; the space
// only advances.
std::string measuringFont() {
    return fontfix::measuringFont(
        13, 12, 6, [](unsigned char) { return kGlyphAdvance; }, kSpaceAdvance);
}

// The row order gives the statistics page's ids: titles take ids 0 to 3 and the value labels in
// kRowValues take ids 4 to 7 in the same order. Row 1 is the track row, whose value label can be
// moved to trackX.
const char* const kRowTitles[4] = {"totalplaytime", "mostplayedrace", "mostplayedcharacter", "mostcasinarow"};
const char* const kRowValues[4] = {"totalplaytime_label", "mostplayedrace_label", "mostplayedcharacter_label",
                                   "mostcasinarow_label"};

// Indexed by driver 0 to 6 and painted with bubbleColour of that index; only index 5 sits under
// UITexture rather than the out-of-page icon folder.
const char* const kBubbles[7] = {"UITextureOutOfPage/character_bubble_icons/bubble_hemlund",
                                 "UITextureOutOfPage/character_bubble_icons/bubble_dorvs",
                                 "UITextureOutOfPage/character_bubble_icons/bubble_tellowarp",
                                 "UITextureOutOfPage/character_bubble_icons/bubble_duvo",
                                 "UITextureOutOfPage/character_bubble_icons/bubble_grivelot",
                                 "UITexture/bubble_zog",
                                 "UITextureOutOfPage/character_bubble_icons/bubble_morva"};

// No fixed size: startRecords walks every entry with a range-for and registers each one as a cue
// of 0.3.
const char* const kVoices[] = {"h_BN_TotalPlayTime_1",
                               "h_BN_MostPlayedTrack_1",
                               "h_BN_MostPlayedCharacter_1",
                               "h_BN_MostCorrectAnswersInARow_1",
                               "h_BN_BestTime_1",
                               "h_BN_BestLap_1",
                               "h_BN_BestRanking_3",
                               "h_BN_TotalCorrectAnswers_1",
                               "h_BN_AchievedBy_1",
                               "h_BN_Backwards_5",
                               "h_BN_MedusaMeadows_5",
                               "h_BN_QuorinzogsNeighborhood_5",
                               "h_BN_Hemlund_5",
                               "h_BN_Dorvs_5",
                               "h_BN_Tellowarp_5",
                               "h_BN_Duvo_5",
                               "h_BN_Grivelot_5",
                               "h_BN_Quorinzog_5",
                               "h_BN_Morva_5"};

}  // namespace

// The up and down links wrap into a ring. Row 0 is Nav{3, 1}, row 3 is Nav{2, 0}, and rows 1 and 2
// point at their neighbours. Only row 0 passes true.
std::string statisticsPage(int trackX) {
    std::string page = "<Page>";
    // Navigation ids are places in the page: the titles first, then the values.
    for (int row = 0; row < 4; ++row)
        page += xmlTextButton(kRowTitles[row], row, kTitleX, kRowTop + row * kRowStep, 120, 20,
                              Nav{row > 0 ? row - 1 : 3, row < 3 ? row + 1 : 0, -1, -1}, row == 0);
    // Value rows sit at y 20, 50, 80 and 110 (kRowTop plus 30 per row). The track row (row 1) is
    // placed at trackX, so a test can shift only that label.
    for (int row = 0; row < 4; ++row)
        page +=
            xmlLabel(kRowValues[row], 4 + row, row == 1 ? trackX : kValueX, kRowTop + row * kRowStep, kValueWidth, 20);
    // Following the header's up, down, left, right order, cup_image goes up to id 3 and right to
    // race_image (id 9). The next line links race_image left to id 8, so the two form a left-right
    // pair under the last title row.
    page += xmlImageButton("cup_image", 8, kCupLinkX, kLinkY, kLinkSize, kLinkSize, Nav{3, -1, -1, 9}, false);
    page += xmlImageButton("race_image", 9, kRaceLinkX, kLinkY, kLinkSize, kLinkSize, Nav{3, -1, 8, -1}, false);
    page += xmlImageButton("btn_ok", 10, 240, 200, 30, 30, Nav{}, false, "button", false);
    page += xmlImageButton("btn_back", 11, 280, 200, 30, 30, Nav{}, false, "button", false);
    return page + "</Page>";
}

// Ids run titles, then labels, then pictures, then controls. The two titles link up and down to
// each other, so either direction toggles between them.
std::string cupRecordsPage() {
    std::string page = "<Page>";
    page += xmlTextButton("best_time", 0, kTitleX, kTimeRowY, 120, 20, Nav{1, 1, -1, -1}, true);
    page += xmlTextButton("best_ranking", 1, kTitleX, kRankRowY, 120, 20, Nav{0, 0, -1, -1}, false);
    page += xmlLabel("best_time_label", 2, kValueX, kTimeRowY, kValueWidth, 20);
    page += xmlLabel("best_ranking_label", 3, kValueX, kRankRowY, kValueWidth, 20);
    page += xmlImage("best_time_image", 4, kDriverX, kTimeRowY, kDriverSize, kDriverSize, "button");
    page += xmlImage("best_ranking_image", 5, kDriverX, kRankRowY, kDriverSize, kDriverSize, "button");
    page += xmlImage("tambrel_cup", 6, kCupNameX, kCupNameY, 120, 30, "button");
    page += xmlImage("cup_image", 7, kTrophyX, kTrophyY, kTrophySize, kTrophySize, "button");
    page += xmlImageButton("btn_left", 8, kLeftArrowX, kArrowY, kArrowSize, kArrowSize, Nav{}, false, "button", false);
    page +=
        xmlImageButton("btn_right", 9, kRightArrowX, kArrowY, kArrowSize, kArrowSize, Nav{}, false, "button", false);
    page += xmlImageButton("btn_back", 10, 280, 205, 30, 30, Nav{}, false, "button", false);
    return page + "</Page>";
}

// Three-row ring: 0 goes up to 2 and down to 1, 1 goes to 0 and 2, and 2 goes to 1 and 0.
std::string trackRecordsPage() {
    std::string page = "<Page>";
    page += xmlTextButton("best_time", 0, kTitleX, kTimeRowY, 120, 20, Nav{2, 1, -1, -1}, true);
    page += xmlTextButton("best_lap", 1, kTitleX, kLapRowY, 120, 20, Nav{0, 2, -1, -1}, false);
    page += xmlTextButton("total_correct_answer", 2, kTitleX, kAnswersRowY, 120, 20, Nav{1, 0, -1, -1}, false);
    page += xmlLabel("best_time_label", 3, kValueX, kTimeRowY, kValueWidth, 20);
    page += xmlLabel("best_lap_label", 4, kValueX, kLapRowY, kValueWidth, 20);
    page += xmlLabel("total_correct_answer_label", 5, kValueX, kAnswersRowY, kValueWidth, 20);
    page += xmlImage("best_time_image", 6, kDriverX, kTimeRowY, kDriverSize, kDriverSize, "button");
    page += xmlImage("best_lap_image", 7, kDriverX, kLapRowY, kDriverSize, kDriverSize, "button");
    page += xmlImage("total_correct_answer_image", 8, kDriverX, kAnswersRowY, kDriverSize, kDriverSize, "button");
    // The name box spans x 60 to 245, which keeps it left of the driver pictures at x 250.
    page += xmlLabel("track_name", 9, kNameX, kNameY, kNameWidth, kNameHeight);
    page += xmlImageButton("btn_left", 10, kLeftArrowX, kArrowY, kArrowSize, kArrowSize, Nav{}, false, "button", false);
    page +=
        xmlImageButton("btn_right", 11, kRightArrowX, kArrowY, kArrowSize, kArrowSize, Nav{}, false, "button", false);
    page += xmlImageButton("btn_back", 12, 280, 205, 30, 30, Nav{}, false, "button", false);
    return page + "</Page>";
}

// Each index gets a distinct colour. Bubbles run from (20, 200, 220) for driver 0 to (200, 200,
// 40) for driver 6. Trophy green is 100, 160 or 220 for rankings 1 to 3. Cup red runs 10 to 170
// for cups 0 to 4. Arrow green runs 20 to 200 for arrows 0 to 3. All of these stay within one byte
// for the indices used here.
Rgba bubbleColour(int driver) { return Rgba{uint8_t(20 + driver * 30), 200, uint8_t(220 - driver * 30), 255}; }
Rgba trophyColour(int ranking) { return Rgba{250, uint8_t(40 + ranking * 60), 10, 255}; }
Rgba cupNameColour(int cup) { return Rgba{uint8_t(10 + cup * 40), 10, 250, 255}; }
Rgba arrowColour(int i) { return Rgba{120, uint8_t(20 + i * 60), 120, 255}; }

// Every page, picture and cue is queued in extraUiFiles and extraCues before start(). The font
// table is initialized only after start(), from uiArchive.
void RecordPagesBench::startRecords(int trackX) {
    extraUiFiles.push_back({"Page/menu_toumament_records.xml", statisticsPage(trackX)});
    for (int d = 0; d < 7; ++d)
        extraUiFiles.push_back({std::string(kBubbles[d]) + ".tga", picfix::solidTga(4, 4, bubbleColour(d))});
    extraUiFiles.push_back({"measure.bin", measuringFont()});
    extraUiFiles.push_back({"Page/menu_toumament_records_cup.xml", cupRecordsPage()});
    extraUiFiles.push_back({"Page/menu_toumament_records_race.xml", trackRecordsPage()});
    // Index 0, "tambrel_cup", is the name the cup records page's picture control uses.
    const char* const cupNames[5] = {"tambrel_cup", "dorvby_rocket_cup", "orva_lune_cup", "velmara_cup", "voskal_cup"};
    for (int c = 0; c < 5; ++c)
        extraUiFiles.push_back({std::string("UITextureOutOfPage/mourmnament_records_cup/") + cupNames[c] + ".tga",
                                picfix::solidTga(4, 4, cupNameColour(c))});
    // Rankings 1 to 3 map to file suffixes 1 to 3 and to trophyColour of the same ranking.
    for (int r = 1; r <= 3; ++r)
        extraUiFiles.push_back(
            {"UITextureOutOfPage/mourmnament_records_bcd/tourmnament_records_gamejb" + std::to_string(r) + ".tga",
             picfix::solidTga(4, 4, trophyColour(r))});
    const char* const arrows[4] = {"choose_direction_01", "choose_direction_0101", "choose_direction_02",
                                   "choose_direction_0202"};
    for (int i = 0; i < 4; ++i)
        extraUiFiles.push_back(
            {std::string("UITexture/") + arrows[i] + ".tga", picfix::solidTga(4, 4, arrowColour(i))});
    for (const char* voice : kVoices) extraCues.push_back({voice, 0.3});
    start();
    // Every row of the font table names the same measuring font, so text width is the same
    // whatever font a control uses. For example, "abc d" measures 4 × 13 + 11 = 63 pixels.
    // captureStdout keeps initialize's printing out of the test log.
    FontInitParam table[XFontManager::kFontCount];
    for (FontInitParam& row : table) row = {"m", "measure.bin", "p0"};
    qzk_test::captureStdout([&] { XFontManager::instance()->initialize(uiArchive, table, XFontManager::kFontCount); });
}

// A frame runs after the touch and again after the release, so the two events are handled in
// separate frames.
void RecordPagesBench::tap(int x, int y) {
    touch(x, y);
    frame();
    release(x, y);
    frame();
}

void RecordPagesBench::speakOut() {
    frames(120);  // two seconds: three lines of 0.3 s each
}

}  // namespace menu_test
