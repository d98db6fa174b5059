// VOR_HippoBelly: an invisible chain of hop points along the track (class
// 15). A kart that reaches the chain's first point in its driving direction
// while not already hopping is sent into the hippo jump (a message to the
// kart, posted through the race scene) and a jump sound plays at it.
#pragma once
#include "RacingEngine/Car/Parts/KartHippoBelly.h"
#include "RacingEngine/GamePlay/TrackObject/Core/HippoBellyResources.h"
#include "RacingEngine/GamePlay/TrackObject/Core/HippoBellyUnitAdvanced.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/VOR_StaticAreaTrackObject.h"

class VOR_HippoBelly : public VOR_StaticAreaTrackObject, public KartHippoBelly {
public:
    // The shared tuning values; null (no texture manager at loading) leaves
    // the belly without a radius, so it never starts a jump.
    explicit VOR_HippoBelly(HippoBellyResources* resource) : mResource(resource) {}
    ~VOR_HippoBelly() override;
    VOR_HippoBelly(const VOR_HippoBelly&) = delete;
    VOR_HippoBelly& operator=(const VOR_HippoBelly&) = delete;

    // The chain from the arrays "sectionid", "sidedistance",
    // "forwarddistance", "height" and the optional "worldpos_y" (absolute
    // heights). Refused (traced, no chain) for fewer than two points, an
    // array shorter than "sectionid" or a section outside the track.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    void update(fx32) override {}
    void render() override {}
    ECollideObjectType getClass() const override { return ECO_HippoBelly; }

    // A kart not already hopping whose step (previous to current position)
    // passes within the collide radius of the first point.
    CollideResult collide(CollideObject* other) override;
    // Posts the hippo-jump message to the kart and, while the race runs,
    // plays "fs_jump_02" at it.
    void onCollide(CollideInfo& info) override;

    // The first point in the race's driving direction.
    const HippoBellyUnitAdvanced* GetValidFirstUnit() const override;
    // The shared tuning values (mResource).
    const HippoBellyResources* getHippoResource() const override { return mResource; }

    HippoBellyResources* mResource;
    HippoBellyUnitAdvanced* mFirstUnit = nullptr;
    HippoBellyUnitAdvanced* mLastUnit = nullptr;

private:
    void deleteChain();
};
