// Camera shaking: the channels' flips, their dying out, which channel ends
// a shake and the offsets left on a race camera, against hand-worked eyes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RacingEngine/Display/Camera/CameraModifier.h"
#include "RacingEngine/Display/Camera/CameraShakingParam.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"

namespace {

constexpr fx32 kUnit = 4096;
constexpr long kShakeFrame = 137;  // about 1/30 s

// A race camera at the origin, right +x, up +y, look +z.
struct ShakeRig {
    RaceCamera camera{False};
    CameraModifier modifier{&camera};
    ShakeRig() {
        camera.setAll({0, 0, 0}, {0, 0, kUnit}, {0, kUnit, 0}, {kUnit, 0, 0});
        camera.calculate();
        modifier.reset();
    }
    // One channel shakes with the given numbers; the others are zero.
    void begin(int mask, int channel, fx32 value, int32_t times, fx32 intervalMs) {
        CameraShakingParam p;
        p.flags = static_cast<uint32_t>(mask);
        p.value[channel] = value;
        p.times[channel] = times;
        p.interval[channel] = intervalMs;
        modifier.beginShaking(static_cast<int>(p.flags), p.value, p.times, p.interval);
    }
    // The eye's offset that one update leaves (the eye is put back after).
    VecFx32 step(long dt = kShakeFrame) {
        camera.position = {0, 0, 0};
        modifier.update(dt);
        return camera.position;
    }
};

}  // namespace

// Times 0: the extent never shrinks. Flip interval 100 ms = 409 raw; at 137
// a frame the timer passes 409 at every third frame (411). The direction
// starts negative: - - + + + - - - + + + ...
TEST(CameraShake, TimesZeroNeverShrinksAndFlipsEveryInterval) {
    ShakeRig rig;
    rig.begin(0x1, 0, 2 * kUnit, 0, 100 * kUnit);
    EXPECT_EQ(rig.modifier.mInterval[0], 409);
    std::vector<fx32> xs;
    for (int f = 0; f < 300; ++f) xs.push_back(rig.step().x);
    const fx32 expectFirst[] = {-8192, -8192, 8192, 8192, 8192, -8192, -8192, -8192, 8192};
    for (int f = 0; f < 9; ++f) EXPECT_EQ(xs[f], expectFirst[f]) << "frame " << f + 1;
    for (fx32 x : xs) ASSERT_TRUE(x == 8192 || x == -8192);
    EXPECT_EQ(rig.modifier.mExtent[0], 2 * kUnit);
    EXPECT_TRUE(rig.modifier.mActive == True);
    rig.modifier.endShaking();
    EXPECT_TRUE(rig.modifier.mActive == False);
    EXPECT_EQ(rig.step().x, 0);
}

// Interval 0 flips at every frame with dt > 0, none at dt 0. Value 4.0 over
// 4 flips loses 1.0 a flip: +3.0, -2.0, +1.0, then 0 ends the shake.
TEST(CameraShake, IntervalZeroFlipsEveryFrameAndDiesOut) {
    ShakeRig rig;
    rig.begin(0x4, 2, 4 * kUnit, 4, 0);
    EXPECT_EQ(rig.modifier.mDecrement[2], kUnit);
    EXPECT_EQ(rig.step(0).z, -4 * kUnit);  // dt 0: no flip, nothing lost
    const fx32 expectZ[] = {3 * kUnit, -2 * kUnit, kUnit};
    for (fx32 z : expectZ) {
        EXPECT_EQ(rig.step().z, z);
        EXPECT_TRUE(rig.modifier.mActive == True);
    }
    const VecFx32 last = rig.step();
    EXPECT_EQ(last.z, 0);
    EXPECT_TRUE(rig.modifier.mActive == False);
    EXPECT_EQ(rig.modifier.mMask, 0x3Fu);
}

// Only the last enabled channel decides the end: a value 0 there ends the
// shake at the first update (the channels before it still apply once); a
// value 0 on an earlier channel leaves the shake running.
TEST(CameraShake, LastEnabledChannelDecidesTheEnd) {
    struct Case {
        fx32 right, up;
        bool endsAtOnce;
        VecFx32 firstOffset;
    } cases[] = {
        {kUnit, 0, true, {-kUnit, 0, 0}},
        {0, kUnit, false, {0, -kUnit, 0}},
    };
    for (const Case& c : cases) {
        ShakeRig rig;
        const fx32 values[6] = {c.right, c.up, 0, 0, 0, 0};
        const int32_t times[6] = {};
        const fx32 intervals[6] = {1000 * kUnit, 1000 * kUnit, 0, 0, 0, 0};
        rig.modifier.beginShaking(0x3, values, times, intervals);
        const VecFx32 off = rig.step();
        EXPECT_EQ(off.x, c.firstOffset.x);
        EXPECT_EQ(off.y, c.firstOffset.y);
        EXPECT_EQ(rig.modifier.mActive == False, c.endsAtOnce);
    }
}

