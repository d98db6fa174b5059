// Scene: the set-up of the race world's services, the loading of the race
// (karts, track, sky) with the loading screen advanced between the steps,
// and the tear-down at the end of the race.
#include "General/Audio/AudioDevice.h"
#include "General/Collision/CollisionManager.h"
#include "General/ConfigSystem/GameConfig.h"
#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/ParticleSystem/particle/Render/OgreParticleTextures.h"
#include "RacingEngine/Car/Parts/AIConfigure.h"
#include "RacingEngine/Car/Parts/CarLook.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/Display/BillboardRenderer.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/CarPart/CarRenderInfoMgr.h"
#include "RacingEngine/Display/QuadRenderService.h"
#include "RacingEngine/Display/SkyBox.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Model/AnimatedModel/AnimBanks.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Race/Scene/SceneLoaded.h"
#include "RacingEngine/Race/Scene/SoundListener.h"
#include "RacingEngine/Track/Track.h"

namespace {

// The fog of "Module.Fog", read at every set-up; nothing draws with it.
float FogDensity = 0;
float FogStart = 0;
float FogEnd = 0;

// A missing value reads as 0.
float readFloat(const ConfigFile& config, const char* name) {
    float value = 0;
    return config.getProperty_Float(name, value) ? value : 0.0f;
}

void readFogConfiguration() {
    ConfigFile* config = GetGlobalConfig();
    const std::string saved = config->getCurrentPath();
    config->setCurrentPath("Module.Fog");
    FogDensity = readFloat(*config, "FogDensity");
    FogStart = readFloat(*config, "FogStart");
    FogEnd = readFloat(*config, "FogEnd");
    config->setCurrentPath(saved.c_str());
}

// False when a kart's body file was refused as the karts loaded: the kart
// would race unseen.
bool kartBodiesLoaded(const Race& race) {
    const CarRenderInfoMgr* infos = race.mCarRenderInfoMgr;
    for (int i = 0; infos != nullptr && i < infos->getCount(); ++i)
        if (const CarRenderInfo* info = infos->get(i); info != nullptr && info->bodyRefused()) return false;
    return true;
}

}  // namespace

Scene::FogValues Scene::fogValues() { return {FogDensity, FogStart, FogEnd}; }

void Scene::Initialize() {
    TRACE("Scene::Initialize() start.");
    readFogConfiguration();
    mTextureAnimator = new TextureAnimator();
    mTextureManager = new TextureManager(mTextureAnimator);
    Ogre::setParticleTextureManager(mTextureManager);
    mBillboardService = new BillboardService();
    mBillboardService->Initialize();
    SetSceneBillboardService(mBillboardService);
    mQuadRenderService = new QuadRenderService();
    mQuadRenderService->Initialize();
    CameraManager::init();
    // Before any kart loads: the drivers' figures file their skeletons,
    // actions and models there.
    anim::createBanks();
    TRACE("Scene::Initialize() end.");
}

void Scene::Destroy() {
    TRACE("Scene::Destroy() start.");
    CameraManager::exit();
    if (AudioDevice::sExists()) AudioDevice::sInstance()->stopAll();
    dropMessages();
    delete mSkyBox;
    mSkyBox = nullptr;
    delete mTrack;
    mTrack = nullptr;
    if (mRace != nullptr) mRace->release();
    // The computer karts' tuning is read again for the next race.
    AIConfigure::release();
    anim::destroyBanks();
    CameraManager::exit();
    Ogre::setParticleTextureManager(nullptr);
    delete mTextureManager;
    mTextureManager = nullptr;
    delete mTextureAnimator;
    mTextureAnimator = nullptr;
    mViewerMode = False;
    BillboardRenderer::Destroy();
    SetSceneBillboardService(nullptr);
    if (mBillboardService != nullptr) mBillboardService->Destroy();
    delete mBillboardService;
    mBillboardService = nullptr;
    if (mQuadRenderService != nullptr) mQuadRenderService->Destroy();
    delete mQuadRenderService;
    mQuadRenderService = nullptr;
    if (SoundListener::exists()) SoundListener::destroy();
    if (mCollideWorld == mCollisionManager) mCollideWorld = nullptr;
    delete mCollisionManager;
    mCollisionManager = nullptr;
    TRACE("Scene::Destroy() end.");
}

void Scene::load() {
    TRACE("Scene:load()!");
    if (mCollideWorld == nullptr) {
        mCollisionManager = new CollisionManager();
        mCollideWorld = mCollisionManager;
    }
    CameraManager::setCamera(CameraType_Race);
    LoadingHook::LoadingUpdate();
    QZK_ASSERT_MSG(mRace != nullptr, "mRace");
    mRace->init(this, mTextureManager);
    LoadingHook::LoadingUpdate();
    loadTrack();
    LoadingHook::LoadingUpdate();
    const RaceSettings& settings = GameLogicData::sm_instance->getRaceSettings();
    // Karts placed on a track that was refused would drive on sections that
    // do not exist: the race stops here and its caller does not start it.
    if (mTrack == nullptr || mTrack->trackInfo() == nullptr) {
        TRACE("Race refused: track %d cannot be loaded (its files are named above).\n", int(settings.mTrackId));
        return;
    }
    mRace->loadCars(settings.mPlayerDriver, nullptr);
    LoadingHook::LoadingUpdate();
    if (!kartBodiesLoaded(*mRace)) {
        TRACE("Race refused: a kart's body cannot be loaded (its file is named above).\n");
        return;
    }
    BillboardRenderer::Initialize();
    LoadingHook::LoadingUpdate();
    mCollideWorld->InitSweepAndPrune();
}

bool isRaceLoaded(const Scene& scene) {
    const Race* race = scene.getRace();
    return scene.mTrack != nullptr && scene.mTrack->trackInfo() != nullptr && race != nullptr && !race->mCars.empty() &&
           kartBodiesLoaded(*race);
}

void Scene::loadTrack() {
    const int trackId = GameLogicData::sm_instance->getRaceSettings().mTrackId;
    const SResource* resource = GameLogicData::sm_instance->getTrackRes(trackId);
    LoadingHook::LoadingUpdate();
    mTrack = new Track(this, mTextureManager);
    mTrack->loadTrack(trackId, resource);
    LoadingHook::LoadingUpdate();
    CarLook::sDrawLight = False;
    mSkyBox = new SkyBox();
    mSkyBox->load(mTextureManager, trackId);
    LoadingHook::LoadingUpdate();
}
