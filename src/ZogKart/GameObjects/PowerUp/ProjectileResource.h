// ProjectileResource: the shared resource of the power-ups that fly as
// projectiles (life ring, anchor drag): how long one flies, how near a kart
// it hits, how fast it flies and how high its model floats, and the
// loading of its models from its "weapons" record.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/FxTypes.h"
#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/Weapon/WeaponCommonRes.h"

class SResource;
class TextureManager;

// A model read whole from the engine data with its display lists' textures
// loaded; the bytes stay with it.
struct ProjectileModel {
    std::vector<uint8_t> blob;
    ModelData model;

    const ModelData* get() const { return blob.empty() ? nullptr : &model; }
    void release();
};

class ProjectileResource : public WeaponCommonRes {
public:
    ProjectileResource(fx32 flightTime, fx32 hitRadius, fx32 speed, fx32 height)
        : mFlightTime(flightTime), mHitRadius(hitRadius), mSpeed(speed), mHeight(height) {}

    // The power-up's record under "weapons", null (traced) without one.
    static const SResource* record(const char* name);
    // The model of file id member key of record, its lists' textures from
    // the record's "textures"; an invalid id or a refused model leaves it
    // empty (traced, naming what). Nothing without a texture manager.
    static void LoadModel(const SResource* record, const char* key, const char* what, TextureManager* textures,
                          ProjectileModel& out);

    fx32 mFlightTime;
    fx32 mHitRadius;
    fx32 mSpeed;
    fx32 mHeight;
};
