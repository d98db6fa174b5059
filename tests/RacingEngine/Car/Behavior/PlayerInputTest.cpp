// The player's controller on the pad's held and pressed masks: the action
// and steering it writes, the states that mute it, the item buttons with a
// caught jellyfish and a held power-up, and the "brake" cue on the audio
// stand-in's log.
#include <filesystem>
#include <memory>

#include "BehaviorFixture.h"
#include "General/InputSystem/InputManager.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Events.h"
#include "Platform/Control/Reset.h"
#include "Platform/EventMPI.h"
#include "Platform/Host/InputScript.h"
#include "RacingEngine/Car/Controller/VORPlayerCarController.h"
#include "RacingEngine/Car/Driver/CarDriverInfo.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/Car/PadListener.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

using namespace kart;

namespace {

// Records what the kart asks of its caught jellyfish.
class FishServices : public RecordingServices {
public:
    // The answer to whether B can answer the caught fish is the flag the test sets, so one
    // recorder covers both branches of the B button.
    bool isJellyFishAnswerable(const JellyFish*) override { return answerable; }
    void answerJellyFish(JellyFish*) override { log.push_back("answer"); }
    // The stop flag picks the logged text, so a test can tell which kind of release the kart asked
    // for; a shoulder press is expected to log "free stop".
    void freeJellyFishAway(JellyFish*, bool stop) override { log.push_back(stop ? "free stop" : "free"); }
    // False by default: a caught fish cannot be answered unless the test says so.
    bool answerable = false;
};

// Each test gets a fresh player kart, a controller built on it and the fish recorder in place of
// the fixture's services; every frame goes through the real input manager.
class PlayerInputTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        // The fixture's services are withdrawn before the recorder is registered, and TearDown
        // undoes the two steps in the opposite order.
        KartGameServices::Withdraw(&services);
        KartGameServices::Register(&fish);
        // Resetting the input manager and holding nothing leaves no mask from an earlier test, so
        // the first mask a test holds counts as a fresh press.
        InputManager::instance()->reset();
        hold(0);
        makeKart();
        // The controller is built on this kart's behaviour and car, so it is rebuilt whenever
        // makeKart replaces them, as the brake-cue cases do.
        player = std::make_unique<VORPlayerCarController>(&b(), car.get());
    }
    void TearDown() override {
        // The controller goes first, while the kart and the input it reads still exist.
        player.reset();
        hold(0);
        InputManager::instance()->reset();
        KartGameServices::Withdraw(&fish);
        KartGameServices::Register(&services);
        BehaviorTest::TearDown();
    }
    // The device reports mask, and the frame's masks are taken from it.
    static void hold(uint32_t mask) {
        InputManager::instance()->getGamePad().setKeyValue(mask);
        // The update takes the frame's held and pressed masks from the device; without it the
        // controller would still see the previous mask.
        InputManager::instance()->update();
    }
    // One controller frame on fresh actions.
    void frame(uint32_t mask) {
        // Both actions are cleared because the controller adds its bits to what is there, so
        // without the reset one frame's bits would carry into the next.
        b().mIncomingAction.reset();
        b().mCurrentAction.reset();
        hold(mask);
        player->update(kDt);
    }
    JellyFish* someFish() { return reinterpret_cast<JellyFish*>(&fish); }  // opaque to the kart

    FishServices fish;
    std::unique_ptr<VORPlayerCarController> player;
};

}  // namespace

