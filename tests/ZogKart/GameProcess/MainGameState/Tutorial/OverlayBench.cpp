// The word-builder overlay's bench: cues, race scene, state and frames.
#include "tests/ZogKart/GameProcess/MainGameState/Tutorial/OverlayBench.h"

#include "General/Audio/AudioDevice.h"
#include "General/InputSystem/InputMessage.h"

#include <algorithm>

namespace overlay_test {

std::vector<std::string> scriptCues() {
    return {"h_BN_YouPckdUpAnUpprcsLttr_1",
            "h_BN_YouPckdUpLwrcsLttr_1",
            "h_BN_YouPickedUpTheseLetters_3",
            "lettervoicea",
            "lettervoiceb",
            "h_BN_StayOnThsSdOfTrck_1",
            "h_BN_StayOnThsSdOfTrck_3",
            "h_BN_IfThsLttrsCrrctlySpllAWrd_1",
            "h_BN_IfThsLttrsMtch_3",
            "h_BN_OrStyOnThsSdOfTrck_1",
            "h_BN_OrStyOnThsSdOfTrck_3",
            "h_BN_IfThsLttrsCrrctlySpllAWrd2_1",
            "h_BN_IfThsLttrsMtch2_3",
            "h_BN_GotIt_4",
            "h_BN_PressHntTRptThsInstrctns_3",
            "h_BN_PressAToStartRacingAgain_3"};
}

void OverlayBench::SetUp() {
    RaceModeEnv::SetUp();
    // The vector is static, so the c_str pointers kept by each CueFile point into strings that
    // outlive this SetUp.
    static const std::vector<std::string> names = scriptCues();
    std::vector<qzk_test::CueFile> cues;
    for (const std::string& c : names) cues.push_back({c.c_str(), fileOf(c), "EAU_Voice"});
    ASSERT_TRUE(qzk_test::loadCueTones(services, dir, cues));
    hud = new RecordingWordHud(hudLog);
    race.mHudManager = hud;
    // The player carries "ab", so the letter cues lettervoicea and lettervoiceb from scriptCues
    // are the ones the script plays.
    player.mWordPart = "ab";
    race.mPlayerCar = &player;
    scene.mRace = &race;
    gScene = &scene;
    // The base PushScene takes the scene itself, bypassing OwnerStub's index table; the Update
    // carries out the push so the race scene is current before any test opens the overlay.
    owner.GameState::PushScene(&raceScene, RA_NONE, 0, nullptr, nullptr);
    owner.Update(Fixed());
}

void OverlayBench::TearDown() {
    // The Update carries out the pops before the race is released and gScene cleared.
    owner.PopAll(nullptr);
    owner.Update(Fixed());
    race.mPlayerCar = nullptr;
    race.release();
    gScene = nullptr;
    RaceModeEnv::TearDown();
}

void OverlayBench::open(int mode) {
    // Index 16 goes through OwnerStub's table to its overlay; the mode is set before the Update
    // that carries out the push.
    owner.PushScene(TutorialOverlay::kWordBuilderScene, RA_RENDER, nullptr, nullptr);
    owner.overlay.setMode(mode);
    owner.Update(Fixed());
}

void OverlayBench::frame() {
    // 136 raw is 136/4096 s. The clock moves first, then the audio device, the voice-over player
    // and the state each get the same step.
    Platform::Clock::advance(qzk_test::fxToMicroseconds(136));
    AudioDevice::sInstance()->update(Fixed::fromRaw(136));
    Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(Fixed::fromRaw(136));
    owner.Update(Fixed::fromRaw(136));
}

// Returns the number of frames run: 0 if the step is already reached, limit if it never is, and
// the expectation reports that count.
int OverlayBench::runTo(int step, int limit) {
    int n = 0;
    while (owner.overlay.getStep() != step && n < limit) {
        frame();
        ++n;
    }
    EXPECT_EQ(owner.overlay.getStep(), step) << "after " << n << " frames";
    return n;
}

void OverlayBench::key(uint32_t k) { owner.InputMsgHandler(InputMessage{IMT_KEY_DOWN, k, 0, 0}); }

std::vector<std::string> OverlayBench::newCues() {
    const std::vector<std::string> all = started();
    // The min keeps the start inside the log if it shrank below cuesSeen. For example, with 5 cues
    // seen and 8 started, the last 3 are returned and cuesSeen becomes 8.
    std::vector<std::string> out(all.begin() + std::ptrdiff_t(std::min(cuesSeen, all.size())), all.end());
    cuesSeen = all.size();
    return out;
}

}  // namespace overlay_test
