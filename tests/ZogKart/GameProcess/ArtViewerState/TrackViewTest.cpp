// The art viewer state's track viewer on the sample title's tracks: the
// state opens it on the free camera, the camera stands in the track's start
// section and flies with the pad, the question toggles on the home key's
// release and the shoulder keys answer it, and after track 16 comes 0.
#include <gtest/gtest.h>

#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/Camera/FreeCamera.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "ZogKart/GameProcess/ArtViewerState/ArtViewState.h"
#include "ZogKart/GameProcess/ArtViewerState/TrackViewScene.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/Support/Services.h"

namespace {

constexpr uint32_t kB = 32, kL = 64, kR = 128, kHome = 256;

void hold(uint32_t mask) {
    GamePad& pad = InputManager::instance()->getGamePad();
    pad.setKeyValue(mask);
    pad.update();
}

class TrackViewTest : public samplefix::SampleTitleArchiveTest {
protected:
    void SetUp() override {
        SampleTitleArchiveTest::SetUp();
        qzk_test::captureStdout([this] { logic.gameLogicDataWithTables(); });
        _ArtViewerArgument = 0;
    }
    void TearDown() override {
        hold(0);
        qzk_test::captureStdout([this] {
            state.ExitState();
            logic.stopAll();
        });
        SampleTitleArchiveTest::TearDown();
    }
    TrackViewScene* open() {
        qzk_test::captureStdout([this] {
            state.EnterState();
            state.Update(Fixed::fromRaw(68));
        });
        return dynamic_cast<TrackViewScene*>(state.GetCurrentScene());
    }
    void key(EInputMessageType type, uint32_t k) {
        qzk_test::captureStdout([&] { state.InputMsgHandler(InputMessage{type, k, 0, 0}); });
    }
    qzk_test::Services logic;  // the game logic data, before the title's tree goes
    ArtViewState state;
};

}  // namespace

TEST_F(TrackViewTest, TheStateOpensTheTrackViewerOnTheFreeCameraInTheStartSection) {
    TrackViewScene* viewer = open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer, state.GetTrackViewer());
    EXPECT_EQ(CameraManager::mCameraIndex, CameraType_Free);
    ASSERT_NE(viewer->GetCamera(), nullptr);
    EXPECT_EQ(static_cast<Camera*>(viewer->GetCamera()), CameraManager::mCurrentCamera);
    EXPECT_EQ(viewer->GetTrackId(), 0);
    const TrackInfo* info = viewer->GetTrack()->trackInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(viewer->GetCamera()->section, info->getTrackSection(info->getStartSectionIndex()));
    EXPECT_FALSE(viewer->IsQuestionShown());
}

TEST_F(TrackViewTest, OtherViewerIndicesPushNothing) {
    open();
    for (int index : {2, -1, 5}) EXPECT_FALSE(state.PushScene(index, RA_NONE, nullptr, nullptr)) << index;
    EXPECT_FALSE(state.HasPendingPushes());
}

TEST_F(TrackViewTest, TheCameraFliesUnlessTheQuestionIsShown) {
    TrackViewScene* viewer = open();
    ASSERT_NE(viewer, nullptr);
    FreeCamera* camera = viewer->GetCamera();
    const VecFx32 start = camera->position;
    // B walks one step along the look axis (+z after the reset).
    hold(kB);
    state.Update(Fixed::fromRaw(68));
    EXPECT_EQ(camera->position.x, start.x);
    EXPECT_EQ(camera->position.y, start.y);
    EXPECT_GT(camera->position.z, start.z);
    const VecFx32 moved = camera->position;
    hold(0);

    // The question comes with the home key's release, not its press.
    key(IMT_KEY_DOWN, kHome);
    EXPECT_FALSE(viewer->IsQuestionShown());
    key(IMT_KEY_UP, kHome);
    ASSERT_TRUE(viewer->IsQuestionShown());
    hold(kB);
    state.Update(Fixed::fromRaw(68));
    EXPECT_EQ(camera->position.z, moved.z);
    hold(0);
    // The right shoulder closes it; the track stays.
    key(IMT_KEY_DOWN, kR);
    EXPECT_FALSE(viewer->IsQuestionShown());
    EXPECT_EQ(viewer->GetTrackId(), 0);
    // The shoulder keys do nothing without the question.
    key(IMT_KEY_DOWN, kL);
    EXPECT_EQ(viewer->GetTrackId(), 0);
    // The left shoulder answers yes: the next track, the question gone.
    key(IMT_KEY_UP, kHome);
    key(IMT_KEY_DOWN, kL);
    EXPECT_EQ(viewer->GetTrackId(), 1);
    EXPECT_FALSE(viewer->IsQuestionShown());
}

TEST_F(TrackViewTest, AfterTrackSixteenComesTrackZero) {
    TrackViewScene* viewer = open();
    ASSERT_NE(viewer, nullptr);
    std::vector<int> ids;
    qzk_test::captureStdout([&] {
        for (int i = 0; i < 17; ++i) {
            viewer->ChangeToNextTrack();
            ids.push_back(viewer->GetTrackId());
        }
    });
    std::vector<int> expected;
    for (int i = 1; i <= 16; ++i) expected.push_back(i);
    expected.push_back(0);
    EXPECT_EQ(ids, expected);
    EXPECT_NE(viewer->GetTrack()->trackInfo(), nullptr);
}
