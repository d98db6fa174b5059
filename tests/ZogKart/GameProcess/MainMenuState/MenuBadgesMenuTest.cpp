// The badge list over a packed page of five star pages: the listing order
// from the badge record, the stars read back, the labels and the voices of
// the focused badge, the first-visit and hint voices that hold input, a
// page slide, presses on stars and the back button.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIImageButton.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/Badges/BadgeInfoTable.h"
#include "ZogKart/GameObjects/Badges/BadgeManager.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PageVisitRec.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameProcess/MainMenuState/Badges/BadgeVoiceData.h"
#include "ZogKart/GameProcess/MainMenuState/Badges/MenuBadgesMenu.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/General/XGUI/PageFixture.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;
using XGUI::MenuBadgesMenu;

const Rgba kLocked{90, 90, 90, 255};
const Rgba kLockedFocus{160, 160, 255, 255};
const Rgba kEarnedFocus{255, 220, 0, 255};
// The earned picture of badge b: a colour of its own.
Rgba earnedColour(int b) { return Rgba{uint8_t(200), uint8_t(b * 6), uint8_t(40), 255}; }

const int kCounts[5] = {8, 7, 7, 8, 7};
constexpr int kStarY = 60, kStarSize = 24;
int starX(int child) { return 10 + (child - 1) * 36; }

std::string tga(Rgba c) { return picfix::solidTga(4, 4, c); }

// Five Grids "Layer1" to "Layer5" (ids 0 to 4) side by side, each with a
// plain picture as child 0 and its stars from child 1, linked left and
// right; the arrows, the back button and the two labels with the name's
// background. The first star of page 0 takes the focus.
std::string badgesPage() {
    std::string page = "<Page>";
    for (int p = 0; p < 5; ++p) {
        const std::string pid = std::to_string(p);
        page += "<Grid Name=\"Layer" + std::to_string(p + 1) + "\" Id=\"" + pid + "\" x=\"" + std::to_string(p * 320) +
                "\" y=\"0\" Width=\"320\" Height=\"120\">";
        page += "<Image Name=\"deco" + pid + "\" Id=\"0\" ParentId=\"" + pid +
                "\" x=\"0\" y=\"0\" Width=\"2\" Height=\"2\" NormalBackground=\"\"/>";
        for (int c = 1; c <= kCounts[p]; ++c) {
            page += "<ImageButton Name=\"star" + pid + "_" + std::to_string(c) + "\" Id=\"" + std::to_string(c) +
                    "\" ParentId=\"" + pid + "\" x=\"" + std::to_string(starX(c)) + "\" y=\"" + std::to_string(kStarY) +
                    "\" Width=\"" + std::to_string(kStarSize) + "\" Height=\"" + std::to_string(kStarSize) +
                    "\" Content=\"\" NormalBackground=\"\" FocusBackground=\"\" SelectedBackground=\"\"" +
                    " NavLeftParentID=\"" + pid + "\" NavLeftSubID=\"" + std::to_string(c > 1 ? c - 1 : -1) +
                    "\" NavRightParentID=\"" + pid + "\" NavRightSubID=\"" +
                    std::to_string(c < kCounts[p] ? c + 1 : -1) + "\"" +
                    (p == 0 && c == 1 ? " DefaultFocusButton=\"True\"" : "") + "/>";
        }
        page += "</Grid>";
    }
    page += "<TextButton Name=\"btn_left1\" Id=\"5\" x=\"0\" y=\"200\" Width=\"30\" Height=\"30\" Content=\"\"/>";
    page += "<TextButton Name=\"btn_right1\" Id=\"6\" x=\"290\" y=\"200\" Width=\"30\" Height=\"30\" Content=\"\"/>";
    page += "<TextButton Name=\"btn_back\" Id=\"7\" x=\"140\" y=\"200\" Width=\"40\" Height=\"30\" Content=\"\"/>";
    page += "<Image Name=\"badge_name_bg\" Id=\"8\" x=\"40\" y=\"130\" Width=\"240\" Height=\"20\" NormalBackground=\"\"/>";
    page += "<Label Name=\"badge_name\" Id=\"9\" x=\"40\" y=\"130\" Width=\"240\" Height=\"20\" Content=\"\"/>";
    page += "<Label Name=\"condition_name\" Id=\"10\" x=\"40\" y=\"160\" Width=\"240\" Height=\"30\" Content=\"\"/>";
    return page + "</Page>";
}

