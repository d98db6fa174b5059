// The sample title's page texts fit their controls: every text control of
// every page in "Data/ui.waf", with its own text and, where the game writes
// the control, with each text the game writes there at its widest (every
// track name wherever one is shown, the drivers' names, four-digit coin
// counts, ten-digit counts of answers, the longest race times), placed where the game moves the control
// for it, is drawn by the control itself with the title's fonts from
// "Data/fonts.waf", in its normal and, for a button, its focused state; the
// pixels the text changes must all lie inside the control's box, and that
// box on the screen, with none of a written text's pixels past a side of
// the screen (seen with the control moved the other way). The texts the
// game writes must also keep clear of the other controls shown with them:
// the track name of the coin counter, the records' names of their rows and
// arrows, their counts (ten digits) of the pictures beside them, the "Badge
// Earned!" pop-up of the result page's lines. The words drawn into the
// records' and lessons' pictures lie whole inside them, shown unsqueezed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "General/Base/TimeText.h"
#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "ZogKart/GameObjects/MenuTemplates/TextPlacement.h"
#include "ZogKart/GameProcess/GameFontTable.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QuickRaceResultScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/ResultScreenAfterQuickRace.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentRaceEndScreen.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"
#include "ZogKart/GameProcess/MainMenuState/Records/RaceRecordMenu.h"
#include "ZogKart/GameProcess/MainMenuState/Records/RecordRows.h"
#include "ZogKart/GameProcess/MainMenuState/Records/TournamentRecordMenu.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using qzk_test::Rgba;

// Where the game puts a control before it writes a text into it.
enum class Place {
    AsInFile,        // where the page file has it
    KartNameTop,     // at the kart page's top for the carousel position
    LiftedToBottom,  // the track records page's name, lifted when it wraps
    WidenedLeft,     // the statistics page's most raced track, widened when it is wider
    RaceTimeLine,    // the jellyfish race's single line, moved left and widened
};

// Texts the game writes into a page's control, in the font it sets there
// (-1: the control's own), each placed by the game's rule; a time in its
// layout is written at its widest in the control's font.
struct WrittenText {
    std::string page, control;
    int font;
    std::vector<std::string> texts;
    Place place = Place::AsInFile;
    std::optional<TimeLayout> time = std::nullopt;
    int digits = 0;  // a count of this many digits, at its widest in the font
};

// The widest of the times from 0 to the last whole second in the layout,
// as the font measures them.
std::string widestTime(int font, TimeLayout layout, long lastSecond) {
    std::string widest;
    int width = -1;
    for (long s = 0; s <= lastSecond; ++s) {
        char text[kTimeTextSize];
        FormatTime(s * 4096, layout, text, sizeof text);
        const int w = XFontManager::instance()->getStringWidth(font, text);
        if (w > width) {
            width = w;
            widest = text;
        }
    }
    return widest;
}

// The widest count of the digits in the font: its widest digit that many
// times, no narrower than any count of as many digits.
std::string widestCount(int font, int digits) {
    std::string widest = "0";
    for (char d = '1'; d <= '9'; ++d)
        if (XFontManager::instance()->getStringWidth(font, std::string(1, d).c_str()) >
            XFontManager::instance()->getStringWidth(font, widest.c_str()))
            widest = std::string(1, d);
    return std::string(static_cast<size_t>(digits), widest[0]);
}

// A race is taken to end within 100 minutes.
constexpr long kLongestRace = 100 * 60 - 1;
const std::string kWidestCoins = "9999";  // the coin bank holds four digits
// The statistics' counts (correct answers, in a row and on a track) are
// ints: up to ten digits.
constexpr int kCountDigits = 10;

