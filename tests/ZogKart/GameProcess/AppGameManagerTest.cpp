// The game manager in a fixture title: start-up brings every service up and
// launches the first state for the first update, the frame step replaces
// long steps and counts frames and play time, the debugging keys, and the
// tear-down writes the save and logs the title's exit last.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/MessageService/MessageService.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIStatic.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "Platform/LTM.h"
#include "Platform/SystemData.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "ZogKart/GameObjects/Badges/BadgeManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/GameProcess/ArtViewerState/ArtViewState.h"
#include "ZogKart/GameProcess/ArtViewerState/DeveloperState.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/PVSComputerScene.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuState.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialGameState.h"
#include "tests/Support/TestSupport.h"
#include "tests/Support/TimeTextCases.h"
#include "tests/ZogKart/GameProcess/TitleFixture.h"

using titlefix::TitleTest;
using titlefix::TitleOptions;

namespace {

struct RecordingScene : IScene {
    bool Update(Fixed step) override {
        steps.push_back(step.raw());
        return true;
    }
    void ExitScene() override { ++exits; }
    std::vector<fx32> steps;
    int exits = 0;
};

PlayerStatistic* statistics(AppGameManager* gm) { return gm->profile->getRecord<PlayerStatistic>(); }

fx32 volume(AppGameManager* gm, EAudioUsage usage) {
    return gm->GetAudioDevice().GetGlobalVolumeModifierByAudioUsage(usage).raw();
}

class GameManagerTest : public TitleTest {
protected:
    // The first state current, with a recording scene pushed on it.
    void run() {
        frame(1);
        ASSERT_NE(gm->GetCurrentState(), nullptr);
        gm->GetCurrentState()->PushScene(&scene, RA_UPDATE_RENDER, 0, nullptr, nullptr);
        frame(1);
        scene.steps.clear();
    }
    RecordingScene scene;
};

}  // namespace

// Start-up only makes the loading animation and reads the loading settings:
// it draws nothing, speaks no tip, waits for nothing, and the loading
// settings' tips take no random draw from it: started at the same clock
// reading, a title whose first block has a tip and one whose first block has
// none leave the C library's generator at the same next draw.
TEST_F(GameManagerTest, StartUpShowsNoLoadingScreenSpeaksNoTipAndDrawsNoRandomNumber) {
    auto nextDrawAfterStartUp = [this](bool tip) {
        Platform::Clock::restart();
        Platform::Clock::advance(7250000);
        TitleOptions options;
        options.firstBlockTip = tip;
        start(options);
        return std::rand();
    };
    int withoutTip = 0, withTip = 0;
    qzk_test::captureStdout([&] {
        withoutTip = nextDrawAfterStartUp(false);
        stop();
    });
    std::filesystem::remove_all(profileFolder());
    std::filesystem::create_directories(profileFolder());
    Platform::Audio::clearLog();
    const qzk_test::Rgba background{10, 90, 170, 255};
    qzk_test::clearScreen(background);
    std::string printed = qzk_test::captureStdout([&] { withTip = nextDrawAfterStartUp(true); });
    EXPECT_EQ(Platform::Clock::nowMicroseconds(), 7250000u);  // no wait on the device's clock
    EXPECT_EQ(withTip, withoutTip);
    EXPECT_TRUE(Platform::Audio::events(Platform::Audio::Op::Start).empty());
    EXPECT_EQ(printed.find("[LOADING]"), std::string::npos) << printed;
    EXPECT_EQ(qzk_test::readPixel(160, 200), background);
    EXPECT_EQ(qzk_test::readPixel(titlefix::kTipX + 1, titlefix::kTipY + 1), background);
    EXPECT_EQ(qzk_test::readPixel(titlefix::kAnimX, titlefix::kAnimY), background);
    EXPECT_EQ(gm->mSplashScreen, nullptr);
    EXPECT_EQ(gm->mTipTexture, nullptr);
    EXPECT_EQ(gm->mTip, nullptr);
    // The animation and the nine blocks are ready for the loads that show them.
    ASSERT_NE(gm->mLoadingAnim, nullptr);
    EXPECT_NE(gm->mLoadingAnimPlayer, nullptr);
    EXPECT_EQ(_LoadingResources[0].tips.size(), 1u);
    // The first such load shows its screen over the boot's untouched one.
    qzk_test::captureStdout([this] {
        gm->LoadingStart(0);
        gm->LoadingUpdate();
    });
    EXPECT_EQ(qzk_test::readPixel(160, 200), titlefix::kSplashColour);
    EXPECT_EQ(qzk_test::readPixel(titlefix::kAnimX, titlefix::kAnimY), titlefix::kAnimColour);
    qzk_test::captureStdout([this] { gm->LoadingFinish(); });
}

