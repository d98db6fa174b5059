// The main game state racing the sample title's tracks with the game's own
// karts: the word-game track objects, displays and word games registered as
// start-up registers them, the in-race tutorial overlays already seen (the
// race runs on), each track's visibility set from the title's archive, and
// a frame of the game with given buttons held on the pad.
#pragma once
#include "General/RenderSystem/DisplayList/RunTimePVS.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/Race/RaceDisplays.h"
#include "ZogKart/Race/RaceWordGames.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/MainGameRaceFixture.h"

namespace racefix {

// The game's own kart maker, taken before any test installs its test karts.
inline const Race::CarFactory kGameKarts = Race::sCarFactory;

class SampleTracksTest : public MainGameRaceTest {
protected:
    void SetUp() override {
        MainGameRaceTest::SetUp();
        WordGameTrackObjects::Register();
        RaceDisplays::Register();
        RaceWordGames::Register();
        // The game's karts, driven by the pad (the fixture's test karts
        // only follow their lanes).
        Race::sCarFactory = kGameKarts;
        auto* tutorials = profile->getRecord<TutorialRecord>();
        ASSERT_NE(tutorials, nullptr);
        for (int id = 0; id < TutorialRecord::tiNum; ++id) tutorials->setPlayed(TutorialRecord::TutorialID(id));
        InputManager::instance()->getGamePad().setKeyValue(0);
        InputManager::instance()->update();
        pvsArchive = waf_archive_open("Data/pvs.waf", 0);
        ASSERT_NE(pvsArchive, nullptr);
        PVS::SetVisibilityArchive(pvsArchive);
    }
    void TearDown() override {
        InputManager::instance()->getGamePad().setKeyValue(0);
        InputManager::instance()->update();
        MainGameRaceTest::TearDown();
        PVS::SetVisibilityArchive(nullptr);
        if (pvsArchive != nullptr) waf_archive_close(pvsArchive);
        RaceWordGames::Withdraw();
        RaceDisplays::Withdraw();
        WordGameTrackObjects::Withdraw();
    }
    // One frame of the game with keys held on the pad (its output not
    // captured: a caller running many frames captures them once).
    void padFrame(uint32_t keys) {
        InputManager::instance()->getGamePad().setKeyValue(keys);
        InputManager::instance()->update();
        state->Update(Fixed::fromRaw(kFrame));
        Platform::Clock::advance(qzk_test::fxToMicroseconds(kFrame));
        AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame));
        Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(Fixed::fromRaw(kFrame));
    }
    waf_archive* pvsArchive = nullptr;
};

}  // namespace racefix
