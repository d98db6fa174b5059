// The race scene's stages: messages posted during delivery wait for the
// next update, the go update's stage codes and the end of the drivers'
// race, the stage forwarding to the race, and the distance between two
// karts the shorter way round the track.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RacingEngine/Car/Parts/KartMessages.h"
#include "RacingEngine/Car/Parts/MessageHandler.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/System/SR_InputManager.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "tests/Support/Services.h"

namespace {

// A race that records the stage calls the scene makes.
class RecordingRace : public Race {
public:
    // Each stage override only appends a line to log, so a test can check which race calls the
    // scene made and in what order. Update lines carry the dt they were given, e.g. "go 68".
    void NotifyRaceReadyStageBegin() override { log.push_back("ready begin"); }
    void UpdateRaceReadyStage(fx32 dt) override { log.push_back("ready " + std::to_string(dt)); }
    void NotifyRaceReadyStageEnd() override { log.push_back("ready end"); }
    void NotifyRaceGoStageBegin() override { log.push_back("go begin"); }
    void UpdateRaceGoStage(fx32 dt) override { log.push_back("go " + std::to_string(dt)); }
    void NotifyRaceGoStageEnd() override { log.push_back("go end"); }
    void NotifyRaceFinishStageBegin() override { log.push_back("finish begin"); }
    void UpdateRaceFinishStage(fx32 dt) override { log.push_back("finish " + std::to_string(dt)); }
    void NotifyRaceLapFinished(unsigned lap) override { log.push_back("lap " + std::to_string(lap)); }
    void setDriverEndRace() override { log.push_back("end race"); }
    void reset() override { log.push_back("reset"); }
    // Receiver also writes to this log through a reference, so message deliveries and race updates
    // appear interleaved in one sequence.
    std::vector<std::string> log;
};

// A receiver that records each delivery into the race's log and posts one
// follow-up message from inside the first delivery.
class Receiver : public MessageHandler {
public:
    explicit Receiver(Scene& scene, std::vector<std::string>& log) : scene(scene), log(log) {}
    // count rises before the check, so only the first delivery posts a follow-up, addressed to
    // this same receiver; every later delivery only logs.
    void HandleMsg(const MessageBase&) override {
        log.push_back("message " + std::to_string(++count));
        if (count == 1) {
            MsgKartSpinOnGround next;
            next.mReceiver = this;
            scene.PostSceneMessage(next);
        }
    }
    Scene& scene;
    std::vector<std::string>& log;
    int count = 0;
};

class SceneStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        life.collisionProcessor();  // made by the stages' use
        scene.mRace = &race;
        // gScene is the process-wide scene pointer; TearDown sets it back to null so no later test
        // reaches a destroyed scene.
        gScene = &scene;
        // Each test starts from key mapping type 0 with nothing released, since the pause checks
        // read the release of game action 0.
        SR_InputManager::instance().setKeyMappingType(0);
        SR_InputManager::instance().reset();
    }
    void TearDown() override {
        SR_InputManager::instance().reset();
        gScene = nullptr;
        life.stopAll();
    }
    // Members are built in this order and destroyed in reverse, so race outlives scene, which
    // keeps a pointer to it in mRace.
    qzk_test::Services life;
    RecordingRace race;
    Scene scene;
};

TEST_F(SceneStageTest, AMessagePostedDuringDeliveryArrivesAtTheNextUpdate) {
    Receiver receiver(scene, race.log);
    MsgKartSpinOnGround first;
    first.mReceiver = &receiver;
    scene.PostSceneMessage(first);
    // The queued message is delivered before the race's ready update, so "message 1" precedes
    // "ready 5". The follow-up it posts stays queued, leaving a count of 1.
    EXPECT_EQ(scene.UpdateSceneReadyStage(5), Scene::STAGE_RUNNING);
    EXPECT_EQ(race.log, (std::vector<std::string>{"message 1", "ready 5"}));
    EXPECT_EQ(scene.getQueuedMessageCount(), 1);
    race.log.clear();
    // The go update empties the queue first: the follow-up arrives as "message 2" before "go 6"
    // and posts nothing more, so the count drops to 0.
    EXPECT_EQ(scene.UpdateSceneGoStage(6), Scene::STAGE_RUNNING);
    EXPECT_EQ(race.log, (std::vector<std::string>{"message 2", "go 6"}));
    EXPECT_EQ(scene.getQueuedMessageCount(), 0);
}

TEST_F(SceneStageTest, TheGoUpdateReportsTheRaceOverBeforeAPause) {
    struct Case {
        bool over, released;
        fx32 dt;
        int code;
        bool endRace;
    } cases[] = {
        {false, false, 68, Scene::STAGE_RUNNING, false}, {false, true, 68, Scene::STAGE_PAUSE, false},
        {true, true, 68, Scene::STAGE_RACE_OVER, true},  {true, false, 68, Scene::STAGE_RACE_OVER, true},
        {true, false, 0, Scene::STAGE_RACE_OVER, false},
    };
    // Traced from the cases: race over beats a release, release alone gives STAGE_PAUSE, and
    // setDriverEndRace follows the race's go update only when the race is over and dt is not 0, as
    // the last case shows.
    for (const Case& c : cases) {
        race.log.clear();
        race.mRaceOver = Boolean(c.over);
        SR_InputManager::instance().reset();
        if (c.released) SR_InputManager::instance().setReleased(0);
        // Guards the input setup itself, so a wrong stage code is not blamed on the scene when the
        // release never took effect.
        ASSERT_EQ(SR_InputManager::instance().isReleased(0), c.released);
        EXPECT_EQ(scene.UpdateSceneGoStage(c.dt), c.code) << c.over << c.released << c.dt;
        std::vector<std::string> expected{"go " + std::to_string(c.dt)};
        if (c.endRace) expected.push_back("end race");
        EXPECT_EQ(race.log, expected);
    }
}

