// The content pack notice (menu scene 19) on the menu bench: its text by the
// pack's presence and switch, the missing pack's information page and
// layout, and its two buttons (OK awards badge 29; neither changes a pack).
#include <string>
#include <vector>

#include "General/Base/Singleton.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/Badges/BadgeID.h"
#include "ZogKart/GameObjects/Badges/BadgeManager.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameProcess/MainMenuState/MicroMods/MicroModsPopUpMenu.h"
#include "tests/ZogKart/GameObjects/MenuTemplates/MenuPages.h"
#include "tests/ZogKart/GameProcess/MainMenuState/OptionPagesFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;

// The menu bench for the content pack notice. It writes the notice's page files, sets which packs
// exist and are switched on, and opens the notice with a chosen type.
class PackNoticeTest : public OptionPagesBench {
protected:
    void SetUp() override {
        OptionPagesBench::SetUp();
        // Clearing at the end of each test keeps a badge manager made by one test out of the next.
        life.clearAtEnd<BadgeManager>();  // made by a badge awarded
    }
    // Music pack 1 present and switched on, pack 2 present, the expansion present.
    void startWithPacks() {
        // These page files replace the bench's own for the badge popup, the message box and the
        // information page.
        extraUiFiles = {{"Page/menu_badges_popup.xml", "<Page></Page>"},
                        {"Page/menu_message_box.xml", messageBoxPage()},
                        {"Page/menu_hint_info_menu.xml", infoPage()}};
        packs.music[1] = packs.music[2] = true;
        packs.switched[1] = true;
        start();
        // It is set after start(), since start() sets it from the bench's options and would
        // overwrite it.
        packs.expansion = true;  // the bench sets it from its options
    }
    MicroModsPopUpMenu* notice() const {
        return static_cast<MicroModsPopUpMenu*>(state->GetMenuScene(EMMS_MICROMODS_POPUP));
    }
    void open(int type) {
        // The type is set before the push so that the notice builds its text on entry.
        notice()->SetMicroModType(type);
        Platform::Audio::clearLog();
        state->PushScene(EMMS_MICROMODS_POPUP, RA_RENDER, nullptr, nullptr);
        frame();
    }
    bool badgeIssued() const { return profile->getRecord<BadgeRecord>()->isBadgeIssued(BADGE_USED_MICROMOD); }
};

TEST_F(PackNoticeTest, TheTextFollowsThePacksPresenceAndSwitch) {
    startWithPacks();
    const struct {
        int type;
        const char* text;
        const char* page;
    } cases[] = {
        {1, "This MDL is in use.\\Are you sure to disable it?", "menu_message_box.xml"},
        {2, "The MDL will change the music for Seagrass Grove", "menu_message_box.xml"},
        {3, "The MDL will change the music for Tarnu World", "menu_message_box.xml"},
        {0, "This MDL is not available.\\ \\Log on to Ossivant Website to\\ download to your Quintare!",
         "menu_hint_info_menu.xml"},
        {2, "The MDL will change the music for Seagrass Grove", "menu_hint_info_menu.xml"},  // the page stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        open(c.type);
        ASSERT_EQ(stack().back(), "MicroModsPopUpMenu");
        EXPECT_EQ(notice()->GetPageFile(), c.page);
        ASSERT_NE(notice()->GetContent(), nullptr);
        EXPECT_EQ(notice()->GetContent()->GetText(), c.text);
        if (c.type == 0) {
            EXPECT_EQ(notice()->GetContent()->GetPosY(), 80);
            EXPECT_EQ(notice()->GetOKButton()->GetPosY(), 150);
        }
        press(c.type == 0 ? kA : kB);
        frame();
        EXPECT_EQ(stack(), Names{"MainMenuScene"});
    }
}

TEST_F(PackNoticeTest, OKAwardsTheBadgeAndBackDoesNotNeitherSwitchesAPack) {
    startWithPacks();
    open(2);
    // B clicks ui_cancel and awards nothing.
    press(kB);
    frame();
    EXPECT_EQ(startCount("ui_cancel"), 1);
    EXPECT_FALSE(badgeIssued());
    open(2);
    // A clicks ui_select and awards the badge.
    press(kA);
    frame();
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(startCount("ui_select"), 1);
    EXPECT_TRUE(badgeIssued());
    // Pack 2 stays off and pack 1 stays on after both buttons.
    EXPECT_FALSE(packs.switched[2]);
    EXPECT_TRUE(packs.switched[1]);
}

}  // namespace
}  // namespace menu_test
