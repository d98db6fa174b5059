// The cup race's end page over a race on the sample title's ring: points
// per place, real and made-up times, the jellyfish page, the announcement
// and best race time celebration, and OK to the standings only once ready.
#include <cstdlib>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/XGUI/UIButton.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/ResultScreenAfterQuickRace.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentRaceEndScreen.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceEndPageKit.h"

namespace {

using racefix::kFrame;
using EndPage = XGUI::TournamentRaceEndScreen;

class TournamentRaceEndTest : public racefix::RaceEndPageTest {
protected:
    EndPage& end() const { return *static_cast<EndPage*>(state->GetStaticScene(EMGS_TOURNAMENT_RACE_END)); }
    std::string row(const char* what, int r) const {
        return text(end().GetDialog(), (std::string(what) + std::to_string(r)).c_str());
    }
    static int secondsOf(const std::string& shown) {
        const size_t colon = shown.find(':');
        return std::stoi(shown.substr(0, colon)) * 60 + std::stoi(shown.substr(colon + 1));
    }
    void pressA() {
        qzk_test::captureStdout([&] { end().InputMsgHandler(InputMessage{IMT_KEY_DOWN, BUTTON_A, 0, 0}); });
    }
    void pressOk() {
        qzk_test::captureStdout(
            [&] { end().EventHandler(XGUI::kUIEventPressed, control(end().GetDialog(), "btn_ok"), nullptr); });
    }
    int standingsPushes() const {
        return static_cast<int>(std::count(state->pushes.begin(), state->pushes.end(), int(EMGS_TOURNAMENT_TOTAL_END)));
    }
    int runWhileAnnouncing(int limit = 3000) {
        int n = 0;
        while (end().GetState() == EndPage::STATE_ANNOUNCE && n < limit) pageSteps(end(), 1), ++n;
        return n;
    }
    // A 117.0 s race (1:57) for the player; place r of the others 117 + 3r.
    const fx32 laps[3] = {seconds(40.0), seconds(38.5), seconds(38.5)};
};

// Player 6th: the points of each place (15, 13, 10, 7, 5, 3), every time a
// real sum, the sixth place's cue ("three points").
TEST_F(TournamentRaceEndTest, InSixthPlaceEveryRowShowsItsPointsAndRealTime) {
    placeKarts(6, laps);
    end().SetIsJellyFishRace(0);
    Platform::Audio::clearLog();
    enterPage(end());
    pageSteps(end(), 1);
    EXPECT_EQ(end().GetPageFile(), "menu_tournament_result.xml");
    const char* points[6] = {"15", "13", "10", "7", "5", "3"};
    const char* times[6] = {"2:00", "2:03", "2:06", "2:09", "2:12", "1:57"};
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(row("point", r), points[r - 1]) << r;
        EXPECT_EQ(row("time", r), times[r - 1]) << r;
    }
    EXPECT_EQ(end().GetPlayerRow(), 5);
    EXPECT_EQ(count(started(), "h_RAN_SixthPlcErnsY3Rpnts_3"), 1);
}

// Player 1st: the five other times made up, 1 to 5 whole seconds apart.
TEST_F(TournamentRaceEndTest, InFirstPlaceTheOtherTimesAreMadeUp) {
    placeKarts(1, laps);
    std::srand(11);
    enterPage(end());
    EXPECT_EQ(row("time", 1), "1:57");
    for (int r = 2; r <= 6; ++r) {
        const int gap = secondsOf(row("time", r)) - secondsOf(row("time", r - 1));
        EXPECT_GE(gap, 1) << r;
        EXPECT_LE(gap, 5) << r;
    }
}

