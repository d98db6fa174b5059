// The player's controller on the pad's held and pressed masks: the action
// and steering it writes, the states that mute it, the item buttons with a
// caught jellyfish and a held power-up, and the "brake" cue on the audio
// stand-in's log.
#include <filesystem>
#include <memory>

#include "BehaviorFixture.h"
#include "General/InputSystem/InputManager.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/Car/Controller/VORPlayerCarController.h"
#include "tests/General/Audio/AudioTestSupport.h"

using namespace kart;

namespace {

// Records what the kart asks of its caught jellyfish.
class FishServices : public RecordingServices {
public:
    bool isJellyFishAnswerable(const JellyFish*) override { return answerable; }
    void answerJellyFish(JellyFish*) override { log.push_back("answer"); }
    void freeJellyFishAway(JellyFish*, bool stop) override { log.push_back(stop ? "free stop" : "free"); }
    bool answerable = false;
};

class PlayerInputTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        KartGameServices::Withdraw(&services);
        KartGameServices::Register(&fish);
        InputManager::instance()->reset();
        hold(0);
        makeKart();
        player = std::make_unique<VORPlayerCarController>(&b(), car.get());
    }
    void TearDown() override {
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
        InputManager::instance()->update();
    }
    // One controller frame on fresh actions.
    void frame(uint32_t mask) {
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
        EXPECT_EQ(b().mCurrentAction.mSteering, c.steering) << c.what;
        EXPECT_EQ(b().mCurrentAction.mAction, 0) << c.what;
        frame(0);  // the next case's presses go down afresh
    }
}

TEST_F(PlayerInputTest, BitsAreAddedToWhatIsAlreadyThere) {
    hold(BUTTON_A);
    b().mIncomingAction.reset();
    b().mIncomingAction.mAction = VORCarAction::HOP;
    player->update(kDt);
    EXPECT_EQ(b().mIncomingAction.mAction, VORCarAction::HOP | VORCarAction::ACCELERATE);
}

TEST_F(PlayerInputTest, SwitchedOffInputAndAutoDriveReadNoButtons) {
    car->setWeapon(WEAPON_LIFE_RING);
    player->mInputEnabled = 0;
    frame(BUTTON_A | BUTTON_LEFT | BUTTON_B);
    EXPECT_EQ(b().mIncomingAction.mAction, 0);
    EXPECT_EQ(b().mIncomingAction.mSteering, 0);
    EXPECT_TRUE(car->hasWeapon());

    frame(0);
    player->mInputEnabled = 1;
    player->mAutoDrive = True;
    frame(BUTTON_A | BUTTON_LEFT | BUTTON_B);
    EXPECT_EQ(b().mIncomingAction.mAction, 0);
    EXPECT_TRUE(car->hasWeapon());

    // reset clears the auto-drive flag.
    player->reset();
    frame(0);
    frame(BUTTON_A | BUTTON_LEFT | BUTTON_B);
    EXPECT_EQ(b().mIncomingAction.mAction, VORCarAction::ACCELERATE);
    EXPECT_FALSE(car->hasWeapon());
}

TEST_F(PlayerInputTest, TurnAroundMutesEverythingRollInAirKeepsOnlyTheItems) {
    const EWeaponType weapon = WEAPON_LIFE_RING;
    car->setWeapon(weapon);
    b().mCurrentState = VORCarBehavior::BS_TURNAROUND;
    frame(BUTTON_A | BUTTON_LEFT | BUTTON_B);
    EXPECT_EQ(b().mIncomingAction.mAction, 0);
    EXPECT_EQ(b().mIncomingAction.mSteering, 0);
    EXPECT_TRUE(car->hasWeapon()) << "the fire button does nothing while turning around";

    frame(0);
    b().mCurrentState = VORCarBehavior::BS_ROLLINAIR;
    frame(BUTTON_A | BUTTON_LEFT | BUTTON_B);
    EXPECT_EQ(b().mIncomingAction.mAction, 0);
    EXPECT_EQ(b().mIncomingAction.mSteering, 0);
    EXPECT_FALSE(car->hasWeapon()) << "in the roll the item buttons still work";
    EXPECT_TRUE(car->mWeaponUsed);
}

