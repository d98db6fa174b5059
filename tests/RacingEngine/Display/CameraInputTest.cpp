// Camera flying steps and the pad and game-action input that drives them,
// against hand-worked eyes, axes and planes (fx32, 4096 = 1.0).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Display/Camera/DebugCamera.h"
#include "RacingEngine/Display/Camera/FreeCamera.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/System/SR_InputManager.h"

namespace {

constexpr fx32 kOne = 4096;

// Sine of the table entry the camera reads for fx32 degrees: the 16-bit
// index is (raw x 65536 / 360 truncated, + 2048) >> 12 (floor), and the
// 4096-entry table is read at index >> 4.
double tableSine(int64_t rawDegrees) {
    const int64_t scaled = rawDegrees * 65536 / 360;
    const int64_t idx = static_cast<int64_t>(std::floor((scaled + 2048) / 4096.0)) & 0xFFFF;
    return 4096.0 * std::sin(2.0 * M_PI * static_cast<double>(idx >> 4) / 4096.0);
}

// Holds mask on the pad for the frame and releases it at scope end.
struct HeldKeys {
    explicit HeldKeys(uint32_t mask) { press(mask); }
    ~HeldKeys() { press(0); }
    static void press(uint32_t mask) {
        GamePad& pad = InputManager::instance()->getGamePad();
        pad.setKeyValue(mask);
        pad.update();
    }
};

void expectVec(const VecFx32& v, fx32 x, fx32 y, fx32 z, const char* what) {
    EXPECT_EQ(v.x, x) << what;
    EXPECT_EQ(v.y, y) << what;
    EXPECT_EQ(v.z, z) << what;
}

}  // namespace

// From the default eye (5, 5, 10) with standard axes: walks move 4 x look,
// turns of 4 degrees move one axis component by the table sine (about 282.5
// for +4 and -288.8 for -4, whose index rounds to a different entry), with
// the right-hand sense of the rotation.
TEST(CameraInput, RaceCameraKeysTurnAndWalk) {
    const double s4 = tableSine(4 * 4096), m4 = tableSine(-4 * 4096);
    struct Case {
        uint32_t mask;
        char axis;  // 'l' look, 'u' up, 'r' right, 'e' eye
        int component;
        double expected;
    } cases[] = {
        {0x10, 'e', 2, 40960 + 16384},
        {0x20, 'e', 2, 40960 - 16384},
        {0x01, 'l', 1, -s4},
        {0x01, 'u', 2, s4},
        {0x02, 'l', 1, -m4},
        {0x08, 'l', 0, s4},
        {0x08, 'r', 2, -s4},
        {0x04, 'l', 0, m4},
        {0x40, 'r', 1, s4},
        {0x80, 'r', 1, m4},
        {0x00, 'e', 2, 40960},
    };
    for (const Case& c : cases) {
        RaceCamera cam(True);
        HeldKeys keys(c.mask);
        cam.processInput();
        const VecFx32& v = c.axis == 'l'   ? cam.look
                           : c.axis == 'u' ? cam.upAxis
                           : c.axis == 'r' ? cam.right
                                           : cam.position;
        const fx32 got = c.component == 0 ? v.x : c.component == 1 ? v.y : v.z;
        EXPECT_NEAR(got, c.expected, 2.0) << "mask " << c.mask << " axis " << c.axis;
        // calculate ran: the view's last translation is -(look . eye).
        const VecFx32& l = cam.look;
        const VecFx32& e = cam.position;
        const double lookEye = (double(l.x) * e.x + double(l.y) * e.y + double(l.z) * e.z) / 4096.0;
        EXPECT_NEAR(cam.view.m[3][2], -lookEye, 1.0) << "mask " << c.mask;
    }
}

TEST(CameraInput, RaceCameraInputNeedsTheFlagAndKeepsHeightOnGround) {
    {
        RaceCamera cam(False);
        HeldKeys keys(0x10 | 0x08);
        cam.processInput();
        expectVec(cam.position, 20480, 20480, 40960, "disabled eye");
        expectVec(cam.look, 0, 0, kOne, "disabled look");
        EXPECT_EQ(cam.view.m[3][2], 0) << "disabled camera does not recalculate";
    }
    for (int32_t ground : {0, 1}) {
        RaceCamera cam(True);
        cam.groundWalk = ground;
        cam.setAll({20480, 20480, 40960}, {0, 2896, 2896}, {0, 2896, -2896}, {kOne, 0, 0});
        HeldKeys keys(0x10);
        cam.processInput();
        // 4 x 2896 = 11584 along y (not on the ground) and z.
        expectVec(cam.position, 20480, ground ? 20480 : 20480 + 11584, 40960 + 11584, "walk");
    }
}

