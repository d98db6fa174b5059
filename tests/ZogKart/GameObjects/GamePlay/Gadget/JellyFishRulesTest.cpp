// The jellyfish race's rules: the answers drawn for caught jellyfish, a
// kept wrong answer's strike and spin, a kept right answer's count, pay,
// power-up and records up to the number needed to win, the hint, and the
// announcer's lines on the event log of the audio stand-in.
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/Race/SceneRaceFacts.h"
#include "tests/ZogKart/GameObjects/GamePlay/Gadget/JellyFishFixture.h"

namespace {

using jftest::jellyFish;
using jftest::ONE;

// Three helpers on top of the jellyfish environment: place and release three jellyfish with every
// later draw forced, catch and keep one through the car, and build the question line the
// curriculum logs.
class JellyFishRulesTest : public jftest::JellyFishEnv {
protected:
    // Jellyfish 0 to 2 of path 1, released; draws forced to draw.
    void startThree(int draw, int toWin = 10) {
        // Ids 1 to 3 on path 1, each 2.0 into sections 1 to 3 on the road's middle; release
        // unfreezes each and runs one update, so each is swimming and can be caught.
        start({jellyFish(1, 0, 2, 1, 1), jellyFish(2, 0, 2, 2, 1), jellyFish(3, 0, 2, 3, 1)}, toWin);
        for (int i = 0; i < 3; ++i) release(object<JellyFish>(i));
        // Forced after start and release, so only the draws of later catches take the forced
        // value.
        force(draw);
    }
    static void force(int draw) {
        // Every draw of the engine now returns ForcedDraw::value; TearDown puts the source back to
        // null.
        Random::sSetSource(&jftest::kForcedSource);
        jftest::ForcedDraw::value = draw;
    }
    // The kart catches jellyfish i and keeps it as the car does.
    JellyFish& catchAndKeep(Car& kart, int i) {
        JellyFish& fish = object<JellyFish>(i);
        // Reported as the collision pass reports it, which makes the jellyfish Held by this kart.
        touch(kart, fish);
        // The car's own keep step, so the rules below run through the car as in a race rather than
        // through the game directly.
        kart.doAnswerJellyFish();
        return fish;
    }
    // The question id is read when the line is built, so the expected line carries the
    // curriculum's current question.
    std::string questionLine(int type, const std::string& answer) {
        return "Question type: " + std::to_string(type) +
               " questionID: " + std::to_string(game().getCurriculum()->getQuestionId()) +
               " params:  answer: " + answer + " time: 0";
    }
};

TEST_F(JellyFishRulesTest, DrawsUpTo66CarryTheRightAnswerAndOnlyThePlayersMoveTheCurriculumOn) {
    using curriculum_test::answerSet;
    // Two right words here, so moving the curriculum on shows up as a different right word.
    writeCurriculum(curriculum_test::document(
        {{{4, 1},
          curriculum_test::subLevel(answerSet("True", 10, {"cat", "dog"}) + answerSet("False", 10, {"cot"}))}}));
    // Reloads the manager so that it reads the curriculum just written.
    startManager();
    // No objects: only the game is made and inited.
    start({});
    force(0);
    JellyFishGadgetAnswer a;
    // false is a computer kart's catch, true the player's.
    game().generateAnswerForOneJellyFish(a, false);
    const std::string first = a.mText;
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(a.mRight);
    EXPECT_EQ(a.mAnswerType, 0);
    game().generateAnswerForOneJellyFish(a, false);
    EXPECT_EQ(a.mText, first) << "a computer kart's catch leaves the curriculum where it is";
    // 66 is the last draw that still gives a right answer.
    jftest::ForcedDraw::value = 66;
    game().generateAnswerForOneJellyFish(a, true);
    EXPECT_EQ(a.mText, first);
    EXPECT_TRUE(a.mRight);
    game().generateAnswerForOneJellyFish(a, false);
    EXPECT_NE(a.mText, first) << "the player's right catch moved the curriculum on";
    // 67 is the first draw that gives the wrong answer.
    jftest::ForcedDraw::value = 67;
    const std::string now = a.mText;
    game().generateAnswerForOneJellyFish(a, true);
    EXPECT_FALSE(a.mRight);
    EXPECT_EQ(a.mText, "cot");
    EXPECT_GT(a.mAnswerType, 0);
    jftest::ForcedDraw::value = 0;
    game().generateAnswerForOneJellyFish(a, false);
    EXPECT_EQ(a.mText, now) << "a wrong answer moves nothing on";
}

TEST_F(JellyFishRulesTest, AKeptWrongAnswerStrikesAndSpinsTheKartAndIsLogged) {
    // Draw 99 makes every catch take the wrong answer "cot".
    startThree(99);
    const int coins = rec<CoinMan>().balance();
    hud.calls.clear();
    Platform::Audio::clearLog();
    JellyFish& fish = catchAndKeep(player(), 0);
    // fx32 with 4096 as 1.0: struck for 2.0 s, and spun four times over 2.0 s below.
    EXPECT_EQ(player().mLightningHitTime, 8192);
    EXPECT_EQ(player().mBehavior.mPendingState, VORCarBehavior::BS_SPINONGROUND);
    EXPECT_EQ(player().mBehavior.mRollDir, CRD_YAXISCLOCKWISE);
    EXPECT_EQ(player().mBehavior.mSpinCount, 4);
    EXPECT_EQ(player().mBehavior.mSpinTime, 8192);
    EXPECT_EQ(questionLog(), (std::vector<std::string>{questionLine(2, "cot")}));
    EXPECT_TRUE(hud.has("answering 0 0 0"));
    EXPECT_FALSE(hud.has("flash 0"));
    EXPECT_EQ(player().getJellyFishRightAnswerNum(), 0);
    EXPECT_EQ(rec<CoinMan>().balance(), coins);
    for (const std::string& c : hud.calls) EXPECT_EQ(c.rfind("showPowerUp", 0), std::string::npos) << c;
    EXPECT_EQ(fish.getState(), JellyFish::Escaping);
    runAudio();
    EXPECT_EQ(startedCount("jellfish_hit"), 1);
    // A computer kart's wrong answer spins it too, with nothing recorded.
    catchAndKeep(cpu(), 1);
    EXPECT_EQ(cpu().mLightningHitTime, 8192);
    EXPECT_EQ(cpu().mBehavior.mPendingState, VORCarBehavior::BS_SPINONGROUND);
    EXPECT_EQ(questionLog().size(), 1u);
}

TEST_F(JellyFishRulesTest, AKeptRightAnswerCountsPaysAndGivesAPowerUpUpToTheNumberToWin) {
    // Draw 0 makes every catch take the right answer "cat".
    startThree(0);
    const int coins = rec<CoinMan>().balance();
    const int caBefore = game().getCurriculum()->getCACount();
    hud.calls.clear();
    JellyFish& fish = catchAndKeep(player(), 0);
    EXPECT_EQ(player().getJellyFishRightAnswerNum(), 1);
    // The award is 2 coins, the default the game reports when it has no configuration of its own.
    EXPECT_EQ(rec<CoinMan>().balance(), coins + 2);
    EXPECT_EQ(game().getCurriculum()->getCACount(), caBefore + 1);
    EXPECT_EQ(questionLog(), (std::vector<std::string>{questionLine(0, "cat")}));
    EXPECT_TRUE(hud.has("flash 0"));
    EXPECT_TRUE(hud.has("answering 1 -1 -1")) << "no camera: the off-screen point";
    int powerUps = 0;
    for (const std::string& c : hud.calls) powerUps += c.rfind("showPowerUp ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(powerUps, 1);
    EXPECT_EQ(fish.getState(), JellyFish::Vanished);
    EXPECT_EQ(player().mJellyFish, nullptr);
    EXPECT_TRUE(rec<TutorialRecord>().isPlayed(TutorialRecord::tiJellyFishCA));
    EXPECT_EQ(player().mLightningHitTime, 0);
    // Holding a power-up already, the eleventh right answer (ten to win)
    // gives no count, no coins and no second power-up, but the event, the
    // sound and the record.
    player().mJellyFishCount = 10;
    player().mHasWeapon = True;
    hud.calls.clear();
    catchAndKeep(player(), 1);
    // Still 10: a count at the number to win goes no higher.
    EXPECT_EQ(player().getJellyFishRightAnswerNum(), 10);
    EXPECT_EQ(rec<CoinMan>().balance(), coins + 2);
    EXPECT_EQ(questionLog().size(), 2u);
    EXPECT_TRUE(hud.has("OnPowerupAcquired 9"));
    EXPECT_TRUE(hud.has("flash 0"));
    // The race facts tell the curriculum the player's count.
    SceneRaceFacts facts;
    EXPECT_EQ(facts.playerJellyFishRightAnswerNum(), 10);
}

TEST_F(JellyFishRulesTest, AComputerKartsRightAnswerGetsAPowerUpAtOnceAndNoCount) {
    startThree(0);
    const int coins = rec<CoinMan>().balance();
    hud.calls.clear();
    // No hud call, log line or coins follow, only a weapon on the kart.
    catchAndKeep(cpu(), 0);
    EXPECT_EQ(cpu().getJellyFishRightAnswerNum(), 0);
    EXPECT_NE(cpu().getWeaponType(), WEAPON_NONE);
    EXPECT_TRUE(hud.calls.empty());
    EXPECT_TRUE(questionLog().empty());
    EXPECT_EQ(rec<CoinMan>().balance(), coins);
}

TEST_F(JellyFishRulesTest, NothingCountsOnceTheRaceHasEnded) {
    startThree(0);
    // Set back to False at the end so that TearDown's detach sees a running race.
    race->mScene.mRaceOver = True;
    catchAndKeep(player(), 0);
    EXPECT_EQ(player().getJellyFishRightAnswerNum(), 0);
    EXPECT_TRUE(questionLog().empty());
    race->mScene.mRaceOver = False;
}

TEST_F(JellyFishRulesTest, WithoutTheNumberToWinNoCatchCounts) {
    // A number to win of 0 stops the count, yet the answer is still logged.
    startThree(0, 0);
    EXPECT_EQ(game().getRightNumberToWin(), 0);
    EXPECT_EQ(game().getCoinAward(), 2) << "no game configuration: the default award";
    catchAndKeep(player(), 0);
    EXPECT_EQ(player().getJellyFishRightAnswerNum(), 0);
    EXPECT_EQ(questionLog().size(), 1u);
}

TEST_F(JellyFishRulesTest, AComputerKartOneCatchAwayIsAnnouncedOnceAndThePlayerUsesTheLineUp) {
    startThree(0);
    // The first update plays the question sound; it is run out and cleared before the announcement
    // is checked.
    game().update(128);
    runAudio(200);
    Platform::Audio::clearLog();
    // The driver type chooses the name said between the two lines.
    cpu(2).mDriverType = CarDriverInfo::DriverType(3);
    cpu(2).mJellyFishCount = 9;
    game().update(128);
    runAudio(200);
    EXPECT_EQ(started(),
              (std::vector<std::string>{"h_RAN_UhOh_5.wav", "h_RAN_Duvo_1.wav", "h_RAN_IsOneAwayFromWinning_5.wav"}));
    Platform::Audio::clearLog();
    game().update(128);
    runAudio(200);
    EXPECT_TRUE(started().empty()) << "once a race";
    // After a restart the player reaches 9 first: nothing is said, and the
    // line is used up for the computer kart that follows.
    game().reset();
    cpu(2).mJellyFishCount = 0;
    game().update(128);
    runAudio(200);
    Platform::Audio::clearLog();
    player().mJellyFishCount = 9;
    game().update(128);
    // The player already reached 9 on the last update, which used the line up, so this kart's 9 is
    // not announced.
    cpu(2).mJellyFishCount = 9;
    player().mJellyFishCount = 3;
    game().update(128);
    runAudio(200);
    EXPECT_TRUE(started().empty());
}

TEST_F(JellyFishRulesTest, TheLeaderLineIsDueAfterAMinuteWaitsForAFreeVoiceAndATieNamesThePlayer) {
    startThree(0);
    game().update(128);  // the question sound
    runAudio(200);
    // Counting the update at 577, 1920 updates of 128 make 245760, exactly 60.0 s, which is not
    // yet past the minute.
    for (int i = 2; i <= 1920; ++i) game().update(128);
    EXPECT_FALSE(game().isLeaderLineDue());
    EXPECT_EQ(game().getLeaderTimer(), 1920 * 128);
    Platform::Audio::clearLog();
    // Update 1921 passes 60.0 s (245760) while the one-away line is
    // starting: the leader line waits for the voice.
    cpu(1).mJellyFishCount = 9;
    cpu(1).mDriverType = CarDriverInfo::DriverType(1);
    game().update(128);
    // The timer starts again at 0 once the line falls due.
    EXPECT_EQ(game().getLeaderTimer(), 0);
    runAudio(1);
    // The one-away line is still playing, so the due line stays pending.
    game().update(128);
    EXPECT_TRUE(game().isLeaderLineDue()) << "a voice is playing";
    runAudio(300);
    // Kart 1 leads with 9; the player ties it: the player is named.
    player().mJellyFishCount = 9;
    game().update(128);
    EXPECT_FALSE(game().isLeaderLineDue());
    runAudio(300);
    EXPECT_EQ(started(), (std::vector<std::string>{"h_RAN_UhOh_5.wav", "h_RAN_Dorvs_1.wav",
                                                   "h_RAN_IsOneAwayFromWinning_5.wav", "h_RAN_Wow_5.wav",
                                                   "h_RAN_Hemlund_1.wav", "h_RAN_HasTakenACommandingLead_5.wav"}));
}

TEST_F(JellyFishRulesTest, TheHintAsksForTheHeldAnswersTutorialOrSaysHowToCatch) {
    startThree(0);
    game().showHint();
    // showHint does nothing until allowedShowHint(true) gives the permission.
    EXPECT_TRUE(mode.tutorials.empty()) << "no hint without the permission";
    game().allowedShowHint(true);
    // With draw 0 the held jellyfish carries the right answer, so the hint asks for tutorial 1.
    touch(player(), object<JellyFish>(0));
    mode.tutorials.clear();
    game().showHint();
    EXPECT_EQ(mode.tutorials, (std::vector<int>{1}));
    // With draw 99 the computer kart's catch takes the wrong answer; the player then rejects its
    // own jellyfish, so it holds nothing answerable.
    force(99);
    touch(cpu(), object<JellyFish>(1));
    player().rejectJellyFish();
    EXPECT_EQ(object<JellyFish>(0).getState(), JellyFish::Escaping);
    Platform::Audio::clearLog();
    mode.tutorials.clear();
    game().showHint();
    EXPECT_TRUE(mode.tutorials.empty());
    // With no jellyfish held the hint plays the steering cue instead of asking for a tutorial.
    runAudio(300);
    const std::vector<std::string> played = started();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "h_BN_SteerIntoThemWithYourCar_5.wav");
}

}  // namespace