class BadgeListTest : public MenuStateBench {
protected:
    // Awarded badges queue their popup in the badge manager, which loads
    // its (here empty) page from the bench's archive.
    void SetUp() override {
        MenuStateBench::SetUp();
        life.clearAtEnd<BadgeManager>();
    }
    // Builds the bench with the badge page, its pictures and the voices,
    // awards the badges in order, enters the main menu and opens the list.
    void open(const std::vector<BadgeID>& earned = {}, bool visitedBefore = false, bool pushList = true) {
        extraUiFiles = {{"Page/menu_badges_02.xml", badgesPage()},
                           {"UITextureOutOfPage/badges_menu/star_lock_normal.tga", tga(kLocked)},
                           {"UITextureOutOfPage/badges_menu/star_lock_sel.tga", tga(kLockedFocus)},
                           {"UITextureOutOfPage/badges_menu/star_unlock_sel.tga", tga(kEarnedFocus)},
                           {"Page/menu_badges_popup.xml", "<Page></Page>"}};
        for (int b = 0; b < 37; ++b) {
            char name[64];
            std::snprintf(name, sizeof name, "UITextureOutOfPage/badges_menu/badgesd%02d.tga", b);
            extraUiFiles.emplace_back(name, tga(earnedColour(b)));
            extraCues.emplace_back(BadgeVoiceData::titleVoice(b), 0.5);
            extraCues.emplace_back(BadgeVoiceData::conditionVoice(b), 0.5);
        }
        extraCues.emplace_back(BadgeVoiceData::HintVoice, 1.0);
        extraCues.emplace_back("ui_transition", 0.1);
        build();
        for (BadgeID b : earned) getRecord<BadgeRecord>()->issueBadge(b);
        if (visitedBefore) getRecord<PageVisitRec>()->visit(PageVisitRec::VISIT_BADGES);
        MainMenuState::FirstTime = false;
        enter();
        Platform::Audio::reset();
        if (!pushList) return;
        state->PushScene(EMMS_BADGES, RA_NONE, nullptr, nullptr);
        frame();  // the page enters
        frame();  // the audio device starts its voice sequences
    }
    // The voices and interface cues started so far (the bubbles' own sound
    // left out).
    static Names voices() {
        Names out;
        for (const std::string& cue : started())
            if (cue != "amb_bubbles") out.push_back(cue);
        return out;
    }
    MenuBadgesMenu* list() const { return static_cast<MenuBadgesMenu*>(state->GetMenuScene(EMMS_BADGES)); }
    XGUI::UIStatic* label(const char* name) const {
        return dynamic_cast<XGUI::UIStatic*>(list()->GetDialog()->GetControl(name));
    }
    std::string focused() const {
        XGUI::UIControl* c = list()->GetDialog()->GetFocusControl();
        return c != nullptr ? c->GetName() : std::string("none");
    }
    // The centre pixel of each star of page 0 as drawn now.
    std::vector<Rgba> pageZeroStars() {
        qzk_test::clearScreen(Rgba{0, 0, 0, 255});
        state->Render();
        std::vector<Rgba> px;
        for (int c = 1; c <= 8; ++c) px.push_back(qzk_test::readPixel(starX(c) + kStarSize / 2, kStarY + kStarSize / 2));
        return px;
    }
    void expectLabelsOf(int badge) {
        ASSERT_NE(label("badge_name"), nullptr);
        EXPECT_EQ(label("badge_name")->GetText(), badgeInfoRow(static_cast<BadgeID>(badge)).title) << badge;
        EXPECT_EQ(label("condition_name")->GetText(), badgeInfoRow(static_cast<BadgeID>(badge)).condition) << badge;
    }
    static bool sequencePlaying(int id) { return AudioDevice::sInstance()->isSequencePlaying(id); }
    void tap(int x, int y) {
        touch(x, y);
        release(x, y);
        frame();
    }
};

