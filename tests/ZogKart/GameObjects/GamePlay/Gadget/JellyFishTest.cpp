// The jellyfish on the scenario kit's ring: frozen after a reset, released
// and frozen by the player's triggers, paths they cannot swim, swimming the
// ring's path (forwards and reversed), the catch, the hold, the escape and
// the return, the held height by driver, and the shared swim sounds.
#include <cmath>

#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "ZogKart/GameObjects/GamePlay/Track/JellyFishPathInfo.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "tests/ZogKart/GameObjects/GamePlay/Gadget/JellyFishFixture.h"

namespace {

using jftest::jellyFish;
using jftest::ONE;
using jftest::trigger;

constexpr fx32 kFrame = ONE / 60;

class JellyFishTest : public jftest::JellyFishEnv {
protected:
    // Swims the jellyfish frames frames, as the collision pass and the
    // track-object manager drive it.
    static void swim(JellyFish& fish, int frames) {
        for (int i = 0; i < frames; ++i) {
            fish.updatePosition(kFrame);
            fish.update(kFrame);
        }
    }
    const CarOnTrack& at(const JellyFish& fish) { return *fish.getTrackPosition(); }
};

TEST_F(JellyFishTest, AfterAResetEveryJellyFishWaitsFrozenUntilThePlayerPassesAReleasingTrigger) {
    start({jellyFish(1, 0, 2, 5, 1), jellyFish(3, 0, 2, 6, 1), trigger(2, 5, 0), trigger(4, 5, 1)});
    ASSERT_EQ(mode.mTrackObjectManager.getTrackObjectNum(), 4);
    JellyFish& five = object<JellyFish>(0);
    JellyFish& six = object<JellyFish>(1);
    JellyFishTrigger& releasing = object<JellyFishTrigger>(2);
    JellyFishTrigger& freezing = object<JellyFishTrigger>(3);
    for (int i = 0; i < 120; ++i) {
        five.update(kFrame);
        six.update(kFrame);
    }
    for (JellyFish* f : {&five, &six}) {
        EXPECT_EQ(f->getState(), JellyFish::Waiting);
        EXPECT_TRUE(f->isFrozen());
        EXPECT_FALSE(f->canReborn());
    }
    // Only the player's kart, and only in the trigger's own section.
    race->placeKart(0, 2, 3.0, 0.0, 0.0);
    race->placeKart(1, 2, 3.0, 2.0, 0.0);
    EXPECT_TRUE(releasing.collide(&player()).mHit);
    EXPECT_FALSE(releasing.collide(&cpu()).mHit);
    EXPECT_FALSE(freezing.collide(&player()).mHit);
    CollideInfo info;
    info.mCollideObject = &player();
    releasing.onCollide(info);
    five.update(kFrame);
    six.update(kFrame);
    EXPECT_EQ(five.getState(), JellyFish::Swimming);
    EXPECT_EQ(six.getState(), JellyFish::Waiting) << "another id stays frozen";
    // The freezing trigger sends a swimming jellyfish off without a kart: it
    // stays where it is and vanishes when its escape ends.
    swim(five, 30);
    const Vector3Fx where = five.mPosition;
    race->placeKart(0, 4, 3.0, 0.0, 0.0);
    ASSERT_TRUE(freezing.collide(&player()).mHit);
    freezing.onCollide(info);
    EXPECT_TRUE(five.isFrozen());
    EXPECT_EQ(five.getState(), JellyFish::Escaping);
    EXPECT_EQ(five.getCatchingCar(), nullptr);
    five.updatePosition(kFrame);
    five.update(kFrame);
    EXPECT_EQ(five.mPosition, where);
    EXPECT_EQ(five.getState(), JellyFish::Vanished);
}

TEST_F(JellyFishTest, TriggersOfOtherTypesAreRefusedWhenPlaced) {
    const std::string out = start({jellyFish(1, 0, 2, 5, 1), trigger(2, 5, 2), trigger(2, 5, -1), trigger(2, 5, 1)});
    ASSERT_EQ(mode.mTrackObjectManager.getTrackObjectNum(), 2);
    EXPECT_EQ(object<JellyFishTrigger>(1).getTriggerType(), JellyFishTrigger::Freeze);
    EXPECT_NE(out.find("type 2 in section 2 is neither 0 (release) nor 1 (freeze)"), std::string::npos) << out;
    EXPECT_NE(out.find("type -1 in section 2"), std::string::npos) << out;
}

TEST_F(JellyFishTest, PathsWithoutGroupsWithAnEmptyGroupOrAForeignGroupGiveNoPath) {
    // Paths 2, 3 and 4 of the ring, and path 9 that the ring lacks.
    const std::string out = start({jellyFish(1, 0, 2, 1, 2), jellyFish(1, 0, 2, 1, 3), jellyFish(1, 0, 2, 1, 4),
                                   jellyFish(1, 0, 2, 1, 9), jellyFish(1, 0, 2, 1, 1)});
    size_t errors = 0;
    for (size_t p = out.find("Error: jelly fish has no path."); p != std::string::npos;
         p = out.find("Error: jelly fish has no path.", p + 1))
        ++errors;
    EXPECT_EQ(errors, 4u) << out;
    for (int i = 0; i < 4; ++i) {
        JellyFish& fish = object<JellyFish>(i);
        EXPECT_EQ(fish.getPath(), nullptr) << i;
        // It swims on along the lane without steering.
        release(fish);
        swim(fish, 60);
        EXPECT_EQ(fish.getLaneHeading(), 0) << i;
        EXPECT_EQ(at(fish).mLane.mSideDistance, 0) << i;
        EXPECT_GT(at(fish).mLane.mForwardDistance, 4 * ONE) << i;
    }
    ASSERT_NE(object<JellyFish>(4).getPath(), nullptr);
    EXPECT_EQ(object<JellyFish>(4).getPath()->getCurrentGroup(), 0);
}

TEST_F(JellyFishTest, AReleasedJellyFishSwimsTheRingsPathGroupBySection) {
    start({jellyFish(1, 0, 2, 5, 1)});
    JellyFish& fish = object<JellyFish>(0);
    ASSERT_NE(fish.getPath(), nullptr);
    EXPECT_EQ(fish.getPath()->getCurrentGroup(), 0);  // section 1's group
    release(fish);
    // 3.0 a second: a second later it has swum about 3.0 and turned right
    // towards the target 2.0 right of the middle.
    // The first step heads for the target (2.0, 5.0) from (0, 2.0): dF 3.0,
    // dS 2.0, the arc cosine of 3 / sqrt(13), 33.69 degrees to the right.
    swim(fish, 1);
    EXPECT_NEAR(fish.getLaneHeading() / double(ONE), 33.69, 0.3);
    // 3.0 a second: a second later it has swum about 3.0, bending towards
    // the target.
    swim(fish, 59);
    EXPECT_EQ(at(fish).mLane.mSection->mId, 1);
    const double dF = at(fish).mLane.mForwardDistance / double(ONE) - 2.0;
    const double dS = at(fish).mLane.mSideDistance / double(ONE);
    // The chord of a bent 3.0 (about 2.99 in 60 steps of 68 x 3.0).
    EXPECT_LE(std::hypot(dF, dS), 3.0);
    EXPECT_GT(std::hypot(dF, dS), 2.4);
    EXPECT_GT(dS, 0.5);
    EXPECT_EQ(fish.getPath()->getCurrentGroup(), 0);
    // Into section 2 and 3: each entry takes the next group.
    int lastSection = 1;
    for (int i = 0; i < 60 * 8 && lastSection < 3; ++i) {
        swim(fish, 1);
        lastSection = at(fish).mLane.mSection->mId;
    }
    ASSERT_EQ(lastSection, 3);
    // The group changes with the next step's steering.
    EXPECT_EQ(fish.getPath()->getCurrentGroup(), 1);
    swim(fish, 1);
    EXPECT_EQ(fish.getPath()->getCurrentGroup(), 2);
    EXPECT_NEAR(at(fish).mLane.mSideDistance / double(ONE), 2.0, 0.5);
    EXPECT_EQ(fish.mPosition, at(fish).mLane.mGroundPosition);
}

TEST_F(JellyFishTest, InAReversedRaceItStartsFacingAgainstTheLaneAndSwimsBackwards) {
    GameLogicData logic;
    GameLogicData::sm_instance = &logic;
    logic.getRaceSettings().mReverse = 1;
    start({jellyFish(3, 0, 8, 5, 1)});
    JellyFish& fish = object<JellyFish>(0);
    const Vector3Fx lane = at(fish).mLane.mLaneDirection;
    EXPECT_LT(fish.getBodyDirection().dotProduct(lane), -ONE + 64);
    release(fish);
    // Against the lane towards (2.0, 5.0) from (0, 8.0): dF 3.0, dS 2.0, so
    // a half turn less 33.69 degrees.
    swim(fish, 1);
    EXPECT_NEAR(fish.getLaneHeading() / double(ONE), 180.0 - 33.69, 0.3);
    swim(fish, 59);
    EXPECT_LT(at(fish).mLane.mForwardDistance, 6 * ONE);
    EXPECT_GT(at(fish).mLane.mSideDistance, ONE / 2);
    GameLogicData::sm_instance = nullptr;
}

TEST_F(JellyFishTest, ThePlayersCatchSoundsShowsTheWordAndAsksForATutorialOnce) {
    start({jellyFish(1, 0, 2, 5, 1), jellyFish(1, 3, 2, 6, 1)});
    JellyFish& fish = object<JellyFish>(0);
    JellyFish& other = object<JellyFish>(1);
    release(fish);
    release(other);
    race->placeKart(0, 1, 2.0, 0.0, 0.0);
    race->placeKart(1, 1, 2.0, 3.0, 0.0);
    EXPECT_TRUE(fish.collide(&player()).mHit);
    race->placeKart(2, 5, 2.0, 0.0, 0.0);
    EXPECT_FALSE(fish.collide(&cpu(2)).mHit) << "a kart elsewhere";
    Random::sSetSource(&jftest::kForcedSource);
    jftest::ForcedDraw::value = 66;  // the last draw of a right answer
    Platform::Audio::clearLog();
    touch(player(), fish);
    EXPECT_EQ(fish.getState(), JellyFish::Held);
    EXPECT_EQ(fish.getCatchingCar(), &player());
    EXPECT_EQ(player().mJellyFish, &fish);
    EXPECT_TRUE(player().canAnswerJellyFish());
    EXPECT_EQ(fish.getAnswer().mText, "cat");
    EXPECT_TRUE(fish.getAnswer().mRight);
    ASSERT_FALSE(hud.calls.empty());
    EXPECT_EQ(hud.calls[0].rfind("catch cat 0 ", 0), 0u) << hud.calls[0];
    EXPECT_EQ(mode.tutorials, (std::vector<int>{1}));
    EXPECT_FALSE(fish.collide(&player()).mHit) << "a held jellyfish is caught no more";
    // Holding an answerable jellyfish, the kart passes through another.
    touch(player(), other);
    EXPECT_EQ(other.getState(), JellyFish::Swimming);
    EXPECT_EQ(player().mJellyFish, &fish);
    // A computer kart's catch makes no sound, effect or tutorial.
    jftest::ForcedDraw::value = 67;
    touch(cpu(), other);
    EXPECT_EQ(other.getState(), JellyFish::Held);
    EXPECT_FALSE(other.getAnswer().mRight);
    EXPECT_EQ(other.getAnswer().mText, "cot");
    // The curriculum's wrong-answer type of the sub-level (whole words).
    EXPECT_EQ(other.getAnswer().mAnswerType, game().getCurriculum()->getWrongAnswerType());
    EXPECT_GT(other.getAnswer().mAnswerType, 0);
    EXPECT_EQ(hud.calls.size(), 1u);
    EXPECT_EQ(mode.tutorials.size(), 1u);
    runAudio();
    EXPECT_EQ(startedCount("imp_jellyfish"), 1);
}

TEST_F(JellyFishTest, APlayedTutorialIsNotAskedForAgain) {
    rec<TutorialRecord>().setPlayed(TutorialRecord::tiJellyFishWA);
    start({jellyFish(1, 0, 2, 5, 1), jellyFish(1, 0, 2, 6, 1)});
    Random::sSetSource(&jftest::kForcedSource);
    jftest::ForcedDraw::value = 99;  // wrong
    JellyFish& fish = object<JellyFish>(0);
    release(fish);
    touch(player(), fish);
    EXPECT_TRUE(mode.tutorials.empty());
    ASSERT_FALSE(hud.calls.empty());
    const std::string shown = "catch cot " + std::to_string(game().getCurriculum()->getWrongAnswerType()) + " ";
    EXPECT_EQ(hud.calls[0].rfind(shown, 0), 0u) << hud.calls[0];
}

TEST_F(JellyFishTest, HeldTooLongItEscapesVanishesAndComesBackFrozen) {
    start({jellyFish(1, 0, 2, 5, 1)});
    JellyFish& fish = object<JellyFish>(0);
    release(fish);
    race->placeKart(0, 1, 2.0, 0.0, 0.0);
    touch(player(), fish);
    ASSERT_EQ(fish.getState(), JellyFish::Held);
    hud.calls.clear();
    Platform::Audio::clearLog();
    // 2.0 s held: 120 frames of 1/60 s fall 8 steps short (68 x 120 = 8160).
    for (int i = 0; i < 120; ++i) fish.update(68);
    EXPECT_EQ(fish.getState(), JellyFish::Held);
    fish.update(68);
    EXPECT_EQ(fish.getState(), JellyFish::Escaping);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"catch off"}));
    EXPECT_FALSE(player().canAnswerJellyFish()) << "an escaping jellyfish cannot be answered";
    EXPECT_EQ(player().mJellyFish, &fish) << "the kart keeps it until the escape ends";
    fish.update(68);
    EXPECT_EQ(fish.getState(), JellyFish::Vanished);
    EXPECT_EQ(player().mJellyFish, nullptr);
    EXPECT_EQ(fish.getCatchingCar(), nullptr);
    runAudio();
    EXPECT_EQ(startedCount("jellfish_away"), 1);
    // 3.0 s later (181 x 68 >= 12288) it is back at its spot, frozen.
    for (int i = 0; i < 180; ++i) fish.update(68);
    EXPECT_EQ(fish.getState(), JellyFish::Vanished);
    fish.update(68);
    EXPECT_EQ(fish.getState(), JellyFish::Waiting);
    EXPECT_TRUE(fish.isFrozen());
    EXPECT_EQ(at(fish).mLane.mSection->mId, 1);
    EXPECT_EQ(at(fish).mLane.mForwardDistance, 2 * ONE);
    fish.update(68);
    EXPECT_EQ(fish.getState(), JellyFish::Waiting);
}

