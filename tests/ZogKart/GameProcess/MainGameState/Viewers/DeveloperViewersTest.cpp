// The main game's two developer viewers: the kart scene viewer's eye moved
// by the key table (the first held key of up, down, left, right wins) and
// the free-fly viewer flying on three axes at once at 30 units per second.
#include <gtest/gtest.h>

#include "General/InputSystem/InputManager.h"
#include "General/RenderSystem/Camera/FPSCamera.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/KartSceneViewer.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/KartSceneViewerState.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/TrackViewerScene.h"
#include "tests/Support/GLTestSupport.h"

namespace {

constexpr uint32_t kUp = 1, kDown = 2, kRight = 4, kLeft = 8, kA = 16, kL = 64, kR = 128, kHome = 256;
constexpr fx32 kOne = 4096;

InputMessage key(EInputMessageType type, uint32_t k) { return InputMessage{type, k, 0, 0}; }

struct Eye {
    fx32 x, y, z;
    bool operator==(const Eye&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Eye& e) { return out << e.x << "," << e.y << "," << e.z; }
Eye eyeOf(const KartSceneViewer& v) { return {v.GetEye().x.raw(), v.GetEye().y.raw(), v.GetEye().z.raw()}; }

// Holds mask on the device pad for the frame.
void hold(uint32_t mask) {
    GamePad& pad = InputManager::instance()->getGamePad();
    pad.setKeyValue(mask);
    pad.update();
}

class ViewersTest : public ::testing::Test {
protected:
    void TearDown() override { hold(0); }
};

}  // namespace

TEST_F(ViewersTest, TheKartSceneViewerMovesItsEyeForTheFirstHeldKey) {
    ASSERT_EQ(gScene, nullptr);  // no race scene: the flow does nothing
    KartSceneViewer viewer;
    EXPECT_EQ(eyeOf(viewer), (Eye{50 * kOne, 50 * kOne, 50 * kOne}));
    RDataStreamShell none;
    viewer.EnterScene(none);
    viewer.Update(Fixed::fromRaw(68));
    EXPECT_NE(dynamic_cast<KartSceneViewerMain*>(viewer.GetCurrentState()), nullptr);
    EXPECT_EQ(eyeOf(viewer), (Eye{50 * kOne, 50 * kOne, 50 * kOne}));

    // Up and left held: up wins, the eye moves along z only, one unit a frame.
    EXPECT_FALSE(viewer.InputMsgHandler(key(IMT_KEY_DOWN, kUp)));
    viewer.InputMsgHandler(key(IMT_KEY_DOWN, kLeft));
    viewer.Update(Fixed::fromRaw(68));
    viewer.Update(Fixed::fromRaw(68));
    EXPECT_EQ(eyeOf(viewer), (Eye{50 * kOne, 50 * kOne, 48 * kOne}));
    // Up released: left moves it along x.
    viewer.InputMsgHandler(key(IMT_KEY_UP, kUp));
    viewer.Update(Fixed::fromRaw(68));
    EXPECT_EQ(eyeOf(viewer), (Eye{49 * kOne, 50 * kOne, 48 * kOne}));
    // Down wins over left and right; right alone moves +x.
    viewer.InputMsgHandler(key(IMT_KEY_DOWN, kDown));
    viewer.InputMsgHandler(key(IMT_KEY_DOWN, kRight));
    viewer.Update(Fixed::fromRaw(68));
    EXPECT_EQ(eyeOf(viewer), (Eye{49 * kOne, 50 * kOne, 49 * kOne}));
    viewer.InputMsgHandler(key(IMT_KEY_UP, kDown));
    viewer.InputMsgHandler(key(IMT_KEY_UP, kLeft));
    viewer.Update(Fixed::fromRaw(68));
    EXPECT_EQ(eyeOf(viewer), (Eye{50 * kOne, 50 * kOne, 49 * kOne}));
    // Held messages, other keys and other pad keys change nothing.
    viewer.InputMsgHandler(key(IMT_KEY_UP, kRight));
    viewer.InputMsgHandler(key(IMT_KEY_HOLD, kUp));
    viewer.InputMsgHandler(key(IMT_KEY_DOWN, kHome));
    viewer.InputMsgHandler(key(IMT_KEY_DOWN, kA));
    EXPECT_TRUE(viewer.IsKeyHeld(kA));
    EXPECT_FALSE(viewer.IsKeyHeld(kUp));
    EXPECT_FALSE(viewer.IsKeyHeld(kHome));
    viewer.Update(Fixed::fromRaw(68));
    EXPECT_EQ(eyeOf(viewer), (Eye{50 * kOne, 50 * kOne, 49 * kOne}));
    // The target and the up vector never change.
    EXPECT_EQ(viewer.GetTarget().x.raw(), 0);
    EXPECT_EQ(viewer.GetTarget().z.raw(), 0);
    EXPECT_EQ(viewer.GetUp().y.raw(), kOne);
    viewer.ExitScene();
    EXPECT_EQ(viewer.GetCurrentState(), nullptr);
}

TEST_F(ViewersTest, TheFreeFlyViewerMovesOnAllThreeAxesAtThirtyUnitsASecond) {
    TrackViewerScene viewer;
    FPSCamera* camera = viewer.GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->type, FPSCamera::AIRCRAFT);
    // A shoulder, a side and a forward key in one second of frames: up 30,
    // left 30 and forward 30 together.
    hold(kL | kLeft | kUp);
    viewer.Update(Fixed(1));
    EXPECT_EQ(camera->position.x.raw(), -30 * kOne);
    EXPECT_EQ(camera->position.y.raw(), 30 * kOne);
    EXPECT_EQ(camera->position.z.raw(), 30 * kOne);
    // The other three for half a second.
    hold(kR | kRight | kDown);
    viewer.Update(Fixed::fromRaw(kOne / 2));
    EXPECT_EQ(camera->position.x.raw(), -15 * kOne);
    EXPECT_EQ(camera->position.y.raw(), 15 * kOne);
    EXPECT_EQ(camera->position.z.raw(), 15 * kOne);
    // Of each pair the first wins: left shoulder, left, up.
    hold(kL | kR | kLeft | kRight | kUp | kDown);
    viewer.Update(Fixed(1));
    EXPECT_EQ(camera->position.x.raw(), -45 * kOne);
    EXPECT_EQ(camera->position.y.raw(), 45 * kOne);
    EXPECT_EQ(camera->position.z.raw(), 45 * kOne);
    hold(0);
    viewer.Update(Fixed(1));
    EXPECT_EQ(camera->position.x.raw(), -45 * kOne);
    // Every message goes to the camera and is answered.
    EXPECT_TRUE(viewer.InputMsgHandler(key(IMT_KEY_DOWN, kA)));
}

// The projection: a vertical field of view of pi/4 over the screen's aspect,
// near 0.1 and far 10000, right-handed.
TEST_F(ViewersTest, TheFreeFlyViewersProjectionIsAQuarterTurnWide) {
    TrackViewerScene viewer;
    const Math3D::mat4& p = viewer.GetCamera()->projection;
    // y scale = 1 / tan(pi/8) = 2.41421; x scale = y scale / (4/3) = 1.81066.
    EXPECT_NEAR(p(1, 1).raw() / 4096.0, 2.41421, 0.01);
    EXPECT_NEAR(p(0, 0).raw() / 4096.0, 1.81066, 0.01);
    EXPECT_LT(p(2, 2).raw(), 0);
}
