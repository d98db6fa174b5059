// The race scene's set-up and tear-down: the traces, the services it makes
// and registers, the animation banks' slots, what goes in which order at
// the end (the karts before the banks and textures they use), playing
// sounds stopped, and queued messages deleted without delivery.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "General/Audio/AudioDevice.h"
#include "General/Collision/CollisionManager.h"
#include "General/ParticleSystem/particle/Render/OgreParticleTextures.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Car/Parts/KartMessages.h"
#include "RacingEngine/Car/Parts/MessageHandler.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Model/AnimatedModel/AnimBanks.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Race/Scene/SoundListener.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"

namespace {

// A race that notes, when the scene releases it, which of the scene's
// services its karts could still reach.
class ReleaseRace : public Race {
public:
    void release() override {
        ++releases;
        banksAlive = anim::SkeletonBank::sSkeBankInstance != nullptr && anim::ActionBank::sActBankInstance != nullptr &&
                     anim::AnimModelBank::sAniMdlBankInstance != nullptr;
        texturesAlive = mScene->mTextureManager != nullptr;
        Race::release();
    }
    int releases = 0;
    bool banksAlive = false;
    bool texturesAlive = false;
};

class CountingReceiver : public MessageHandler {
public:
    void HandleMsg(const MessageBase&) override { ++count; }
    int count = 0;
};

class SceneSetupTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        race.mScene = &scene;
        scene.mRace = &race;
    }
    void TearDown() override {
        if (!destroyed) qzk_test::captureStdout([this] { scene.Destroy(); });
    }
    std::string initialize() {
        return qzk_test::captureStdout([this] { scene.Initialize(); });
    }
    std::string destroy() {
        destroyed = true;
        return qzk_test::captureStdout([this] { scene.Destroy(); });
    }

    ReleaseRace race;
    Scene scene;
    bool destroyed = false;
};

// The position of text in out, or npos.
std::size_t at(const std::string& out, const char* text) { return out.find(text); }

TEST_F(SceneSetupTest, InitializeMakesAndRegistersTheServicesAndDestroyWithdrawsThem) {
    const std::string in = initialize();
    ASSERT_NE(at(in, "Scene::Initialize() start.\n"), std::string::npos) << in;
    ASSERT_NE(at(in, "Scene::Initialize() end.\n"), std::string::npos) << in;
    EXPECT_LT(at(in, "start."), at(in, "end."));

    ASSERT_NE(scene.mTextureAnimator, nullptr);
    ASSERT_NE(scene.mTextureManager, nullptr);
    ASSERT_NE(scene.mBillboardService, nullptr);
    ASSERT_NE(scene.mQuadRenderService, nullptr);
    EXPECT_EQ(GetSceneBillboardService(), scene.mBillboardService);
    EXPECT_EQ(Ogre::getParticleTextureManager(), scene.mTextureManager);
    // Each bank has its 100 free slots before any kart loads.
    ASSERT_NE(anim::SkeletonBank::sSkeBankInstance, nullptr);
    ASSERT_NE(anim::ActionBank::sActBankInstance, nullptr);
    ASSERT_NE(anim::AnimModelBank::sAniMdlBankInstance, nullptr);
    EXPECT_EQ(anim::SkeletonBank::sSkeBankInstance->getCapacity(), 100);
    EXPECT_EQ(anim::ActionBank::sActBankInstance->getCapacity(), 100);
    EXPECT_EQ(anim::AnimModelBank::sAniMdlBankInstance->getCapacity(), 100);
    EXPECT_EQ(anim::SkeletonBank::sSkeBankInstance->find(0), nullptr);
    EXPECT_NE(CameraManager::mCameraList[CameraType_Race], nullptr);

    scene.mViewerMode = True;
    SoundListener::create();  // the listener record, if one was made, goes with the scene
    const std::string out = destroy();
    ASSERT_NE(at(out, "Scene::Destroy() start.\n"), std::string::npos) << out;
    ASSERT_NE(at(out, "Scene::Destroy() end.\n"), std::string::npos) << out;
    EXPECT_LT(at(out, "start."), at(out, "end."));

    EXPECT_EQ(scene.mTextureAnimator, nullptr);
    EXPECT_EQ(scene.mTextureManager, nullptr);
    EXPECT_EQ(scene.mBillboardService, nullptr);
    EXPECT_EQ(scene.mQuadRenderService, nullptr);
    EXPECT_EQ(GetSceneBillboardService(), nullptr);
    EXPECT_EQ(Ogre::getParticleTextureManager(), nullptr);
    EXPECT_EQ(anim::SkeletonBank::sSkeBankInstance, nullptr);
    EXPECT_EQ(anim::ActionBank::sActBankInstance, nullptr);
    EXPECT_EQ(anim::AnimModelBank::sAniMdlBankInstance, nullptr);
    EXPECT_EQ(CameraManager::mCameraList[CameraType_Race], nullptr);
    EXPECT_FALSE(scene.mViewerMode);
    EXPECT_FALSE(SoundListener::exists());
}

