// The visibility-set scene on the sample title's ring (made by the track
// generator): the track's draw calls in the private heap, one job per
// section worked from the last to the first, the chosen section kept with
// the configuration's setting, the race camera's projection, the camera on
// the first section, and the track ids it refuses without ending the
// program.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "General/Base/Singleton.h"
#include "General/ConfigSystem/GameConfig.h"
#include "General/InputSystem/InputManager.h"
#include "General/Memory/MemoryHeap.h"
#include "General/RenderSystem/Camera/FPSCamera.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Physics/Shapes/VORTriangle3D.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/PVSComputer.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/PVSComputerScene.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/Support/Services.h"

namespace {

constexpr fx32 kMetre = 4096;

class PVSSceneTest : public samplefix::SampleTitleArchiveTest {
protected:
    void SetUp() override {
        SampleTitleArchiveTest::SetUp();
        qzk_test::captureStdout([this] { logic.gameLogicDataWithTables(); });
        configure(false, 0);
    }
    void TearDown() override {
        scene.reset();
        PVSComputerScene::mPVSComputer.clear();
        logic.stopAll();
        configure(false, 0);
        SampleTitleArchiveTest::TearDown();
    }
    static void configure(bool specify, unsigned index) {
        ASSERT_TRUE(
            racedisplay_test::useConfiguration({{"PVS",
                                                 {{"PvsCfgEnableChecker", "bool", "false"},
                                                  {"PvsCfgEnableSpecifyTs", "bool", specify ? "true" : "false"},
                                                  {"PvsCfgSpecifyTsIndex", "unsigned int", std::to_string(index)}}}}));
    }
    // Makes the scene and enters it with the track id; the console output.
    std::string enter(int32_t id) {
        return qzk_test::captureStdout([&] {
            scene = std::make_unique<PVSComputerScene>();
            uint8_t buffer[DataStreamShellBase::kBufferSize] = {};
            WDataStreamShell out(buffer);
            out << id;
            RDataStreamShell in(buffer);
            scene->EnterScene(in);
        });
    }
    const PVS::PVSComputer& computer() const { return PVSComputerScene::mPVSComputer; }
    int sectionOf(const PVS::TrackSectionInforPkg* job) const {
        return job != nullptr && job->mSection != nullptr ? job->mSection->mId : -1;
    }
    qzk_test::Services logic;  // the game logic data, before the title's tree goes
    std::unique_ptr<PVSComputerScene> scene;
};

}  // namespace

TEST_F(PVSSceneTest, TheRingIsPreparedSectionBySectionWithEachVertexOnce) {
    const std::string out = enter(0);
    ASSERT_FALSE(scene->IsInert());
    const TrackInfo* info = scene->GetTrack()->trackInfo();
    ASSERT_NE(info, nullptr) << out;
    const int sections = info->getNumSections();
    ASSERT_GE(sections, 2);
    EXPECT_EQ(computer().mMode, 2);
    EXPECT_EQ(computer().mImage.size(), 320u * 240u);
    ASSERT_EQ(computer().mJobs.size(), size_t(sections));
    EXPECT_EQ(computer().mVisibleLists.size(), size_t(sections));

    // No vertex twice, and every face corner is its section's triangle corner.
    std::set<std::tuple<fx32, fx32, fx32>> seen;
    for (const auto& v : computer().mUniqueVertices) EXPECT_TRUE(seen.insert({v.x.raw(), v.y.raw(), v.z.raw()}).second);
    size_t corners = 0;
    for (int s = 0; s < sections; ++s) {
        const PVS::TrackSectionInforPkg* job = computer().mJobs[size_t(s)];
        ASSERT_EQ(job->mSection, info->getTrackSection(s));
        ASSERT_EQ(job->mFaces.size(), job->mSection->mFaceCount);
        EXPECT_EQ(job->mTestPoints.size(), 7 * job->mFaces.size());
        for (size_t f = 0; f < job->mFaces.size(); ++f) {
            const VORTriangle3D t = job->mSection->ExtractTriangleFromFace(job->mSection->mFaces[f]);
            const Vector3Fx c[3] = {t.mV0, t.mV1, t.mV2};
            for (int k = 0; k < 3; ++k) {
                const auto& v = computer().mUniqueVertices[size_t(job->mFaces[f].mIndex[k])];
                EXPECT_EQ(std::make_tuple(v.x.raw(), v.y.raw(), v.z.raw()), std::make_tuple(c[k].x, c[k].y, c[k].z));
                ++corners;
            }
        }
    }
    // Neighbouring sections share their cross-sections: far fewer vertices than corners.
    EXPECT_LT(computer().mUniqueVertices.size() * 2, corners);

    // Every draw call of every display list, in the private heap.
    int calls = 0;
    for (int i = 0; i < info->getNumDisplayLists(); ++i)
        if (const DisplayList* dl = const_cast<TrackInfo*>(info)->getDisplayList(i); dl && dl->mGraphicData)
            calls += int(dl->mGraphicData->attributeNum);
    ASSERT_GT(calls, 0);
    EXPECT_EQ(int(scene->GetDrawCalls().size()), calls);
    for (const auto* node : scene->GetDrawCalls()) {
        size_t size = 0;
        EXPECT_TRUE(scene->GetHeap()->MemBlockSize(node, size));
    }
    scene->ExitScene();
    EXPECT_TRUE(scene->GetDrawCalls().empty());
}

