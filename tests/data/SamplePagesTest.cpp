// The sample title's user-interface pages as the GUI reads them from the
// title's "Data/ui.waf": each loads with the controls and animations the
// game looks for, its pictures are in the archive, and no touch presses two
// of a page's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIImageButton.h"
#include "General/XGUI/UIStatic.h"
#include "General/XGUI/XGUIAnimation/UIAnimation.h"
#include "Platform/Control/MissingNames.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuInfoMationMenu.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuMessageBoxMenu.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QPRaceEndOption.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QuickRaceResultScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceResultRows.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/ResultScreenAfterQuickRace.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TMRaceEndOption.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentRaceEndScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentTotalEndScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentWinnerScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewScreen.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MenuLevelUp.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"
#include "ZogKart/GameProcess/MainMenuState/Options/CreditsContent.h"
#include "ZogKart/GameProcess/MainMenuState/Options/MenuCreditMenu.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/KartSelectScreen.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/QuickRacePauseMenu.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/QuickRaceStartMenu.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/TrackSelectScreen.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/TutorialScreen.h"
#include "ZogKart/GameProcess/MainMenuState/Records/RaceRecordMenu.h"
#include "ZogKart/GameProcess/MainMenuState/Records/RecordRows.h"
#include "ZogKart/GameProcess/MainMenuState/Records/TournamentCupRecordMenu.h"
#include "ZogKart/GameProcess/MainMenuState/Records/TournamentRecordMenu.h"
#include "ZogKart/GameProcess/MainMenuState/Tournament/TournamentCupScreen.h"
#include "ZogKart/GameProcess/MainMenuState/Tournament/TournamentPreviewScreen.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialEndMenu.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class SamplePagesTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        // Made by the pages' pictures and sprites.
        life.clearAtEnd<GLTextureManager>();
        life.clearAtEnd<AnimatedSpriteDataManager>();
        const fs::path ui = fs::path(qzk_test::sampleTitleDir()) / "Data/ui.waf";
        archive = waf_archive_open(ui.c_str(), 0);
        ASSERT_NE(archive, nullptr) << "build the sample title first (target sample_title)";
        XGUI::SetUIArchive(archive);
    }
    void TearDown() override {
        page.RemoveAllControls();
        XGUI::SetUIArchive(nullptr);
        if (archive != nullptr) waf_archive_close(archive);
        life.stopAll();
    }
    qzk_test::Services life;
    waf_archive* archive = nullptr;
    XGUI::UIDialog page;
};

using Picture = std::vector<qzk_test::Rgba>;

// What the image shows: its texture drawn (scaled to fit the screen when it
// is larger) and read back; empty without a texture. Pictures are told
// apart by their pixels: a texture released when the image takes the next
// one may give its address to that one.
Picture shownPicture(const XGUI::UIImageData& image) {
    const GLTexture* texture = image.texture();
    if (texture == nullptr) return {};
    return qzk_test::drawAndReadTexture(texture->glName(),
                                        std::min(static_cast<int>(texture->width()), qzk_test::kScreenWidth),
                                        std::min(static_cast<int>(texture->height()), qzk_test::kScreenHeight));
}

// Whether no two of the pictures show the same.
bool allDifferent(const std::vector<Picture>& pictures) {
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            if (pictures[i] == pictures[j]) return false;
    return true;
}

}  // namespace

// The badge popup: the game writes into "Instruction" and closes the popup
// when the page's "in" animation has ended, so "in" must end.
TEST_F(SamplePagesTest, TheBadgePopupHasItsLineAndAnEndingInAnimation) {
    ASSERT_TRUE(page.Load("menu_badges_popup.xml"));
    XGUI::UIControl* line = page.GetControl("Instruction");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetType(), XGUI::UI_TYPE_STATIC);
    auto* panel = dynamic_cast<XGUI::UIImage*>(page.GetControl("panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->GetImageData().texture(), nullptr);
    ASSERT_TRUE(page.IsAnimationExist("in"));
    page.ActiveAnimation("in", false);
    EXPECT_FALSE(page.IsAnimationEnd("in"));
    int frames = 0;
    for (; frames < 600 && !page.IsAnimationEnd("in"); ++frames) page.OnUpdate(Fixed::fromRaw(137));
    EXPECT_TRUE(page.IsAnimationEnd("in"));
    EXPECT_GT(frames, 30);   // it is seen for a while
    EXPECT_LT(frames, 150);  // and goes within five seconds
}

// The badge list: five Grids "Layer1" to "Layer5" as the first five
// controls, each with 8, 7, 7, 8, 7 picture buttons from child 1, the
// arrows, the back button, the two labels and the name's background; a
// badge button has the first focus; every star picture the list sets is in
// the archive.
TEST_F(SamplePagesTest, TheBadgeListHasItsPagesStarsAndControls) {
    ASSERT_TRUE(page.Load("menu_badges_02.xml"));
    const int counts[5] = {8, 7, 7, 8, 7};
    for (int p = 0; p < 5; ++p) {
        auto* grid = dynamic_cast<XGUI::UIContainer*>(page.GetControl(XGUI::GUIControlID{-1, p}));
        ASSERT_NE(grid, nullptr) << p;
        EXPECT_EQ(grid->GetName(), "Layer" + std::to_string(p + 1));
        for (int c = 1; c <= counts[p]; ++c) {
            auto* star = dynamic_cast<XGUI::UIImageButton*>(grid->GetControl(c));
            ASSERT_NE(star, nullptr) << p << " " << c;
            EXPECT_EQ(star->GetID(), (XGUI::GUIControlID{p, c}));
        }
    }
    for (const char* name : {"btn_left1", "btn_right1", "btn_back", "badge_name_bg", "badge_name", "condition_name"})
        EXPECT_NE(page.GetControl(name), nullptr) << name;
    for (const char* name : {"badge_name", "condition_name"})
        EXPECT_NE(dynamic_cast<XGUI::UIStatic*>(page.GetControl(name)), nullptr) << name;
    page.OnUpdate(Fixed());  // the page takes its default focus
    XGUI::UIControl* focus = page.GetFocusControl();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->GetID(), (XGUI::GUIControlID{0, 1}));
    std::vector<std::string> pictures = {"star_lock_normal", "star_lock_sel", "star_unlock_sel", "badges_bg"};
    for (int b = 0; b < 37; ++b) pictures.push_back((b < 10 ? "badgesd0" : "badgesd") + std::to_string(b));
    for (const std::string& name : pictures) {
        const std::string member = "UITextureOutOfPage/badges_menu/" + name + ".tga";
        waf_file* file = waf_open(archive, member.c_str());
        EXPECT_NE(file, nullptr) << member;
        if (file != nullptr) waf_close(file);
    }
}

// The garage round page: every control the round looks up, of the kind it
// uses; "LugNuts" runs shadow, nut for five slots and "LugNutSpaces" the rim
// and its five letters; the nuts lie behind the jellyfish (the first
// thirteen controls) and the flying nut and the wrench in front of it; the
// pointer shakes once and the decorations loop; its pictures and the
// jellyfish's three animations are in the archive.
TEST_F(SamplePagesTest, TheGarageRoundPageHasEveryControlTheRoundUses) {
    ASSERT_TRUE(page.Load("menu_zeru_shell_two.xml"));
    for (const char* name : {"time_label", "coinNum", "HintText", "CorrectText", "CorrectText2"})
        EXPECT_NE(dynamic_cast<XGUI::UIStatic*>(page.GetControl(name)), nullptr) << name;
    for (const char* name : {"belt1", "belt2", "wrench", "yg", "yg_2", "Pointer", "rovadarar_garageu_zt"})
        EXPECT_NE(dynamic_cast<XGUI::UIImage*>(page.GetControl(name)), nullptr) << name;
    EXPECT_NE(dynamic_cast<XGUI::UIImageButton*>(page.GetControl("fly_lugNut")), nullptr);
    auto* nuts = dynamic_cast<XGUI::UIContainer*>(page.GetControl("LugNuts"));
    ASSERT_NE(nuts, nullptr);
    ASSERT_EQ(nuts->GetControlNum(), 10);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NE(dynamic_cast<XGUI::UIImage*>(nuts->GetControl(2 * k)), nullptr) << "shadow " << k;
        auto* nut = dynamic_cast<XGUI::UIImageButton*>(nuts->GetControl(2 * k + 1));
        ASSERT_NE(nut, nullptr) << "nut " << k;
        EXPECT_EQ(nut->GetPosX(), 280 - 80 * k);
    }
    auto* spaces = dynamic_cast<XGUI::UIContainer*>(page.GetControl("LugNutSpaces"));
    ASSERT_NE(spaces, nullptr);
    ASSERT_EQ(spaces->GetControlNum(), 6);
    EXPECT_NE(dynamic_cast<XGUI::UIImage*>(spaces->GetControl(0)), nullptr);
    for (int k = 1; k <= 5; ++k) EXPECT_NE(dynamic_cast<XGUI::UIStatic*>(spaces->GetControl(k)), nullptr) << k;
    auto indexOf = [&](const char* name) {
        for (int i = 0; i < page.GetControlNums(); ++i)
            if (page.GetTopControl(i)->IsName(name)) return i;
        return -1;
    };
    EXPECT_LT(indexOf("LugNuts"), 13);
    EXPECT_GE(indexOf("fly_lugNut"), 13);
    EXPECT_GE(indexOf("wrench"), 13);
    XGUI::UIControl* pointer = page.GetControl("Pointer");
    pointer->ActivateAnimation("pointerShake", 0);
    int frames = 0;
    for (; frames < 120 && !pointer->IsAnimationEnd("pointerShake"); ++frames) page.OnUpdate(Fixed::fromRaw(137));
    EXPECT_GT(frames, 5);
    EXPECT_LT(frames, 60);
    XGUI::UIControl* decoration = page.GetControl("yg");
    decoration->ActivateAnimation("loop2", 1);
    for (int i = 0; i < 120; ++i) page.OnUpdate(Fixed::fromRaw(137));
    EXPECT_FALSE(decoration->IsAnimationEnd("loop2")) << "it loops";
    for (const char* name :
         {"rovadarar_bg", "rovadarar_belt", "lugnut", "lugnut_shadow", "rovadarar_rim", "rovadarar_board",
          "rovadarar_pointer", "rovadarar_yg", "rovadarar_wrench", "rovadarar_coin"}) {
        const std::string member = std::string("UITexture/") + name + ".tga";
        waf_file* file = waf_open(archive, member.c_str());
        EXPECT_NE(file, nullptr) << member;
        if (file != nullptr) waf_close(file);
    }
    AnimatedModel2D jellyfish;
    ASSERT_TRUE(jellyfish.load(archive, "JellyFishSwim", 1, 0));
    for (int a = 0; a < 3; ++a) EXPECT_TRUE(jellyfish.isAnimationExists(a)) << a;
    EXPECT_FALSE(jellyfish.isAnimationExists(3));
    jellyfish.release();
}