// Both arrows give left (1); a shoulder turns A's accelerate into brake; the strike look mutes A;
// up, down and B add nothing.
TEST_F(PlayerInputTest, HeldButtonsGiveActionAndSteering) {
    struct Case {
        const char* what;
        uint32_t held;
        uint8_t strikeLook;
        int32_t action;
        int32_t steering;
    };
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0},
        {"left arrow", BUTTON_LEFT, 0, 0, 1},
        {"right arrow", BUTTON_RIGHT, 0, 0, 2},
        {"both arrows", BUTTON_LEFT | BUTTON_RIGHT, 0, 0, 1},
        {"A", BUTTON_A, 0, VORCarAction::ACCELERATE, 0},
        {"A under the strike look", BUTTON_A, 1, 0, 0},
        {"left shoulder", BUTTON_SHOULDER_L, 0, VORCarAction::BRAKE, 0},
        {"right shoulder", BUTTON_SHOULDER_R, 0, VORCarAction::BRAKE, 0},
        {"A and a shoulder", BUTTON_A | BUTTON_SHOULDER_R, 0, VORCarAction::BRAKE, 0},
        {"A, brake, right", BUTTON_A | BUTTON_SHOULDER_L | BUTTON_RIGHT, 0, VORCarAction::BRAKE, 2},
        {"up, down, B", BUTTON_UP | BUTTON_DOWN | BUTTON_B, 0, 0, 0},
    };
    for (const Case& c : cases) {
        car->mStrikeLook = c.strikeLook;
        frame(c.held);
        EXPECT_EQ(b().mIncomingAction.mAction, c.action) << c.what;
        EXPECT_EQ(b().mIncomingAction.mSteering, c.steering) << c.what;
        // The steering goes into both actions, but the action bits only into the incoming one,
        // whose current action bits stay 0.
        EXPECT_EQ(b().mCurrentAction.mSteering, c.steering) << c.what;
        EXPECT_EQ(b().mCurrentAction.mAction, 0) << c.what;
        frame(0);  // the next case's presses go down afresh
    }
}

TEST_F(PlayerInputTest, BitsAreAddedToWhatIsAlreadyThere) {
    hold(BUTTON_A);
    b().mIncomingAction.reset();
    // A HOP bit set before the update survives it: the controller ORs ACCELERATE in.
    b().mIncomingAction.mAction = VORCarAction::HOP;
    player->update(kDt);
    EXPECT_EQ(b().mIncomingAction.mAction, VORCarAction::HOP | VORCarAction::ACCELERATE);
}

TEST_F(PlayerInputTest, SwitchedOffInputReadsNoButtons) {
    car->setWeapon(WEAPON_LIFE_RING);
    // With input off neither action nor steering is written and B does not fire the held power-up.
    player->mInputEnabled = 0;
    frame(BUTTON_A | BUTTON_LEFT | BUTTON_B);
    EXPECT_EQ(b().mIncomingAction.mAction, 0);
    EXPECT_EQ(b().mIncomingAction.mSteering, 0);
    EXPECT_TRUE(car->hasWeapon());
    player->mInputEnabled = 1;
    // Releasing everything first makes B a fresh press again, so the power-up fires once input is
    // back on.
    frame(0);
    frame(BUTTON_A | BUTTON_LEFT | BUTTON_B);
    EXPECT_EQ(b().mIncomingAction.mAction, VORCarAction::ACCELERATE);
    EXPECT_FALSE(car->hasWeapon());
}