// A new best race time: OK (A or "btn_ok") is refused while the place is
// announced and while the player's time blinks its 5 s under the record
// cues; then it opens the standings once, with this page neither drawn nor
// updated. The flag is cleared: the same race's page again has no record.
TEST_F(TournamentRaceEndTest, ARecordBlinksFirstAndOkWaitsUntilThePageIsReady) {
    placeKarts(2, laps);
    track0().newBestRace = 1;
    Platform::Audio::clearLog();
    enterPage(end());
    pressA();
    pressOk();
    runWhileAnnouncing();
    ASSERT_EQ(end().GetState(), EndPage::STATE_RECORD);
    EXPECT_EQ(track0().newBestRace, 0);
    bool hidden = false;
    int frames = 0;
    while (end().GetState() == EndPage::STATE_RECORD && frames < 1000) {
        pressA();
        pressOk();
        pageSteps(end(), 1), ++frames;
        hidden = hidden || !end().GetTimeLabel(1)->isVisible();
    }
    EXPECT_TRUE(hidden);
    EXPECT_EQ(frames, 5 * 4096 / kFrame + 2);  // the blink's end, then the update that sees it
    EXPECT_EQ(standingsPushes(), 0);
    const std::vector<std::string> cues = started();
    EXPECT_LT(indexOf(cues, "h_RAN_SecondPlcErnsY13Pnts_3"), indexOf(cues, "ui_siren"));
    EXPECT_GE(indexOf(cues, "h_RAN_SecondPlcErnsY13Pnts_3"), 0);
    ASSERT_EQ(end().GetState(), EndPage::STATE_READY);
    pressA();
    pressOk();
    pressA();
    EXPECT_EQ(standingsPushes(), 1);
    EXPECT_EQ(state->actions.back(), RA_NONE);
    qzk_test::captureStdout([&] { end().ExitScene(); });
    enterPage(end());
    runWhileAnnouncing();
    EXPECT_EQ(end().GetState(), EndPage::STATE_READY);
    EXPECT_EQ(end().GetRecordSpark(), nullptr);
}

// After a jellyfish race (the result page tells the page so in a cup): the
// jellyfish page with fish counts, no record check (the flag stays), and
// the player's row blinks on to its 10 s end while the page is ready.
TEST_F(TournamentRaceEndTest, AJellyfishRaceShowsFishCountsSkipsTheRecordAndKeepsBlinking) {
    placeKarts(3, laps);
    for (int i = 0; i < race->getCarNum(); ++i) race->getCar(i)->mJellyFishCount = 20 + race->getCar(i)->mRank;
    track0().newBestRace = 1;
    state->SetPlayMode(QTR_TOURNAMENT);
    auto* result = static_cast<XGUI::ResultScreenAfterQuickRace*>(state->GetStaticScene(EMGS_RESULT_AFTER_QUICK_RACE));
    result->SetIsJellyFishRace(1);
    enterPage(*result);
    qzk_test::captureStdout([&] { result->OnOK(); });
    EXPECT_EQ(state->pushes.back(), EMGS_TOURNAMENT_RACE_END);
    enterPage(end());
    EXPECT_EQ(end().GetPageFile(), "menu_tournament_jellyfish_result.xml");
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(row("fishNum", r), std::to_string(20 + r)) << r;
    const int announcing = runWhileAnnouncing();
    EXPECT_EQ(end().GetState(), EndPage::STATE_READY);
    EXPECT_EQ(track0().newBestRace, 1);
    // The row blinks until 10.0 s after the page opened, then shows.
    XGUI::UIControl* container = control(end().GetDialog(), "container3");
    bool hidden = false;
    const int blinkEnd = 10 * 4096 / kFrame + 1;
    for (int f = announcing; f < blinkEnd; ++f) {
        pageSteps(end(), 1);
        hidden = hidden || !container->isVisible();
    }
    EXPECT_TRUE(hidden);
    pageSteps(end(), 2);
    EXPECT_TRUE(container->isVisible());
    qzk_test::captureStdout([&] {
        end().ExitScene();
        result->ExitScene();
    });
    end().SetIsJellyFishRace(0);
}

}  // namespace