// The pause menu: its four buttons in an up/down ring from the first, which
// has the focus, each with its pictures in the archive; and no button with a
// shortcut key, which would act a second time on a key the menu handles.
TEST_F(SamplePagesTest, ThePauseMenuHasItsFourButtonsInARingWithoutShortcuts) {
    ASSERT_TRUE(page.Load("menu_in_game_menu.xml"));
    const char* const names[4] = {"Pause_returntogame", "Pause_restartrace", "Pause_controls", "Pause_quitgame"};
    XGUI::UIControl* focus = page.GetFocusControl();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->IsName(names[0]));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        auto* button = dynamic_cast<XGUI::UIImageButton*>(page.GetControl(names[i]));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->shortcutKey(), 0);
        for (int picture = 0; picture < 2; ++picture) EXPECT_NE(button->GetImageData(picture).texture(), nullptr);
        XGUI::UIControl* down = page.GetControl(button->GetNavigationID(XGUI::UI_NAV_DOWN));
        XGUI::UIControl* up = page.GetControl(button->GetNavigationID(XGUI::UI_NAV_UP));
        ASSERT_NE(down, nullptr);
        ASSERT_NE(up, nullptr);
        EXPECT_TRUE(down->IsName(names[(i + 1) % 4]));
        EXPECT_TRUE(up->IsName(names[(i + 3) % 4]));
    }
    auto* panel = dynamic_cast<XGUI::UIImage*>(page.GetControl("panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->GetImageData().texture(), nullptr);
}

// The controls page: the help picture and the focused back button without a
// shortcut key (B closes the page by itself).
TEST_F(SamplePagesTest, TheControlsPageHasItsHelpAndABackButtonWithoutShortcut) {
    ASSERT_TRUE(page.Load("menu_control_screen.xml"));
    auto* help = dynamic_cast<XGUI::UIImage*>(page.GetControl("help"));
    ASSERT_NE(help, nullptr);
    EXPECT_NE(help->GetImageData().texture(), nullptr);
    auto* back = dynamic_cast<XGUI::UIImageButton*>(page.GetControl("btn_back"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->shortcutKey(), 0);
    EXPECT_NE(back->GetImageData(0).texture(), nullptr);
    EXPECT_NE(back->GetImageData(1).texture(), nullptr);
    EXPECT_EQ(page.GetFocusControl(), back);
}

// The track preview page: every control the page looks up by name, of the
// kind it takes; OK focused first, both buttons without a shortcut key (A
// and B are the page's own keys); every track picture and driver icon the
// page sets is in the archive.
TEST_F(SamplePagesTest, TheTrackPreviewHasItsControlsButtonsWithoutShortcutsAndEveryPicture) {
    ASSERT_TRUE(page.Load(XGUI::TrackPreviewScreen::kPageFile));
    for (const char* name : {"track_shape", "best_time_player", "best_lap_player", "best_lap_image"})
        EXPECT_NE(dynamic_cast<XGUI::UIImage*>(page.GetControl(name)), nullptr) << name;
    for (const char* name : {"track_name", "best_time", "best_lap"}) {
        XGUI::UIControl* text = page.GetControl(name);
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(text->GetType(), XGUI::UI_TYPE_STATIC) << name;
    }
    auto* ok = dynamic_cast<XGUI::UIImageButton*>(page.GetControl("btn_ok"));
    auto* back = dynamic_cast<XGUI::UIImageButton*>(page.GetControl("btn_back"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(page.GetFocusControl(), ok);
    for (XGUI::UIImageButton* button : {ok, back}) {
        EXPECT_EQ(button->shortcutKey(), 0);
        for (int picture = 0; picture < 2; ++picture) EXPECT_NE(button->GetImageData(picture).texture(), nullptr);
    }
    auto* picture = dynamic_cast<XGUI::UIImage*>(page.GetControl("track_shape"));
    ASSERT_NE(picture, nullptr);
    for (int track = 0; track < 16; ++track) {
        picture->SetImage(XGUI::TrackPreviewScreen::TRACK_PICTURE[track], nullptr, 0xFFFFFFFF);
        EXPECT_NE(picture->GetImageData().texture(), nullptr) << track;
    }
    for (int driver = 0; driver < XGUI::TrackPreviewScreen::kDriverCount; ++driver) {
        picture->SetImage(XGUI::TrackPreviewScreen::DRIVER_ICON[driver], nullptr, 0xFFFFFFFF);
        EXPECT_NE(picture->GetImageData().texture(), nullptr) << driver;
    }
}

// The options, sound settings and music packs pages: every control the
// pages look up by name, and every picture they set on them, in the archive.
TEST_F(SamplePagesTest, TheOptionPagesHaveTheirControlsAndPictures) {
    const struct {
        const char* file;
        const char* firstFocus;
        std::vector<const char*> controls;
    } pages[] = {
        {"mainmenu_options.xml",
         "controls_bb",
         {"controls", "controls_bb", "settings_bb", "records_bb", "credits_bb", "btn_ok", "btn_back", "hintButton"}},
        {"menu_settings.xml",
         "music_decrease",
         {"setting_sy_01", "setting_sy_02", "settings_yf01", "settings_yf02", "settings_yf03", "music_increase",
          "music_decrease", "sfx_increase", "sfx_decrease", "btn_back"}},
        {"menu_micro_mods.xml",
         "micro_mods_pp0401",
         {"modsn1", "micro_mods_pp0401", "micro_mods_pp0301", "micro_mods_pp0201", "btn_ok", "hintButton",
          "btn_back"}}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.file);
        page.RemoveAllControls();
        ASSERT_TRUE(page.Load(p.file));
        for (const char* name : p.controls) EXPECT_NE(page.GetControl(name), nullptr) << name;
        page.RequestDefaultFocus();
        ASSERT_NE(page.GetFocusControl(), nullptr);
        EXPECT_EQ(page.GetFocusControl()->GetName(), p.firstFocus);
    }
    std::vector<std::string> pictures{"UITexture/controls",
                                      "UITextureOutOfPage/options_menu/settings",
                                      "UITextureOutOfPage/options_menu/credits",
                                      "UITextureOutOfPage/options_menu/records",
                                      "UITextureOutOfPage/settings_menu/setting_sy06",
                                      "UITexture/micro_mods_n1",
                                      "UITextureOutOfPage/micromods/micro_mods_n3",
                                      "UITextureOutOfPage/micromods/micro_mods_n2"};
    for (const char* pack : {"a", "b", "c"})
        for (const char* state : {"01", "02", "03", "04"})
            pictures.push_back(std::string("UITextureOutOfPage/micromods/micro_mods_pp") + pack + "1_" + state);
    for (const char* inUse : {"0401", "0402", "0301", "0302", "0201", "0202"})
        pictures.push_back(std::string("UITextureOutOfPage/micromods/micro_mods_pp") + inUse);
    for (const std::string& picture : pictures) {
        waf_file* member = waf_open(archive, (picture + ".tga").c_str());
        EXPECT_NE(member, nullptr) << picture;
        if (member != nullptr) waf_close(member);
    }
}

// The launch quiz's two pages (three and four questions): the three top
// lights as controls 0 to 2, falling in with "lightFallDown" to their place;
// every bubble slot's circle, light and letter and no slot beyond; the
// answered letters; the gauge with its scale, the cursor whose "cursorTo1"
// to "cursorTo4" end on the arc round the cover's pivot at the angles the
// gauge turns to, and its "shake"; the countdown's digits, whose "in2"
// scales come down to 1.0 one after the other, 3 first, and end; and the
// quiz's pictures in the archive at their sizes.
TEST_F(SamplePagesTest, TheLaunchQuizPagesHaveTheTowerTheGaugeAndTheCountdown) {
    const struct {
        const char* file;
        int questions;
        std::vector<int> marks;  // degrees reached after each right answer
    } pages[] = {{"menu_staging_light_launch.xml", 3, {55, 120, 180}},
                 {"menu_staging_light_launch_4.xml", 4, {55, 90, 135, 180}}};
    const Fixed frame = Fixed::fromRaw(68);
    for (const auto& p : pages) {
        SCOPED_TRACE(p.file);
        page.RemoveAllControls();
        ASSERT_TRUE(page.Load(p.file));
        const char* lights[3] = {"staging_light_launch_light", "staging_light_launch_light_02",
                                 "staging_light_launch_light_03"};
        for (int i = 0; i < 3; ++i) {
            XGUI::UIControl* light = page.GetControl(XGUI::GUIControlID{-1, i});
            ASSERT_NE(light, nullptr);
            EXPECT_TRUE(light->IsName(lights[i]));
            light->ActivateAnimation("lightFallDown", 0);
            int frames = 0;
            for (; frames < 120 && !light->IsAnimationEnd("lightFallDown"); ++frames) light->Update(frame);
            EXPECT_GT(frames, 5);
            EXPECT_LT(frames, 120);
            EXPECT_EQ(light->GetAnimation()->getCurFrame().positionSize.y, 0);
        }
        for (int slot = 1; slot <= 3 * p.questions; ++slot) {
            const std::string n = std::to_string(slot);
            auto* circle = dynamic_cast<XGUI::UIImage*>(page.GetControl(("circle" + n).c_str()));
            ASSERT_NE(circle, nullptr) << slot;
            EXPECT_NE(circle->GetImageData().texture(), nullptr);
            EXPECT_NE(dynamic_cast<XGUI::UIImage*>(page.GetControl(("light" + n).c_str())), nullptr) << slot;
            EXPECT_NE(dynamic_cast<XGUI::UIStatic*>(page.GetControl(("char" + n).c_str())), nullptr) << slot;
        }
        EXPECT_EQ(page.GetControl(("circle" + std::to_string(3 * p.questions + 1)).c_str()), nullptr);
        auto* letters = dynamic_cast<XGUI::UIContainer*>(page.GetControl("cachars"));
        ASSERT_NE(letters, nullptr);
        ASSERT_EQ(letters->GetControlNum(), p.questions);
        for (int k = 0; k < p.questions; ++k) EXPECT_NE(dynamic_cast<XGUI::UIStatic*>(letters->GetControl(k)), nullptr);

        auto* gauge = dynamic_cast<XGUI::UIContainer*>(page.GetControl("time"));
        ASSERT_NE(gauge, nullptr);
        ASSERT_NE(gauge->GetAnimation(), nullptr);
        EXPECT_TRUE(gauge->GetAnimation()->isExist("shake"));
        ASSERT_NE(gauge->GetControl(0), nullptr);
        XGUI::UIControl* cursor = gauge->GetControl(1);
        ASSERT_NE(cursor, nullptr);
        ASSERT_NE(cursor->GetAnimation(), nullptr);
        // The cursor's centre at rest lies on the arc (radius r) at 0
        // degrees, left of the pivot; each set ends at its mark.
        const double cx = cursor->GetPosX() + cursor->GetWidth() / 2.0;
        const double cy = cursor->GetPosY() + cursor->GetHeight() / 2.0;
        const double pivotX = gauge->GetPosX() + 8 + 32, pivotY = gauge->GetPosY() + 32;
        const double r = pivotX - cx;
        EXPECT_NEAR(cy, pivotY, 0.5);
        for (int k = 0; k < 4; ++k) {
            const std::string set = "cursorTo" + std::to_string(k + 1);
            ASSERT_TRUE(cursor->GetAnimation()->isExist(set.c_str())) << set;
            cursor->ActivateAnimation(set.c_str(), 0);
            for (int f = 0; f < 120 && !cursor->IsAnimationEnd(set.c_str()); ++f) cursor->Update(frame);
            const auto& end = cursor->GetAnimation()->getCurFrame().positionSize;
            const double a = p.marks[std::min<size_t>(k, p.marks.size() - 1)] * M_PI / 180.0;
            EXPECT_NEAR(cx + end.x, pivotX - r * std::cos(a), 1.0) << set;
            EXPECT_NEAR(cy + end.y, pivotY - r * std::sin(a), 1.0) << set;
        }

        ASSERT_NE(dynamic_cast<XGUI::UIContainer*>(page.GetControl("count_down")), nullptr);
        XGUI::UIControl* digits[4];
        const char* names[4] = {"no_3", "no_2", "no_1", "no_go"};
        for (int d = 0; d < 4; ++d) {
            digits[d] = page.GetControl(names[d]);
            ASSERT_NE(digits[d], nullptr) << names[d];
            ASSERT_NE(digits[d]->GetAnimation(), nullptr) << names[d];
        }
        ASSERT_TRUE(page.IsAnimationExist("in2"));
        page.ActiveAnimation("in2", false);
        int normal[4] = {-1, -1, -1, -1};
        int frames = 0;
        for (; frames < 600 && !page.IsAnimationEnd("in2"); ++frames) {
            page.OnUpdate(frame);
            for (int d = 0; d < 4; ++d)
                if (normal[d] < 0 && digits[d]->GetAnimation()->getCurFrame().scaleX <= Fixed(1)) normal[d] = frames;
        }
        EXPECT_LT(frames, 600);
        EXPECT_GT(normal[0], 3);
        for (int d = 1; d < 4; ++d) EXPECT_GT(normal[d], normal[d - 1] + 30) << names[d];
        for (int d = 0; d < 4; ++d) EXPECT_EQ(digits[d]->GetAnimation()->getCurFrame().scaleX, Fixed(1)) << names[d];
    }
    // The pictures: the ring and the right-answer circle 38 x 38, the covers
    // twice as wide as high.
    const struct {
        const char* name;
        int width, height;  // 0: any
    } pictures[] = {{"staging_light_launch_color1", 38, 38},
                    {"staging_light_launch_color6", 38, 38},
                    {"staging_light_launch_color3", 0, 0},
                    {"staging_light_lighten", 0, 0},
                    {"forbid", 0, 0},
                    {"staging_light_launch_06", 0, 0},
                    {"staging_light_launch_08b", 0, 0}};
    for (const auto& pic : pictures) {
        const std::string name = std::string("UITextureOutOfPage/staging_light/") + pic.name;
        GLTexture* t = GLTextureManager::instance()->LoadTextureNoExpand(archive, name.c_str(), nullptr);
        ASSERT_NE(t, nullptr) << name;
        if (pic.width != 0) {
            EXPECT_EQ(static_cast<int>(t->width()), pic.width) << name;
            EXPECT_EQ(static_cast<int>(t->height()), pic.height) << name;
        }
        if (std::string(pic.name).rfind("staging_light_launch_0", 0) == 0)
            EXPECT_EQ(t->width(), 2 * t->height()) << name;
        GLTextureManager::instance()->ReleaseTexture(t);
    }
}

// The race result page: every control the page looks up by name, of its
// kind; OK focused without a shortcut key (A is the page's own, and a key
// of the button's would act a second time); every place picture the page
// sets is in the archive; the star sprite holds a key frame with event 3.
// The launch quiz's lesson opens the three-question page and writes its
// question into "hintText", which starts out empty so the quiz itself shows
// no line there.
TEST_F(SamplePagesTest, TheLaunchQuizPageHasTheLessonsQuestionLine) {
    ASSERT_TRUE(page.Load("menu_staging_light_launch.xml"));
    auto* hint = dynamic_cast<XGUI::UIStatic*>(page.GetControl("hintText"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetText(), "");
}

TEST_F(SamplePagesTest, TheResultPageHasItsControlsPlacePicturesAndStar) {
    using Page = XGUI::ResultScreenAfterQuickRace;
    ASSERT_TRUE(page.Load(Page::kPageFile));
    for (const char* name : {"lap1", "lap2", "lap3", "lap1_time", "lap2_time", "lap3_time", "raceCoin", "totalCoin"})
        EXPECT_NE(dynamic_cast<XGUI::UIStatic*>(page.GetControl(name)), nullptr) << name;
    auto* order = dynamic_cast<XGUI::UIImage*>(page.GetControl("order"));
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(page.IsAnimationExist("in"));
    auto* ok = dynamic_cast<XGUI::UIImageButton*>(page.GetControl("btn_ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->shortcutKey(), 0);
    EXPECT_EQ(page.GetFocusControl(), ok);
    for (int picture = 0; picture < 2; ++picture) EXPECT_NE(ok->GetImageData(picture).texture(), nullptr);
    for (int place = 0; place < Page::kPlaceNum; ++place) {
        order->SetImage(Page::ORDERIMAGE[place], nullptr, 0xFFFFFFFF);
        EXPECT_NE(order->GetImageData().texture(), nullptr) << place;
    }
    AnimatedModel2D star;
    ASSERT_TRUE(star.load(archive, Page::kStarSprite, 1, 0));
    ASSERT_TRUE(star.startAnimation(0, 1, 0));
    bool eventThree = false;
    const AnimationSet* set = star.spriteData()->animationSet();
    ASSERT_NE(set, nullptr);
    ASSERT_GE(set->animationCount, 1u);
    const AnimationData& shine = set->animations[0];
    for (uint32_t key = 0; key < shine.keyFrameCount; ++key)
        eventThree = eventThree || shine.keyFrames[key].eventCode == 3;
    EXPECT_TRUE(eventThree);
}

// The result tables: rows 1 to 6 with their place, time, bubble and strip
// (on the jellyfish pages the fish count, on the cup race's pages the
// points), OK without a shortcut key, and every driver's bubble picture in
// the archive.
TEST_F(SamplePagesTest, TheResultTablesHaveSixRowsOkAndEveryDriverPicture) {
    const struct {
        const char* file;
        bool fish;
        bool points;
    } tables[] = {{XGUI::QuickRaceResultScreen::kPageFile, false, false},
                  {XGUI::QuickRaceResultScreen::kJellyFishPageFile, true, false},
                  {XGUI::TournamentRaceEndScreen::kPageFile, false, true},
                  {XGUI::TournamentRaceEndScreen::kJellyFishPageFile, true, true}};
    for (const auto& t : tables) {
        const char* file = t.file;
        const bool fish = t.fish;
        SCOPED_TRACE(file);
        page.RemoveAllControls();
        ASSERT_TRUE(page.Load(file));
        for (int row = 1; row <= 6; ++row) {
            const std::string r = std::to_string(row);
            EXPECT_NE(dynamic_cast<XGUI::UIStatic*>(page.GetControl(("rank" + r).c_str())), nullptr) << row;
            EXPECT_NE(dynamic_cast<XGUI::UIStatic*>(page.GetControl(("time" + r).c_str())), nullptr) << row;
            EXPECT_NE(dynamic_cast<XGUI::UIImage*>(page.GetControl(("bubble" + r).c_str())), nullptr) << row;
            EXPECT_NE(page.GetControl(("container" + r).c_str()), nullptr) << row;
            EXPECT_EQ(dynamic_cast<XGUI::UIStatic*>(page.GetControl(("fishNum" + r).c_str())) != nullptr, fish) << row;
            EXPECT_EQ(dynamic_cast<XGUI::UIStatic*>(page.GetControl(("point" + r).c_str())) != nullptr, t.points)
                << row;
        }
        auto* ok = dynamic_cast<XGUI::UIImageButton*>(page.GetControl("btn_ok"));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->shortcutKey(), 0);
        auto* bubble = dynamic_cast<XGUI::UIImage*>(page.GetControl("bubble1"));
        ASSERT_NE(bubble, nullptr);
        for (int driver = 0; driver < RaceResultRows::kDriverNum; ++driver) {
            bubble->SetImage(RaceResultRows::DRIVER_ICON[driver], nullptr, 0xFFFFFFFF);
            EXPECT_NE(bubble->GetImageData().texture(), nullptr) << driver;
        }
    }
}

// The race-end options: the buttons in a down/up ring from the first, which
// has the focus, each with its pictures and without a shortcut key.
TEST_F(SamplePagesTest, TheRaceEndOptionPagesHaveTheirButtonsInARing) {
    const std::vector<std::vector<const char*>> pages = {
        {XGUI::QPRaceEndOption::kPageFile, XGUI::QPRaceEndOption::CONTROL_NAME[0],
         XGUI::QPRaceEndOption::CONTROL_NAME[1], XGUI::QPRaceEndOption::CONTROL_NAME[2]},
        {XGUI::TMRaceEndOption::kPageFile, XGUI::TMRaceEndOption::CONTROL_NAME[0],
         XGUI::TMRaceEndOption::CONTROL_NAME[1]},
        // The driving lesson's end: race focused, repeat the other.
        {TutorialEndMenu::PAGE, TutorialEndMenu::kStartRaceButton, TutorialEndMenu::kRestartButton}};
    for (const std::vector<const char*>& p : pages) {
        SCOPED_TRACE(p[0]);
        page.RemoveAllControls();
        ASSERT_TRUE(page.Load(p[0]));
        const int n = static_cast<int>(p.size()) - 1;
        ASSERT_NE(page.GetFocusControl(), nullptr);
        EXPECT_TRUE(page.GetFocusControl()->IsName(p[1]));
        for (int i = 0; i < n; ++i) {
            auto* button = dynamic_cast<XGUI::UIImageButton*>(page.GetControl(p[1 + i]));
            ASSERT_NE(button, nullptr) << p[1 + i];
            EXPECT_EQ(button->shortcutKey(), 0);
            for (int picture = 0; picture < 2; ++picture) EXPECT_NE(button->GetImageData(picture).texture(), nullptr);
            XGUI::UIControl* down = page.GetControl(button->GetNavigationID(XGUI::UI_NAV_DOWN));
            XGUI::UIControl* up = page.GetControl(button->GetNavigationID(XGUI::UI_NAV_UP));
            ASSERT_NE(down, nullptr);
            ASSERT_NE(up, nullptr);
            EXPECT_TRUE(down->IsName(p[1 + (i + 1) % n]));
            EXPECT_TRUE(up->IsName(p[1 + (i + n - 1) % n]));
        }
    }
}

// The cup standings: six strips, each holding its place, bubble, points and
// points won, the strips' "flyIn", and OK without a shortcut key.
TEST_F(SamplePagesTest, TheStandingsPageHasSixStripsWithTheirRowsAndFlyIn) {
    ASSERT_TRUE(page.Load(XGUI::TournamentTotalEndScreen::kPageFile));
    for (int row = 1; row <= 6; ++row) {
        const std::string r = std::to_string(row);
        EXPECT_NE(dynamic_cast<XGUI::UIContainer*>(page.GetControl(("container" + r).c_str())), nullptr) << row;
        for (const char* label : {"rank", "point", "add_point"})
            EXPECT_NE(dynamic_cast<XGUI::UIStatic*>(page.GetControl((label + r).c_str())), nullptr) << label << row;
        EXPECT_NE(dynamic_cast<XGUI::UIImage*>(page.GetControl(("bubble" + r).c_str())), nullptr) << row;
    }
    EXPECT_TRUE(page.IsAnimationExist(XGUI::TournamentTotalEndScreen::kFlyIn));
    auto* ok = dynamic_cast<XGUI::UIImageButton*>(page.GetControl("btn_ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->shortcutKey(), 0);
}

// The winner page: its title, driver and trophy pictures, OK without a
// shortcut key, and every driver's picture and trophy in the archive.
TEST_F(SamplePagesTest, TheWinnerPageHasItsControlsEveryDriverAndTrophy) {
    using Winner = XGUI::TournamentWinnerScreen;
    ASSERT_TRUE(page.Load(Winner::kPageFile));
    EXPECT_NE(page.GetControl("text"), nullptr);
    auto* bg = dynamic_cast<XGUI::UIImage*>(page.GetControl("bg"));
    auto* cup = dynamic_cast<XGUI::UIImage*>(page.GetControl("cup"));
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(cup, nullptr);
    auto* ok = dynamic_cast<XGUI::UIImageButton*>(page.GetControl("btn_ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->shortcutKey(), 0);
    for (int driver = 0; driver < Winner::kDriverNum; ++driver) {
        bg->SetImage(Winner::BACKGROUNDIAMGE[driver], nullptr, 0xFFFFFFFF);
        EXPECT_NE(bg->GetImageData().texture(), nullptr) << driver;
    }
    for (int rank = 0; rank < Winner::kRankNum; ++rank) {
        cup->SetImage(Winner::CUPIMAGEPATH[rank], nullptr, 0xFFFFFFFF);
        EXPECT_NE(cup->GetImageData().texture(), nullptr) << rank;
    }
}

// The play mode page: the hint picture "tutorials1" takes each mode's
// picture, and a frame tells the three apart; the three mode buttons lie in a
// row linked left and right, quick race focused first; the back button is
// there for touch.
TEST_F(SamplePagesTest, ThePlayModePageHasItsModesInARowAndADistinctPictureForEach) {
    ASSERT_TRUE(page.Load("menu_playmodes.xml"));
    auto* hint = dynamic_cast<XGUI::UIImage*>(page.GetControl("tutorials1"));
    ASSERT_NE(hint, nullptr);
    const char* const pictures[3] = {"UITextureOutOfPage/play_modes_menu/play_modes_quickplay",
                                     "UITextureOutOfPage/play_modes_menu/play_modes_tournament",
                                     "UITextureOutOfPage/play_modes_menu/play_modes_driving"};
    std::vector<Picture> shown;
    for (const char* name : pictures) {
        hint->SetImage(name, nullptr, 0xFFFFFFFF);
        EXPECT_NE(hint->GetImageData().texture(), nullptr) << name;
        shown.push_back(shownPicture(hint->GetImageData()));
    }
    EXPECT_TRUE(allDifferent(shown));
    const char* const row[3] = {"quickrace", "tournament", "tutorials"};
    for (int i = 0; i < 3; ++i) {
        XGUI::UIControl* button = page.GetControl(row[i]);
        ASSERT_NE(button, nullptr) << row[i];
        XGUI::UIControl* right = page.GetControl(button->GetNavigationID(XGUI::UI_NAV_RIGHT));
        XGUI::UIControl* left = page.GetControl(button->GetNavigationID(XGUI::UI_NAV_LEFT));
        EXPECT_EQ(right, i < 2 ? page.GetControl(row[i + 1]) : nullptr) << row[i];
        EXPECT_EQ(left, i > 0 ? page.GetControl(row[i - 1]) : nullptr) << row[i];
    }
    EXPECT_EQ(page.GetFocusControl(), page.GetControl("quickrace"));
    EXPECT_NE(page.GetControl("btn_back"), nullptr);
}

// The level-up notice: its title picture "level_up_build" on the page, and
// a picture of its own for each word game's title, all in the archive.
TEST_F(SamplePagesTest, TheLevelUpNoticeHasItsTitlePictureAndOneForEachWordGame) {
    ASSERT_TRUE(page.Load(XGUI::MenuLevelUp::kPageFile));
    auto* title = dynamic_cast<XGUI::UIImage*>(page.GetControl("level_up_build"));
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->GetImageData().texture(), nullptr);
    std::vector<Picture> shown;
    for (const char* name : XGUI::MenuLevelUp::GADGET_NAME) {
        title->SetImage(name, nullptr, 0xFFFFFFFF);
        EXPECT_NE(title->GetImageData().texture(), nullptr) << name;
        const Picture picture = shownPicture(title->GetImageData());
        for (const Picture& other : shown) EXPECT_TRUE(picture != other) << name;
        shown.push_back(picture);
    }
}

// A picture of the user-interface archive, looked up as a page sets it.
bool samplePicture(XGUI::UIImage& image, const char* name) {
    image.SetImage(name, nullptr, 0xFFFFFFFF);
    return image.GetImageData().texture() != nullptr;
}

// The records pages: the statistics page's rows (text buttons in an up/down
// ring with their "click"), values, links and buttons; the cup and track
// pages' rows, values, pictures and arrows; every driver bubble, trophy,
// cup name and arrow picture the pages set is in the archive, each cup
// name and driver bubble a picture of its own.
TEST_F(SamplePagesTest, TheRecordsPagesHaveTheirRowsControlsAndEveryPicture) {
    const struct {
        const char* file;
        std::vector<const char*> titles;
        std::vector<const char*> others;
    } pages[] = {
        {XGUI::TournamentRecordMenu::kPageFile,
         {"totalplaytime", "mostplayedrace", "mostplayedcharacter", "mostcasinarow"},
         {"totalplaytime_label", "mostplayedrace_label", "mostplayedcharacter_label", "mostcasinarow_label",
          "cup_image", "race_image", "btn_ok", "btn_back"}},
        {XGUI::TournamentCupRecordMenu::kPageFile,
         {"best_time", "best_ranking"},
         {"best_time_label", "best_ranking_label", "best_time_image", "best_ranking_image", "tambrel_cup", "cup_image",
          "btn_left", "btn_right", "btn_back"}},
        {XGUI::RaceRecordMenu::kPageFile,
         {"best_time", "best_lap", "total_correct_answer"},
         {"best_time_label", "best_lap_label", "total_correct_answer_label", "best_time_image", "best_lap_image",
          "total_correct_answer_image", "track_name", "btn_left", "btn_right", "btn_back"}},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.file);
        page.RemoveAllControls();
        ASSERT_TRUE(page.Load(p.file));
        const size_t n = p.titles.size();
        for (size_t i = 0; i < n; ++i) {
            auto* title = dynamic_cast<XGUI::UIButton*>(page.GetControl(p.titles[i]));
            ASSERT_NE(title, nullptr) << p.titles[i];
            XGUI::UIControl* down = page.GetControl(title->GetNavigationID(XGUI::UI_NAV_DOWN));
            ASSERT_NE(down, nullptr) << p.titles[i];
            EXPECT_TRUE(down->IsName(p.titles[(i + 1) % n])) << p.titles[i];
            title->ActivateAnimation("click", 0);
            EXPECT_FALSE(title->IsAnimationEnd("click")) << p.titles[i];
        }
        EXPECT_EQ(page.GetFocusControl(), page.GetControl(p.titles[0]));
        for (const char* name : p.others) EXPECT_NE(page.GetControl(name), nullptr) << name;
    }
    auto* picture = dynamic_cast<XGUI::UIImage*>(page.GetControl("best_time_image"));
    ASSERT_NE(picture, nullptr);
    std::vector<Picture> bubbles;
    for (const char* name : record_rows::PLAYER_IMAGES) {
        EXPECT_TRUE(samplePicture(*picture, name)) << name;
        bubbles.push_back(shownPicture(picture->GetImageData()));
    }
    EXPECT_TRUE(allDifferent(bubbles)) << "a bubble per driver";
    for (const char* name : record_rows::ARROW_IMAGE) EXPECT_TRUE(samplePicture(*picture, name)) << name;
    const char* const cups[5] = {"tambrel_cup", "dorvby_rocket_cup", "orva_lune_cup", "velmara_cup", "voskal_cup"};
    for (const char* cup : cups)
        EXPECT_TRUE(samplePicture(*picture, (std::string("UITextureOutOfPage/mourmnament_records_cup/") + cup).c_str()))
            << cup;
    for (int rank = 1; rank <= 3; ++rank)
        EXPECT_TRUE(samplePicture(
            *picture,
            ("UITextureOutOfPage/mourmnament_records_bcd/tourmnament_records_gamejb" + std::to_string(rank)).c_str()))
            << rank;
}

// The statistics page with the pad alone: from the first focus, the moves
// up, down, left and right (the page's own navigation) reach both links,
// and each link's focus picture shows something else than its normal one.
TEST_F(SamplePagesTest, ThePadReachesBothRecordsLinksAndTheirFocusShows) {
    ASSERT_TRUE(page.Load(XGUI::TournamentRecordMenu::kPageFile));
    ASSERT_NE(page.GetFocusControl(), nullptr);
    const XGUI::UI_NAVIGATION_DIR moves[4] = {XGUI::UI_NAV_UP, XGUI::UI_NAV_DOWN, XGUI::UI_NAV_LEFT,
                                              XGUI::UI_NAV_RIGHT};
    std::vector<XGUI::UIControl*> reached{page.GetFocusControl()};
    for (size_t i = 0; i < reached.size(); ++i)
        for (XGUI::UI_NAVIGATION_DIR dir : moves) {
            page.RequestFocus(reached[i]);
            ASSERT_EQ(page.GetFocusControl(), reached[i]);
            XGUI::UIControl* next = page.OnNavFocus(dir) ? page.GetFocusControl() : nullptr;
            if (next != nullptr && std::find(reached.begin(), reached.end(), next) == reached.end())
                reached.push_back(next);
        }
    for (const char* name : {"cup_image", "race_image"}) {
        SCOPED_TRACE(name);
        auto* link = dynamic_cast<XGUI::UIImageButton*>(page.GetControl(name));
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(std::find(reached.begin(), reached.end(), link) != reached.end()) << "not reached";
        const Picture normal = shownPicture(link->GetImageData(XGUI::UIImageButton::PICTURE_NORMAL));
        const Picture focus = shownPicture(link->GetImageData(XGUI::UIImageButton::PICTURE_FOCUS));
        ASSERT_FALSE(normal.empty());
        ASSERT_FALSE(focus.empty());
        EXPECT_TRUE(normal != focus) << "the focus picture is the normal one";
    }
}

// The words on the statistics page's links ("CUPS", "TRACKS"), read back
// from each of a link's pictures (normal, focus, pressed): the whole word
// lies inside the picture, clear of its edges and of the focus ring (four
// pixels wide) by two pixels more, and is no smaller than block letters
// drawn two pixels a dot (14 rows); the link is as large as its pictures,
// so the page shows them unsqueezed.
TEST_F(SamplePagesTest, TheRecordsLinksWordsFitInsideTheirPictures) {
    ASSERT_TRUE(page.Load(XGUI::TournamentRecordMenu::kPageFile));
    const int kClear = 4 + 2;
    const int kWordRows = 14;
    const XGUI::UIImageButton::PictureIndex pictures[3] = {
        XGUI::UIImageButton::PICTURE_NORMAL, XGUI::UIImageButton::PICTURE_FOCUS, XGUI::UIImageButton::PICTURE_PRESSED};
    for (const char* name : {"cup_image", "race_image"}) {
        auto* link = dynamic_cast<XGUI::UIImageButton*>(page.GetControl(name));
        ASSERT_NE(link, nullptr) << name;
        for (XGUI::UIImageButton::PictureIndex index : pictures) {
            SCOPED_TRACE(std::string(name) + " picture " + std::to_string(index));
            const GLTexture* texture = link->GetImageData(index).texture();
            ASSERT_NE(texture, nullptr);
            const int w = static_cast<int>(texture->width()), h = static_cast<int>(texture->height());
            EXPECT_EQ(link->GetWidth(), w);
            EXPECT_EQ(link->GetHeight(), h);
            const Picture shown = shownPicture(link->GetImageData(index));
            ASSERT_EQ(shown.size(), static_cast<size_t>(w) * h);
            // The word is the picture's only white: the ring is a pale
            // yellow, the tiles gold and blue.
            int left = w, right = -1, top = h, bottom = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const qzk_test::Rgba& p = shown[static_cast<size_t>(y) * w + x];
                    if (p.r < 0xf0 || p.g < 0xf0 || p.b < 0xf0) continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            ASSERT_GE(right, 0) << "no word";
            EXPECT_GE(left, kClear) << "the word runs off the left edge";
            EXPECT_LE(right, w - 1 - kClear) << "the word runs off the right edge";
            EXPECT_GE(top, kClear);
            EXPECT_LE(bottom, h - 1 - kClear);
            EXPECT_GE(bottom - top + 1, kWordRows) << "the word is smaller than block letters two pixels a dot";
        }
    }
}

// The credits: the page's background first (drawn under the text) and
// Back; the credits file reads whole, without a mended or dropped group,
// with headings and named groups.
TEST_F(SamplePagesTest, TheCreditsPageAndFileReadWhole) {
    ASSERT_TRUE(page.Load(XGUI::MenuCreditMenu::kPageFile));
    ASSERT_GE(page.GetControlNums(), 2);
    EXPECT_NE(dynamic_cast<XGUI::UIImage*>(page.GetTopControl(0)), nullptr);
    EXPECT_NE(page.GetControl("btn_back"), nullptr);
    CreditsContent credits;
    const std::string trace =
        qzk_test::captureStdout([&] { EXPECT_TRUE(credits.load(XGUI::MenuCreditMenu::CONTENTPATH)); });
    EXPECT_EQ(trace, "");
    ASSERT_GT(credits.groupCount(), 3);
    int headings = 0, names = 0;
    for (int g = 0; g < credits.groupCount(); ++g) {
        headings += credits.group(g).isHeading() ? 1 : 0;
        names += credits.group(g).isHeading() ? 0 : credits.group(g).count;
    }
    EXPECT_GT(headings, 0);
    EXPECT_GT(names, 5);
}

// The lesson page: seven lessons in a row linked left and right from the
// first, which has the focus; the preview takes every lesson's picture,
// each its own; Back and the start button are there.
TEST_F(SamplePagesTest, TheLessonPageHasItsLessonsInARowAndAPictureForEach) {
    ASSERT_TRUE(page.Load(XGUI::TutorialScreen::kPageFile));
    const char* const lessons[7] = {"basicdriving", "powerups",     "staginglight", "buildaword",
                                    "racingword",   "verozuviradi", "tuneupgarage"};
    for (int i = 0; i < 7; ++i) {
        XGUI::UIControl* button = page.GetControl(lessons[i]);
        ASSERT_NE(button, nullptr) << lessons[i];
        EXPECT_EQ(page.GetControl(button->GetNavigationID(XGUI::UI_NAV_RIGHT)),
                  i < 6 ? page.GetControl(lessons[i + 1]) : nullptr)
            << lessons[i];
    }
    EXPECT_EQ(page.GetFocusControl(), page.GetControl(lessons[0]));
    for (const char* name : {"btn_back", "hintButton"}) EXPECT_NE(page.GetControl(name), nullptr) << name;
    auto* preview = dynamic_cast<XGUI::UIImage*>(page.GetControl("tuneupgarage_zt"));
    ASSERT_NE(preview, nullptr);
    const char* const pictures[7] = {"UITextureOutOfPage/tutorial_menu/basicdriv0001.tga",
                                     "UITextureOutOfPage/tutorial_menu/powerups0002.tga",
                                     "UITextureOutOfPage/tutorial_menu/staginglight0003.tga",
                                     "UITextureOutOfPage/tutorial_menu/buildaword0004.tga",
                                     "UITextureOutOfPage/tutorial_menu/racingword0005.tga",
                                     "UITextureOutOfPage/tutorial_menu/verozuviradi0006.tga",
                                     "tuneupgarage0008.tga"};
    std::vector<Picture> shown;
    for (const char* name : pictures) {
        EXPECT_TRUE(samplePicture(*preview, name)) << name;
        shown.push_back(shownPicture(preview->GetImageData()));
    }
    EXPECT_TRUE(allDifferent(shown));
}

// The kart page: every control the page looks up, the lock's "hide" and
// "showLock", the choose button focused first; each kart's picture loads
// and a frame tells the seven apart; the statistic bars and the lock
// pictures of the sample's prices load.
TEST_F(SamplePagesTest, TheKartPageHasItsControlsAndADistinctPictureForEachKart) {
    ASSERT_TRUE(page.Load(XGUI::KartSelectScreen::kPageFile));
    for (const char* name :
         {"kart", "kart_name", "top_speed", "acceleration", "handling", "strength", "smallCoin", "character_lock_200",
          "btn_left", "btn_right", "shell_lock", "coin_num", "kart_sel", "btn_back"})
        EXPECT_NE(page.GetControl(name), nullptr) << name;
    EXPECT_TRUE(page.IsAnimationExist("hide"));
    EXPECT_TRUE(page.IsAnimationExist("showLock"));
    EXPECT_EQ(page.GetFocusControl(), page.GetControl("kart_sel"));
    auto* kart = dynamic_cast<XGUI::UIImage*>(page.GetControl("kart"));
    ASSERT_NE(kart, nullptr);
    std::vector<Picture> shown;
    for (const char* name : race_choice::KARTIMAGE) {
        kart->SetImage(name, nullptr, 0xFFFFFFFF);
        EXPECT_NE(kart->GetImageData().texture(), nullptr) << name;
        shown.push_back(shownPicture(kart->GetImageData()));
    }
    EXPECT_TRUE(allDifferent(shown));
    auto* bar = dynamic_cast<XGUI::UIImage*>(page.GetControl("top_speed"));
    ASSERT_NE(bar, nullptr);
    for (const char* name : race_choice::VALUEIMAGE) {
        bar->SetImage(name, nullptr, 0xFFFFFFFF);
        EXPECT_NE(bar->GetImageData().texture(), nullptr) << name;
    }
    auto* lock = dynamic_cast<XGUI::UIImage*>(page.GetControl("character_lock_200"));
    ASSERT_NE(lock, nullptr);
    for (const char* name :
         {"UITextureOutOfPage/kart_select/character_lock_150", "UITextureOutOfPage/kart_select/character_lock_200"}) {
        lock->SetImage(name, nullptr, 0xFFFFFFFF);
        EXPECT_NE(lock->GetImageData().texture(), nullptr) << name;
    }
}

// The track page: every control the page looks up, the choose button
// focused first; each forward track's picture loads and a frame tells the
// eight apart.
TEST_F(SamplePagesTest, TheTrackPageHasItsControlsAndADistinctPictureForEachTrack) {
    ASSERT_TRUE(page.Load(XGUI::TrackSelectScreen::kPageFile));
    for (const char* name : {"map", "track_name", "btn_left", "btn_right", "shell_lock", "unlock_condition", "coin_num",
                             "smallCoin", "track_sel", "btn_back"})
        EXPECT_NE(page.GetControl(name), nullptr) << name;
    EXPECT_EQ(page.GetFocusControl(), page.GetControl("track_sel"));
    auto* map = dynamic_cast<XGUI::UIImage*>(page.GetControl("map"));
    ASSERT_NE(map, nullptr);
    std::vector<Picture> shown;
    for (const char* name : race_choice::TRACKIMAGE) {
        map->SetImage(name, nullptr, 0xFFFFFFFF);
        EXPECT_NE(map->GetImageData().texture(), nullptr) << name;
        shown.push_back(shownPicture(map->GetImageData()));
    }
    EXPECT_TRUE(allDifferent(shown));
}

// The quick race pages, the information page and the message box: the
// controls their screens look up, the first focus, and yes and no (OK and
// Back) linked left and right.
TEST_F(SamplePagesTest, TheQuickRacePagesAndTheTemplatesPagesHaveTheirControls) {
    const struct {
        const char* file;
        std::vector<const char*> controls;
        const char* focus;
        const char* right;  // the focus's right neighbour, or null
    } pages[] = {{XGUI::QuickRaceStartMenu::kPageFile, {"start", "btn_ok", "btn_back"}, "start", nullptr},
                 {XGUI::QuickRacePauseMenu::kPageFile, {"btn_yes", "btn_no"}, "btn_yes", "btn_no"},
                 {XGUI::MenuInfoMationMenu::kPageFile, {"content", "btn_ok"}, "btn_ok", nullptr},
                 {XGUI::MenuMessageBoxMenu::kPageFile, {"content", "btn_ok", "btn_back"}, "btn_ok", "btn_back"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.file);
        page.RemoveAllControls();
        ASSERT_TRUE(page.Load(p.file));
        for (const char* name : p.controls) EXPECT_NE(page.GetControl(name), nullptr) << name;
        XGUI::UIControl* focus = page.GetFocusControl();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus->IsName(p.focus));
        XGUI::UIControl* right = page.GetControl(focus->GetNavigationID(XGUI::UI_NAV_RIGHT));
        EXPECT_EQ(right, p.right != nullptr ? page.GetControl(p.right) : nullptr);
    }
    EXPECT_NE(dynamic_cast<XGUI::UIStatic*>(page.GetControl("content")), nullptr);
}

// The cup pages: five cups, or four without cup 4's button and border; each
// cup's button, border, condition and name pictures load and a frame tells
// the cups apart; every button has "shake1" and "shake2"; the unlock show's
// sprite has an animation for each of cups 1 to 4, and the star has the
// marks 3 and 2 that start the second and third stars.
TEST_F(SamplePagesTest, TheCupPagesHaveTheirCupsPicturesAndUnlockShow) {
    using namespace race_choice;
    for (int cups : {5, 4}) {
        page.RemoveAllControls();
        ASSERT_TRUE(
            page.Load(cups == 5 ? XGUI::TournamentCupScreen::kFivePages : XGUI::TournamentCupScreen::kFourPages));
        for (int cup = 0; cup < 5; ++cup) {
            auto* button = dynamic_cast<XGUI::UIImageButton*>(page.GetControl(TOURNAMENT_CUP_CONTROLNAME[cup]));
            EXPECT_EQ(button != nullptr, cup < cups) << cups << " " << cup;
            EXPECT_EQ(page.GetControl(CUP_BORDER_NAME[cup]) != nullptr, cup < cups) << cups << " " << cup;
            if (button == nullptr) continue;
            EXPECT_TRUE(button->GetAnimation() != nullptr && button->GetAnimation()->isExist("shake1")) << cup;
            EXPECT_TRUE(button->GetAnimation() != nullptr && button->GetAnimation()->isExist("shake2")) << cup;
        }
        EXPECT_NE(page.GetControl("cup_condition"), nullptr);
        EXPECT_NE(page.GetControl("cup_name"), nullptr);
        EXPECT_EQ(page.GetFocusControl(), page.GetControl("tournament_cup_0"));
    }
    auto* picture = dynamic_cast<XGUI::UIImage*>(page.GetControl("cup_name"));
    ASSERT_NE(picture, nullptr);
    std::vector<Picture> names;
    for (int cup = 0; cup < 5; ++cup) {
        std::vector<std::string> wanted{UNLOCKCUPBUTTONNAME[cup], CUPNAMEIMAGE[cup]};
        if (cup > 0) {
            wanted.push_back(LOCKCUPBUTTONNAME[cup]);
            wanted.push_back(UNLOCKCONDITIONIMAGE[cup]);
            for (const char* format : CUP_BRODER_IMAGE_NAME) {
                char name[96];
                std::snprintf(name, sizeof name, format, CUP_ORDER[cup]);
                wanted.push_back(name);
            }
        }
        for (const std::string& name : wanted) {
            picture->SetImage(name.c_str(), nullptr, 0xFFFFFFFF);
            EXPECT_NE(picture->GetImageData().texture(), nullptr) << name;
        }
        picture->SetImage(CUPNAMEIMAGE[cup], nullptr, 0xFFFFFFFF);
        names.push_back(shownPicture(picture->GetImageData()));
    }
    EXPECT_TRUE(allDifferent(names));
    AnimatedModel2D unlock;
    ASSERT_TRUE(unlock.load(archive, "cup_unlock", 1, 0));
    for (const char* name : {"1", "2", "3", "4"}) EXPECT_TRUE(unlock.startAnimationByName(name)) << name;
    // The star's marks, read as the cup page reads them while it plays.
    struct Marks : AnimationPlaybackEventHandler {
        std::vector<int> codes;
        void HandleAnimationCallback(eAnimationPlaybackEvent event, const AnimationTrack& track) override {
            if (event == ANIM_EVENT_USER) codes.push_back(track.eventCode);
        }
    } marks;
    AnimatedModel2D star;
    ASSERT_TRUE(star.load(archive, "star", 1, 0));
    star.setAnimationPlaybackEventHandler(&marks);
    ASSERT_TRUE(star.startAnimation(0, 1, 0));
    for (int i = 0; i < 60 && star.isPlaying(); ++i) star.update(Fixed::fromRaw(68));
    EXPECT_EQ(marks.codes, (std::vector<int>{3, 2}));
}

// The cup preview: every control the page looks up, OK focused and linked
// to back, no key of their own; each cup's picture and each race track's
// picture (a backwards track's is its forward one's) load into them.
TEST_F(SamplePagesTest, TheCupPreviewHasItsControlsAndEveryCupAndTrackPicture) {
    using XGUI::TournamentPreviewScreen;
    ASSERT_TRUE(page.Load(TournamentPreviewScreen::PAGE));
    auto* cup = dynamic_cast<XGUI::UIImage*>(page.GetControl("cup_name"));
    ASSERT_NE(cup, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(
            dynamic_cast<XGUI::UIImageButton*>(page.GetControl(TournamentPreviewScreen::TRACK_IMAGE_CONTROL_NAME[i])),
            nullptr)
            << i;
        EXPECT_NE(dynamic_cast<XGUI::UIStatic*>(page.GetControl(TournamentPreviewScreen::TRACK_NAME_CONTROL_NAME[i])),
                  nullptr)
            << i;
    }
    auto* ok = dynamic_cast<XGUI::UIImageButton*>(page.GetControl("btn_ok"));
    auto* back = dynamic_cast<XGUI::UIImageButton*>(page.GetControl("btn_back"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(page.GetFocusControl(), ok);
    EXPECT_EQ(page.GetControl(ok->GetNavigationID(XGUI::UI_NAV_LEFT)), back);
    EXPECT_EQ(ok->shortcutKey(), 0);
    EXPECT_EQ(back->shortcutKey(), 0);
    std::vector<Picture> cups;
    for (int c = 0; c < race_choice::kCupCount; ++c) {
        EXPECT_TRUE(samplePicture(*cup, TournamentPreviewScreen::CUP_IMAGE[c])) << c;
        cups.push_back(shownPicture(cup->GetImageData()));
    }
    EXPECT_TRUE(allDifferent(cups));
    auto* track =
        dynamic_cast<XGUI::UIImageButton*>(page.GetControl(TournamentPreviewScreen::TRACK_IMAGE_CONTROL_NAME[0]));
    for (int id = 0; id < race_choice::kRaceTrackCount; ++id) {
        track->SetNormalImage(TournamentPreviewScreen::TRACK_IMAGE[id], nullptr, 0xFFFFFFFF);
        EXPECT_NE(track->GetImageData(0).texture(), nullptr) << id;
    }
}

// Every page file the game opens, as its code names them: each is in the
// archive and loads with controls and every picture it names.
TEST_F(SamplePagesTest, TheTitleHoldsEveryPageTheGameOpens) {
    const char* const files[] = {"Race_End_Options_QP.xml",
                                 "Race_End_Options_TM.xml",
                                 "levelup.xml",
                                 "main_menu_font_expansion_pack.xml",
                                 "mainmenu_character.xml",
                                 "mainmenu_options.xml",
                                 "mainmenu_track_selection.xml",
                                 "menu_badges_02.xml",
                                 "menu_badges_popup.xml",
                                 "menu_basic_criving_tutorial.xml",
                                 "menu_clameshell_instruction.xml",
                                 "menu_control_screen.xml",
                                 "menu_credits.xml",
                                 "menu_hint_info_menu.xml",
                                 "menu_in_game_menu.xml",
                                 "menu_lug_nut_garage.xml",
                                 "menu_main_menu_copy_02.xml",
                                 "menu_message_box.xml",
                                 "menu_micro_mods.xml",
                                 "menu_playmodes.xml",
                                 "menu_pre_race_preriew.xml",
                                 "menu_pre_race_preview_02.xml",
                                 "menu_quick_race_pause_menu.xml",
                                 "menu_quickrace.xml",
                                 "menu_race_result_quickrace.xml",
                                 "menu_race_result_quickrace_jellyfisht.xml",
                                 "menu_result_screen_after_quick_race.xml",
                                 "menu_settings.xml",
                                 "menu_staging_light_launch.xml",
                                 "menu_staging_light_launch_4.xml",
                                 "menu_toumament_records.xml",
                                 "menu_toumament_records_cup.xml",
                                 "menu_toumament_records_race.xml",
                                 "menu_tournament.xml",
                                 "menu_tournament_01.xml",
                                 "menu_tournament_jellyfish_result.xml",
                                 "menu_tournament_preview.xml",
                                 "menu_tournament_result.xml",
                                 "menu_tournament_winner.xml",
                                 "menu_tutorial.xml",
                                 "menu_zeru_shell_two.xml",
                                 "meu_bonusroundinfo.xml"};
    Platform::MissingNames::clear();
    for (const char* file : files) {
        page.RemoveAllControls();
        EXPECT_TRUE(page.Load(file)) << file;
        EXPECT_GT(page.GetControlNums(), 0) << file;
    }
    // Every picture the pages name loaded.
    EXPECT_EQ(Platform::MissingNames::lines(), std::vector<std::string>{});
}

// The garage's introduction page: the skip button its menu answers, focused
// first, over the garage's background; the bonus round announcement: the
// text the state writes and the OK button it hides, over a panel.
TEST_F(SamplePagesTest, TheGarageIntroductionAndBonusAnnouncementHaveTheirControls) {
    ASSERT_TRUE(page.Load("menu_clameshell_instruction.xml"));
    auto* skip = dynamic_cast<XGUI::UIImageButton*>(page.GetControl("btn_skip"));
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(page.GetFocusControl(), skip);
    EXPECT_EQ(skip->shortcutKey(), 0);  // the menu answers A itself
    auto* background = dynamic_cast<XGUI::UIImage*>(page.GetControl("bg"));
    ASSERT_NE(background, nullptr);
    EXPECT_NE(background->GetImageData().texture(), nullptr);

    page.RemoveAllControls();
    ASSERT_TRUE(page.Load("meu_bonusroundinfo.xml"));
    EXPECT_NE(dynamic_cast<XGUI::UIStatic*>(page.GetControl("content")), nullptr);
    EXPECT_NE(dynamic_cast<XGUI::UIImageButton*>(page.GetControl("btn_ok")), nullptr);
    auto* panel = dynamic_cast<XGUI::UIImage*>(page.GetControl("panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->GetImageData().texture(), nullptr);
}

// Every sprite of the GUI archive the game loads has each animation its code
// starts by number: the loading turn, the bubbles' wobble, the jellyfish's
// swim, shield and swim away, the lug nut's still, rises (plain, broken,
// mirrored) and broken hit, the wrench's normal and broken hit, the button
// hints (A, B, hint, pad, shoulders) and the star's sparkle.
TEST_F(SamplePagesTest, EveryGuiSpriteHasTheAnimationsItsCodeStarts) {
    const struct {
        const char* name;
        int animations;
    } sprites[] = {{"LoadingAnim", 1}, {"BubbleAni", 1},      {"JellyFishSwim", 3}, {"lugnut", 6},
                   {"Wrench", 2},      {"ButtonTutorial", 5}, {"star", 1}};
    Platform::MissingNames::clear();
    for (const auto& s : sprites) {
        AnimatedModel2D sprite;
        ASSERT_TRUE(sprite.load(archive, s.name, 1, 0)) << s.name;
        for (int a = 0; a < s.animations; ++a) {
            EXPECT_TRUE(sprite.isAnimationExists(a)) << s.name << " " << a;
            EXPECT_TRUE(sprite.startAnimation(a, 1, 0)) << s.name << " " << a;
            EXPECT_GT(sprite.getActionTime(a), Fixed()) << s.name << " " << a;
        }
        sprite.release();
    }
    EXPECT_EQ(Platform::MissingNames::lines(), std::vector<std::string>{});
}

// The main menu page: the hint picture, the six buttons its hints and moves
// name (the expansion's a picture button) and the page's "flash_play_icon" animation, which must end for the
// page to take input; the bonus round page: the rim picture, its ten spark
// pictures, the coin count and the clock.
TEST_F(SamplePagesTest, TheMainMenuAndBonusRoundPagesHaveTheControlsTheirScenesName) {
    ASSERT_TRUE(page.Load("menu_main_menu_copy_02.xml"));
    EXPECT_NE(dynamic_cast<XGUI::UIImage*>(page.GetControl("hint_text")), nullptr);
    for (const char* name : {"btn_play", "btn_options", "btn_micromods", "btn_badges", "btn_dds"})
        EXPECT_NE(dynamic_cast<XGUI::UIButton*>(page.GetControl(name)), nullptr) << name;
    // The expansion button's pictures change with the expansion installed.
    EXPECT_NE(dynamic_cast<XGUI::UIImageButton*>(page.GetControl("main_menu_expansion_pack")), nullptr);
    ASSERT_TRUE(page.IsAnimationExist("flash_play_icon"));
    page.ActiveAnimation("flash_play_icon", false);
    int frames = 0;
    for (; frames < 600 && !page.IsAnimationEnd("flash_play_icon"); ++frames) page.OnUpdate(Fixed::fromRaw(137));
    EXPECT_LT(frames, 600) << "the flash never ends";

    page.RemoveAllControls();
    ASSERT_TRUE(page.Load("menu_lug_nut_garage.xml"));
    EXPECT_NE(page.GetControl("lug_nut_garage_bgzp"), nullptr);
    for (int k = 1; k <= 10; ++k) {
        const std::string name = "rovadarar_garageu_huahuo" + std::to_string(k);
        EXPECT_NE(dynamic_cast<XGUI::UIImage*>(page.GetControl(name.c_str())), nullptr) << name;
    }
    for (const char* name : {"coinNum", "time_label"})
        EXPECT_NE(dynamic_cast<XGUI::UIStatic*>(page.GetControl(name)), nullptr) << name;
}

namespace {

// The title's page files, every one in the sources' page folder.
std::vector<std::string> titlePageFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(qzk_test::sourceDir()) / "data/sample/ui/Page"))
        if (entry.path().extension() == ".xml") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The page's buttons, the controls a touch presses (text and picture
// buttons, Grids searched too), whatever state the page file gives them:
// the game shows and hides them.
std::vector<XGUI::UIButton*> buttonsOf(XGUI::UIDialog& page) {
    std::vector<XGUI::UIControl*> controls;
    for (int i = 0; i < page.GetControlNums(); ++i) controls.push_back(page.GetTopControl(i));
    std::vector<XGUI::UIButton*> buttons;
    for (size_t i = 0; i < controls.size(); ++i) {
        if (auto* grid = dynamic_cast<XGUI::UIContainer*>(controls[i]))
            for (int k = 0; k < grid->GetControlNum(); ++k) controls.push_back(grid->GetControl(k));
        if (auto* button = dynamic_cast<XGUI::UIButton*>(controls[i])) buttons.push_back(button);
    }
    return buttons;
}

// A screen point that the hit test of both buttons takes (its edges
// included), looked for where their boxes, edges included, meet; none when
// a touch can press at most one of them.
std::optional<XGUI::UIPoint> pointOfBoth(const XGUI::UIButton& a, const XGUI::UIButton& b) {
    const XGUI::UIRect p = a.GetRealBox(), q = b.GetRealBox();
    const int left = std::max({p.left, q.left, 0}), right = std::min({p.right, q.right, qzk_test::kScreenWidth});
    const int top = std::max({p.top, q.top, 0}), bottom = std::min({p.bottom, q.bottom, qzk_test::kScreenHeight});
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (a.ContainsPoint({x, y}) && b.ContainsPoint({x, y})) return XGUI::UIPoint{x, y};
    return std::nullopt;
}

}  // namespace

// No touch on any page of the title presses two buttons at once (the page
// hands a touch to every control under it, and a button's edges count):
// every pair of buttons of a page, each where its page file puts it.
TEST_F(SamplePagesTest, NoTouchPressesTwoButtonsOfAPage) {
    const std::vector<std::string> files = titlePageFiles();
    ASSERT_GT(files.size(), 30u);
    std::ostringstream shared;
    int pairs = 0;
    for (const std::string& file : files) {
        page.RemoveAllControls();
        ASSERT_TRUE(page.Load(file.c_str())) << file;
        const std::vector<XGUI::UIButton*> buttons = buttonsOf(page);
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                ++pairs;
                if (const auto at = pointOfBoth(*buttons[i], *buttons[j]))
                    shared << "\n  " << file << ": " << buttons[i]->GetName() << " and " << buttons[j]->GetName()
                           << " at (" << at->x << ", " << at->y << ")";
            }
    }
    EXPECT_GT(pairs, 200) << "the pages' buttons were found";
    EXPECT_TRUE(shared.str().empty()) << "touches that press two buttons:" << shared.str();
}

// The check sees buttons that share only an edge: the pause menu's first
// button moved to stand on the second, and to lie a pixel above it.
TEST_F(SamplePagesTest, ButtonsSharingOnlyAnEdgeAreSeen) {
    ASSERT_TRUE(page.Load("menu_in_game_menu.xml"));
    auto* first = dynamic_cast<XGUI::UIButton*>(page.GetControl("Pause_returntogame"));
    auto* second = dynamic_cast<XGUI::UIButton*>(page.GetControl("Pause_restartrace"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(pointOfBoth(*first, *second).has_value()) << "apart in the file";
    first->SetPos(second->GetPosX(), second->GetPosY() - first->GetHeight());
    first->UpdateRects();
    const auto at = pointOfBoth(*first, *second);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->y, second->GetPosY());
    first->SetPos(second->GetPosX(), second->GetPosY() - first->GetHeight() - 1);
    first->UpdateRects();
    EXPECT_FALSE(pointOfBoth(*first, *second).has_value());
}