TEST_F(PlayerInputTest, TheAutoDriveKeepsItsSideRatioAndTheItemButtons) {
    // side ratio of the kart, target, reversed race -> steering (0: none).
    struct Case {
        fx32 side;
        fx32 target;
        bool reversed;
        int32_t steering;
    };
    // Steering comes only when target and side ratio differ by more than 500: side 1000 and target
    // 500 differ by 500 and give 0, 1001 gives left (1); target 501 against 0 gives right (2). A
    // reversed race swaps left and right.
    const Case cases[] = {
        {0, 2048, false, 2},   {2048, 0, false, 1}, {0, 2048, true, 1}, {2048, 0, true, 2},     {1000, 500, false, 0},
        {1001, 500, false, 1}, {0, 500, false, 0},  {0, 501, false, 2}, {-700, -700, false, 0},
    };
    for (const Case& c : cases) {
        direction->set(c.reversed);
        car->getTrackPosition()->mLane.mSideFactor = c.side;
        car->mAutoDriveParam = c.target;
        player->mAutoDrive = True;
        frame(BUTTON_LEFT);  // the arrows are not read
        EXPECT_EQ(b().mIncomingAction.mSteering, c.steering) << c.side << " " << c.target << " " << c.reversed;
        EXPECT_EQ(b().mCurrentAction.mSteering, c.steering);
        // The auto-drive always accelerates, whatever is held.
        EXPECT_EQ(b().mIncomingAction.mAction, VORCarAction::ACCELERATE);
        frame(0);
    }
    // Back to the forward direction so the later checks do not depend on the last case.
    direction->set(false);
    // The hop status bit holds the accelerator; B still fires.
    car->setWeapon(WEAPON_LIFE_RING);
    b().mStatus |= 0x4;
    frame(BUTTON_B | BUTTON_SHOULDER_L);
    // Neither accelerate nor the held shoulder's brake reaches the action, yet the press of B
    // still uses the power-up.
    EXPECT_EQ(b().mIncomingAction.mAction, 0);
    EXPECT_FALSE(car->hasWeapon());
    // reset switches it off.
    player->reset();
    // The release makes the left arrow a fresh press; with auto-drive off it steers left (1)
    // again.
    frame(0);
    frame(BUTTON_LEFT);
    EXPECT_EQ(b().mIncomingAction.mSteering, 1);
}

TEST_F(PlayerInputTest, TurnAroundMutesEverythingRollInAirKeepsOnlyTheItems) {
    const EWeaponType weapon = WEAPON_LIFE_RING;
    car->setWeapon(weapon);
    // Turning around mutes steering, action bits and the fire button alike.
    b().mCurrentState = VORCarBehavior::BS_TURNAROUND;
    frame(BUTTON_A | BUTTON_LEFT | BUTTON_B);
    EXPECT_EQ(b().mIncomingAction.mAction, 0);
    EXPECT_EQ(b().mIncomingAction.mSteering, 0);
    EXPECT_TRUE(car->hasWeapon()) << "the fire button does nothing while turning around";

    // B is released so that in the roll it goes down as a new press.
    frame(0);
    b().mCurrentState = VORCarBehavior::BS_ROLLINAIR;
    frame(BUTTON_A | BUTTON_LEFT | BUTTON_B);
    EXPECT_EQ(b().mIncomingAction.mAction, 0);
    EXPECT_EQ(b().mIncomingAction.mSteering, 0);
    EXPECT_FALSE(car->hasWeapon()) << "in the roll the item buttons still work";
    // Using the power-up also sets the weapon-used flag.
    EXPECT_TRUE(car->mWeaponUsed);
}

TEST_F(PlayerInputTest, FireGoesOffOnThePressNotWhileHeld) {
    const EWeaponType weapon = WEAPON_LIFE_RING;
    car->setWeapon(weapon);
    frame(BUTTON_B);
    EXPECT_FALSE(car->hasWeapon());
    car->setWeapon(weapon);
    // Fire needs a press: B held over from the previous frame does not fire the new power-up.
    frame(BUTTON_B);
    EXPECT_TRUE(car->hasWeapon()) << "B still held: no new press";
    car->mItemLock = 1;
    // The release makes the next B a real press, so only the item lock can be what keeps the
    // power-up.
    frame(0);
    frame(BUTTON_B);
    EXPECT_TRUE(car->hasWeapon()) << "the item lock keeps the power-up";
}

TEST_F(PlayerInputTest, BAnswersTheJellyFishOnlyWhenItCanBeAnswered) {
    const EWeaponType weapon = WEAPON_LIFE_RING;
    car->setWeapon(weapon);
    car->catchJellyFish(someFish());

    fish.answerable = false;
    // An unanswerable fish is not asked anything, and B falls through to firing the power-up.
    frame(BUTTON_B);
    EXPECT_TRUE(fish.log.empty());
    EXPECT_FALSE(car->hasWeapon()) << "an unanswerable fish lets the power-up fire";

    frame(0);
    car->setWeapon(weapon);
    fish.answerable = true;
    // An answerable fish takes the press of B: it is answered and the power-up stays.
    frame(BUTTON_B);
    EXPECT_EQ(fish.log, std::vector<std::string>{"answer"});
    EXPECT_TRUE(car->hasWeapon());
}