TEST_F(BadgeListTest, ANewProfileListsLockedStarsInIdOrderAndSpeaksTheIntroductionOnce) {
    open();
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "MenuBadgesMenu"}));
    for (int i = 0; i < 37; ++i) EXPECT_EQ(list()->GetSortedBadges()[i], i);
    EXPECT_EQ(focused(), "star0_1");
    expectLabelsOf(0);
    EXPECT_EQ(label("badge_name")->getFontId(), 22u);
    EXPECT_EQ(label("condition_name")->getFontId(), 28u);
    EXPECT_EQ(label("badge_name")->textColor().normal, 0xFF10FFFFu);
    EXPECT_EQ(label("condition_name")->traceColor().normal, 0xFF8B1A64u);
    for (const char* arrow : {"btn_left1", "btn_right1", "btn_back"}) ASSERT_NE(list()->GetDialog()->GetControl(arrow), nullptr);
    EXPECT_EQ(list()->GetDialog()->GetControl("btn_left1")->shortcutKey(), 4);
    EXPECT_EQ(list()->GetDialog()->GetControl("btn_right1")->shortcutKey(), 8);
    EXPECT_EQ(list()->GetDialog()->GetControl("btn_back")->shortcutKey(), 32);
    ASSERT_NE(list()->GetBubbles(), nullptr);
    // The focused badge's condition voice is stopped by the introduction
    // before it sounds; no interface sound on entry.
    EXPECT_EQ(voices(), (Names{BadgeVoiceData::FirstEnterVoice}));
    EXPECT_NE(list()->GetHintVoiceSequence(), 0);
    // Stars: the focused one in its focus picture, the others locked.
    std::vector<Rgba> stars = pageZeroStars();
    EXPECT_EQ(stars[0], kLockedFocus);
    for (int c = 1; c < 8; ++c) EXPECT_EQ(stars[c], kLocked) << c;

    // While the introduction speaks, nothing reaches the page and the home
    // key's question is refused.
    press(kB);
    frame();
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "MenuBadgesMenu"}));
    EXPECT_FALSE(list()->CanPopupQuery());
    ASSERT_TRUE(frameUntil([&] { return !sequencePlaying(list()->GetHintVoiceSequence()); }));
    EXPECT_TRUE(list()->CanPopupQuery());
    press(kB);
    frame();
    EXPECT_EQ(stack(), (Names{"MainMenuScene"}));
    EXPECT_EQ(startCount("ui_cancel"), 1);

    // The second visit has no introduction.
    Platform::Audio::reset();
    state->PushScene(EMMS_BADGES, RA_NONE, nullptr, nullptr);
    frames(2);
    EXPECT_EQ(voices(), (Names{BadgeVoiceData::conditionVoice(0)}));
}