std::vector<WrittenText> writtenTexts() {
    // The track page writes the track names of the carousel (tracks 0 to
    // 15) in its bordered name font 21, the coin balance in font 20 and,
    // under a track that a cup opens, its unlock line in font 25; the
    // track preview its own names of them in font 21; the kart page the
    // drivers' names in it too, the two long names higher, and the coins;
    // the records pages their rows' titles and the names, drivers and times
    // in their row font, the track records' name (the preview's, in font
    // 21) lifted, the statistics' most raced track widened, the counts of
    // correct answers (a track's, the most in a row) at ten digits;
    // the result page its laps' times, the total coins and, after a
    // jellyfish race, the single "Race Time" line; the result tables their
    // karts' race times.
    const std::vector<std::string> tracks(race_choice::TRACK_NAMES, race_choice::TRACK_NAMES + 16);
    const std::vector<std::string> karts(race_choice::KARTNAMEIMAGE,
                                         race_choice::KARTNAMEIMAGE + race_choice::kCarouselCount);
    const std::vector<std::string> previews(EachTrackNames, EachTrackNames + 16);
    std::vector<std::string> drivers(race_choice::kartNames, race_choice::kartNames + race_choice::kDriverCount);
    drivers.push_back(XGUI::TournamentRecordMenu::NotAvailable);
    std::vector<std::string> mostRaced = tracks;
    mostRaced.push_back(XGUI::TournamentRecordMenu::NotAvailable);
    const int row = static_cast<int>(record_rows::kRowFont);
    const auto recordTime = TimeLayout::PADDED_HOURS, raceTime = TimeLayout::MINUTES_SECONDS;
    std::vector<WrittenText> written = {
        {"mainmenu_track_selection.xml", "track_name", 21, tracks},
        {"mainmenu_track_selection.xml", "coin_num", 20, {kWidestCoins}},
        {"mainmenu_track_selection.xml", "unlock_condition", 25, {"Win tournament to unlock."}},
        {"menu_pre_race_preriew.xml", "track_name", 21, previews},
        {"mainmenu_character.xml", "kart_name", 21, karts, Place::KartNameTop},
        {"mainmenu_character.xml", "coin_num", 20, {kWidestCoins}},
        {XGUI::RaceRecordMenu::kPageFile, "track_name", static_cast<int>(XGUI::RaceRecordMenu::kNameFont), previews,
         Place::LiftedToBottom},
        {XGUI::RaceRecordMenu::kPageFile, "best_time_label", row, {}, Place::AsInFile, recordTime},
        {XGUI::RaceRecordMenu::kPageFile, "best_lap_label", row, {}, Place::AsInFile, recordTime},
        {"menu_toumament_records_cup.xml", "best_time_label", row, {}, Place::AsInFile, recordTime},
        {XGUI::TournamentRecordMenu::kPageFile, "totalplaytime", row, {"Total Play Time"}},
        {XGUI::TournamentRecordMenu::kPageFile, "mostplayedrace", row, {"Most Played Track"}},
        {XGUI::TournamentRecordMenu::kPageFile, "mostplayedcharacter", row, {"Most Played Character"}},
        {XGUI::TournamentRecordMenu::kPageFile, "mostcasinarow", row, {"Most CAs In A Row"}},
        {XGUI::RaceRecordMenu::kPageFile, "best_time", row, {"Best Time: "}},
        {XGUI::RaceRecordMenu::kPageFile, "best_lap", row, {"Best Lap: "}},
        {XGUI::RaceRecordMenu::kPageFile, "total_correct_answer", row, {"Total Correct Answer: "}},
        {"menu_toumament_records_cup.xml", "best_time", row, {"Best Time: "}},
        {"menu_toumament_records_cup.xml", "best_ranking", row, {"Best Ranking: "}},
        {XGUI::TournamentRecordMenu::kPageFile, "mostplayedrace_label", row, mostRaced, Place::WidenedLeft},
        {XGUI::TournamentRecordMenu::kPageFile, "mostplayedcharacter_label", row, drivers},
        {"menu_result_screen_after_quick_race.xml", "lap1", -1, {"Race Time"}, Place::RaceTimeLine},
        {"menu_result_screen_after_quick_race.xml", "totalCoin", 20, {kWidestCoins}},
    };
    // The counts of correct answers: a track's and the most in a row.
    WrittenText count{XGUI::RaceRecordMenu::kPageFile, "total_correct_answer_label", row, {}};
    count.digits = kCountDigits;
    written.push_back(count);
    count.page = XGUI::TournamentRecordMenu::kPageFile;
    count.control = "mostcasinarow_label";
    written.push_back(count);
    for (int lap = 1; lap <= 3; ++lap)
        written.push_back({"menu_result_screen_after_quick_race.xml",
                           "lap" + std::to_string(lap) + "_time",
                           -1,
                           {},
                           Place::AsInFile,
                           raceTime});
    const struct {
        const char* page;
        int font;
    } tables[] = {{XGUI::QuickRaceResultScreen::kPageFile, XGUI::QuickRaceResultScreen::kRankFont},
                  {XGUI::QuickRaceResultScreen::kJellyFishPageFile, XGUI::QuickRaceResultScreen::kRankFont},
                  {XGUI::TournamentRaceEndScreen::kPageFile, XGUI::TournamentRaceEndScreen::kRankFont},
                  {XGUI::TournamentRaceEndScreen::kJellyFishPageFile, XGUI::TournamentRaceEndScreen::kRankFont}};
    for (const auto& t : tables)
        for (int place = 1; place <= 6; ++place)
            written.push_back({t.page, "time" + std::to_string(place), t.font, {}, Place::AsInFile, raceTime});
    return written;
}