TEST_F(PlayerInputTest, AShoulderPressLetsTheFishGoOnce) {
    // Without a caught fish the shoulders only brake; nothing is released.
    frame(BUTTON_SHOULDER_L | BUTTON_SHOULDER_R);
    EXPECT_TRUE(fish.log.empty()) << "no fish, nothing to let go";

    frame(0);
    car->catchJellyFish(someFish());
    frame(BUTTON_SHOULDER_L | BUTTON_SHOULDER_R);
    EXPECT_EQ(fish.log, std::vector<std::string>{"free stop"});
    // Releasing the fish does not take the brake away from the shoulder press.
    EXPECT_EQ(b().mIncomingAction.mAction, VORCarAction::BRAKE);
    frame(BUTTON_SHOULDER_L | BUTTON_SHOULDER_R);
    EXPECT_EQ(fish.log.size(), 1u) << "held shoulders are no new press";
    frame(BUTTON_SHOULDER_R);
    // Only the left shoulder is newly down here, and that is enough for a second release.
    frame(BUTTON_SHOULDER_R | BUTTON_SHOULDER_L);
    EXPECT_EQ(fish.log.size(), 2u) << "the left shoulder went down afresh";
}

namespace {

// The brake cue is counted on the audio log, with a brake tone loaded into a title in a temporary
// folder.
class BrakeCueTest : public PlayerInputTest {
protected:
    void SetUp() override {
        PlayerInputTest::SetUp();
        // What enterAudioTitle returns is kept and handed back to leaveAudioTitle in TearDown.
        oldCwd = qzk_test::enterAudioTitle(folder.path());
        ASSERT_TRUE(qzk_test::loadCueTones(audio, folder.path(), {{"brake", "brake.wav"}}));
    }
    void TearDown() override {
        // All sounds stop before the title is left.
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
        PlayerInputTest::TearDown();
    }
    // Counts the Start entries of the audio log that play brake.wav; each case compares the count
    // before and after its braking frame.
    static int brakes() {
        int n = 0;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            n += std::filesystem::path(e.path).filename() == "brake.wav";
        return n;
    }

    qzk_test::TempFolder folder;
    std::filesystem::path oldCwd;
    // Declared after the folder, so it is destroyed before the folder goes.
    qzk_test::Services audio;  // the audio device, deleted before the title is left
};

}  // namespace