// Mask 0 runs no channel and never ends by itself.
TEST(CameraShake, MaskZeroNeverEnds) {
    ShakeRig rig;
    rig.begin(0, 0, kUnit, 1, 0);
    for (int f = 0; f < 200; ++f) {
        const VecFx32 off = rig.step();
        ASSERT_EQ(off.x, 0);
        ASSERT_EQ(off.y, 0);
        ASSERT_EQ(off.z, 0);
    }
    EXPECT_TRUE(rig.modifier.mActive == True);
    EXPECT_EQ(rig.modifier.mExtent[0], kUnit);
}

// A new start keeps the direction of a channel whose new value is not
// negative; a negative value sets the extent to its size and the direction
// to negative.
TEST(CameraShake, NegativeValueAndRestartKeepDirections) {
    ShakeRig rig;
    rig.begin(0x1, 0, kUnit, 0, 0);
    EXPECT_EQ(rig.step().x, kUnit);  // flipped to positive at the first frame
    rig.begin(0x1, 0, 2 * kUnit, 0, 1000 * kUnit);
    EXPECT_EQ(rig.step().x, 2 * kUnit);  // direction kept
    rig.begin(0x1, 0, -3 * kUnit, 0, 1000 * kUnit);
    EXPECT_EQ(rig.modifier.mExtent[0], 3 * kUnit);
    EXPECT_EQ(rig.step().x, -3 * kUnit);
}

// The eye moves along the view matrix's columns by VEC_MultAdd's truncated
// product: with the camera yawed 45 degrees the right axis is about
// (2896, 0, -2896); -3 raw along it gives floor(-3 x 2896 / 4096) = -3 and
// floor(3 x 2896 / 4096) = 2.
TEST(CameraShake, EyeMovesAlongTheViewColumnsTruncated) {
    ShakeRig rig;
    rig.camera.yaw(45 * kUnit);
    rig.camera.calculate();
    const MtxFx43& m = rig.camera.view;
    const VecFx32 right{m.m[0][0], m.m[1][0], m.m[2][0]};
    ASSERT_NEAR(right.x, 2896, 2);
    ASSERT_EQ(right.y, 0);
    rig.begin(0x1, 0, -3, 0, 1000 * kUnit);
    rig.camera.position = {100, 100, 100};
    rig.modifier.update(kShakeFrame);
    auto floorDiv = [](int64_t a) { return a >= 0 ? a / 4096 : -((-a + 4095) / 4096); };
    EXPECT_EQ(rig.camera.position.x, 100 + floorDiv(-3 * int64_t(right.x)));
    EXPECT_EQ(rig.camera.position.y, 100);
    EXPECT_EQ(rig.camera.position.z, 100 + floorDiv(-3 * int64_t(right.z)));
}

// Channels 3, 4 and 5 turn the camera by yaw, pitch and roll of the signed
// extent in degrees; the eye stays where it is.
TEST(CameraShake, TurnChannelsYawPitchRoll) {
    for (int channel = 3; channel < 6; ++channel) {
        ShakeRig rig;
        rig.begin(1 << channel, channel, 30 * kUnit, 0, 1000 * kUnit);
        rig.step();
        RaceCamera expect(False);
        expect.setAll({0, 0, 0}, {0, 0, kUnit}, {0, kUnit, 0}, {kUnit, 0, 0});
        expect.calculate();
        if (channel == 3) expect.yaw(-30 * kUnit);
        if (channel == 4) expect.pitch(-30 * kUnit);
        if (channel == 5) expect.roll(-30 * kUnit);
        EXPECT_EQ(rig.camera.position.x, 0);
        EXPECT_EQ(rig.camera.position.z, 0);
        const VecFx32* got[3] = {&rig.camera.right, &rig.camera.upAxis, &rig.camera.look};
        const VecFx32* want[3] = {&expect.right, &expect.upAxis, &expect.look};
        for (int a = 0; a < 3; ++a) {
            EXPECT_EQ(got[a]->x, want[a]->x) << "channel " << channel << " axis " << a;
            EXPECT_EQ(got[a]->y, want[a]->y) << "channel " << channel << " axis " << a;
            EXPECT_EQ(got[a]->z, want[a]->z) << "channel " << channel << " axis " << a;
        }
        // The turn is 30 degrees: one of the axes leaves its place.
        EXPECT_TRUE(rig.camera.right.x != kUnit || rig.camera.upAxis.y != kUnit || rig.camera.look.z != kUnit);
    }
}

// Before any reset or start the channel numbers are the reset values and
// an update without a start does nothing.
TEST(CameraShake, ConstructedModifierIsIdle) {
    RaceCamera camera(False);
    camera.calculate();
    CameraModifier modifier(&camera);
    const VecFx32 eye = camera.position;
    modifier.update(kShakeFrame);
    EXPECT_EQ(camera.position.x, eye.x);
    EXPECT_EQ(modifier.mMask, 0x3Fu);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(modifier.mExtent[i], 0);
        EXPECT_TRUE(modifier.mDirection[i] == False);
    }
}
