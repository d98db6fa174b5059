// The sample title's word-builder race: the shared gate configuration with
// its model and texture loaded from the built archive, and tracks 2 and 10
// (the ring) holding three groups of two bubbles and two answer testers,
// one of each reward kind, and the shortcut group's gate.
#include <memory>

#include "RacingEngine/Track/CollisionProcessor.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderAnswerTester.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderGate.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderGateRes.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/WordBuilderGadgetManager.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/RacingEngine/Race/ObjectKit.h"

namespace {

using samplefix::SampleTitleArchiveTest;

TEST_F(SampleTitleArchiveTest, TheSampleGateLoadsItsSettingsModelAndTexture) {
    WordBuilderGateRes resource;
    resource.init(manager.get());
    EXPECT_EQ(resource.mOpenCloseSpeed, 2 * 4096);
    EXPECT_EQ(resource.mOpeningTime, 4096);
    EXPECT_EQ(resource.mOpenedTime, 3 * 4096);
    EXPECT_EQ(resource.mMinDistanceToClose, 4 * 4096);
    ASSERT_EQ(resource.mGateModel.getNumDisplayLists(), 1);
    EXPECT_TRUE(resource.mGateModel.getDisplayList(0)->isLoaded());
    EXPECT_EQ(manager->getNumTextureInfo(), 1);
    resource.release();
    EXPECT_EQ(resource.mGateModel.getNumDisplayLists(), 0);
    // The model's texture stays with the race's texture manager.
    EXPECT_LE(manager->getNumTextureInfo(), 1);
}

TEST_F(SampleTitleArchiveTest, SampleTracksTwoAndTenHoldTheWordBuilderGroupsAndGate) {
    WordGameTrackObjects::Register();
    {
        objkit::Ring ring(8);
        for (int track : {2, 10}) {
            objkit::RingRace race(ring);
            const std::string out = qzk_test::captureStdout([&] { race.loadObjects(track, manager.get()); });
            ASSERT_EQ(race.objects().getTrackObjectNum(), 13) << track << out;
            WordBuilderGadgetManager game;
            game.initWordBuildTrackObjects();
            ASSERT_EQ(game.bubbles().size(), 3u) << track;
            ASSERT_EQ(game.testers().size(), 3u) << track;
            for (int g = 0; g < 3; ++g) {
                EXPECT_EQ(game.bubbles().at(g).size(), 2u);
                ASSERT_EQ(game.testers().at(g).size(), 2u);
                EXPECT_EQ(game.testers().at(g)[0]->getWordBuilderType(), g);
                EXPECT_NE(game.testers().at(g)[0]->isOnTheTrackLeft(), game.testers().at(g)[1]->isOnTheTrackLeft());
            }
            ASSERT_EQ(game.gates().size(), 1u);
            const WordBuilderGate* gate = game.gates().at(2);
            EXPECT_EQ(gate->getState(), WordBuilderGate::Closed);
            EXPECT_EQ(gate->mRes.mGateModel.getNumDisplayLists(), 1);
            EXPECT_EQ(CollisionProcessor::sGetInstance()->getBigObjects().size(), 1u);
            race.objects().release();
        }
    }
    WordGameTrackObjects::Withdraw();
}

}  // namespace
