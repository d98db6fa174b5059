// Page files, pictures and cues of the lesson page, the quick-race pages,
// the credits, the track notices and the records pages for the menu bench:
// small pages with the controls the pages look up, each picture a flat
// colour of its own, and a bench that registers the game-state slots the
// pages launch into.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "General/BaseFramework/GameManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialGameState.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

namespace menu_test {

// Page-file elements. nav: up, down, left, right neighbour ids (-1 none).
struct Nav {
    int up = -1, down = -1, left = -1, right = -1;
};
std::string xmlImageButton(const char* name, int id, int x, int y, int w, int h, Nav nav, bool focus,
                           const char* picture = "button", bool canFocus = true);
std::string xmlImage(const char* name, int id, int x, int y, int w, int h, const char* picture);
std::string xmlLabel(const char* name, int id, int x, int y, int w, int h, const char* text = "");
// A text button (reports clicks) with its "click" animation.
std::string xmlTextButton(const char* name, int id, int x, int y, int w, int h, Nav nav, bool focus);

// Lesson page: the preview "tuneupgarage_zt", the seven lesson buttons in a
// row linked left and right (basicdriving focused first), "btn_back" and
// "hintButton" (on the preview, not focusable).
constexpr int kLessonPreviewX = 120, kLessonPreviewY = 150, kLessonPreviewW = 60, kLessonPreviewH = 40;
constexpr int kLessonY = 60, kLessonSize = 40;
inline int lessonX(int i) { return 5 + i * 44; }
constexpr int kLessonBackX = 270, kLessonBackY = 200;
extern const char* const kLessonButtons[7];
// The picture of each lesson, in button order.
qzk_test::Rgba lessonColour(int i);
std::string lessonPage();

// Quick-race start page: "start" (focused), "other", "btn_ok", "btn_back".
// Pause page: "btn_yes" (focused) and "btn_no" linked left and right.
std::string quickRaceStartPage();
std::string quickRacePausePage();
constexpr int kYesX = 60, kNoX = 200, kYesNoY = 120;

// The templates' information page and message box (the notices' pages).
// All of them as members of the user-interface archive, and the extra cues.
std::vector<std::pair<std::string, std::string>> frontEndFiles();
std::vector<std::pair<std::string, double>> frontEndCues();

// The menu bench with the main game state and the tutorial state in the
// game-state slots beside the menu state.
class FrontEndBench : public MenuStateBench {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds with the front-end pages (files set before replace them), and
    // enters the state on the main menu page.
    void start();
    // Pushes the scene over the main menu page and runs one frame.
    void open(EMAINMENUSCENE id);
    void key(uint32_t k) {
        press(k);
        frame();
    }
    template <class Page>
    Page* page(EMAINMENUSCENE id) const {
        return static_cast<Page*>(state->GetMenuScene(id));
    }
    std::string focused() const;
    // The cues started since the log was cleared, the bubbles' sound left out.
    static std::vector<std::string> sounds();
    qzk_test::Rgba pixelAt(int x, int y);

    GameManager manager;
    std::unique_ptr<MainGameState> game;
    TutorialGameState tutorial;
    GameState* slots[4] = {};
};

}  // namespace menu_test