TEST_F(PlayerInputTest, FireGoesOffOnThePressNotWhileHeld) {
    const EWeaponType weapon = WEAPON_LIFE_RING;
    car->setWeapon(weapon);
    frame(BUTTON_B);
    EXPECT_FALSE(car->hasWeapon());
    car->setWeapon(weapon);
    frame(BUTTON_B);
    EXPECT_TRUE(car->hasWeapon()) << "B still held: no new press";
    car->mItemLock = 1;
    frame(0);
    frame(BUTTON_B);
    EXPECT_TRUE(car->hasWeapon()) << "the item lock keeps the power-up";
}

TEST_F(PlayerInputTest, BAnswersTheJellyFishOnlyWhenItCanBeAnswered) {
    const EWeaponType weapon = WEAPON_LIFE_RING;
    car->setWeapon(weapon);
    car->catchJellyFish(someFish());

    fish.answerable = false;
    frame(BUTTON_B);
    EXPECT_TRUE(fish.log.empty());
    EXPECT_FALSE(car->hasWeapon()) << "an unanswerable fish lets the power-up fire";

    frame(0);
    car->setWeapon(weapon);
    fish.answerable = true;
    frame(BUTTON_B);
    EXPECT_EQ(fish.log, std::vector<std::string>{"answer"});
    EXPECT_TRUE(car->hasWeapon());
}

TEST_F(PlayerInputTest, AShoulderPressLetsTheFishGoOnce) {
    frame(BUTTON_SHOULDER_L | BUTTON_SHOULDER_R);
    EXPECT_TRUE(fish.log.empty()) << "no fish, nothing to let go";

    frame(0);
    car->catchJellyFish(someFish());
    frame(BUTTON_SHOULDER_L | BUTTON_SHOULDER_R);
    EXPECT_EQ(fish.log, std::vector<std::string>{"free stop"});
    EXPECT_EQ(b().mIncomingAction.mAction, VORCarAction::BRAKE);
    frame(BUTTON_SHOULDER_L | BUTTON_SHOULDER_R);
    EXPECT_EQ(fish.log.size(), 1u) << "held shoulders are no new press";
    frame(BUTTON_SHOULDER_R);
    frame(BUTTON_SHOULDER_R | BUTTON_SHOULDER_L);
    EXPECT_EQ(fish.log.size(), 2u) << "the left shoulder went down afresh";
}

namespace {

class BrakeCueTest : public PlayerInputTest {
protected:
    void SetUp() override {
        PlayerInputTest::SetUp();
        oldCwd = qzk_test::enterAudioTitle(folder.path());
        ASSERT_TRUE(qzk_test::loadCueTones(folder.path(), {{"brake", "brake.wav"}}));
    }
    void TearDown() override {
        qzk_test::leaveAudioTitle(oldCwd);
        PlayerInputTest::TearDown();
    }
    static int brakes() {
        int n = 0;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            n += std::filesystem::path(e.path).filename() == "brake.wav";
        return n;
    }

    qzk_test::TempFolder folder;
    std::filesystem::path oldCwd;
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
        b().SetBrake(c.braking ? 1 : 0);
        if (c.withFish) car->catchJellyFish(someFish());
        frame(0);
        const int before = brakes();
        frame(BUTTON_SHOULDER_R | BUTTON_A);
        EXPECT_EQ(b().mIncomingAction.mAction, VORCarAction::BRAKE) << c.what;
        EXPECT_EQ(brakes() - before, c.heard) << c.what;
        car->catchJellyFish(nullptr);
        frame(0);
    }
}