// Puts the control where the game puts it for the k-th text, from where the
// page file has it (file), by the pages' own placing rules.
void place(XGUI::UIStatic& control, const WrittenText& w, size_t k, const XGUI::UIRect& file) {
    const int width = file.right - file.left, height = file.bottom - file.top;
    control.SetSize(width, height);
    control.SetPos(file.left, file.top);
    const char* text = w.texts[k].c_str();
    switch (w.place) {
        case Place::AsInFile: break;
        case Place::KartNameTop:
            if (k < static_cast<size_t>(race_choice::kCarouselCount))
                control.SetPos(file.left, race_choice::KARTNAMEPOSY[k]);
            break;
        case Place::LiftedToBottom: text_placement::LiftToWrappedBottom(&control, file.top, text); break;
        case Place::WidenedLeft: text_placement::WidenLeftForText(&control, text); break;
        case Place::RaceTimeLine:
            control.SetSize(width + XGUI::ResultScreenAfterQuickRace::kRaceTimeShift, height);
            control.SetPos(file.left - XGUI::ResultScreenAfterQuickRace::kRaceTimeShift, file.top);
            break;
    }
    control.UpdateRects();
}

// One text of one control that does not fit: where, and how many of its
// pixels fell outside the box.
struct Misfit {
    std::string where;
    int outside = 0;
    int inside = 0;
    XGUI::UIRect drawn{qzk_test::kScreenWidth, qzk_test::kScreenHeight, -1, -1};  // the changed pixels' bounds
};

class SamplePageTextsTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        // Made by the pages' pictures, sprites and drawing.
        life.clearAtEnd<GLTextureManager>();
        life.clearAtEnd<AnimatedSpriteDataManager>();
        life.clearAtEnd<AnimatedModel2DRender>();
        const fs::path data = fs::path(qzk_test::sampleTitleDir()) / "Data";
        ui = waf_archive_open((data / "ui.waf").c_str(), 0);
        fonts = waf_archive_open((data / "fonts.waf").c_str(), 0);
        ASSERT_NE(ui, nullptr) << "build the sample title first (target sample_title)";
        ASSERT_NE(fonts, nullptr);
        XGUI::SetUIArchive(ui);
        qzk_test::captureStdout([&] { life.make<XFontManager>()->initialize(fonts, kGameFontTable, kGameFontRows); });
    }
    void TearDown() override {
        XGUI::SetUIArchive(nullptr);
        life.stopAll();
        if (ui != nullptr) waf_archive_close(ui);
        if (fonts != nullptr) waf_archive_close(fonts);
    }

    // The pixels of the control drawn alone with text, in the state.
    static std::vector<Rgba> drawn(XGUI::UIDialog& page, XGUI::UIStatic& control, const std::string& text,
                                   int32_t state) {
        control.SetText(text);
        control.setState(state);
        return qzk_test::screenShot([&] {
            page.BeginRender();
            control.Render();
            page.EndRender();
        });
    }

    // How many of the text's pixels lie past the screen's left or right
    // side where the control stands: drawn with the control moved kPeek
    // pixels the other way, they show in the screen's first or last kPeek
    // columns (a bordered font draws wider than it wraps, so a line that
    // fits its box by the font's measure can still run past the side).
    static constexpr int kPeek = 64;
    static int pastTheSides(XGUI::UIDialog& page, XGUI::UIStatic& control, const std::string& text, int32_t state) {
        const int x = control.GetPosX(), y = control.GetPosY();
        int past = 0;
        for (const int dx : {-kPeek, kPeek}) {
            control.SetPos(x + dx, y);
            control.ResetCurFrame();
            control.UpdateRects();
            const std::vector<Rgba> bare = drawn(page, control, "", state);
            const std::vector<Rgba> with = drawn(page, control, text, state);
            const int from = dx < 0 ? qzk_test::kScreenWidth - kPeek : 0;
            for (int py = 0; py < qzk_test::kScreenHeight; ++py)
                for (int px = from; px < from + kPeek; ++px) {
                    const Rgba a = qzk_test::pixelAt(bare, px, py), b = qzk_test::pixelAt(with, px, py);
                    if (a.r != b.r || a.g != b.g || a.b != b.b) ++past;
                }
        }
        control.SetPos(x, y);
        control.ResetCurFrame();
        control.UpdateRects();
        return past;
    }

    // The control's text (with its font) drawn in each state it shows:
    // the pixels that differ from the control without text must lie in its
    // box (taken down to bottom where the text may end below it). Appends a
    // misfit when some do not or, for a text the game writes (written), when
    // the box leaves the screen, the text runs past a side of it or draws
    // nothing.
    // Returns the bounds of the pixels the text changed.
    static XGUI::UIRect check(XGUI::UIDialog& page, XGUI::UIStatic& control, const std::string& text,
                              const std::string& where, std::vector<Misfit>& misfits, bool written = false,
                              int bottom = 0) {
        control.ResetCurFrame();
        control.UpdateRects();
        XGUI::UIRect box = control.getBoundingBox();
        box.bottom = std::max(box.bottom, bottom);
        std::vector<int32_t> states = {XGUI::UI_STATE_NORMAL};
        if (control.CanHaveFocus()) states.push_back(XGUI::UI_STATE_FOCUS);
        XGUI::UIRect all{qzk_test::kScreenWidth, qzk_test::kScreenHeight, -1, -1};
        for (int32_t state : states) {
            const std::vector<Rgba> bare = drawn(page, control, "", state);
            const std::vector<Rgba> with = drawn(page, control, text, state);
            Misfit m;
            m.where = where + (state == XGUI::UI_STATE_FOCUS ? " (focused)" : "") + ": \"" + text + "\" in (" +
                      std::to_string(box.left) + ", " + std::to_string(box.top) + ") to (" + std::to_string(box.right) +
                      ", " + std::to_string(box.bottom) + ")";
            for (int y = 0; y < qzk_test::kScreenHeight; ++y)
                for (int x = 0; x < qzk_test::kScreenWidth; ++x) {
                    const Rgba a = qzk_test::pixelAt(bare, x, y), b = qzk_test::pixelAt(with, x, y);
                    if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
                    const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                    (in ? m.inside : m.outside) += 1;
                    m.drawn = {std::min(m.drawn.left, x), std::min(m.drawn.top, y), std::max(m.drawn.right, x + 1),
                               std::max(m.drawn.bottom, y + 1)};
                }
            all = {std::min(all.left, m.drawn.left), std::min(all.top, m.drawn.top), std::max(all.right, m.drawn.right),
                   std::max(all.bottom, m.drawn.bottom)};
            // Above or below the screen, or cut by a side that the box
            // crosses.
            const bool offScreen = box.top < 0 || box.bottom > qzk_test::kScreenHeight ||
                                   (box.left < 0 && m.drawn.left == 0) ||
                                   (box.right > qzk_test::kScreenWidth && m.drawn.right == qzk_test::kScreenWidth);
            const int past = written && !offScreen ? pastTheSides(page, control, text, state) : 0;
            if (written && offScreen) m.where += " off the screen";
            if (past > 0) m.where += " runs " + std::to_string(past) + " pixels past a side of the screen";
            if (written && m.inside + m.outside == 0) m.where += " draws nothing";
            if (m.outside > 0 || past > 0 || (written && (offScreen || m.inside + m.outside == 0)))
                misfits.push_back(m);
        }
        return all;
    }

    // The page's controls, Grids searched too.
    static std::vector<XGUI::UIControl*> controlsOf(XGUI::UIDialog& page) {
        std::vector<XGUI::UIControl*> controls;
        for (int i = 0; i < page.GetControlNums(); ++i) controls.push_back(page.GetTopControl(i));
        for (size_t i = 0; i < controls.size(); ++i)
            if (auto* grid = dynamic_cast<XGUI::UIContainer*>(controls[i]))
                for (int k = 0; k < grid->GetControlNum(); ++k) controls.push_back(grid->GetControl(k));
        return controls;
    }

    // The texts the game writes into the control, its font set: a time or
    // a count at its widest in that font.
    static std::vector<std::string> textsOf(const WrittenText& w, XGUI::UIStatic& control) {
        if (w.font >= 0) control.setFontId(static_cast<unsigned>(w.font));
        if (w.digits > 0) return {widestCount(static_cast<int>(control.getFontId()), w.digits)};
        if (!w.time) return w.texts;
        return {widestTime(static_cast<int>(control.getFontId()), *w.time, kLongestRace)};
    }

    // One text the game writes, placed and checked; its drawn bounds.
    struct Written {
        std::string where;
        XGUI::UIRect drawn;
    };

    // Every text control of the page (Grids searched too), each with its
    // own text and the texts the game writes there. The written texts'
    // drawn bounds are appended to written.
    static void checkPage(const std::string& name, std::vector<Misfit>& misfits, int& texts,
                          std::vector<Written>* written = nullptr) {
        XGUI::UIDialog page;
        bool loaded = false;
        qzk_test::captureStdout([&] { loaded = page.Load(name.c_str()); });
        ASSERT_TRUE(loaded) << name;
        for (XGUI::UIControl* c : controlsOf(page)) {
            auto* control = dynamic_cast<XGUI::UIStatic*>(c);
            if (control == nullptr) continue;
            const std::string own = control->GetText();
            if (!own.empty()) {
                ++texts;
                check(page, *control, own, name + " " + control->GetName(), misfits);
            }
            for (const WrittenText& w : writtenTexts()) {
                if (w.page != name || !control->IsName(w.control)) continue;
                control->UpdateRects();
                const XGUI::UIRect file = control->getBoundingBox();
                WrittenText placed = w;
                placed.texts = textsOf(w, *control);
                for (size_t k = 0; k < placed.texts.size(); ++k) {
                    place(*control, placed, k, file);
                    ++texts;
                    const std::string where = name + " " + w.control;
                    // A lifted name's wrapped lines end at the file's bottom edge.
                    const int bottom = w.place == Place::LiftedToBottom ? file.bottom : 0;
                    const XGUI::UIRect bounds = check(page, *control, placed.texts[k], where, misfits, true, bottom);
                    if (written != nullptr) written->push_back({where + " \"" + placed.texts[k] + "\"", bounds});
                }
                control->SetPos(file.left, file.top);
                control->SetSize(file.right - file.left, file.bottom - file.top);
                control->UpdateRects();
            }
        }
        page.RemoveAllControls();
    }

    // Boxes of the page's other controls where the game shows them.
    static std::vector<std::pair<std::string, XGUI::UIRect>> boxesOf(const std::string& name,
                                                                     const std::set<std::string>& except);

    qzk_test::Services life;
    waf_archive* ui = nullptr;
    waf_archive* fonts = nullptr;
};