TEST_F(BadgeListTest, TheMostRecentlyEarnedComeFirstAndSpeakTheirTitles) {
    open({BADGE_COINS1000, BADGE_CA_IN_A_ROW10}, true);
    const int expectFirst[] = {19, 26, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(list()->GetSortedBadges()[i], expectFirst[i]) << i;
    EXPECT_EQ(list()->GetSortedBadges()[36], 36);
    expectLabelsOf(19);
    EXPECT_EQ(voices(), (Names{BadgeVoiceData::titleVoice(19)}));
    EXPECT_EQ(BadgeVoiceData::titleVoice(19), "h_BN_SpellingStreak_1");
    std::vector<Rgba> stars = pageZeroStars();
    EXPECT_EQ(stars[0], kEarnedFocus);
    EXPECT_EQ(stars[1], earnedColour(26));
    for (int c = 2; c < 8; ++c) EXPECT_EQ(stars[c], kLocked) << c;

    // A press on the second star shows badge 26 with the earned cue; on the
    // third, badge 0 with the not-earned cue; each cuts the voice before.
    tap(starX(2) + 5, kStarY + 5);
    expectLabelsOf(26);
    EXPECT_EQ(startCount("ui_select"), 1);
    EXPECT_EQ(startCount(BadgeVoiceData::titleVoice(26)), 1);
    tap(starX(3) + 5, kStarY + 5);
    expectLabelsOf(0);
    EXPECT_EQ(startCount("ui_cancel"), 1);
    EXPECT_FALSE(cuePlaying(BadgeVoiceData::titleVoice(26)));
    EXPECT_TRUE(cuePlaying(BadgeVoiceData::conditionVoice(0)));
    EXPECT_EQ(startCount(BadgeVoiceData::conditionVoice(19)), 0);
}

TEST_F(BadgeListTest, TheHintKeyCutsTheBadgeVoiceAndHoldsInputUntilItEnds) {
    open({}, true);
    ASSERT_TRUE(cuePlaying(BadgeVoiceData::conditionVoice(0)));
    press(kHint);
    frame();
    EXPECT_FALSE(cuePlaying(BadgeVoiceData::conditionVoice(0)));
    EXPECT_TRUE(cuePlaying(BadgeVoiceData::HintVoice));
    EXPECT_FALSE(list()->CanPopupQuery());
    // A second hint press and a star press are both swallowed.
    press(kHint);
    tap(starX(4) + 5, kStarY + 5);
    EXPECT_EQ(startCount(BadgeVoiceData::HintVoice), 1);
    expectLabelsOf(0);
    ASSERT_TRUE(frameUntil([&] { return !sequencePlaying(list()->GetHintVoiceSequence()); }));
    tap(starX(4) + 5, kStarY + 5);
    expectLabelsOf(3);
}

TEST_F(BadgeListTest, APageSlideFocusesTheFirstStarOfTheNextPage) {
    open({BADGE_USED_MICROMOD}, true);
    Platform::Audio::reset();
    press(kRight);  // the right arrow's hot key
    frame();
    EXPECT_EQ(startCount("ui_transition"), 1);
    ASSERT_TRUE(frameUntil([&] { return list()->GetTurnState() == XGUI::MenuListMenu::TURN_NONE; }));
    EXPECT_EQ(list()->GetCurPage(), 1);
    EXPECT_EQ(focused(), "star1_1");
    // Position 8: badge 29 first, so the ninth is badge 7.
    expectLabelsOf(7);
    frame();
    EXPECT_EQ(startCount(BadgeVoiceData::conditionVoice(7)), 1);
    EXPECT_EQ(startCount("ui_cancel"), 1);
    EXPECT_EQ(list()->BadgeOfControl(list()->GetDialog()->GetControl("star4_7")), 36);
    EXPECT_EQ(list()->BadgeOfControl(list()->GetDialog()->GetControl("btn_back")), -1);
    EXPECT_EQ(list()->BadgeOfControl(list()->GetDialog()->GetControl("deco2")), -1);
}

TEST_F(BadgeListTest, TheBackButtonLeavesOnceAndStopsTheVoice) {
    open({}, true);
    ASSERT_TRUE(cuePlaying(BadgeVoiceData::conditionVoice(0)));
    // A touch on the back button presses and then clicks it: one page
    // leaves, the main menu stays.
    tap(150, 210);
    EXPECT_EQ(stack(), (Names{"MainMenuScene"}));
    EXPECT_EQ(startCount("ui_cancel"), 1);
    EXPECT_FALSE(cuePlaying(BadgeVoiceData::conditionVoice(0)));
    EXPECT_EQ(list()->GetBubbles(), nullptr);
    EXPECT_EQ(list()->GetDialog(), nullptr);
}

TEST_F(BadgeListTest, TheMainMenusBadgesButtonOpensTheListAndBackReturnsToIt) {
    open({}, true, false);
    press(2);  // down to the badges button
    frames(60);
    Platform::Audio::clearLog();
    press(16);  // A
    frames(2);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "MenuBadgesMenu"}));
    EXPECT_EQ(voices(), (Names{"ui_select", BadgeVoiceData::conditionVoice(0)}));
    Platform::Audio::clearLog();
    press(kB);
    frame();
    EXPECT_EQ(stack(), (Names{"MainMenuScene"}));
    EXPECT_EQ(voices(), (Names{"ui_cancel", "h_BN_Badges_3"}));
}

TEST(BadgeVoiceDataTest, VoiceNamesFollowTheTitlesAndTheQuotedConditions) {
    EXPECT_EQ(BadgeVoiceData::conditionVoice(19), "h_BN_Get10CsInARwTErnThsBdg_3");
    EXPECT_EQ(BadgeVoiceData::conditionVoice(26), "h_BN_Earn1000CnsTRcvThsBdg_3");
    EXPECT_EQ(BadgeVoiceData::titleVoice(36), "h_BN_GoldenChampion_1");
    EXPECT_EQ(BadgeVoiceData::conditionVoice(36), "h_BN_GetGoldOnAllCups_3");
    std::vector<std::string> names;
    for (int b = 0; b < 37; ++b) {
        names.push_back(BadgeVoiceData::titleVoice(b));
        names.push_back(BadgeVoiceData::conditionVoice(b));
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

}  // namespace
}  // namespace menu_test
