// The sample title's weapons and areas: its power-up chances give a bag
// with every power-up, its weapon tables load, its boost pad model is one
// list of 4 vertices with the boost time, and the areas it places on the
// ring are accepted there.
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "General/ConfigSystem/GameConfig.h"
#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/BoostAreaResources.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_BoostArea.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_PushArea.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/RacingEngine/Track/TrackFixture.h"
#include "tests/Support/Services.h"

namespace {

using samplefix::SampleTitleArchiveTest;

TEST_F(SampleTitleArchiveTest, TheSampleBagHoldsEveryPowerUp) {
    // The bag and the weapon tables come from the sample's global configuration.
    ASSERT_TRUE(GetGlobalConfig()->loadFromXMLFile("Data/GameConfig.xml"));
    // The bag is static, so it is reset before the draws and again afterwards to keep other tests'
    // draws from mixing in.
    WeaponManager::resetBag();
    WeaponManager manager;
    Car player;
    std::map<int, int> counts;
    // 100 draws, counted by weapon id.
    for (int i = 0; i < 100; ++i) ++counts[manager.generateWeapon(&player)];
    // The exact counts show every power-up 0 to 5 is in the bag: 25 of id 0 and 15 of each other
    // id.
    EXPECT_EQ(counts, (std::map<int, int>{{0, 25}, {1, 15}, {2, 15}, {3, 15}, {4, 15}, {5, 15}}));
    WeaponManager::resetBag();

    // oneTimeInit loads the chance tables that are checked below.
    WeaponManager::oneTimeInit();
    // 0.1 x 4096 = 409.6, stored rounded as 410.
    EXPECT_EQ(WeaponManager::smSpecialChance, 410);  // 0.1
    EXPECT_EQ(WeaponManager::smWeaponTypes.getLength(), 6);
    for (const SArray<int32_t>* table :
         {&WeaponManager::sm1stWeapon, &WeaponManager::sm2ndWeapon, &WeaponManager::sm3rdWeapon,
          &WeaponManager::sm4thWeapon, &WeaponManager::sm5thWeapon, &WeaponManager::sm6thWeapon})
        EXPECT_EQ(table->getLength(), 6);
    // 0.35 x 4096 = 1433.6, stored as 1434.
    EXPECT_EQ(WeaponManager::sm6thWeapon[0], 1434);  // 0.35
}

TEST_F(SampleTitleArchiveTest, TheSamplePadAndAreasLoadOnTheRing) {
    BoostAreaResources resources;
    // The pad resources load through the fixture's texture manager before the services start.
    resources.init(manager.get());
    EXPECT_EQ(resources.mBoostTime, 6144);  // 1.5
    ASSERT_EQ(resources.mModel.getNumDisplayLists(), 1);
    const DisplayList* list = resources.mModel.getDisplayList(0);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->mGraphicData, nullptr);
    // The sample pad is a single quad: one display list drawing 4 vertices.
    EXPECT_EQ(list->mGraphicData->drawCall.vertexCount, 4u);

    // The sample ring is qzk_trackgen's default ring.
    qzk_test::Services life;
    qzk_test::captureStdout([&] { life.gameLogicData(); });
    life.collisionProcessor();
    // Engine class 3 is set before the areas init, because push areas scale their speed by it.
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 3;
    {
        // The scope makes the ring go away before the services stop.
        trk::LoadedTrack ring(trk::generate(trackgen::Options{}));
        ASSERT_TRUE(ring.loaded);
        CollisionProcessor::sGetInstance()->initSubSpace();
        const SResource* track0 = SResources::sResource->getRoot()
                                      ->getResource(MemberName("tracks"))
                                      ->getResourceArray(MemberName("trackarray"))[0];
        const SArray<SResource*> entries =
            track0->getResource(MemberName("trackobject"))->getResourceArray(MemberName("alltrackobjects"));
        // Two boost pads (type 2) and one push area (type 9) among the
        // track's objects.
        std::vector<const SResource*> pads, pushes;
        for (int i = 0; i < entries.getLength(); ++i) {
            const int type = entries[i]->getInt32(MemberName("type"));
            if (type == 2) pads.push_back(entries[i]);
            if (type == 9) pushes.push_back(entries[i]);
        }
        ASSERT_EQ(pads.size(), 2u);
        ASSERT_EQ(pushes.size(), 1u);
        // Both pads share the one resources object.
        VOR_BoostArea first(&resources), second(&resources);
        VOR_PushArea push;
        EXPECT_TRUE(first.init(pads[0], manager.get()));
        EXPECT_TRUE(second.init(pads[1], manager.get()));
        EXPECT_TRUE(push.init(pushes[0], manager.get()));
        EXPECT_EQ(push.mSpeedScale, 6144);  // engine class 3: 1.5
    }
    life.stopAll();
    // Released by hand, because resources was never handed to the services.
    resources.release();
}

}  // namespace