std::vector<std::string> pageFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(qzk_test::sourceDir()) / "data/sample/ui/Page"))
        if (entry.path().extension() == ".xml") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Every page's texts, its own and those the game writes into it, fit their
// controls: the misfits are listed with their pixels outside the box.
TEST_F(SamplePageTextsTest, EveryPagesTextsFitTheirControls) {
    const std::vector<std::string> pages = pageFiles();
    ASSERT_GT(pages.size(), 30u);
    std::vector<Misfit> misfits;
    int texts = 0;
    for (const std::string& name : pages) checkPage(name, misfits, texts);
    EXPECT_GT(texts, 100) << "the pages' texts were found";
    std::ostringstream list;
    for (const Misfit& m : misfits)
        list << "\n  " << m.where << ": " << m.outside << " pixels outside, " << m.inside << " inside, drawn in ("
             << m.drawn.left << ", " << m.drawn.top << ") to (" << m.drawn.right << ", " << m.drawn.bottom << ")";
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit:" << list.str();
}

// The check sees a misfit: the pause menu's first button with a text twice
// as long as its own spills out of it.
TEST_F(SamplePageTextsTest, ATextWiderThanItsButtonIsSeen) {
    XGUI::UIDialog page;
    bool loaded = false;
    qzk_test::captureStdout([&] { loaded = page.Load("menu_in_game_menu.xml"); });
    ASSERT_TRUE(loaded);
    auto* button = dynamic_cast<XGUI::UIStatic*>(page.GetControl("Pause_returntogame"));
    ASSERT_NE(button, nullptr);
    std::vector<Misfit> misfits;
    check(page, *button, "RETURN TO THE GAME NOW PLEASE", "pause", misfits);
    ASSERT_FALSE(misfits.empty());
    EXPECT_GT(misfits[0].outside, 50);
    EXPECT_GT(misfits[0].inside, 50);
    misfits.clear();
    check(page, *button, "GO", "pause", misfits);
    EXPECT_TRUE(misfits.empty());
    page.RemoveAllControls();
}

