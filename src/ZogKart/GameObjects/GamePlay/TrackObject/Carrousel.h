// Carrousel: the turning platform (class 43) and its type's shared
// resource. A rectangle of the placement's width and length turns about
// the vertical axis at the configured speed; a kart touching it spins on
// the spot and is briefly invincible. Drawn as a fixed base (the ring pan)
// with the rotating model on it.
#pragma once
#include <cstdint>
#include <vector>

#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"
#include "RacingEngine/Physics/Shapes/VORPolygon.h"
#include "RacingEngine/Track/TrackObject.h"

class CarrouselResource : public TOCommonRes {
public:
    CarrouselResource() = default;
    ~CarrouselResource() override { release(); }
    CarrouselResource(const CarrouselResource&) = delete;
    CarrouselResource& operator=(const CarrouselResource&) = delete;

    // "tracks" / "trackobjectconfig" / "carrousel": "rotatespeed", the
    // rotating "model" with "textures" and the base "ringpanmodel" with
    // "ringpantextures"; an unreadable model is traced and left undrawn.
    void init(TextureManager* textures) override;
    // Releases both models and frees their images.
    void release() override;

    static constexpr fx32 kHitTime = 4096;  // 1.0 s of spin and invincibility

    fx32 mRotateSpeed = 0;  // degrees a second
    std::vector<uint8_t> mModelImage;
    ModelData mModel;
    std::vector<uint8_t> mRingPanImage;
    ModelData mRingPanModel;
};

class Carrousel : public TrackObject {
public:
    // A carrousel made without its kind's resource (no texture manager)
    // uses an empty one: no models, standing still.
    explicit Carrousel(CarrouselResource* resource);

    // Karts that are not invincible, whose capsule meets the rectangle.
    CollideResult collide(CollideObject* other) override;
    // The kart spins twice in 1.0 s, is invincible for as long and the
    // "lifering_hit" cue plays at it (not once the race is over).
    void onCollide(CollideInfo& info) override;
    ECollideObjectType getClass() const override { return ECO_Carrousel; }
    // The camera sees a sphere of 0.75 times the larger half dimension.
    void updateVisibility() override;
    // Turns by dt x "rotatespeed" and rebuilds the rectangle.
    void update(fx32 dt) override;
    // The base, then the rotating model turned by the angle; drawn whether
    // visible or not.
    void render() override;
    // Section, distances, "height", "width", "length" and the drawing
    // scales; False when the section is outside the track.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    void release() override {}
    // Filed in the collision sub-space of its section.
    void reset() override;

    // The rectangle of the current angle about the position.
    void buildPolygon();
    // angle + step, brought into [0, 360.0]: reduced only above 360.0 (so
    // exactly 360.0 stays), raised while below 0, whatever the step's size.
    static fx32 turnAngle(fx32 angle, fx32 step);

    CarrouselResource& mRes;
    fx32 mHalfWidth = 4096;
    fx32 mHalfLength = 4096;
    fx32 mScale[3] = {4096, 4096, 4096};
    VORPolygon mPolygon;
    fx32 mAngle = 0;  // degrees

private:
    static CarrouselResource& emptyResource();
};
