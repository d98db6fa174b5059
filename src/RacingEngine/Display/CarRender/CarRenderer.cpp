// CarRenderer: set-up from the configuration, the resource tree and the
// particle script; reset, the start-line switch and release.
#include "RacingEngine/Display/CarRender/CarRenderer.h"

#include <string>

#include "General/ConfigSystem/ConfigFile.h"
#include "General/ConfigSystem/GameConfig.h"
#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/CarPart/CarRenderInfo.h"
#include "RacingEngine/Display/CarRender/CarPowerUpLooks.h"
#include "RacingEngine/Display/DynamicObject.h"
#include "RacingEngine/Race/Scene/Scene.h"

// All renderers share one settings block, and each init rereads it, so every kart uses the values
// from the last read.
CarRenderer::Settings CarRenderer::sSettings;

namespace {

void destroySystem(Ogre::ParticleSystem*& system) {
    // Without the manager the system's parts went with its factories.
    if (system != nullptr && Ogre::ParticleSystemManager::exists())
        Ogre::ParticleSystemManager::instance()->destroySystemImpl(system);
    // The pointer is nulled either way, so releaseAll can run again without touching a destroyed
    // system.
    system = nullptr;
}

}  // namespace

CarRenderer::~CarRenderer() { releaseAll(); }

// releaseAll works on a fresh or half set-up renderer: each member is checked or deleted as null
// and then reset to null.
void CarRenderer::releaseAll() {
    if (mHookModel != nullptr) mHookModel->release();
    delete mHookModel;
    mHookModel = nullptr;
    mHookBlob.clear();
    destroySystem(mSpeedLine);
    destroySystem(mDust);
    destroySystem(mSplash);
    destroySystem(mSplashL);
    delete mBSRenderer;
    mBSRenderer = nullptr;
    delete mLightningHitRenderer;
    mLightningHitRenderer = nullptr;
    // The anchor resource is released before deletion, matching the init call made in
    // createPowerUpLooks.
    if (mAnchorResource != nullptr) mAnchorResource->release();
    delete mAnchorResource;
    mAnchorResource = nullptr;
}

void CarRenderer::init(Car* car, CarRenderInfo* info, Boolean isAI) {
    // Releasing first lets init run again on the same renderer without leaking the previous looks
    // and systems.
    releaseAll();
    mCar = car;
    mInfo = info;
    mIsAI = isAI;
    readSettings();
    // The hook model and power-up looks take the scene's texture manager, so without a scene there
    // are none; AI karts also get no hook model and no particle systems.
    if (gScene != nullptr) {
        if (!isAI) loadHookModel();
        createPowerUpLooks();
    }
    if (!isAI) createParticleSystems();
    mSpeedLineTime = 0;
}

// The seven keys go through one value: a missing key keeps the value read
// for the key before it.
void CarRenderer::readSettings() {
    ConfigFile* config = GetGlobalConfig();
    if (config == nullptr) return;
    // The current path is saved and restored so that readers after this one see the path they set.
    const std::string saved = config->getCurrentPath();
    config->setCurrentPath("Module.Car");
    struct Key {
        const char* name;
        fx32* value;
    } const keys[] = {
        {"Wheel_FakeRadius", &sSettings.wheelFakeRadius},
        {"Wheel_FullAngle", &sSettings.wheelFullAngle},
        {"Wheel_MaxRotateThetaAngle", &sSettings.wheelMaxRotateThetaAngle},
        {"Propeller_FakeRadius", &sSettings.propellerFakeRadius},
        {"Propeller_FullAngle", &sSettings.propellerFullAngle},
        {"Propeller_MaxRotateThetaAngle", &sSettings.propellerMaxRotateThetaAngle},
        {"Effect_DarkColorDepth", &sSettings.darkColorDepth},
    };
    // value starts at 0, so a missing first key sets its setting to 0.
    float value = 0.0f;
    for (const Key& k : keys) {
        config->getProperty_Float(k.name, value);
        *k.value = gFloatToFx32(value);
    }
    config->setCurrentPath(saved.c_str());
}

// The turn-around hook: read whole, its lists loaded with the scene's
// textures. A missing or refused model leaves none (traced).
void CarRenderer::loadHookModel() {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* hook = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "turnaroundhook");
    if (hook == nullptr) {
        TRACE("Turn-around hook: no \"tracks\"/\"trackobjectconfig\"/\"turnaroundhook\", no model.\n");
        return;
    }
    // The model is kept only after gLoadModelFile accepts it; on refusal it is deleted, and
    // mHookModel stays null from releaseAll.
    auto* model = new ModelData;
    if (!gLoadModelFile(hook->getFileId(MemberName("model")), "Turn-around hook", mHookBlob, *model)) {
        delete model;
        return;
    }
    mHookModel = model;
    mHookTextures = gScene->mTextureManager;
    const SResource* textures = srChild(hook, "textures");
    for (int k = 0; k < model->getNumDisplayLists(); ++k)
        if (DisplayList* list = model->getDisplayList(k)) list->loadAllTextures(textures, mHookTextures, 0);
}

