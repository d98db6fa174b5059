// CarPowerUpLooks: the looks that power-ups put on a kart (the bubble
// shield, the strike hit and the trailing anchor). The power-ups register
// one maker of them at start-up; while none is registered the kart
// renderer makes and draws none of them.
#pragma once
#include "General/Math/FxTypes.h"
#include "RacingEngine/Car/Driver/CarDriverInfo.h"

class Car;
class ModelData;
class TextureManager;

// One billboard effect of a kart: advanced every frame, drawn on demand.
class CarEffectLook {
public:
    virtual ~CarEffectLook() = default;
    virtual void update(fx32 dt) = 0;
    virtual void render() = 0;
};

// The anchor models, one per driver type.
class CarAnchorLook {
public:
    virtual ~CarAnchorLook() = default;
    virtual void init(TextureManager* textures) = 0;
    // The anchor model of the driver type, null when there is none.
    virtual const ModelData* GetModel(CarDriverInfo::DriverType type) const = 0;
    virtual void release() = 0;
};

class CarPowerUpLooks {
public:
    virtual ~CarPowerUpLooks() = default;
    virtual CarEffectLook* createBubbleShield(Car* car, TextureManager* textures) = 0;
    virtual CarEffectLook* createLightningHit(Car* car, TextureManager* textures) = 0;
    virtual CarAnchorLook* createAnchorResource() = 0;

    // The registered maker (not owned), null when none is.
    static void registerLooks(CarPowerUpLooks* looks) { sLooks = looks; }
    static CarPowerUpLooks* get() { return sLooks; }

private:
    static inline CarPowerUpLooks* sLooks = nullptr;
};
