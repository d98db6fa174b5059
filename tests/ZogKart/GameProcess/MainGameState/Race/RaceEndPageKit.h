// The pages after a race on the sample title's ring: a main game state
// entered on track 0 whose race is stopped after its set-up, its karts
// given places and lap times by hand, and the pages driven frame by frame
// with the virtual clock and the audio device, as the game's frame runs
// them.
#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "General/BaseFramework/DataStreamShell.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIStatic.h"
#include "RacingEngine/Car/Car.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "tests/Support/Services.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/MainGameRaceFixture.h"

namespace racefix {

class RaceEndPageTest : public MainGameRaceTest {
protected:
    // The race on the ring set up; nothing steps it after this.
    void SetUp() override {
        MainGameRaceTest::SetUp();
        pages.clearAtEnd<AnimatedModel2DRender>();
        pages.clearAtEnd<GLTextureManager>();
        enter(0);
        race = scene()->GetCurrentRace();
        ASSERT_NE(race, nullptr);
        ASSERT_EQ(race->getCarNum(), 6);
    }
    // The pages' pictures and the star's batch went to the GL of this
    // test's context: they go with it, after the race's services.
    void TearDown() override {
        MainGameRaceTest::TearDown();
        pages.stopAll();
    }
    static fx32 seconds(double s) { return fx32(s * 4096 + (s >= 0 ? 0.5 : -0.5)); }
    // The player (car index 0) at place, the others after it in car order;
    // laps of every kart as given (fx32), the player's own.
    void placeKarts(int place, const fx32 laps[3]) {
        int next = 1;
        for (int i = 0; i < race->getCarNum(); ++i) {
            Car* car = race->getCar(i);
            if (car->mType == Car::TYPE_PLAYER) {
                car->mRank = place;
                for (int l = 0; l < 3; ++l) car->mLapTime[l + 1] = laps[l];
                continue;
            }
            if (next == place) ++next;
            car->mRank = next++;
            for (int l = 0; l < 3; ++l) car->mLapTime[l + 1] = laps[l] + seconds(1.0) * car->mRank;
        }
    }
    Car* player() const {
        for (int i = 0; i < race->getCarNum(); ++i)
            if (race->getCar(i)->mType == Car::TYPE_PLAYER) return race->getCar(i);
        return nullptr;
    }
    void enterPage(IScene& page) {
        qzk_test::captureStdout([&] {
            RDataStreamShell params;
            page.EnterScene(params);
        });
    }
    // n frames of the page alone, each dt long.
    void pageSteps(IScene& page, int n, fx32 dt = kFrame) {
        qzk_test::captureStdout([&] {
            for (int i = 0; i < n; ++i) {
                page.Update(Fixed::fromRaw(dt));
                Platform::Clock::advance(qzk_test::fxToMicroseconds(dt));
                AudioDevice::sInstance()->update(Fixed::fromRaw(dt));
            }
        });
    }
    // The cue files started since the log was last cleared, by name.
    static std::vector<std::string> started() {
        std::vector<std::string> out;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            out.push_back(std::filesystem::path(e.path).stem().string());
        return out;
    }
    static int count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
    static int indexOf(const std::vector<std::string>& v, const std::string& s) {
        auto it = std::find(v.begin(), v.end(), s);
        return it == v.end() ? -1 : static_cast<int>(it - v.begin());
    }
    CoinMan& coins() const { return *profile->getRecord<CoinMan>(); }
    TrackRecord& track0() const {
        return profile->getRecord<PlayerStatistic>()->value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[0];
    }
    static std::string text(XGUI::UIDialog* page, const char* name) {
        auto* label = page != nullptr ? dynamic_cast<XGUI::UIStatic*>(page->GetControl(name)) : nullptr;
        return label != nullptr ? label->GetText() : "<none>";
    }
    static XGUI::UIControl* control(XGUI::UIDialog* page, const char* name) {
        return page != nullptr ? page->GetControl(name) : nullptr;
    }

    qzk_test::Services pages;
    QZRace* race = nullptr;
};

}  // namespace racefix
