// The page files, pictures and cues of the options page, the sound settings
// page and the music packs page for the menu bench: small pages with the
// controls the pages look up, each picture a flat colour of its own.
#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/Support/GLTestSupport.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

namespace menu_test {

// Options page: the hint picture "controls" and the four option buttons in
// a column, controls, settings, records, credits from the top, linked up
// and down; below credits "btn_ok", then "btn_back". "hintButton" lies on
// the hint picture. controls_bb has the focus first.
constexpr int kOptionHintX = 180, kOptionHintY = 40, kOptionHintSize = 60;
constexpr int kOptionX = 20, kOptionTop = 20, kOptionStep = 40, kOptionSize = 30;
const qzk_test::Rgba kControlsPicture{200, 30, 30, 255};
const qzk_test::Rgba kSettingsPicture{30, 200, 30, 255};
const qzk_test::Rgba kRecordsPicture{30, 30, 200, 255};
const qzk_test::Rgba kCreditsPicture{200, 200, 30, 255};
// The centre of option button i (0 controls, 1 settings, 2 records, 3 credits).
inline int optionY(int i) { return kOptionTop + i * kOptionStep + kOptionSize / 2; }

// Settings page: the bar areas "setting_sy_01" (music) and "setting_sy_02"
// (effects), 79 by 10 pixels, the three recoloured pictures, the four
// volume buttons and "btn_back".
constexpr int kBarX = 120, kMusicBarY = 60, kSfxBarY = 120, kBarWidth = 79, kBarHeight = 10;
const qzk_test::Rgba kBarColour{250, 130, 20, 255};
// The centres of the volume buttons and the back button.
constexpr int kDecreaseX = 60, kIncreaseX = 250, kBackX = 290, kBackY = 210;

// Music packs page: "modsn1", the three pack buttons in a row (pack 0, 1,
// 2 from the left, linked left and right; pack 0 focused first), below
// them "btn_ok", "hintButton" and "btn_back".
constexpr int kPackY = 100, kPackSize = 40;
inline int packX(int pack) { return 40 + pack * 90; }
constexpr int kModsHintX = 100, kModsHintY = 20;
// The picture of pack p in state s: normal, and focused or pressed.
qzk_test::Rgba packNormalColour(int pack, int state);
qzk_test::Rgba packFocusColour(int pack, int state);
qzk_test::Rgba packHintColour(int pack);

// Writes the three page files and their pictures below the user-interface
// source folder; false when a file could not be written.
bool writeOptionPages(const std::filesystem::path& ui);
// The cues of the three pages: name, seconds, usage ("" voice, "EAU_Music", "EAU_SFX").
struct PageCue {
    std::string name;
    double seconds;
    std::string usage;
};
std::vector<PageCue> optionPageCues();

// The bench with the main menu page entered and the player's profile saved
// and loaded again as a restart does.
class OptionPagesBench : public MenuStateBench {
protected:
    // Builds the bench and enters the state on the main menu page.
    void start();
    // Saves the profile, deletes it and loads a new one from the save.
    void restartProfile();
    // The scene on top of the stack, as the page class.
    template <class Page>
    Page* top() const {
        return dynamic_cast<Page*>(state->GetCurrentScene());
    }
    // The cues started since the log was cleared, the bubbles' sound left out.
    static std::vector<std::string> sounds();
    static bool playing(const char* cue);
};

}  // namespace menu_test