TEST_F(PVSSceneTest, JobsRunFromTheLastSectionToTheFirstAndFileTheirMasks) {
    enter(0);
    const int sections = int(computer().mJobs.size());
    ASSERT_GE(sections, 3);
    PVS::PVSComputer& c = PVSComputerScene::mPVSComputer;
    std::vector<int> order = {sectionOf(c.mCurrentJob)};
    // Display lists 0 and 2 seen from the last section.
    c.mVisibilityMask[0] = 0x02 | 0x08;
    while (c.StepToNextRenderCycle()) order.push_back(sectionOf(c.mCurrentJob));
    std::vector<int> expected;
    for (int s = sections - 1; s >= 0; --s) expected.push_back(s);
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(c.mJobs.empty());
    EXPECT_EQ(c.mVisibleLists[size_t(sections - 1)], (std::vector<PVS::SimplePvsNode>{{0}, {2}}));
    EXPECT_TRUE(c.mVisibleLists[0].empty());
}

TEST_F(PVSSceneTest, TheChosenSectionStaysWithTheSetting) {
    const struct {
        unsigned index;
        int section;
    } cases[] = {{2, 2}, {100000, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.index);
        configure(true, k.index);
        enter(0);
        EXPECT_TRUE(PVSComputerScene::sEnableSpecifyTs);
        EXPECT_EQ(PVSComputerScene::sSpecifyTsIndex, k.index);
        PVS::PVSComputer& c = PVSComputerScene::mPVSComputer;
        const size_t jobs = c.mJobs.size();
        for (int step = 0; step < 4; ++step) {
            EXPECT_EQ(sectionOf(c.mCurrentJob), k.section);
            EXPECT_TRUE(c.StepToNextRenderCycle());
        }
        EXPECT_EQ(c.mJobs.size(), jobs);
    }
}