// The listener record follows a kart: its body direction, that direction
// times its speed, its position; in camera mode the first race camera's
// position; a null kart changes nothing.
TEST(SoundListenerTest, FollowsTheKartOrTheFirstRaceCamera) {
    Car car;
    car.mBehavior.mCarDir = Vector3Fx(0, 0, -4096);
    car.mBehavior.mSpeed = 2 * 4096 + 2048;  // 2.5
    car.mBehavior.mPosition = Vector3Fx(4096, 2 * 4096, 3 * 4096);
    qzk_test::Services life;
    SoundListener* listener = life.make<SoundListener>();
    listener->update(&car);
    EXPECT_EQ(listener->mCar, &car);
    EXPECT_EQ(listener->mDirection, Vector3Fx(0, 0, -4096));
    EXPECT_EQ(listener->mVelocity, Vector3Fx(0, 0, -10240));  // 2.5 units a second along -z
    EXPECT_EQ(listener->mPosition, Vector3Fx(4096, 8192, 12288));

    Camera camera;
    camera.setPosition({-4096, 0, 40960});
    Camera* const saved = CameraManager::mCameraList[0];
    CameraManager::mCameraList[0] = &camera;
    listener->mMode = SoundListener::FromCamera;
    listener->update(&car);
    EXPECT_EQ(listener->mPosition, Vector3Fx(-4096, 0, 40960));
    listener->update(nullptr);
    EXPECT_EQ(listener->mCar, &car);
    EXPECT_EQ(listener->mPosition, Vector3Fx(-4096, 0, 40960));
    CameraManager::mCameraList[0] = saved;
}

// Nothing makes the record but its owner: a use before its creation, or
// after the scene deleted it, stops naming the type.
TEST(SoundListenerTest, AUseWithoutTheRecordStopsNamingIt) {
    // An earlier case in this program may have made and deleted it.
    EXPECT_DEATH(SoundListener::instance(),
                 "SoundListener used before it was created|SoundListener used after it was destroyed");
    EXPECT_DEATH((SoundListener::create(), SoundListener::destroy(), SoundListener::instance()),
                 "SoundListener used after it was destroyed");
}

// The fog values come from "Module.Fog" at every set-up; a missing one
// reads as 0.
TEST_F(SceneSetupTest, InitializeReadsTheFogValues) {
    ASSERT_TRUE(racedisplay_test::useConfiguration(
        {{"Fog", {{"FogDensity", "float", "0.25"}, {"FogStart", "float", "10.5"}, {"FogEnd", "float", "80"}}}}));
    initialize();
    Scene::FogValues fog = Scene::fogValues();
    EXPECT_EQ(fog.density, 0.25f);
    EXPECT_EQ(fog.start, 10.5f);
    EXPECT_EQ(fog.end, 80.0f);
    destroy();
    ASSERT_TRUE(racedisplay_test::useConfiguration({{"Fog", {{"FogEnd", "float", "30"}}}}));
    destroyed = false;
    initialize();
    fog = Scene::fogValues();
    EXPECT_EQ(fog.density, 0.0f);
    EXPECT_EQ(fog.start, 0.0f);
    EXPECT_EQ(fog.end, 30.0f);
}

TEST_F(SceneSetupTest, TheKartsGoBeforeTheBanksAndTexturesTheyUse) {
    initialize();
    destroy();
    EXPECT_EQ(race.releases, 1);
    EXPECT_TRUE(race.banksAlive);
    EXPECT_TRUE(race.texturesAlive);
}

TEST_F(SceneSetupTest, QueuedMessagesAreDeletedUndeliveredAtDestroy) {
    initialize();
    CountingReceiver receiver;
    MsgKartSpinOnGround message;
    message.mReceiver = &receiver;
    scene.PostSceneMessage(message);
    scene.PostSceneMessage(message);
    ASSERT_EQ(scene.getQueuedMessageCount(), 2);
    destroy();
    // Deleted (LeakSanitizer would report the clones otherwise), not handed
    // to a receiver that may already be gone.
    EXPECT_EQ(scene.getQueuedMessageCount(), 0);
    EXPECT_EQ(receiver.count, 0);
}

class SceneSoundTest : public SceneSetupTest {
protected:
    void SetUp() override {
        SceneSetupTest::SetUp();
        oldCwd = qzk_test::enterAudioTitle(folder.path());
        ASSERT_TRUE(qzk_test::loadCueTones(audio, folder.path(), {{"engine", "engine.wav"}, {"horn", "horn.wav"}}));
    }
    void TearDown() override {
        SceneSetupTest::TearDown();
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
    }
    qzk_test::TempFolder folder;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
};

