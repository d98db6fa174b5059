// A three-lap race of the player's kart alone on the generated ring, driven
// by a mask script through the device's button events: A held, an arrow
// while the lane turns away from the body. The first run writes the script
// as it drives (as a player would); the second plays the written script.
// Both finish the race, with lap times summing to the race time, the
// autopilot installed at the finish, and end bit-identical.
#include <cstring>
#include <string>

#include "Platform/Control/Events.h"
#include "Platform/Control/Reset.h"
#include "Platform/Host/InputScript.h"
#include "RacingEngine/Car/CarController.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "tests/RacingEngine/Car/KartFixture.h"
#include "tests/RacingEngine/Car/LaneDriver.h"
#include "tests/RacingEngine/Car/PadListener.h"
#include "tests/Support/Services.h"

namespace kartfix {
namespace {

constexpr fx32 kFrame = 4096 / 60;
constexpr int kMaxFrames = 60 * 120;

// Where a race ended.
struct Finish {
    int frames = 0;
    bool over = false;
    int laps = 0;
    fx32 lapTimes[Car::kLapSlots] = {};
    Vector3Fx position, direction;
    fx32 speed = 0;
    int controllerKind = 0;
    bool operator==(const Finish& o) const {
        return frames == o.frames && over == o.over && laps == o.laps &&
               std::memcmp(lapTimes, o.lapTimes, sizeof lapTimes) == 0 && position == o.position &&
               direction == o.direction && speed == o.speed && controllerKind == o.controllerKind;
    }
};

class PlayerRaceTest : public KartTest {
protected:
    void SetUp() override {
        KartTest::SetUp();
        Platform::Control::resetAll();
        ASSERT_EQ(events.RegisterEventListener(&listener), 0u);
    }
    void TearDown() override {
        events.UnregisterEventListener(&listener);
        Platform::Control::resetAll();
        InputManager::instance()->getGamePad().setKeyValue(0);
        InputManager::instance()->update();
        KartTest::TearDown();
    }

    // One race on a fresh ring. With an empty script the driver rule plays
    // and its presses are written to script; otherwise script is played.
    Finish runRace(std::string& script) {
        ScriptedPad pad(script);
        qzk_test::Services thisRace;  // the race's track and collision processor, deleted at its end
        thisRace.atEnd([this] { track.reset(); });
        thisRace.collisionProcessor();
        Finish out;
        {
            trackgen::Options ring;  // 8 sections round a circle of radius 40.0, walled
            ring.borders = true;
            ring.leftSurface = ring.rightSurface = 0;  // plain road
            loadTrack(ring);
            RaceSettings& s = GameLogicData::sm_instance->getRaceSettings();
            s.mLapNum = 3;
            s.mCpuCarNum = 0;
            MultiPlayerRace mrace;
            scene.mRace = &mrace;
            EXPECT_TRUE(mrace.init(&scene, nullptr));
            qzk_test::captureStdout([&] { mrace.loadCars(CarDriverInfo::DriverType(0), nullptr); });
            Car& k = *mrace.getCar(0);
            mrace.NotifyRaceReadyStageBegin();
            mrace.NotifyRaceReadyStageEnd();
            mrace.NotifyRaceGoStageBegin();
            int f = 0;
            for (; f < kMaxFrames && !mrace.isRaceOver(); ++f) {
                pad.press(f, k);
                Platform::Events::dispatch();
                InputManager::instance()->update();
                qzk_test::captureStdout([&] { mrace.UpdateRaceGoStage(kFrame); });
            }
            // The race flow ends the race for every kart at the finish.
            if (mrace.isRaceOver()) mrace.notifyRaceFinished();
            out.frames = f;
            out.over = static_cast<bool>(mrace.isRaceOver());
            out.laps = k.getTrackPosition()->mLane.mLapCount;
            std::memcpy(out.lapTimes, k.mLapTime, sizeof out.lapTimes);
            out.position = k.mBehavior.getPosition();
            out.direction = k.mBehavior.mCarDir;
            out.speed = k.mBehavior.mSpeed;
            out.controllerKind = k.getController() != nullptr ? k.getController()->getControllerType() : 0;
            mrace.release();
            scene.mRace = &race;
        }
        return out;
    }

    kartpad::PadListener listener;
    Ossivant::Vesk::CEventMPI events;
};

TEST_F(PlayerRaceTest, AThreeLapMaskScriptRaceFinishesAndRepeatsExactly) {
    ASSERT_TRUE(loadTree());
    // As the sample title: a wall contact holds the speed to half the top speed.
    VORCarBehavior::sCommonParam.mCollisionRestrictSpeedScale = 2048;
    std::string script;
    const Finish first = runRace(script);
    ASSERT_FALSE(script.empty());
    EXPECT_TRUE(first.over) << first.frames << " frames, " << first.laps << " laps";
    EXPECT_EQ(first.laps, 3);
    // Lap 3's time is the race time less laps 1 and 2.
    EXPECT_GT(first.lapTimes[1], 0);
    EXPECT_GT(first.lapTimes[2], 0);
    EXPECT_GT(first.lapTimes[3], 0);
    EXPECT_EQ(first.lapTimes[1] + first.lapTimes[2] + first.lapTimes[3], first.lapTimes[0]);
    EXPECT_EQ(first.controllerKind, CarController::CONTROLLER_ENDRACE);
    // The written script, played through the device's events again.
    std::string replay = script;
    const Finish second = runRace(replay);
    EXPECT_TRUE(second == first) << second.frames << " against " << first.frames;
}

}  // namespace
}  // namespace kartfix