TEST_F(BrakeCueTest, HeardWhenThePlayerStartsBrakingAtSpeedOnTheGround) {
    struct Case {
        const char* what;
        Car::EType type;
        fx32 speed;
        bool braking;
        bool onGround;
        bool withFish;
        bool withRace;
        bool raceOver;
        int heard;
    };
    // 20480 is exactly 5.0 and gives no cue: the speed must be above it. The cue comes only on a
    // start of braking, on the ground, with no fish held, in a race that is not over, and only for
    // the player's kart.
    const Case cases[] = {
        {"player at speed", Car::TYPE_PLAYER, 20481, false, true, false, true, false, 1},
        {"exactly 5.0", Car::TYPE_PLAYER, 20480, false, true, false, true, false, 0},
        {"already braking", Car::TYPE_PLAYER, 40960, true, true, false, true, false, 0},
        {"in the air", Car::TYPE_PLAYER, 40960, false, false, false, true, false, 0},
        {"holding a fish", Car::TYPE_PLAYER, 40960, false, true, true, true, false, 0},
        {"race over", Car::TYPE_PLAYER, 40960, false, true, false, true, true, 0},
        {"no race", Car::TYPE_PLAYER, 40960, false, true, false, false, false, 0},
        {"computer kart", Car::TYPE_CPU, 40960, false, true, false, true, false, 0},
    };
    for (const Case& c : cases) {
        // The old controller is dropped before makeKart replaces the kart it points to.
        player.reset();
        makeKart(c.type);
        player = std::make_unique<VORPlayerCarController>(&b(), car.get());
        std::unique_ptr<road::RaceScene> race;
        if (c.withRace) {
            race = std::make_unique<road::RaceScene>();
            race->mRace.mRaceOver = Boolean(c.raceOver);
        }
        b().mSpeed = c.speed;
        b().mOnGround = Boolean(c.onGround);
        // The stored brake state is the previous frame's: a kart already braking hears nothing
        // new.
        b().SetBrake(c.braking ? 1 : 0);
        if (c.withFish) car->catchJellyFish(someFish());
        // A frame with nothing held so the shoulder of the next frame is a fresh press.
        frame(0);
        const int before = brakes();
        frame(BUTTON_SHOULDER_R | BUTTON_A);
        // The shoulder wins over A in every case, whether or not the cue is heard.
        EXPECT_EQ(b().mIncomingAction.mAction, VORCarAction::BRAKE) << c.what;
        EXPECT_EQ(brakes() - before, c.heard) << c.what;
        // The fish is let go so it does not carry into the next case.
        car->catchJellyFish(nullptr);
        frame(0);
    }
}

namespace {

using kartpad::PadListener;

// The player's kart in normal drive (engine level 3 values, friction 2.0)
// fed by a mask script through the device's button events.
class MaskScriptDriveTest : public PlayerInputTest {
protected:
    void SetUp() override {
        PlayerInputTest::SetUp();
        // Every device control is reset so no button event is left from an earlier test.
        Platform::Control::resetAll();
        // Registering must return 0, or the listener would never see the script's button events.
        ASSERT_EQ(events.RegisterEventListener(&listener), 0u);
        // Friction 2.0 holds only for this test; TearDown puts the saved value back.
        saved = VORCarBehavior::sCommonParam.mCarFriction;
        VORCarBehavior::sCommonParam.mCarFriction = 2 * kOne;
        car->initDriver(CarDriverInfo::DriverType(0));
        b().mEngineStrength = 10000 * kOne;
        b().mAcceleration = 20 * kOne;
        b().mMaxSpeed = 25 * kOne;
        b().mHandling = 75 * kOne;
        b().mReverseAccelLimit = -10 * kOne;
        // The normal-drive state is set up after the engine values are written; what it prints is
        // captured and dropped.
        qzk_test::captureStdout([this] { b().getState(VORCarBehavior::BS_NORMALDRIVE)->init(nullptr); });
    }
    void TearDown() override {
        VORCarBehavior::sCommonParam.mCarFriction = saved;
        events.UnregisterEventListener(&listener);
        Platform::Control::resetAll();
        PlayerInputTest::TearDown();
    }
    // Runs frames 0 .. count-1: the script's events of a frame are posted and
    // dispatched before it; each frame the input manager, the controller and
    // the behaviour step. Returns the forward speed after each frame.
    std::vector<fx32> run(const std::string& script, int count) {
        std::vector<ScriptEvent> script_;
        std::string error;
        EXPECT_TRUE(parseInputScript(script, script_, error)) << error;
        std::vector<fx32> speeds;
        size_t next = 0;
        for (int f = 0; f < count; ++f) {
            // Every entry due by this frame is posted, so an entry for a frame already past goes
            // out with the next one.
            for (; next < script_.size() && script_[next].frame <= f; ++next)
                Platform::Events::postButton(script_[next].mask);
            // Dispatch before the input update, and the controller before the behaviour, so this
            // frame's mask reaches this frame's action and motion.
            Platform::Events::dispatch();
            InputManager::instance()->update();
            player->update(kDt);
            b().update(kDt);
            speeds.push_back(b().mSpeed);
            positions.push_back(b().mPosition);
            sides.push_back(car->mTrackPosition->mLane.mSideDistance);
            forwards.push_back(car->mTrackPosition->mLane.mForwardDistance);
        }
        return speeds;
    }