namespace {

bool overlap(const XGUI::UIRect& a, const XGUI::UIRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string text(const XGUI::UIRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") to (" + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

}  // namespace

// The boxes of the page's controls other than the full-screen background
// and those named, where the game shows them: the coin icon beside the
// widest coin count, left of its first digit.
std::vector<std::pair<std::string, XGUI::UIRect>> SamplePageTextsTest::boxesOf(const std::string& name,
                                                                               const std::set<std::string>& except) {
    XGUI::UIDialog page;
    qzk_test::captureStdout([&] { page.Load(name.c_str()); });
    std::vector<std::pair<std::string, XGUI::UIRect>> boxes;
    auto* coins = dynamic_cast<XGUI::UIStatic*>(page.GetControl("coin_num"));
    for (XGUI::UIControl* c : controlsOf(page)) {
        if (except.count(c->GetName()) != 0) continue;
        c->UpdateRects();
        if (c->IsName("smallCoin") && coins != nullptr) {
            coins->setFontId(20);
            coins->SetText(kWidestCoins);
            text_placement::PlaceCoinIcon(c, coins);
        }
        const XGUI::UIRect box = c->getBoundingBox();
        if (box.left <= 0 && box.top <= 0 && box.right >= qzk_test::kScreenWidth &&
            box.bottom >= qzk_test::kScreenHeight)
            continue;
        if (dynamic_cast<XGUI::UIContainer*>(c) != nullptr) continue;  // a row's frame, its controls count
        boxes.push_back({name + " " + c->GetName(), box});
    }
    page.RemoveAllControls();
    return boxes;
}

// The names and counts the game writes at run time keep clear of the other
// controls on their page: the track page's name of the coin counter, the
// track records' lifted name of the rows and arrows and its count of correct
// answers of the answers' picture, the statistics' widened most raced track
// of the other rows, its driver beside its title and its count of answers
// in a row of the links.
TEST_F(SamplePageTextsTest, RunTimeNamesKeepClearOfTheControlsBesideThem) {
    const struct {
        std::string page, control;
    } cases[] = {
        {"mainmenu_track_selection.xml", "track_name"},
        {XGUI::RaceRecordMenu::kPageFile, "track_name"},
        {XGUI::TournamentRecordMenu::kPageFile, "mostplayedrace_label"},
        {XGUI::RaceRecordMenu::kPageFile, "total_correct_answer_label"},
        {XGUI::TournamentRecordMenu::kPageFile, "mostplayedcharacter_label"},
        {XGUI::TournamentRecordMenu::kPageFile, "mostcasinarow_label"},
    };
    std::ostringstream faults;
    int compared = 0;
    for (const auto& c : cases) {
        std::vector<Misfit> misfits;
        std::vector<Written> written;
        int texts = 0;
        checkPage(c.page, misfits, texts, &written);
        const auto boxes = boxesOf(c.page, {c.control});
        ASSERT_GT(boxes.size(), 3u) << c.page;
        for (const Written& w : written) {
            if (w.where.find(c.page + " " + c.control + " ") != 0) continue;
            ++compared;
            for (const auto& [other, box] : boxes)
                if (overlap(w.drawn, box))
                    faults << "\n  " << w.where << " drawn in " << text(w.drawn) << " covers " << other << " in "
                           << text(box);
        }
    }
    EXPECT_GT(compared, 40) << "every track name on the three pages";
    EXPECT_TRUE(faults.str().empty()) << faults.str();
}

// The "Badge Earned!" pop-up, shown over whatever page runs when a badge is
// won, keeps clear of the result page's lines and pictures, the lap line
// moved and widened for a jellyfish race's single time too.
TEST_F(SamplePageTextsTest, TheBadgePopUpKeepsClearOfTheResultPage) {
    const std::string result = "menu_result_screen_after_quick_race.xml";
    auto boxes = boxesOf(result, {"btn_ok"});
    ASSERT_GT(boxes.size(), 8u);
    {
        XGUI::UIDialog page;
        qzk_test::captureStdout([&] { page.Load(result.c_str()); });
        auto* lap = dynamic_cast<XGUI::UIStatic*>(page.GetControl("lap1"));
        ASSERT_NE(lap, nullptr);
        lap->UpdateRects();
        const XGUI::UIRect file = lap->getBoundingBox();
        place(*lap, {result, "lap1", -1, {"Race Time"}, Place::RaceTimeLine}, 0, file);
        boxes.push_back({result + " lap1 (jellyfish race)", lap->getBoundingBox()});
        page.RemoveAllControls();
    }
    const auto popup = boxesOf("menu_badges_popup.xml", {});
    ASSERT_FALSE(popup.empty());
    std::ostringstream faults;
    for (const auto& [name, box] : popup)
        for (const auto& [other, under] : boxes)
            if (overlap(box, under))
                faults << "\n  " << name << " in " << text(box) << " covers " << other << " in " << text(under);
    EXPECT_TRUE(faults.str().empty()) << faults.str();
}

namespace {

// Pictures a page shows with words drawn into them (white block letters,
// data/sample/art/), and the picture control that shows them: the names the
// game sets there, or none for the page file's own picture.
struct WordPictures {
    std::string page, control;
    std::vector<std::string> pictures;
};

std::vector<WordPictures> wordPictures() {
    std::vector<std::string> cups, lessons;
    for (const char* cup : {"tambrel_cup", "dorvby_rocket_cup", "orva_lune_cup", "velmara_cup", "voskal_cup"})
        cups.push_back(std::string("UITextureOutOfPage/mourmnament_records_cup/") + cup);
    for (const char* lesson :
         {"basicdriv0001", "powerups0002", "staginglight0003", "buildaword0004", "racingword0005", "verozuviradi0006"})
        lessons.push_back(std::string("UITextureOutOfPage/tutorial_menu/") + lesson);
    lessons.push_back("tuneupgarage0008");  // the garage's, under "UITexture/"
    return {{"menu_toumament_records_cup.xml", "tambrel_cup", cups},
            {"menu_tutorial.xml", "tuneupgarage_zt", lessons},
            {XGUI::RaceRecordMenu::kPageFile, "total_correct_answer_image", {}}};
}

// Where the picture's white (its words) lies: its bounds in picture pixels,
// empty (right < left) when it has none.
XGUI::UIRect whiteBounds(const std::vector<Rgba>& shown, int w, int h) {
    XGUI::UIRect r{w, h, -1, -1};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba& p = shown[static_cast<size_t>(y) * w + x];
            if (p.r < 0xf0 || p.g < 0xf0 || p.b < 0xf0) continue;
            r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
        }
    return r;
}

}  // namespace

// The plates and pictures with words that the records and lesson pages show:
// each picture's words lie whole inside it, two pixels clear of its edges
// (a word cut by an edge leaves letters on it), and the page shows the
// picture no smaller than it is drawn, so that no letter is squeezed below
// a screen pixel a dot.
TEST_F(SamplePageTextsTest, ThePagesWordPicturesShowTheirWordsWholeAndUnsqueezed) {
    const int kClear = 2;
    std::ostringstream faults;
    int words = 0;
    for (const WordPictures& w : wordPictures()) {
        XGUI::UIDialog page;
        bool loaded = false;
        qzk_test::captureStdout([&] { loaded = page.Load(w.page.c_str()); });
        ASSERT_TRUE(loaded) << w.page;
        auto* image = dynamic_cast<XGUI::UIImage*>(page.GetControl(w.control.c_str()));
        ASSERT_NE(image, nullptr) << w.page << " " << w.control;
        std::vector<std::string> names = w.pictures;
        if (names.empty()) names.push_back("");  // the page file's own
        for (const std::string& name : names) {
            if (!name.empty()) image->SetImage(name.c_str(), nullptr, 0xFFFFFFFF);
            const GLTexture* texture = image->GetImageData().texture();
            ASSERT_NE(texture, nullptr) << w.page << " " << w.control << " " << name;
            const std::string where = w.page + " " + w.control + " " + texture->name();
            const int pw = static_cast<int>(texture->width()), ph = static_cast<int>(texture->height());
            if (image->GetWidth() < pw || image->GetHeight() < ph)
                faults << "\n  " << where << ": a " << pw << " x " << ph << " picture squeezed into "
                       << image->GetWidth() << " x " << image->GetHeight();
            const XGUI::UIRect white = whiteBounds(qzk_test::drawAndReadTexture(texture->glName(), pw, ph), pw, ph);
            if (white.right < white.left) continue;
            ++words;
            if (white.left < kClear || white.top < kClear || white.right > pw - 1 - kClear ||
                white.bottom > ph - 1 - kClear)
                faults << "\n  " << where << ": words in " << text(white) << " of a " << pw << " x " << ph
                       << " picture";
        }
        page.RemoveAllControls();
    }
    EXPECT_GE(words, 12) << "the cups' and lessons' names";
    EXPECT_TRUE(faults.str().empty()) << faults.str();
}
