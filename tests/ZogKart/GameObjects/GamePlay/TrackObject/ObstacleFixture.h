// Fixture of the word games' obstacle tests (carrousels, water volumes,
// finish lines, canes, trains): trees built with the tools and loaded on
// the scenario kit's ring with the game's kinds registered, karts posed by
// hand or driven by the race's own frames, and the audio stand-in's log of
// the obstacles' cues.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Platform/AudioMPI.h"
#include "RacingEngine/Display/TextureManager.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/GamePlay/TrackObject/BarrierFixture.h"
#include "tests/Support/Services.h"

namespace obstacle {

using barrier::fx;
using barrier::kOne;
using barrier::P2;
using barrier::Placed;

inline std::string fxXml(const char* name, const std::string& value) {
    return std::string("<fx32 name=\"") + name + "\">" + value + "</fx32>";
}

class ObstacleTest : public barrier::BarrierTest {
protected:
    void SetUp() override {
        oldCwd = qzk_test::enterAudioTitle(folder.path());
        ASSERT_TRUE(qzk_test::loadCueTones(audio, folder.path(),
                                           {{"lifering_hit", "lifering.wav"}, {"fs_turnover", "turnover.wav"}}));
        WordGameTrackObjects::Register();
    }
    void TearDown() override {
        barrier::BarrierTest::TearDown();
        WordGameTrackObjects::Withdraw();
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
    }
    // Loads the entries as track 0 with the kinds' shared configuration
    // (resource-tree source); the output.
    std::string loadWith(const std::vector<Placed>& entries, const std::string& config = "") {
        const auto run = [](const std::string& tool, const std::string& args) {
            return qzk_test::runTool(tool, args) == 0;
        };
        bool mounted = false;
        std::string out = qzk_test::captureStdout([&] {
            mounted =
                objkit::mountTree(life, folder.path(),
                                  objkit::treeXml(objkit::withObjectConfig(objkit::tracksXml({entries}), config)), run);
        });
        EXPECT_TRUE(mounted) << out;
        return out + qzk_test::captureStdout([&] { race->loadObjects(0, &textures); });
    }
    // Every kart far from sections 2 to 5, standing.
    void clearKarts() {
        for (int k = 0; k < 6; ++k) race->placeKart(k, 8 + (k % 3), 5.0, 0.0, 0.0);
    }
    // How often the sound file was started.
    static int started(const char* file) {
        int n = 0;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            n += std::filesystem::path(e.path).filename() == file;
        return n;
    }

    // The thrown-back rule the train and the cane share. The player's kart
    // (0) and a computer kart (1) stand at section from; meets(k) makes kart
    // k meet the obstacle and says whether it was thrown. Both are thrown
    // the first time; on the way in again the computer kart passes and the
    // player's is thrown. At section nearer (under 30 units from where it
    // was thrown) it still passes; at section beyond (over 30 units) it is
    // thrown again, then passes.
    void expectAThrownBackComputerKartPasses(const std::function<bool(int)>& meets, int from, int nearer, int beyond,
                                             fx32 dt) {
        race->placeKart(0, from, 2.0, -3.0, 0);
        race->placeKart(1, from, 2.0, 3.0, 0);
        race->frame(dt);
        const Vector3Fx thrownAt = race->kart(1).mPosition;
        EXPECT_TRUE(meets(1));
        EXPECT_TRUE(meets(0));
        EXPECT_FALSE(meets(1));
        EXPECT_TRUE(meets(0));
        const struct {
            int section;
            bool thrown;
        } drives[] = {{nearer, false}, {beyond, true}, {beyond, false}};
        for (const auto& d : drives) {
            race->placeKart(1, d.section, 2.0, 3.0, 0);
            race->frame(dt);
            const double away = race->kart(1).mPosition.distance(thrownAt) / 4096.0;
            EXPECT_EQ(away > 30.0, d.section == beyond) << away;
            EXPECT_EQ(meets(1), d.thrown) << d.section;
        }
    }

    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    TextureManager textures;
};

}  // namespace obstacle