TEST_F(JellyFishTest, ADriverOfTypeTwoHoldsItHigherAndFurtherBack) {
    start({jellyFish(1, 0, 2, 5, 1), jellyFish(1, 0, 2, 6, 1)});
    for (int driver : {0, 2}) {
        JellyFish& fish = object<JellyFish>(driver == 0 ? 0 : 1);
        Car& kart = cpu(driver == 0 ? 1 : 2);
        kart.mDriverType = CarDriverInfo::DriverType(driver);
        race->placeKart(driver == 0 ? 1 : 2, 1, 2.0, 0.0, 0.0);
        kart.mPosition = Vector3Fx(10 * ONE, ONE, 20 * ONE);
        kart.mBodyFrame = Matrix33Fx();  // forward +z
        release(fish);
        touch(kart, fish);
        fish.update(0);
        // Flat ring: 1.5 up, plus 0.4 and 0.6 back along +z for type 2.
        const Vector3Fx expected = driver == 0 ? Vector3Fx(10 * ONE, ONE + 6144, 20 * ONE)
                                               : Vector3Fx(10 * ONE, ONE + 6144 + 1638, 20 * ONE - 2458);
        EXPECT_EQ(fish.mPosition, expected) << driver;
        EXPECT_EQ(fish.holdHeight(), driver == 0 ? 6144 : 7782);
    }
}

TEST_F(JellyFishTest, AtMostThreeSwimSoundsPlayAtOnce) {
    std::vector<objkit::Placed> five;
    for (int i = 0; i < 5; ++i) five.push_back(jellyFish(1 + i, 0, 2, i, 1));
    start(five);
    Platform::Audio::clearLog();
    for (int i = 0; i < 5; ++i) release(object<JellyFish>(i));
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 5; ++i) object<JellyFish>(i).update(kFrame);
        runAudio(1);
    }
    EXPECT_EQ(startedCount("jellyfish_move"), 3);
    // A waiting or held jellyfish makes no swim sound.
    Platform::Audio::clearLog();
    start(five);
    for (int i = 0; i < 5; ++i) object<JellyFish>(i).update(kFrame);
    runAudio();
    EXPECT_EQ(startedCount("jellyfish_move"), 0);
}

}  // namespace