TEST_F(GameManagerTest, TheGuiReadsTheUserInterfaceArchiveWhileTheGameRuns) {
    EXPECT_EQ(XGUI::GetUIArchive(), nullptr);
    start();
    ASSERT_NE(gm->uiArchive, nullptr);
    EXPECT_EQ(XGUI::GetUIArchive(), gm->uiArchive);
    stop();
    EXPECT_EQ(XGUI::GetUIArchive(), nullptr);
}

TEST_F(GameManagerTest, StartUpBringsUpEveryServiceAndLaunchesTheMainMenu) {
    start();
    // The states, each of its slot's class; the main menu waits for the first update.
    EXPECT_NE(dynamic_cast<MainMenuState*>(gm->GetState(AppGameManager::SLOT_MAIN_MENU)), nullptr);
    EXPECT_NE(dynamic_cast<MainGameState*>(gm->GetState(AppGameManager::SLOT_MAIN_GAME)), nullptr);
    EXPECT_NE(dynamic_cast<ArtViewState*>(gm->GetState(AppGameManager::SLOT_ART_VIEW)), nullptr);
    EXPECT_NE(dynamic_cast<DeveloperState*>(gm->GetState(AppGameManager::SLOT_DEVELOPER)), nullptr);
    EXPECT_NE(dynamic_cast<RovadararState*>(gm->GetState(AppGameManager::SLOT_GARAGE_ROUND)), nullptr);
    EXPECT_NE(dynamic_cast<TutorialGameState*>(gm->GetState(AppGameManager::SLOT_TUTORIAL)), nullptr);
    for (int slot : {0, 3, -1, 8}) EXPECT_EQ(gm->GetState(slot), nullptr) << slot;
    // The slots as screens find them.
    EXPECT_EQ(GameStateSlots::FindFirst<RovadararState>(), gm->GetState(AppGameManager::SLOT_GARAGE_ROUND));
    for (int slot = -1; slot <= 8; ++slot) EXPECT_EQ(GameStateSlots::Get(slot), gm->GetState(slot)) << slot;
    // The way out of the race and the garage round is the game manager's.
    EXPECT_EQ(FrontEndReturn::Target(), &gm->stateExits);
    EXPECT_EQ(gm->GetCurrentState(), nullptr);
    EXPECT_EQ(gm->GetPendingState(), gm->GetState(AppGameManager::SLOT_MAIN_MENU));
    EXPECT_EQ(GetMainGameState(), gm->GetState(AppGameManager::SLOT_MAIN_GAME));

    // Archives, resource tree, engine services, learning log and save.
    for (waf_archive* a : {gm->pvsArchive, gm->fontsArchive, gm->uiArchive, gm->splashArchive, gm->miscArchive})
        EXPECT_NE(a, nullptr);
    ASSERT_NE(SResources::sResource, nullptr);
    ASSERT_TRUE(SResources::sResource->isLoaded());
    EXPECT_EQ(SResources::sResource->getRoot()->getResource(MemberName("race"))->getInt32(MemberName("laps")), 3);
    EXPECT_NE(GameLogicData::sm_instance, nullptr);
    EXPECT_TRUE(CarDriver::isPreLoaded());
    EXPECT_TRUE((Singleton<MessageService, Tag_Singleton_Manual>::exists()));
    EXPECT_TRUE((Singleton<CurriculumManager, Tag_Singleton_Manual>::exists()));
    EXPECT_TRUE(XFontManager::exists());
    EXPECT_NE(XFontManager::instance()->pageTexture(0), nullptr);
    ASSERT_TRUE(Ogre::ParticleSystemManager::exists());
    const Ogre::ParticleSystem* sparkle = Ogre::ParticleSystemManager::instance()->getTemplate("Sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getParticleQuota(), 25u);
    EXPECT_EQ(_PVSCalcArgument, -1);
    EXPECT_EQ(gm->mTitleExitReason, 1);
    EXPECT_EQ(gm->mActivityExitReason, 1);
    EXPECT_EQ(titleLog(), std::vector<std::string>{"TitleStart"});
    GameServices& services = GetGameServices();
    EXPECT_EQ(services.playerProfile, gm->profile);
    EXPECT_EQ(services.logging, gm->logging);
    EXPECT_EQ(services.microMod, gm->micromod);
    EXPECT_EQ(services.miscArchive, gm->miscArchive);
    EXPECT_EQ(gm->profile->loadResult(), PlayerProfile::LOAD_ABSENT);
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(gm->showFps, 1);
    // A new profile plays from 0 at full volumes.
    ASSERT_NE(gm->playTime, nullptr);
    EXPECT_EQ(gm->playTime->value(), 0);
    for (EAudioUsage u : {EAU_Voice, EAU_Music, EAU_SFX}) EXPECT_EQ(volume(gm, u), 4096);

    // The first update enters the main menu.
    EXPECT_TRUE(gm->Update(Fixed::fromRaw(100)));
    EXPECT_EQ(gm->GetCurrentState(), gm->GetState(AppGameManager::SLOT_MAIN_MENU));
    GameState* out = gm->GetState(1);
    EXPECT_EQ(gm->GetCurrentStateType(&out), -1);
    EXPECT_EQ(out, nullptr);
}

// Start-up binds the game logic data's car and track tables from the
// resource tree, so that what runs before any race (the developer's
// viewers) finds them; tear-down deletes the data.
TEST_F(GameManagerTest, StartUpBindsTheCarAndTrackTablesAndTearDownDeletesThem) {
    TitleOptions options;
    options.engineTables = true;
    start(options);
    const GameLogicData* logic = GameLogicData::sm_instance;
    ASSERT_NE(logic, nullptr);
    for (int car = 0; car < CAR_NUM; ++car) {
        ASSERT_NE(logic->getCarRes(car), nullptr) << car;
        EXPECT_EQ(logic->getCarRes(car)->getInt32(MemberName("id")), car);
    }
    for (int track = 0; track < TRACK_NUM; ++track) {
        ASSERT_NE(logic->getTrackRes(track), nullptr) << track;
        EXPECT_EQ(logic->getTrackRes(track)->getInt32(MemberName("id")), track);
    }
    stop();
    EXPECT_EQ(GameLogicData::sm_instance, nullptr);
}

// The profile reaches the learning log through the game manager's services:
// an awarded badge goes to the device as its achievement number (badge 26 is
// 28, the device counts from 1); the frames show its popup from the title's
// page until "in" (0.5 s) has played, paused or not.
TEST_F(GameManagerTest, AnAwardedBadgeReachesTheDeviceAndShowsItsPopup) {
    start();
    const uint32_t player = CSystemData::Instance()->GetCurrentPlayerID();
    const size_t before = LTM::CPlayerProfile::SavedBadges(player).size();
    gm->profile->getRecord<BadgeRecord>()->issueBadge(BADGE_COINS1000);
    std::vector<uint32_t> saved = LTM::CPlayerProfile::SavedBadges(player);
    ASSERT_EQ(saved.size(), before + 1);
    EXPECT_EQ(saved.back(), 29u);
    BadgeManager* badges = Singleton<BadgeManager, Tag_Singleton_Manual>::instance();
    ASSERT_EQ(badges->GetBageMenuList().size(), 1u);
    BadgeMenu* popup = badges->GetBageMenuList().front();
    frame(100);
    auto* label = dynamic_cast<XGUI::UIStatic*>(popup->GetDialog()->GetControl("Instruction"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Badge Earned!");
    gm->Pause();
    for (int i = 0; i < 19; ++i) frame(100);  // 2000 of 2048
    EXPECT_FALSE(popup->IsFinish());
    frame(100);
    EXPECT_TRUE(popup->IsFinish());
    frame(100);
    EXPECT_TRUE(badges->GetBageMenuList().empty());
}

TEST_F(GameManagerTest, DeveloperMarkerLaunchesTheDeveloperState) {
    ASSERT_TRUE(qzk_test::writeFile(dir / "tremlis", ""));
    start();
    EXPECT_EQ(gm->GetCurrentState(), nullptr);
    EXPECT_EQ(gm->GetPendingState(), gm->GetState(AppGameManager::SLOT_DEVELOPER));
    frame(100);
    EXPECT_EQ(gm->GetCurrentState(), gm->GetState(AppGameManager::SLOT_DEVELOPER));
}

TEST_F(GameManagerTest, AMissingParticleScriptIsSkipped) {
    TitleOptions options;
    options.particleScript = false;
    start(options);
    ASSERT_TRUE(Ogre::ParticleSystemManager::exists());
    EXPECT_EQ(Ogre::ParticleSystemManager::instance()->getTemplate("Sparkle"), nullptr);
    frame(100);
    EXPECT_NE(gm->GetCurrentState(), nullptr);
}

TEST_F(GameManagerTest, AMissingLoadingConfigStopsStartUp) {
    TitleOptions options;
    options.loadingConfig = false;
    ASSERT_TRUE(titlefix::buildTitle(dir, options));
    typedef Singleton<AppGameManager, Tag_Singleton_Manual> GM;
    EXPECT_DEATH(GM::create()->Initialize(), "!!! \"Load loading config file failed.\"");
}

TEST_F(GameManagerTest, LongStepsBecomeATenthForStatesAndPlayTime) {
    const struct { fx32 in, out; } cases[] = {
        {0, 0}, {1, 1}, {273, 273}, {2047, 2047}, {2048, 2048}, {2049, 410}, {3 * 4096, 410}, {INT32_MAX, 410}};
    start();
    run();
    for (const auto& c : cases) {
        int32_t before = gm->playTime->value();
        EXPECT_TRUE(gm->Update(Fixed::fromRaw(c.in)));
        ASSERT_FALSE(scene.steps.empty());
        EXPECT_EQ(scene.steps.back(), c.out) << c.in;
        EXPECT_EQ(gm->playTime->value() - before, c.out) << c.in;
    }
}

TEST_F(GameManagerTest, PausedManagerRunsNothingButCountsFpsTimeAndAnswersTrue) {
    start();
    run();
    gm->Pause();
    int32_t before = gm->playTime->value();
    fx32 fpsTime = gm->fpsTime;
    int32_t fpsFrames = gm->fpsFrames;
    EXPECT_TRUE(gm->Update(Fixed::fromRaw(100)));
    EXPECT_TRUE(scene.steps.empty());
    EXPECT_EQ(gm->playTime->value(), before);
    EXPECT_EQ(gm->fpsTime, fpsTime + 100);
    EXPECT_EQ(gm->fpsFrames, fpsFrames);
    gm->Resume();
    EXPECT_TRUE(gm->Update(Fixed::fromRaw(100)));
    EXPECT_EQ(scene.steps, std::vector<fx32>{100});
}

TEST_F(GameManagerTest, FrameRateOverHalfSecondWindows) {
    start();
    gm->ShowFPS(0);
    gm->ShowFPS(1);  // restarts the counter
    EXPECT_EQ(gm->fpsFrames, 0);
    for (int i = 0; i < 14; ++i) gm->Update(Fixed::fromRaw(136));
    EXPECT_EQ(gm->fpsFrames, 14);
    EXPECT_EQ(gm->fps, 0.0f);
    gm->Update(Fixed::fromRaw(2048 - 14 * 136));
    EXPECT_EQ(gm->fps, 30.0f);
    EXPECT_EQ(gm->fpsFrames, 0);
    EXPECT_EQ(gm->fpsTime, 0);
    // A window of 20 frames over 0.6 s: (20 x 2^24 / 2458) truncated, / 4096.
    for (int i = 0; i < 19; ++i) gm->Update(Fixed::fromRaw(100));
    gm->Update(Fixed::fromRaw(558));
    EXPECT_EQ(gm->fps, static_cast<float>((int64_t{20} << 24) / 2458) / 4096.0f);
}

TEST_F(GameManagerTest, PlayTimeStopsAtTheLargestValue) {
    start();
    gm->playTime->value() = INT32_MAX - 100;
    frame(410);
    EXPECT_EQ(gm->playTime->value(), INT32_MAX);
    frame(410);
    EXPECT_EQ(gm->playTime->value(), INT32_MAX);
}

TEST_F(GameManagerTest, HintKeyPrintsThePlayTime) {
    start();
    gm->playTime->value() = static_cast<int32_t>(3725.5 * 4096);
    InputMessage hint{IMT_KEY_DOWN, 0x200, 0, 0};
    std::string out = qzk_test::captureStdout([&] { gm->InputMsgHandler(hint); });
    EXPECT_NE(out.find("Total Play Time: 1:02:05\n"), std::string::npos) << out;
    InputMessage held{IMT_KEY_HOLD, 0x200, 0, 0};
    out = qzk_test::captureStdout([&] { gm->InputMsgHandler(held); });
    EXPECT_EQ(out.find("Total Play Time"), std::string::npos) << out;
}

TEST_F(GameManagerTest, TheKartsMarkTutorialsThroughTheServicesTheGameRegisters) {
    const KartGameServices* defaults = &KartGameServices::get();
    start();
    EXPECT_EQ(&KartGameServices::get(), &gm->kartServices);
    TutorialRecord* record = gm->profile->getRecord<TutorialRecord>();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->isPlayed(TutorialRecord::tiJellyFishCA));
    KartGameServices::get().setTutorialPlayed(KartGameServices::TUTORIAL_JELLYFISH_RIGHT);
    EXPECT_TRUE(record->isPlayed(TutorialRecord::tiJellyFishCA));
    EXPECT_FALSE(record->isPlayed(TutorialRecord::tiJellyFishWA));
    KartGameServices::get().setTutorialPlayed(KartGameServices::TUTORIAL_JELLYFISH_WRONG_LET_GO);
    EXPECT_TRUE(record->isPlayed(TutorialRecord::tiJellyFishWA));
    stop();
    EXPECT_EQ(&KartGameServices::get(), defaults);
}

TEST(TimeString, HoursMinutesSeconds) {
    const struct { double seconds; const char* text; } cases[] = {
        {0, "0:00:00"}, {59.99, "0:00:59"}, {60, "0:01:00"}, {3725.5, "1:02:05"}, {36000, "10:00:00"}, {-61, "0:-1:-1"}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeStringFromFx32(static_cast<int32_t>(c.seconds * 4096)), c.text) << c.seconds;
}

// The printed play time: whole seconds truncated toward zero even where a
// float would round the raw value up into the next second.
TEST(TimeString, FollowsThePagesRule) {
    for (const auto& c : qzk_test::kTimeTextCases)
        EXPECT_EQ(TimeStringFromFx32(static_cast<int32_t>(c.raw)), c.hours) << c.raw;
}

// The save written at tear-down gives the next start its play time and
// volumes: items 7 and 0, then 10 and out-of-range 15 and -4, clamped.
TEST_F(GameManagerTest, TearDownWritesTheSaveAndLogsTheExitLast) {
    const struct { int music, effects; fx32 musicVolume, effectsVolume; } cases[] = {
        {7, 0, 2867, 0}, {10, 15, 4096, 4096}, {-4, 3, 0, 1229}};
    int32_t played = 0;
    for (const auto& c : cases) {
        start();
        EXPECT_EQ(gm->playTime->value(), played);
        statistics(gm)->item<int32_t>(PlayerStatistic::MUSIC_VOLUME)->value() = c.music;
        statistics(gm)->item<int32_t>(PlayerStatistic::SFX_VOLUME)->value() = c.effects;
        frame(410);
        played += 410;
        gm->mTitleExitReason = 3;
        stop();
        EXPECT_TRUE(std::filesystem::exists(profileFolder() / "savedata"));
        ASSERT_FALSE(titleLog().empty());
        EXPECT_EQ(titleLog().back(), "TitleExit 3");
        // Everything is gone.
        EXPECT_FALSE(AudioDevice::sExists());
        EXPECT_FALSE(GLTextureManager::exists());
        EXPECT_FALSE((Singleton<BadgeManager, Tag_Singleton_Manual>::exists()));
        EXPECT_EQ(SResources::sResource, nullptr);
        EXPECT_EQ(GameLogicData::sm_instance, nullptr);
        EXPECT_EQ(GetGameServices().playerProfile, nullptr);
        EXPECT_EQ(GameStateSlots::Count(), 0);
        EXPECT_EQ(FrontEndReturn::Target(), nullptr);

        start();
        EXPECT_EQ(gm->profile->loadResult(), PlayerProfile::LOAD_DONE);
        EXPECT_EQ(volume(gm, EAU_Music), c.musicVolume) << c.music;
        EXPECT_EQ(volume(gm, EAU_SFX), c.effectsVolume) << c.effects;
        EXPECT_EQ(volume(gm, EAU_Voice), 4096);
        stop();
    }
    EXPECT_EQ(titleLog().size(), 12u);
}

// Every picture loaded while the game runs, the badge popup's included, is
// released by name through the texture manager that loaded it before the
// manager goes: none is left to a manager made anew during tear-down.
TEST_F(GameManagerTest, TearDownReleasesEveryPictureThroughItsOwnManager) {
    const std::string out = qzk_test::captureStdout([&] {
        start();
        gm->profile->getRecord<BadgeRecord>()->issueBadge(BADGE_COINS1000);
        for (int i = 0; i < 5; ++i) frame(100);
        stop();
    });
    std::map<std::string, int> held;
    const std::regex line(R"(\[GLTextureManager\] (Load|Release) Texture (\S+),)");
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        held[(*it)[2]] += (*it)[1] == "Load" ? 1 : -1;
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.count("UITexture/badge_panel.tga"), 1u) << out;
    for (const auto& [name, count] : held) EXPECT_EQ(count, 0) << name;
}
