// The heads-up display's life: construction, init and release, the frame's
// update and drawing, the power-up reel and the event that follows it.
#include "ZogKart/UI/HudManager.h"

#include "ZogKart/UI/HudLayout.h"

#include <GLES/gl.h>

#include "General/Debug/Trace.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PowerUp/LightningStrike.h"
#include "ZogKart/GameObjects/PowerUp/PowerupTutorial.h"
#include "ZogKart/UI/HudClientArrays.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/PowerUpItemShow.h"
#include "ZogKart/UI/PowerupTutorialLauncher.h"

using InGameTutorial::PowerupTutorial;

// The coin account is taken from the profile record and may be null.
HudManager::HudManager() : mCoinMan(getRecord<CoinMan>()) {}

// Only the button sprite is freed here; unInit, called first by the race, frees the rest and nulls
// the sprite so it is not deleted twice.
HudManager::~HudManager() {
    delete mButtonTutorial;
    mButtonTutorial = nullptr;
}

void HudManager::init(TextureManager* tm) {
    mRender.init();
    mTextureManager = tm;
    if (mRoulette == nullptr) mRoulette = new PowerUpItemShow();
    readMinimapBounds();
    initRainbow(HudLayoutNode("resource"));
    delete mLightning;
    // The lightning overlay is rebuilt on each init, and the old one is deleted first.
    mLightning = new LightningStrike(tm);
    createTutorialButton();
    PowerupTutorial::SafeDestroy(mPowerupTutorial);
    // The hint is created after the button sprite because it is handed that sprite.
    mPowerupTutorial = PowerupTutorial::CreateConditional(mButtonTutorial, this);
    mHintActive = false;
    // Reel stops route to OnPowerupAcquired.
    mRoulette->addListener(
        new EventDelegate<HudManager, PowerupAcquiredEventArgs>(this, &HudManager::OnPowerupAcquired));
}

void HudManager::unInit() {
    for (HudObject* object : mObjects) delete object;
    mObjects.clear();
    // The icon and minimap pointers are only cleared, not deleted, after the owned pictures go.
    for (HudObject*& icon : mCarIcons) icon = nullptr;
    mMinimap = nullptr;
    delete mRoulette;
    mRoulette = nullptr;
    mRender.unInit();
    delete mLightning;
    mLightning = nullptr;
    PowerupTutorial::SafeDestroy(mPowerupTutorial);
    mRainbow.unInit();
    delete mButtonTutorial;
    mButtonTutorial = nullptr;
}

void HudManager::reset() {
    mRainbow.reset();
    if (mRoulette != nullptr) mRoulette->reset();
}

Race* HudManager::currentRace() { return gScene != nullptr ? gScene->getRace() : nullptr; }

bool HudManager::playerStruck() {
    const Race* race = currentRace();
    // A non-zero mStrikeLook counts as struck; the lightning overlay updates and draws only then.
    return race != nullptr && race->mPlayerCar != nullptr && race->mPlayerCar->mStrikeLook != 0;
}

void HudManager::update(fx32 dt) {
    mRender.update(dt);
    if (mRoulette != nullptr) mRoulette->update(dt);
    updateMiniMap();
    updateRainbow(dt);
    if (mLightning != nullptr && playerStruck()) mLightning->Update(dt);
    PowerupTutorial::SafeUpdate(mPowerupTutorial, dt);
    // While the hint is active, holding the power-up button marks the tutorial as played,
    // deactivates the hint and hides the button sprite.
    if (mHintActive && (heldButtons() & kPowerUpButton) != 0) {
        PowerupTutorial::SetTutorialPlayed();
        PowerupTutorial::SafeActive(mPowerupTutorial, false);
        mButtonShown = false;
    }
    checkTutorialButtonShow();
    updateButtonTutorial(dt);
}

// The overlays after the batch change the client arrays too: they are
// handed back as the frame's 3D drawing left them.
void HudManager::render() {
    HudClientArrays arrays;
    arrays.save();
    mRender.render();
    mRender.beginRender();
    if (mLightning != nullptr && playerStruck()) mLightning->Render();
    // Culling is switched off before each overlay instead of once, so the hint does not rely on
    // what the rainbow's drawing left set.
    glDisable(GL_CULL_FACE);
    renderRainbow();
    glDisable(GL_CULL_FACE);
    PowerupTutorial::SafeRender(mPowerupTutorial);
    if (mButtonShown && mButtonTutorial != nullptr) renderButtonTutorial();
    mRender.endRender();
    arrays.restore();
}

void HudManager::showPowerUp(EWeaponType type) {
    // Without a reel the weapon is not shown.
    if (mRoulette != nullptr) mRoulette->showPowerUp(type);
}

void HudManager::OnPowerupAcquired(PowerupAcquiredEventArgs&) {
    Race* race = currentRace();
    // After the finish the kart drives on by autopilot through crates: a
    // tutorial page then would stop the finish stage under it.
    if (race == nullptr || race->isRaceOver()) return;
    // Race modes that do not implement PowerupTutorialLauncher get no tutorial.
    if (auto* launcher = dynamic_cast<PowerupTutorialLauncher*>(race)) launcher->LaunchPowerupTutorial();
}
