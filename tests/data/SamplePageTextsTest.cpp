// The sample title's page texts fit their controls: every text control of
// every page in "Data/ui.waf", with its own text and, where the game writes
// the control, with each text the game writes there (the track names on the
// track page and the preview, the drivers' names on the kart page), is drawn
// by the control itself with the title's fonts from "Data/fonts.waf", in its
// normal and, for a button, its focused state; the pixels the text changes
// must all lie inside the control's box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIStatic.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "ZogKart/GameProcess/GameFontTable.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using qzk_test::Rgba;

// Texts the game writes into a page's control, in the font it sets there,
// each at the top the game moves the control to (none: where it stands).
struct WrittenText {
    std::string page, control;
    unsigned font;
    std::vector<std::string> texts;
    std::vector<int> tops;
};

std::vector<WrittenText> writtenTexts() {
    // The track page writes the track names of the carousel (tracks 0 to
    // 15) in its bordered name font 21, the track preview its own names of
    // them in the same font; the kart page the drivers' names in it too,
    // the two long names higher.
    const std::vector<std::string> tracks(race_choice::TRACK_NAMES, race_choice::TRACK_NAMES + 16);
    const std::vector<std::string> karts(race_choice::KARTNAMEIMAGE,
                                         race_choice::KARTNAMEIMAGE + race_choice::kCarouselCount);
    const std::vector<int> tops(race_choice::KARTNAMEPOSY, race_choice::KARTNAMEPOSY + race_choice::kCarouselCount);
    const std::vector<std::string> previews(EachTrackNames, EachTrackNames + 16);
    return {
        {"mainmenu_track_selection.xml", "track_name", 21, tracks, {}},
        {"menu_pre_race_preriew.xml", "track_name", 21, previews, {}},
        {"mainmenu_character.xml", "kart_name", 21, karts, tops},
    };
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

    // The control's text (with its font) drawn in each state it shows:
    // the pixels that differ from the control without text must lie in its
    // box. Appends a misfit when some do not.
    static void check(XGUI::UIDialog& page, XGUI::UIStatic& control, const std::string& text, const std::string& where,
                      std::vector<Misfit>& misfits) {
        control.ResetCurFrame();
        control.UpdateRects();
        const XGUI::UIRect box = control.getBoundingBox();
        std::vector<int32_t> states = {XGUI::UI_STATE_NORMAL};
        if (control.CanHaveFocus()) states.push_back(XGUI::UI_STATE_FOCUS);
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
            if (m.outside > 0) misfits.push_back(m);
        }
    }

    // Every text control of the page (Grids searched too), each with its
    // own text and the texts the game writes there.
    static void checkPage(const std::string& name, std::vector<Misfit>& misfits, int& texts) {
        XGUI::UIDialog page;
        bool loaded = false;
        qzk_test::captureStdout([&] { loaded = page.Load(name.c_str()); });
        ASSERT_TRUE(loaded) << name;
        std::vector<XGUI::UIControl*> controls;
        for (int i = 0; i < page.GetControlNums(); ++i) controls.push_back(page.GetTopControl(i));
        for (size_t i = 0; i < controls.size(); ++i)
            if (auto* grid = dynamic_cast<XGUI::UIContainer*>(controls[i]))
                for (int k = 0; k < grid->GetControlNum(); ++k) controls.push_back(grid->GetControl(k));
        for (XGUI::UIControl* c : controls) {
            auto* control = dynamic_cast<XGUI::UIStatic*>(c);
            if (control == nullptr) continue;
            const std::string own = control->GetText();
            if (!own.empty()) {
                ++texts;
                check(page, *control, own, name + " " + control->GetName(), misfits);
            }
            for (const WrittenText& w : writtenTexts()) {
                if (w.page != name || !control->IsName(w.control)) continue;
                control->setFontId(w.font);
                for (size_t k = 0; k < w.texts.size(); ++k) {
                    if (k < w.tops.size()) control->SetPos(control->GetPosX(), w.tops[k]);
                    ++texts;
                    check(page, *control, w.texts[k], name + " " + w.control, misfits);
                }
            }
        }
        page.RemoveAllControls();
    }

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
