// CarRenderer: draws one kart from its render info: the body's display
// lists, the wheels or propeller, the driver figure, the dust, splash and
// speed-line particle effects and the looks of power-ups. It also animates
// what belongs to the picture only: the translucent blinking after a
// respawn, the driver's jitter, the wheel and propeller spin and the
// emission that follows the kart's speed and road surface. The kart copies
// its pose in and calls update once a frame after collisions; the scene
// draws it. Computer-driven karts have no particle effects and show their
// driver only at the start line. It is the kart's look (CarLook), made for
// every kart through the creation hook (CarRenderHook).
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/Boolean.h"
#include "General/Math/FxMtx.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Car/Parts/CarLook.h"
#include "RacingEngine/Car/Parts/Wheel.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Display/ModelData.h"

class Car;
class CarAnchorLook;
class CarDriver;
class CarEffectLook;
class CarPartRenderInfo;
class CarRenderInfo;
class SResource;
class TextureManager;

namespace Ogre {
class ParticleSystem;
}

class CarRenderer : public CarLook {
public:
    // The "Module.Car" settings shared by all karts (fx32; degrees for the
    // angles), read at every init.
    struct Settings {
        fx32 wheelFakeRadius = 0;
        fx32 wheelFullAngle = 0;
        fx32 wheelMaxRotateThetaAngle = 0;
        fx32 propellerFakeRadius = 0;
        fx32 propellerFullAngle = 0;
        fx32 propellerMaxRotateThetaAngle = 0;
        fx32 darkColorDepth = 0;
    };

    CarRenderer() = default;
    ~CarRenderer() override;
    CarRenderer(const CarRenderer&) = delete;
    CarRenderer& operator=(const CarRenderer&) = delete;

    // Keeps the kart and its look, reads the settings; in a race also the
    // hook model (karts not computer-driven) and the power-up looks; the
    // particle systems for karts not computer-driven.
    void init(Car* car, CarRenderInfo* info, Boolean isAI) override;
    void initForArtTool(Car* car, CarRenderInfo* info, Boolean isAI) { init(car, info, isAI); }
    // Alpha 1.0, flags, blink, speed lines, dust and splash off; the dust
    // and splash systems lose their particles. The blink rate stays.
    void reset() override;
    // Blinking, the driver's alpha and jitter, the particle effects and the
    // power-up looks, by dt fx32 seconds.
    void update(fx32 dt) override;
    void updateParticleSystem(fx32 dt);

    void render() override;
    void renderTransparentSFX() override;
    void renderForArtTool() override;
    void renderPlayerCar();
    void renderAiCar();
    void renderCarBody();
    void renderCarPart();
    void renderAnchorDrag();
    void renderBubbleShield();
    void renderTurnAroundHook();
    void renderPlayerModleCar();
    // Draws nothing.
    void renderShadow() {}
    void renderPlayerCarInMenu() {}
    void renderCarBodyInMenu() {}

    // On: start-line drawing and body 1; off: body 0.
    void EnableStartlineRender(int on) override;
    void setDrawBoost(Boolean on);
    VecFx32 getSmokePosition(int idx) const;
    int getNumSmokePosition() const;
    Wheel* getWheel(Wheel::EWheel i) const { return mWheels != nullptr ? &mWheels[i] : nullptr; }
    fx32 getGroundPos() const;
    // Flag bit 1: each coordinate of the position shaken by "shakingextent".
    void doShaking();
    void doCarBodyShaking();

    // The kart transform (pivot rotation, second orientation, orientation,
    // position) as a row-vector matrix, and GL's 16.16 form of one.
    MtxFx43 kartTransform() const;
    static void multGL(const MtxFx43& m);
    // One wheel at part position of the body, or the propeller.
    void RenderWheel(int partPosition);
    void RenderPropeller();
    // Degrees the spin advances for the kart's speed over its frame.
    fx32 spinIncrement(fx32 fakeRadius, fx32 maxAngle) const;

    static Settings sSettings;

    fx32 mBlinkRate = -3 * 4096;
    fx32 mBlinkAlpha = 4096;
    Vector3Fx mDriverJitter;
    ModelData* mHookModel = nullptr;
    TextureManager* mHookTextures = nullptr;
    fx32 mSpeedLineTime = 0;
    Ogre::ParticleSystem* mSpeedLine = nullptr;
    Ogre::ParticleSystem* mDust = nullptr;
    Ogre::ParticleSystem* mSplash = nullptr;
    Ogre::ParticleSystem* mSplashL = nullptr;
    CarEffectLook* mBSRenderer = nullptr;
    CarEffectLook* mLightningHitRenderer = nullptr;
    CarAnchorLook* mAnchorResource = nullptr;
    fx32 mWheelAngle = 0;
    fx32 mPropellerAngle = 0;

private:
    static void readSettings();
    void loadHookModel();
    void createPowerUpLooks();
    void createParticleSystems();
    void releaseAll();
    void updateBlink(fx32 dt);
    // The kart's moving direction: heading at rest, else the normalised
    // sum of its forward and side motion.
    Vector3Fx movingDirection() const;
    // Emits with a velocity scale of speed / full (0.2 .. 1.0) while on and
    // the kart moves forward at 0.5 or more; the systems advance by dt.
    void updateSurfaceEffect(Ogre::ParticleSystem* a, Ogre::ParticleSystem* b, Boolean on, fx32 full, fx32 dt);
    void drawSystem(Ogre::ParticleSystem* system, const VecFx32& offset);
    void renderStrikeHit();
    void setKartTexEnv();
    static void resetTexEnv();
    void renderDriverAt();
    // The driver's ambient colour: the colour field in the kart menu.
    unsigned short driverAmbient() const;
    const CarPartRenderInfo* partAt(int partPosition) const;
    // The part's display lists at the transform.
    static void drawPart(const ModelData& model, const MtxFx43& at);
    bool showsStrikeHit() const;

    std::vector<uint8_t> mHookBlob;
};
