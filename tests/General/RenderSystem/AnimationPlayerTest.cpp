// The animation player: timed messages on the (test-set) application clock,
// moves by the steps with mirroring, ignored moves and the reset.
#include <gtest/gtest.h>

#include "General/RenderSystem/AnimatedSprite/AnimationPlayer.h"

namespace {

// The player is handed testClock, so changing gNow moves the player's clock.
float gNow = 0;
float testClock() { return gNow; }

class AnimationPlayerTest : public ::testing::Test {
protected:
    // Every test starts at 10 s, and message durations are measured from there.
    void SetUp() override { gNow = 10.0f; }

    AnimatedModel2D model;
};

Math3D::vec2 at(int x, int y) { return {Fixed(x), Fixed(y)}; }

}  // namespace

TEST_F(AnimationPlayerTest, ATimedMessageLeavesOnTheFirstStepPastItsDuration) {
    // The second argument is the base animation. It stays on the stack below added messages, which
    // is why the sizes are 2 and then 1.
    AnimationPlayer p(&model, 0, &testClock);
    p.addAnimation(3, AnimationPlayer::ANIM_DURATION, Fixed(1), at(0, 0), 0);
    EXPECT_FALSE(p.isPlayingNormalAnim());
    p.playAnimations(Fixed(0.1));
    gNow = 10.5f;
    p.playAnimations(Fixed(0.1));
    gNow = 11.0f;
    p.playAnimations(Fixed(0.1));
    EXPECT_EQ(p.stack().size(), 2u) << "exactly 1.0 s is not past";
    EXPECT_TRUE(p.find(3));
    gNow = 11.01f;
    p.playAnimations(Fixed(0.1));
    EXPECT_EQ(p.stack().size(), 1u);
    EXPECT_TRUE(p.isPlayingNormalAnim());
    EXPECT_FALSE(p.find(3));
}

TEST_F(AnimationPlayerTest, AMirroredMoveTravelsByTheStepsAndRestoresTheDirection) {
    AnimationPlayer p(&model, 0, &testClock);
    // A mirrored move of 100 units in 0.5 s. Each step of 0.25 covers half the move (raw 50 *
    // 4096), and the model stays mirrored and facing left until the move ends.
    p.addAnimation(2, AnimationPlayer::ANIM_MOVE, Fixed(0.5), at(100, 0), 1);
    p.playAnimations(Fixed(0.25));
    EXPECT_EQ(model.mPosition.x.raw(), 50 * 4096);
    EXPECT_TRUE(model.mirrored());
    EXPECT_EQ(p.direction(), DIRECTION_LEFT);
    p.playAnimations(Fixed(0.25));
    EXPECT_EQ(model.mPosition.x.raw(), 100 * 4096);
    EXPECT_FALSE(model.mirrored());
    EXPECT_EQ(p.direction(), DIRECTION_RIGHT);
    EXPECT_TRUE(p.isPlayingNormalAnim());
    p.addAnimation(2, AnimationPlayer::ANIM_MOVE, Fixed(0), at(0, 0), 0);
    EXPECT_EQ(p.stack().size(), 1u) << "a move of duration 0 is ignored";
}

TEST_F(AnimationPlayerTest, MirroringSwapsOppositeDirectionsAndResetKeepsTheBase) {
    // Base animation 4.
    AnimationPlayer p(&model, 4, &testClock);
    p.reverseAnimation();
    EXPECT_EQ(p.direction(), DIRECTION_LEFT);
    // reversetNormalAnimation undoes reverseAnimation here, turning the direction back to right.
    p.reversetNormalAnimation();
    EXPECT_EQ(p.direction(), DIRECTION_RIGHT);
    p.addAnimation(1, AnimationPlayer::ANIM_OWN_LENGTH, Fixed(), at(0, 0), 1);
    p.addAnimation(2, AnimationPlayer::ANIM_MOVE, Fixed(1), at(5, 5), 0);
    p.addAnimation(3, AnimationPlayer::ANIM_DURATION, Fixed(1), at(0, 0), 1);
    p.playAnimations(Fixed(0.1));
    EXPECT_TRUE(model.mirrored());
    // Reset drops the three added entries, keeps base 4 and clears the mirroring set by the
    // mirrored messages.
    p.resetAnimationPlayer();
    ASSERT_EQ(p.stack().size(), 1u);
    EXPECT_EQ(p.stack()[0].animation, 4);
    EXPECT_FALSE(model.mirrored());
    // setNormalAnimation replaces the base animation instead of adding one.
    p.setNormalAnimation(6);
    EXPECT_TRUE(p.find(6));
    EXPECT_FALSE(p.find(4));
}