// Look (0, 2896, 2896) and right (2896, -2896, 0) from eye (1, 2, 3):
// walk(2) adds (0, 5792, 5792); Move(2, -3) adds that and (-8688, 8688, 0);
// in ground-walk mode y stays 8192.
TEST(CameraInput, FreeCameraWalkAndMove) {
    struct Case {
        bool move;
        int32_t ground;
        VecFx32 eye;
    } cases[] = {
        {false, 0, {4096, 8192 + 5792, 12288 + 5792}},
        {false, 1, {4096, 8192, 12288 + 5792}},
        {true, 0, {4096 - 8688, 8192 + 5792 + 8688, 12288 + 5792}},
        {true, 1, {4096 - 8688, 8192, 12288 + 5792}},
    };
    for (const Case& c : cases) {
        FreeCamera cam;
        cam.groundWalk = c.ground;
        cam.setAll({4096, 8192, 12288}, {0, 2896, 2896}, {0, 2896, -2896}, {2896, -2896, 0});
        if (c.move) cam.Move(2, -3);
        else cam.walk(2);
        expectVec(cam.position, c.eye.x, c.eye.y, c.eye.z, c.move ? "Move" : "walk");
    }
    // Both recalculate: from the default eye (0, 8, 10) one step along z
    // puts the view's translation at -11.0.
    FreeCamera cam;
    cam.walk(1);
    EXPECT_EQ(cam.view.m[3][2], -45056);
    cam.Move(-1, 0);
    EXPECT_EQ(cam.view.m[3][2], -40960);
}

TEST(CameraInput, FreeCameraTranslationMatrixChangesNothing) {
    FreeCamera cam;
    const MtxFx44 t = cam.translateXYZ(4096, -8192, 12345);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const fx32 expected = r == 3 && c == 0   ? 4096
                                  : r == 3 && c == 1 ? -8192
                                  : r == 3 && c == 2 ? 12345
                                  : r == c           ? kOne
                                                     : 0;
            EXPECT_EQ(t.m[r][c], expected) << r << "," << c;
        }
    expectVec(cam.position, 0, 8 * kOne, 10 * kOne, "eye");
}

// Pitched by 90 degrees (look (0, -1, 0), up (0, 0, 1)), a further 90-degree
// horizontal turn goes about the world y axis in ground-walk mode (look stays,
// right goes to (0, 0, -1)) and about the camera's up axis otherwise (look
// to (1, 0, 0), right to (0, 1, 0)).
TEST(CameraInput, FreeCameraModelTurns) {
    constexpr long k90 = 90 * 4096;
    struct Case {
        int32_t ground;
        VecFx32 look, right, up;
    } cases[] = {
        {1, {0, -kOne, 0}, {0, 0, -kOne}, {kOne, 0, 0}},
        {0, {kOne, 0, 0}, {0, kOne, 0}, {0, 0, kOne}},
    };
    for (const Case& c : cases) {
        FreeCamera cam;
        cam.rotateModelV(k90);
        expectVec(cam.look, 0, -kOne, 0, "pitched look");
        expectVec(cam.upAxis, 0, 0, kOne, "pitched up");
        cam.groundWalk = c.ground;
        cam.rotateModelH(k90);
        expectVec(cam.look, c.look.x, c.look.y, c.look.z, "look");
        expectVec(cam.right, c.right.x, c.right.y, c.right.z, "right");
        expectVec(cam.upAxis, c.up.x, c.up.y, c.up.z, "up");
    }
}

// Eye (2, 1, 3), look (0, 0, 1), up (0.7071, 0.7071, 0) = (2896, 2896, 0),
// right (2896, -2896, 0). The shoulder key makes the direction keys move by
// one axis; A and B walk along look.
TEST(CameraInput, FreeCameraKeysMoveTheEye) {
    struct Case {
        uint32_t mask;
        int32_t ground;
        VecFx32 eye;
    } cases[] = {
        {0x80 | 0x08, 0, {8192 + 2896, 4096 - 2896, 12288}},
        {0x80 | 0x08 | 0x04, 0, {8192 + 2896, 4096 - 2896, 12288}},
        {0x80 | 0x08, 1, {8192 + 2896, 4096, 12288}},
        {0x80 | 0x04, 0, {8192 - 2896, 4096 + 2896, 12288}},
        {0x80 | 0x02, 0, {8192 + 2896, 4096 + 2896, 12288}},
        {0x80 | 0x02, 1, {8192 + 2896, 4096, 12288}},
        {0x80 | 0x01, 0, {8192 - 2896, 4096 - 2896, 12288}},
        {0x08, 0, {8192, 4096, 12288}},
        {0x20, 0, {8192, 4096, 12288 + 4096}},
        {0x10, 0, {8192, 4096, 12288 - 4096}},
        {0x30, 0, {8192, 4096, 12288}},
    };
    for (const Case& c : cases) {
        FreeCamera cam;
        cam.groundWalk = c.ground;
        cam.setAll({8192, 4096, 12288}, {0, 0, kOne}, {2896, 2896, 0}, {2896, -2896, 0});
        HeldKeys keys(c.mask);
        cam.processInput();
        EXPECT_EQ(cam.position.x, c.eye.x) << "mask " << c.mask << " ground " << c.ground;
        EXPECT_EQ(cam.position.y, c.eye.y) << "mask " << c.mask << " ground " << c.ground;
        EXPECT_EQ(cam.position.z, c.eye.z) << "mask " << c.mask << " ground " << c.ground;
    }
}