void CarRenderer::createPowerUpLooks() {
    CarPowerUpLooks* looks = CarPowerUpLooks::get();
    if (looks == nullptr) return;
    TextureManager* textures = gScene->mTextureManager;
    mBSRenderer = looks->createBubbleShield(mCar, textures);
    // Once a maker is registered, the bubble shield and strike hit must be made; the anchor may be
    // null, and it is then not initialised.
    QZK_ASSERT_MSG(mBSRenderer != nullptr, "mBSRenderer != 0");
    mLightningHitRenderer = looks->createLightningHit(mCar, textures);
    QZK_ASSERT_MSG(mLightningHitRenderer != nullptr, "mLightningHitRenderer != 0");
    mAnchorResource = looks->createAnchorResource();
    if (mAnchorResource != nullptr) mAnchorResource->init(textures);
}

// A missing template leaves its system null (the manager traces it) and
// the effect is skipped, the speed lines too.
void CarRenderer::createParticleSystems() {
    // The particle manager is created on first use, so the first player kart's init sets it up and
    // later ones reuse it.
    if (!Ogre::ParticleSystemManager::exists()) Ogre::ParticleSystemManager::create();
    Ogre::ParticleSystemManager* manager = Ogre::ParticleSystemManager::instance();
    mSpeedLine = manager->createSystemImpl("speedline");
    if (mSpeedLine != nullptr) mSpeedLine->_update(0);
    mDust = manager->createSystemImpl("DriveDust_LX");
    mSplash = manager->createSystemImpl("splash");
    mSplashL = manager->createSystemImpl("splash_L");
}

void CarRenderer::reset() {
    // reset returns blink, flags, timers and effect requests to their start values and empties the
    // dust and splash systems; the speed line keeps its particles.
    mBlinkAlpha = 4096;
    mDisplayFlag = 0;
    mBlinkTime = 0;
    mSpeedLineTime = 0;
    mDustRequest = False;
    mSplashRequest = False;
    if (mDust != nullptr) mDust->clear();
    if (mSplashL != nullptr) mSplashL->clear();
    if (mSplash != nullptr) mSplash->clear();
}

// Only computer-driven karts load a start-line body: the others keep the
// race body and show no driver change.
void CarRenderer::EnableStartlineRender(int on) {
    // The flag is kept even without an info; turning off always returns to the race body, and
    // turning on switches only when a start-line body was loaded.
    mStartLineRender = on != 0;
    if (mInfo == nullptr) return;
    if (on == 0) mInfo->switchBodyUsedIndex(EBIT_Race);
    else if (mInfo->getBody(EBIT_StartLine) != nullptr) mInfo->switchBodyUsedIndex(EBIT_StartLine);
}

void CarRenderer::setDrawBoost(Boolean on) {
    // Only the FLAG_BOOST bit changes; the other display flags are kept.
    if (on) mDisplayFlag |= FLAG_BOOST;
    else mDisplayFlag &= ~FLAG_BOOST;
}

VecFx32 CarRenderer::getSmokePosition(int idx) const {
    // The smoke getters assert an info, while getGroundPos falls back to 0 without an info or a
    // body.
    QZK_ASSERT_MSG(mInfo != nullptr, "mDisplayInfo");
    return mInfo->getSmokePosition(idx);
}

int CarRenderer::getNumSmokePosition() const {
    QZK_ASSERT_MSG(mInfo != nullptr, "mDisplayInfo");
    return mInfo->getNumSmokePosition();
}

fx32 CarRenderer::getGroundPos() const {
    const CarBodyRenderInfo* body = mInfo != nullptr ? mInfo->getBody() : nullptr;
    return body != nullptr ? body->getGroundPos() : 0;
}

void CarRenderer::doShaking() {
    // Nothing moves unless FLAG_SHAKE is set; each axis gets its own sShaking call with the same
    // extent.
    if ((mDisplayFlag & FLAG_SHAKE) == 0) return;
    mPosition.x = Random::sShaking(mPosition.x, sParamShakingExtent);
    mPosition.y = Random::sShaking(mPosition.y, sParamShakingExtent);
    mPosition.z = Random::sShaking(mPosition.z, sParamShakingExtent);
}

void CarRenderer::doCarBodyShaking() {
    // Unlike doShaking, this runs without a flag check, moves only y and replaces the jitter on
    // each call, scaling the shaken 0 by 410 through gMulFx32.
    mDriverJitter = Vector3Fx(0, gMulFx32(Random::sShaking(0, sParamShakingExtent), 410), 0);
}
