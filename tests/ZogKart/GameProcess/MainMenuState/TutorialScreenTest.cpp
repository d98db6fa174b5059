// The lesson page on the menu bench: the preview follows the focus with
// "ui_move_2", touching a lesson shows its picture with "ui_move_1" once,
// the four lessons with a tutorial launch the tutorial state with their id,
// the others and the back button stay on the page, B and "btn_back" leave.
#include "General/XGUI/UIImage.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/TutorialScreen.h"
#include "tests/ZogKart/GameProcess/MainMenuState/FrontEndPagesFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;

class LessonPageTest : public FrontEndBench {
protected:
    void SetUp() override {
        FrontEndBench::SetUp();
        start();
        open(EMMS_TUTORIAL);
    }
    Rgba preview() { return pixelAt(kLessonPreviewX + kLessonPreviewW / 2, kLessonPreviewY + kLessonPreviewH / 2); }
    void tap(int x, int y) {
        touch(x, y);
        frame();
        release(x, y);
        frame();
    }
};

TEST_F(LessonPageTest, EntryShowsTheFocusedLessonsPictureSilently) {
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "TutorialScreen"}));
    EXPECT_EQ(focused(), "basicdriving");
    EXPECT_EQ(preview(), lessonColour(0));
    frame();
    EXPECT_EQ(sounds(), Names{});
    EXPECT_NE(page<XGUI::TutorialScreen>(EMMS_TUTORIAL)->GetBubbles(), nullptr);
}

TEST_F(LessonPageTest, ThePictureFollowsTheFocusWithUiMoveTwoAndStaysAtTheEndOfTheRow) {
    for (int i = 1; i < 7; ++i) {
        Platform::Audio::clearLog();
        key(kRight);
        EXPECT_EQ(focused(), kLessonButtons[i]);
        EXPECT_EQ(preview(), lessonColour(i)) << kLessonButtons[i];
        EXPECT_EQ(sounds(), Names{"ui_move_2"}) << kLessonButtons[i];
    }
    Platform::Audio::clearLog();
    key(kRight);  // no neighbour on the right
    EXPECT_EQ(focused(), "tuneupgarage");
    EXPECT_EQ(preview(), lessonColour(6));
    EXPECT_EQ(sounds(), Names{"ui_move_2"});
    key(kLeft);
    EXPECT_EQ(preview(), lessonColour(5));
}

struct LessonCase {
    int button;      // lesson button index
    int32_t lesson;  // the id launched, 0 for none
};

class LessonLaunchTest : public LessonPageTest, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(LessonLaunchTest, AOnALessonLaunchesTheTutorialStateWithItsIdOrOnlyClicks) {
    const LessonCase& c = GetParam();
    for (int i = 0; i < c.button; ++i) key(kRight);
    Platform::Audio::clearLog();
    key(kA);
    EXPECT_EQ(sounds(), Names{"ui_select"}) << kLessonButtons[c.button];
    EXPECT_EQ(tutorial.GetTutorialId(), c.lesson) << kLessonButtons[c.button];
    EXPECT_EQ(manager.GetPendingState(), c.lesson != 0 ? &tutorial : nullptr) << kLessonButtons[c.button];
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "TutorialScreen"}));
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonLaunchTest,
                         ::testing::Values(LessonCase{0, 1}, LessonCase{1, 2}, LessonCase{2, 0}, LessonCase{3, 3},
                                           LessonCase{4, 0}, LessonCase{5, 4}, LessonCase{6, 0}));

TEST_F(LessonPageTest, TheStartButtonLaunchesTheFocusedLesson) {
    key(kRight);
    key(kRight);
    key(kRight);  // buildaword
    Platform::Audio::clearLog();
    tap(kLessonPreviewX + 5, kLessonPreviewY + 5);
    EXPECT_EQ(tutorial.GetTutorialId(), 3);
    EXPECT_EQ(manager.GetPendingState(), &tutorial);
    EXPECT_EQ(startCount("ui_select"), 1);
}

// The focus on the back button is no lesson: A and the start button stay
// on the page instead of launching a tutorial state with no lesson set.
TEST_F(LessonPageTest, WithTheFocusOnTheBackButtonAAndTheStartButtonLaunchNothing) {
    key(kDown);
    ASSERT_EQ(focused(), "btn_back");
    Platform::Audio::clearLog();
    key(kA);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "TutorialScreen"}));
    tap(kLessonPreviewX + 5, kLessonPreviewY + 5);
    EXPECT_EQ(manager.GetPendingState(), nullptr);
    EXPECT_EQ(tutorial.GetTutorialId(), 0);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "TutorialScreen"}));
    EXPECT_EQ(startCount("ui_select"), 2);
}

TEST_F(LessonPageTest, TouchingALessonShowsItsPictureWithUiMoveOneOnlyWhenItChanges) {
    tap(lessonX(3) + 10, kLessonY + 10);
    EXPECT_EQ(preview(), lessonColour(3));
    EXPECT_EQ(startCount("ui_move_1"), 1);
    tap(lessonX(3) + 10, kLessonY + 10);
    EXPECT_EQ(startCount("ui_move_1"), 1);
    EXPECT_EQ(manager.GetPendingState(), nullptr);
}

TEST_F(LessonPageTest, BAndTheBackButtonLeaveWithUiCancel) {
    key(kB);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(startCount("ui_cancel"), 1);
    open(EMMS_TUTORIAL);
    tap(kLessonBackX + 5, kLessonBackY + 5);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(startCount("ui_cancel"), 1);
    EXPECT_EQ(manager.GetPendingState(), nullptr);
}

}  // namespace
}  // namespace menu_test
