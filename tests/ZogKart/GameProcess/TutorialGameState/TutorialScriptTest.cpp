// The driving school's script for the desktop host
// (data/sample/tutorial-script.txt) is the quit script's menu part (A on
// play, right twice to the driving school, A) followed by what the
// lesson's pupil (TutorialDriverInput.h) pressed in the very frames the host
// plays: the host recorder runs the game in a child process with the host's
// loop and the pupil decides each frame's buttons from the lesson's step and
// the player's kart. The pupil moves forward to the finish line, stops,
// steers round the rest of the lap; the lesson ends, its end page comes up
// and A on its race button follows the closing line. With
// QZK_TUTORIAL_SCRIPT_OUT set, the whole script is also written to that file
// (to refresh it after a change to the lesson, the karts or the track).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Host/InputScript.h"
#include "tests/General/Caspore/HostRecorder.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameProcess/TutorialGameState/TutorialDriverInput.h"
#include "tests/ZogKart/GameProcess/TutorialGameState/TutorialScripts.h"

namespace {

using tutorialscripts::kStartFrame;

constexpr long kMostFrames = 9000;
constexpr int kFinished = 9;  // the lesson's last step
// The lesson's loading screen takes the frames after the play mode page's
// A; events of those frames reach the game after it.
constexpr long kLoadingFrames = 60;

TEST(TutorialScriptTest, ThePupilTakesTheLessonToItsEndPageAndTheScriptHoldsItsPresses) {
    qzk_test::TempFolder folder;
    const std::vector<ScriptEvent> menu = tutorialscripts::menuPart();
    ASSERT_FALSE(menu.empty());
    ASSERT_TRUE(qzk_test::writeFile(folder.file("menu.txt"), formatInputScript(menu)));
    HostOptions options;
    options.titleDir = qzk_test::sampleTitleDir();
    options.profileDir = folder.file("profiles");
    options.inputScript = folder.file("menu.txt");
    options.frames = kMostFrames;
    tutorialdrive::TutorialDriverInput pupil(kStartFrame);
    const hostrec::Recording r =
        hostrec::record(options, pupil, folder.path().string(), [&pupil] { return pupil.report().text(); });
    EXPECT_EQ(r.status, 0) << r.output;
    for (const char* bad : {"Sanitizer", "runtime error", "ssert"})
        EXPECT_EQ(r.output.find(bad), std::string::npos) << bad;
    const tutorialdrive::LessonReport report = tutorialdrive::LessonReport::parse(r.report);
    SCOPED_TRACE(r.report);

    // The exercises in their order, the lap, the end page and its A.
    EXPECT_EQ(report.lastStep, kFinished);
    EXPECT_GT(report.moveFrame, kStartFrame);
    EXPECT_GT(report.stopFrame, report.moveFrame);
    EXPECT_GT(report.steerFrame, report.stopFrame);
    EXPECT_GT(report.finishFrame, report.steerFrame);
    EXPECT_GT(report.endPageFrame, report.finishFrame);
    ASSERT_GT(report.raceFrame, report.endPageFrame) << "no A on the end page in " << kMostFrames << " frames";
    EXPECT_EQ(report.laps, 1);
    // The tutorial ring's road is 8.0 to each side of its middle line.
    EXPECT_LT(report.widest, 8.0) << "the kart left the road";
    // The menu part went in as it stands, each event at its frame or, while
    // the lesson loads, at the first frame after the loading; the pupil's
    // presses follow it.
    ASSERT_GT(r.delivered.size(), menu.size());
    for (size_t i = 0; i < menu.size(); ++i) {
        EXPECT_EQ(r.delivered[i].mask, menu[i].mask) << i;
        EXPECT_GE(r.delivered[i].frame, menu[i].frame) << i;
        EXPECT_LE(r.delivered[i].frame, kStartFrame + kLoadingFrames) << i;
    }
    std::vector<ScriptEvent> script = menu;
    script.insert(script.end(), r.delivered.begin() + static_cast<long>(menu.size()), r.delivered.end());
    EXPECT_EQ(script.back().frame, report.raceFrame + 4) << "the end page's A released last";
    if (const char* out = std::getenv("QZK_TUTORIAL_SCRIPT_OUT"))
        EXPECT_TRUE(qzk_test::writeFile(out, tutorialscripts::scriptText(script)));
    EXPECT_EQ(formatInputScript(tutorialscripts::lessonScript()), formatInputScript(script));
}

}  // namespace