// Direction keys turn by half a degree: the look axis leans by the table
// sine of +0.5 degrees (about 31.4) or -0.5 degrees (about -37.7).
TEST(CameraInput, FreeCameraKeysTurnTheView) {
    const double s = tableSine(2048), m = tableSine(-2048);
    struct Case {
        uint32_t mask;
        bool lookX;
        double expected;
    } cases[] = {{0x08, true, s}, {0x04, true, m}, {0x02, false, -s}, {0x01, false, -m}};
    for (const Case& c : cases) {
        FreeCamera cam;
        HeldKeys keys(c.mask);
        cam.processInput();
        EXPECT_NEAR(c.lookX ? cam.look.x : cam.look.y, c.expected, 2.0) << "mask " << c.mask;
    }
}

// View = identity turned into a translation by (0, 0, 1.0). With the
// projection P, V x P has rows (P00, 0, 0, 0), (0, P11, 0, 0),
// (0, 0, P22, -1.0), (0, 0, P22 + P32, -1.0).
TEST(CameraInput, FreeCameraFrustumFromTheCurrentView) {
    FreeCamera cam;
    cam.view = MtxFx43{};
    cam.view.m[0][0] = cam.view.m[1][1] = cam.view.m[2][2] = kOne;
    cam.view.m[3][2] = kOne;
    cam.updateTheViewFrustum();
    const MtxFx44& p = cam.GetProjMatrix();
    const fx32 p00 = p.m[0][0], p22 = p.m[2][2], p32 = p.m[3][2];
    ASSERT_NE(p00, 0);
    ASSERT_NE(p22, 0);
    const CameraPlane expected[6] = {
        {0, -kOne + p22, -kOne + p22 + p32}, {-p00, -kOne, -kOne}, {p00, -kOne, -kOne}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(cam.planes[i].a, expected[i].a) << "plane " << i;
        EXPECT_EQ(cam.planes[i].b, expected[i].b) << "plane " << i;
        EXPECT_EQ(cam.planes[i].d, expected[i].d) << "plane " << i;
    }
    EXPECT_EQ(cam.view.m[3][2], kOne) << "the view is read, not rebuilt";
}

// With the game's action masks (1: 10, 2: 11, 3: 12, 4: 13, 5: 1, 6: 2), pad
// bit 0x1 presses actions 2, 4 and 5 (turn +512, tilt -512, distance
// -0.125), bit 0x2 actions 1, 2 and 6 (turn net 0, distance +0.125), bit 0x4
// actions 3 and 4 (tilt up, capped, then down).
TEST(CameraInput, DebugCameraOrbitSteps) {
    struct Case {
        uint16_t pressed;
        uint16_t tilt, turn;
        fx32 distance;
        uint16_t tiltAfter, turnAfter;
        fx32 distanceAfter;
    } cases[] = {
        {0x1, 5120, 0, 16 * kOne, 4608, 512, 16 * kOne - 512},
        // Tilting down from level goes below zero, to -512.
        {0x1, 0, 0xFE00, 16 * kOne, 0xFE00, 0, 16 * kOne - 512},
        {0x1, 0xC100, 0, kOne + 256, 0xC100, 512, kOne},
        {0x2, 5120, 100, 16 * kOne, 5120, 100, 16 * kOne + 512},
        {0x2, 5120, 0, 2048 * kOne - 100, 5120, 0, 2048 * kOne},
        // 0x3E80 + 0x200 is capped at 0x3F00, then 0x200 comes off.
        {0x4, 0x3E80, 0, 16 * kOne, 0x3D00, 0, 16 * kOne},
        {0x0, 0x3E80, 7, 16 * kOne, 0x3E80, 7, 16 * kOne},
    };
    SR_InputManager& input = SR_InputManager::instance();
    input.setKeyMappingType(0);
    for (const Case& c : cases) {
        DebugCamera cam;
        cam.tilt = c.tilt;
        cam.turn = c.turn;
        cam.distance = c.distance;
        input.reset();
        input.pad.pressed = c.pressed;
        cam.processInput();
        EXPECT_EQ(cam.tilt, c.tiltAfter) << "pressed " << c.pressed << " tilt " << c.tilt;
        EXPECT_EQ(cam.turn, c.turnAfter) << "pressed " << c.pressed << " tilt " << c.tilt;
        EXPECT_EQ(cam.distance, c.distanceAfter) << "pressed " << c.pressed << " tilt " << c.tilt;
    }
    input.reset();
}