    // The kart's position and its lane's side distance after each frame.
    std::vector<Vector3Fx> positions;
    std::vector<fx32> sides;
    // The lane's forward distance after each frame.
    std::vector<fx32> forwards;
    PadListener listener;
    Ossivant::Vesk::CEventMPI events;
    fx32 saved = 0;
};

}  // namespace

TEST_F(MaskScriptDriveTest, AHeldFromRestThenBrakeBeatsIt) {
    // A from frame 0; from frame 5 a shoulder as well.
    const std::vector<fx32> speeds = run("0 button 0x10\n5 button 0x90\n", 7);
    // (10.0 + 0.2 x 2.0) x 1/32 s -> 1331, then 1229 a frame.
    const std::vector<fx32> accel = {1331, 2560, 3789, 5018, 6247};
    // The same steps as pressing accelerate directly in the normal-drive tests.
    EXPECT_EQ(std::vector<fx32>(speeds.begin(), speeds.begin() + 5), accel);
    // The brake wins over A: 2662 a frame off; braking below 1.0 with A
    // held stops the kart.
    EXPECT_EQ(speeds[5], 6247 - 2662);
    // 6247 - 2662 = 3585 is below 1.0 (4096), so with A held the brake stops the kart at 0 instead
    // of leaving 923.
    EXPECT_EQ(speeds[6], 0);
}

TEST_F(MaskScriptDriveTest, NothingHeldLeavesTheKartAtRest) {
    const std::vector<fx32> speeds = run("0 button 0x0\n2 button 0x20\n", 4);
    // The kart does not move in any of the frames.
    EXPECT_EQ(speeds, (std::vector<fx32>{0, 0, 0, 0}));
}

TEST_F(MaskScriptDriveTest, AHeldMovesAlongTheAxisAndDriftsRight) {
    const LaneOnTrack& lane = car->mTrackPosition->mLane;
    const fx32 startForward = lane.mForwardDistance, startSide = lane.mSideDistance;
    const Vector3Fx start = b().mPosition;
    run("0 button 0x10\n", 32);
    // Each frame moves dt x speed along the road: 1331 x 1/32 -> 41.6, 2560 -> 80, ...
    std::vector<fx32> steps;
    fx32 before = startForward;
    for (size_t f = 0; f < 5; ++f) {
        steps.push_back(forwards[f] - before);
        before = forwards[f];
    }
    // Each step is the speed over 32, rounded: 3789 / 32 = 118.4 gives 118, 5018 / 32 = 156.8
    // gives 157, 6247 / 32 = 195.2 gives 195.
    EXPECT_EQ(steps, (std::vector<fx32>{42, 80, 118, 157, 195}));
    EXPECT_EQ(forwards[31] - startForward, 20381);
    // The world point follows in steps of a 4096th of the 10.0-long section.
    EXPECT_NEAR(positions[31].z - start.z, 20381, 10);
    // Straight ahead the heading is the arc cosine of 1.0, which the
    // fixed-point table gives as index 120 (0.659 degrees, sine 44): the
    // kart drifts to the right (side distance up, x down on this road).
    std::vector<fx32> side = {0};
    // Side distances relative to the start, after a leading 0 for the start itself.
    for (size_t f = 0; f < 5; ++f) side.push_back(sides[f] - startSide);
    EXPECT_EQ(side, (std::vector<fx32>{0, 0, 1, 2, 4, 6}));
    EXPECT_EQ(sides[31] - startSide, 219);
    // The 219 gained in side distance is lost exactly in x, and the height stays the same.
    EXPECT_EQ(positions[31].x, start.x - 219);
    EXPECT_EQ(positions[31].y, start.y);
}