// The race camera's field of view is 50 degrees in the sample. In 20.12 the
// angle goes round through radians: doubled 100, times pi/180 (71/4096) is
// 7100/4096, halved 3550/4096, times 180/pi (234684/4096) is 203401/4096 =
// 49.658 degrees. So y scale 1 / tan 49.658 = 0.84928 and x scale that
// over 4/3; depth terms 1000 / (0.1 - 1000) = -1.0001, -1 and
// 100 / (0.1 - 1000) = -0.10001.
TEST_F(PVSSceneTest, TheProjectionIsTheRaceCamerasAndTheCameraStandsOnTheFirstSection) {
    enter(0);
    const PVS::PVSComputer& c = computer();
    EXPECT_EQ(c.mFov.raw(), 50 * kMetre);
    EXPECT_EQ(c.mCameraDistance.raw(), 4 * kMetre);
    EXPECT_EQ(c.mLookAtPositionDistance.raw(), 2 * kMetre);
    EXPECT_EQ(c.mCameraHeight.raw(), 6144);
    const double angle = 203401.0 / 4096.0 * M_PI / 180.0;
    EXPECT_NEAR(c.mProjection[5].raw() / 4096.0, 1.0 / std::tan(angle), 0.002);
    EXPECT_NEAR(c.mProjection[0].raw() / 4096.0, 0.75 / std::tan(angle), 0.002);
    EXPECT_NEAR(c.mProjection[10].raw() / 4096.0, -1.0001, 0.001);
    EXPECT_EQ(c.mProjection[11].raw(), -kMetre);
    EXPECT_NEAR(c.mProjection[14].raw() / 4096.0, -0.10001, 0.001);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15}) EXPECT_EQ(c.mProjection[i].raw(), 0) << i;

    // The eye 10 above the first test point of the first section.
    const FPSCamera* camera = scene->GetCamera();
    const auto& first = c.mJobs[0]->mTestPoints[0].mPosition;
    EXPECT_EQ(camera->position.x.raw(), first.x.raw());
    EXPECT_EQ(camera->position.y.raw(), first.y.raw() + 10 * kMetre);
    EXPECT_EQ(camera->position.z.raw(), first.z.raw());
    EXPECT_NE(camera->look.z.raw(), kMetre);  // turned towards the second section

    // Flying at 15 units a second along the camera's up axis (a 20.12 unit
    // vector, its length within a percent of 1).
    const auto before = camera->position;
    GamePad& pad = InputManager::instance()->getGamePad();
    pad.setKeyValue(64);
    pad.update();
    scene->Update(Fixed(2));
    pad.setKeyValue(0);
    pad.update();
    const double moved = std::hypot((camera->position.x - before.x).raw(), (camera->position.y - before.y).raw(),
                                    (camera->position.z - before.z).raw()) /
                         4096.0;
    EXPECT_NEAR(moved, 30.0, 0.3);
}

TEST_F(PVSSceneTest, TrackSixteenIsAcceptedAndIdsOutsideTheTableLeaveTheSceneInert) {
    const std::string out16 = enter(16);
    EXPECT_FALSE(scene->IsInert());
    EXPECT_EQ(scene->GetTrackId(), 16);
    EXPECT_EQ(out16.find("Invalid track id"), std::string::npos) << out16;
    for (int32_t id : {17, -1}) {
        SCOPED_TRACE(id);
        PVSComputerScene::mPVSComputer.clear();
        const std::string out = enter(id);
        EXPECT_NE(out.find("Invalid track id specified. Abort."), std::string::npos) << out;
        EXPECT_TRUE(scene->IsInert());
        EXPECT_TRUE(scene->GetDrawCalls().empty());
        EXPECT_TRUE(computer().mJobs.empty());
        // Keys move nothing; the program goes on.
        const auto before = scene->GetCamera()->position;
        GamePad& pad = InputManager::instance()->getGamePad();
        pad.setKeyValue(64 | 8 | 1);
        pad.update();
        scene->Update(Fixed(1));
        pad.setKeyValue(0);
        pad.update();
        EXPECT_EQ(scene->GetCamera()->position, before);
    }
}

// Without its track's data the scene loads no sections: the camera keeps
// its reset view, and without the resource tree's camera the projection
// stays empty, each with a trace.
TEST_F(PVSSceneTest, ATrackWithoutSectionsKeepsTheResetViewAndAMissingFieldOfViewAnEmptyProjection) {
    logic.stopAll();
    services.dropResourceTree();
    const std::string out = enter(3);
    EXPECT_FALSE(scene->IsInert());
    EXPECT_TRUE(computer().mJobs.empty());
    EXPECT_NE(out.find("too few to place the camera"), std::string::npos) << out;
    EXPECT_NE(out.find("\"camerafov\""), std::string::npos) << out;
    for (const Fixed& term : computer().mProjection) EXPECT_EQ(term.raw(), 0);
    const FPSCamera* camera = scene->GetCamera();
    EXPECT_EQ(camera->position, Math3D::vec3());
    EXPECT_EQ(camera->look, Math3D::vec3(Fixed(), Fixed(), Fixed(1)));
}