TEST_F(SceneSoundTest, DestroyStopsEverySoundStillPlaying) {
    initialize();
    ASSERT_NE(AudioDevice::sInstance()->PlaySoundCue("engine"), 0u);
    ASSERT_NE(AudioDevice::sInstance()->PlaySoundCue("horn"), 0u);
    // The stand-in's channels of the two cues; a Stop entry names its channel.
    std::vector<uint32_t> started;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        started.push_back(e.result);
    ASSERT_EQ(started.size(), 2u);
    Platform::Audio::clearLog();
    destroy();
    std::vector<uint32_t> stopped;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Stop))
        stopped.push_back(e.id);
    std::sort(started.begin(), started.end());
    std::sort(stopped.begin(), stopped.end());
    EXPECT_EQ(stopped, started);
}

// Every go and finish frame puts the listener where the player's kart is.
TEST_F(SceneSoundTest, TheListenerFollowsThePlayersKartEachFrame) {
    initialize();
    CollisionManager world;
    scene.mCollideWorld = &world;
    gScene = &scene;
    {
        Car kart;
        race.mPlayerCar = &kart;
        VORCarBehavior& b = kart.mBehavior;
        b.mSpeed = 8192;
        b.mVelocityDir = Vector3Fx(0, 0, 4096);
        const fx32 z[3] = {-20480, -12288, 40960};  // -5.0, -3.0, 10.0
        for (int f = 0; f < 3; ++f) {
            b.mPosition = Vector3Fx(40960, 8192, z[f]);
            if (f < 2) scene.UpdateSceneGoStage(68);
            else scene.UpdateSceneFinishStage(68);
            const Math3D::vec3 expected(Fixed(10), Fixed(2), Fixed::fromRaw(z[f]));
            EXPECT_EQ(AudioDevice::sInstance()->getListenerPosition(), expected) << f;
        }
        race.mPlayerCar = nullptr;
    }
    gScene = nullptr;
    scene.mCollideWorld = nullptr;
}

// A kart made in a race gets its driver figure, textured through the
// scene's texture manager, from the sample title's engine resources.
class SceneDriverTest : public SceneSetupTest {
protected:
    void SetUp() override {
        SceneSetupTest::SetUp();
        sample.workingFolder(qzk_test::sampleTitleDir());
        ASSERT_TRUE(sample.engineArchive());
        qzk_test::captureStdout([this] { sample.resourceTree(); });
        CarDriver::preLoad();
        scene.mCollideWorld = &world;
        gScene = &scene;
    }
    void TearDown() override {
        SceneSetupTest::TearDown();
        gScene = nullptr;
        EXPECT_EQ(gxGetTextureManager()->count(), 0u);
        sample.stopAll();
    }
    qzk_test::Services sample;  // the sample title's archive and tree
    CollisionManager world;
};

TEST_F(SceneDriverTest, AKartInTheRaceGetsItsDriverFigure) {
    initialize();
    {
        Car kart;
        kart.initDriver(CarDriverInfo::DriverType(2));
        ASSERT_NE(kart.mDriver, nullptr);
        EXPECT_EQ(kart.getDriverType(), CarDriverInfo::DriverType(2));
        ASSERT_NE(kart.mDriver->getAnimation(), nullptr);
        EXPECT_TRUE(kart.mDriver->getAnimation()->isLoaded());
        EXPECT_GT(gxGetTextureManager()->count(), 0u);  // the figure's textures, through the scene's manager
    }
    destroy();
}

// The race hands the count-down poses to the player's driver only: the
// cheer (action 9) when the count-down starts, the lean (action 1) when
// it is left; a race without a player's kart ignores both.
TEST_F(SceneDriverTest, TheCountDownPosesGoToThePlayersDriver) {
    initialize();
    {
        Car player, other;
        player.initDriver(CarDriverInfo::DriverType(2));
        other.initDriver(CarDriverInfo::DriverType(3));
        ASSERT_NE(player.mDriver, nullptr);
        ASSERT_NE(other.mDriver, nullptr);
        const int otherAction = other.mDriver->getAnimation()->getAnimInfo().mActionId;
        race.setDriverPlayAnimAtCountDown();  // no player's kart yet
        race.mPlayerCar = &player;
        race.setDriverPlayAnimAtCountDown();
        EXPECT_EQ(player.mDriver->getAnimation()->getAnimInfo().mActionId, 9);
        EXPECT_EQ(player.mDriver->getAnimation()->getAnimInfo().mRate, 1750);
        EXPECT_EQ(other.mDriver->getAnimation()->getAnimInfo().mActionId, otherAction);
        race.setDriverStopAnimAtCountDown();
        EXPECT_EQ(player.mDriver->getAnimation()->getAnimInfo().mActionId, 1);
        race.mPlayerCar = nullptr;
    }
    destroy();
}

}  // namespace
