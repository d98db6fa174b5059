// VOR_Crate: the power-up crate (class 18). A kart touching a standing
// crate breaks it and receives a power-up (the player's kart through the
// heads-up display's roulette, a computer kart at once); the breaking
// effect's frames then ride in front of the last kart that hit it, and the
// crate stands again after its rebirth wait. A crate is placed by its entry
// or, made in code, by an InitData record.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "RacingEngine/Display/IBillboardRenderInterface.h"
#include "RacingEngine/GamePlay/TrackObject/CrateResources.h"
#include "RacingEngine/GamePlay/WeaponType.h"
#include "RacingEngine/Track/TrackObject.h"

class Car;
struct NTTexture;

class VOR_Crate : public TrackObject, public IBillboardRenderInterface {
public:
    using ResourceType = CrateResources;

    enum State : int32_t { Standing = 0, Breaking = 1, Broken = 2 };

    // Told when a standing crate is hit.
    class BreakListener {
    public:
        virtual ~BreakListener() = default;
        virtual void onCrateBroken(VOR_Crate& crate) = 0;
    };

    // Placement of a crate made in code.
    struct InitData {
        fx32 mSideDistance = 0;
        fx32 mForwardDistance = 0;
        int32_t mUnused = 0;
        fx32 mWorldX = 0;
        fx32 mWorldY = 0;
        fx32 mWorldZ = 0;
        int32_t mTrackSectionIndex = 0;
        uint8_t mUseWorldHeight = 0;
    };

    // Made without a texture manager (no record): an empty record.
    explicit VOR_Crate(CrateResources* resource) : mRes(resource != nullptr ? resource : &CrateResources::empty()) {}

    ECollideObjectType getClass() const override { return ECO_Crate; }
    // x from "worldside", y from "worldforward" plus the centre height, z
    // from "worldheight"; without "useheight" y is the ground's height at
    // the entry's distances plus the centre height. False when the
    // placement is refused.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // The same placement from the record: x and z from the world values, y
    // the world y unless the flag is 0, then the ground height at the
    // record's distances of its section, which must lie on the track; the
    // centre height added either way.
    Boolean init(const InitData& data, TextureManager* textures);
    // Back in its section's sub-space, standing, timer and frame 0.
    void reset() override;
    void release() override {}
    // Breaking frames, the rebirth wait, a pending break request; then the
    // visibility.
    void update(fx32 dt) override;
    // A kart whose capsule touches a circle of radius 0.8 at the crate,
    // while the crate stands; karts of any section.
    CollideResult collide(CollideObject* other) override;
    // The boost cue on every hit until the race is over; a standing crate
    // breaks and hands out its power-up.
    void onCollide(CollideInfo& info) override;
    // Queued with the race scene's billboard service while seen and not
    // broken.
    void render() override;

    VecFx32 GetPosition() const override;
    BillboardScale GetScale() const override;
    uint32_t GetTextureId() const override;
    BillboardUV GetTextureUV() const override;

    // A break of a standing crate at its next update, for kart.
    void setIsTimeToBroken(Car* kart);
    // Starts breaking for a kart; nothing for null.
    void onMessageCrateBroken(Car* kart);
    // Stands again at once.
    void respawnOnMsg();

    CrateResources* mRes;  // never null
    std::vector<std::unique_ptr<BreakListener>> mBreakListeners;
    fx32 mTimer = 0;
    int32_t mState = Standing;
    Boolean mBreakRequest = False;
    Car* mRequestingCar = nullptr;
    Car* mLastHitCar = nullptr;
    int32_t mFrameIndex = 0;
    EWeaponType mWeaponType = WEAPON_NONE;

private:
    void startBreaking();
    void stepBreaking(fx32 dt);
    void handOutPowerUp(Car& kart);
    const NTTexture* currentTexture() const;
};