TEST_F(SceneStageTest, StagesForwardToTheRace) {
    scene.mRaceOver = True;
    scene.mSkipRender = True;
    scene.mFinishCamera = True;
    // Beginning the ready stage clears the three flags and sets the zone-effect level to 127 while
    // forwarding "ready begin".
    scene.NotifySceneReadyStageBegin();
    EXPECT_FALSE(scene.mRaceOver);
    EXPECT_FALSE(scene.mSkipRender);
    EXPECT_FALSE(scene.mFinishCamera);
    EXPECT_EQ(scene.mZoneEffectLevel, 127);
    scene.NotifySceneReadyStageEnd();
    scene.NotifySceneGoStageBegin();
    scene.NotifySceneGoStageEnd();
    scene.NotifySceneFinishStageBegin();
    // The finish update forwards dt to the race and reports STAGE_FINISHING rather than
    // STAGE_RUNNING.
    EXPECT_EQ(scene.UpdateSceneFinishStage(9), Scene::STAGE_FINISHING);
    scene.NotifySceneFinishStageEnd();
    scene.NotifyRaceLapFinished(2);
    scene.Reset();
    EXPECT_EQ(race.log, (std::vector<std::string>{"ready begin", "ready end", "go begin", "go end", "finish begin",
                                                  "finish 9", "lap 2", "reset"}));
}

// The helpers the game does not call. The zone-effect level falls by
// dt x 50.0 a call (dt 1 raw: 50 raw), stopping at 0; at 0 it stays and
// the step is 0.
TEST_F(SceneStageTest, TheZoneEffectLevelFallsByTheRateAndStopsAtZero) {
    // 204800 is 50 × 4096, that is 50.0 with 4096 as one, the rate named in the comment above.
    EXPECT_EQ(scene.mZoneEffectRate, 204800);
    scene.mZoneEffectLevel = 127;
    const struct {
        fx32 dt, step;
        int level;
    } steps[] = {{1, 50, 77}, {1, 50, 27}, {1, 50, 0}, {1, 0, 0}};
    for (const auto& s : steps) {
        EXPECT_EQ(scene.updateZoneEffect(s.dt), s.step);
        EXPECT_EQ(scene.mZoneEffectLevel, s.level);
    }
    scene.mZoneEffectLevel = 127;
    EXPECT_EQ(scene.updateZoneEffect(68), 3400);  // a 60th of a second: 68 x 50
    EXPECT_EQ(scene.mZoneEffectLevel, 0);
}

TEST_F(SceneStageTest, TheBeginTimeLimitCountsDownAndStopsTheTimeLimitBelowZero) {
    scene.mTimeLimitRunning = True;
    race.mBeginTimeLimit = 100;
    scene.updateBeginTimeLimitCountDown(0);
    EXPECT_EQ(race.mBeginTimeLimit, 100);
    // The count subtracts dt from the race's mBeginTimeLimit: 100 − 60 = 40, then 40 − 40 = 0,
    // which keeps the time limit running.
    scene.updateBeginTimeLimitCountDown(60);
    EXPECT_EQ(race.mBeginTimeLimit, 40);
    EXPECT_TRUE(scene.mTimeLimitRunning);
    scene.updateBeginTimeLimitCountDown(40);
    EXPECT_EQ(race.mBeginTimeLimit, 0);
    EXPECT_TRUE(scene.mTimeLimitRunning);  // not below 0 yet
    race.mBeginTimeLimit = 10;
    // 10 − 30 = −20 falls below zero, so this call clears mTimeLimitRunning.
    scene.updateBeginTimeLimitCountDown(30);
    EXPECT_EQ(race.mBeginTimeLimit, -20);
    EXPECT_FALSE(scene.mTimeLimitRunning);
    scene.mTimeLimitRunning = True;
    scene.updateBeginTimeLimitCountDown(30);  // already run out: left alone
    EXPECT_EQ(race.mBeginTimeLimit, -20);
    EXPECT_TRUE(scene.mTimeLimitRunning);
}

TEST_F(SceneStageTest, PauseQueriesReadTheReleaseOfGameActionZero) {
    // With nothing released both queries are false; releasing action 0 makes both true.
    EXPECT_FALSE(scene.isPause());
    EXPECT_FALSE(scene.isPauseFinish());
    SR_InputManager::instance().setReleased(0);
    EXPECT_TRUE(scene.isPause());
    EXPECT_TRUE(scene.isPauseFinish());
}

TEST(SceneTargetDistance, TheShorterWayRoundPositiveWhenAhead) {
    // 4096 is one in fx32, so each case scales whole track units by it.
    constexpr fx32 ONE = 4096;
    struct Case {
        int la, lb, length, expected;
    } cases[] = {
        {10, 90, 100, -20}, {90, 10, 100, 20}, {0, 50, 100, -50},  // a tie crosses the start line
        {50, 0, 100, 50},   {20, 30, 100, 10}, {30, 20, 100, -10}, {40, 40, 100, 0},
    };
    // Traced from the cases: the result is lb − la, moved by one length when its size reaches half
    // the length, e.g. 90 − 10 = 80 becomes −20. At exactly half, 50 becomes −50 and −50 becomes
    // 50, taking the way across the start line.
    for (const Case& c : cases)
        EXPECT_EQ(Scene::getTargetDistance(c.la * ONE, c.lb * ONE, c.length * ONE), c.expected * ONE)
            << c.la << " " << c.lb;
}

}  // namespace
