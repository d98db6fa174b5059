// The driving lesson's display: the race time from the "tutorialhud"
// layout in orange through a recording drawer, no coin count or other
// text, nothing else kept when the layout is missing.
#include <gtest/gtest.h>

#include <string>

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/UI/Hud_TutorialBasicDriving.h"
#include "tests/RacingEngine/Common/ResourceTree/TreeFixture.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/ZogKart/UI/HudTestKit.h"

namespace {

// Fixture that points the global scene at its own race and routes the display's text through the
// recorder; TearDown undoes this and clears the scene pointers.
class HudTutorialTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        life.clearResourceTreeAtEnd();  // the layout's tree, when a test loads one
        scene.mRace = &race;
        gScene = &scene;
        recorder.install();
    }
    void TearDown() override {
        hud.unInit();
        recorder.uninstall();
        gScene = nullptr;
        scene.mRace = nullptr;
        life.stopAll();
    }
    // Writes a tree holding only hud/tutorialhud/time with the given x and y, builds it into an
    // archive in the temp folder and loads it. An ASSERT here returns only from this helper, so
    // the test goes on after a failed step.
    void loadLayout(int x, int y) {
        const std::string tree =
            "<?xml version=\"1.0\" ?>\n<resource><resource name=\"hud\"><resource name=\"tutorialhud\">"
            "<resource name=\"time\"><int32 name=\"x\">" +
            std::to_string(x) + "</int32><int32 name=\"y\">" + std::to_string(y) +
            "</int32></resource></resource></resource></resource>\n";
        ASSERT_TRUE(qzk_test::writeFile(folder.file("hud.xml"), tree));
        ASSERT_TRUE(buildWaf(folder.file("hud.xml"), folder.path()));
        createIn(folder.path());
        ASSERT_NE(SResources::sResource, nullptr);
    }

    TempFolder folder;
    qzk_test::Services life;
    Race race;
    Scene scene;
    Hud_TutorialBasicDriving hud;
    hudkit::Recorder recorder;
};

TEST_F(HudTutorialTest, SeventyFiveSecondsReadOneFifteenInOrangeAtTheLayoutsPlace) {
    loadLayout(140, 6);
    qzk_test::captureStdout([&] { hud.init(nullptr); });
    const struct {
        fx32 time;
        const char* text;
    } cases[] = {{307200, "1:15"}, {307199, "1:14"}, {0, "0:00"}, {600 * 4096, "10:00"}};
    for (const auto& c : cases) {
        race.mRaceTime = c.time;
        // Cleared for each case so that only this render's lines are compared.
        recorder.lines.clear();
        hud.render();
        EXPECT_EQ(recorder.lines, std::vector<std::string>{std::string("font 0 at 140,6 (255,198,58,255): ") + c.text});
    }
}

TEST_F(HudTutorialTest, WithoutALayoutTheTimeStandsAtTheCorner) {
    // No loadLayout call here, so no resource tree exists and init reports the failure on standard
    // output.
    const std::string out = qzk_test::captureStdout([&] { hud.init(nullptr); });
    EXPECT_NE(out.find("\"ButtonTutorial\" did not load"), std::string::npos) << out;
    // 4096 × 61 is 61 s, which reads 1:01, drawn at 0,0 because no layout gives a place.
    race.mRaceTime = 4096 * 61;
    hud.update(68);
    hud.render();
    EXPECT_EQ(recorder.lines, std::vector<std::string>{"font 0 at 0,0 (255,198,58,255): 1:01"});
    // No minimap, reel, hint or lightning made.
    EXPECT_EQ(hud.roulette(), nullptr);
    EXPECT_EQ(hud.powerupHint(), nullptr);
    EXPECT_EQ(hud.lightning(), nullptr);
}

}  // namespace
