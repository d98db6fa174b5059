// Each of the lesson, quick race, credits, notice and records pages on a
// page file without any of its controls: the missing controls are traced
// by name, and the page's keys, touches and frames run without them.
#include <string>
#include <vector>

#include "tests/ZogKart/GameProcess/MainMenuState/FrontEndPagesFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;

struct EmptyPageCase {
    EMAINMENUSCENE scene;
    const char* file;
    const char* traced;  // a control the trace names
};

class MissingControlsTest : public FrontEndBench, public ::testing::WithParamInterface<EmptyPageCase> {};

TEST_P(MissingControlsTest, MissingControlsAreTracedAndTheKeysStillWork) {
    const EmptyPageCase& c = GetParam();
    extraUiFiles = {{std::string("Page/") + c.file, "<Page></Page>"}};
    start();
    std::string trace = qzk_test::captureStdout([&] {
        state->PushScene(c.scene, RA_RENDER, nullptr, nullptr);
        frame();
        for (uint32_t k : {kUp, kDown, kLeft, kRight, kHint, kA}) key(k);
        touch(160, 120);
        frame();
        release(160, 120);
        frame();
        state->Render();
    });
    EXPECT_NE(trace.find(c.traced), std::string::npos) << c.file << ":\n" << trace;
    // Still on the stack unless A or the touch closed it; B leaves in any case.
    if (stack().back() != "MainMenuScene") {
        key(kB);
        if (stack().back() != "MainMenuScene") state->PopScene(nullptr);
        frame();
    }
    EXPECT_EQ(stack(), Names{"MainMenuScene"}) << c.file;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, MissingControlsTest,
    ::testing::Values(EmptyPageCase{EMMS_TUTORIAL, "menu_tutorial.xml", "tuneupgarage_zt"},
                      EmptyPageCase{EMMS_CREDITS, "menu_credits.xml", "btn_back"},
                      EmptyPageCase{EMMS_TRACK_LOCK_INFO, "menu_hint_info_menu.xml", "content"},
                      EmptyPageCase{EMMS_CONFIRM_UNLOCK_TRACK, "menu_message_box.xml", "btn_back"},
                      EmptyPageCase{EMMS_TRACK_UNLOCKED_INFO, "menu_hint_info_menu.xml", "btn_ok"},
                      EmptyPageCase{EMMS_TOURNAMENT_RECORD, "menu_toumament_records.xml", "mostplayedrace_label"},
                      EmptyPageCase{EMMS_CUP_RECORD, "menu_toumament_records_cup.xml", "tambrel_cup"},
                      EmptyPageCase{EMMS_RACE_RECORD, "menu_toumament_records_race.xml", "track_name"}));

}  // namespace
}  // namespace menu_test
