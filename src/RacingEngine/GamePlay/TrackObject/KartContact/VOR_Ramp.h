// VOR_Ramp: an invisible hump across the road: two sloped faces meeting in
// a ridge. Karts drive onto it over its two foot lines and are pushed back
// along its sides; while a kart is on it the kart's behaviour follows its
// surface height and normal, which the ramp stores on the kart.
#pragma once
#include "RacingEngine/Car/Parts/KartRamp.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Physics/Shapes/VORTriangle3D.h"
#include "RacingEngine/Track/TrackObject.h"

class Car;
class TrackSection;

class VOR_Ramp : public TrackObject, public KartRamp {
public:
    // The face a point lies on: 0 between foot line 3-1 and the ridge, 1
    // between foot line 2-0 and the ridge.
    enum ERAMP_PART : int32_t { ERP_0 = 0, ERP_1 = 1 };

    VOR_Ramp() : TrackObject(False, 0) {}

    // Reads the placement ("tracksectionindex", "sidedistance",
    // "fowarddistance", "degree", "width", "length"), builds the hump and
    // files the ramp in its section's sub-space; False (traced) for a
    // section the track lacks.
    Boolean init(const SResource* res, TextureManager* textures) override;
    // The hump of width x length centred at (side, forward) of section,
    // its faces sloped by degree.
    void build(const TrackSection* section, fx32 side, fx32 forward, fx32 degree, fx32 width, fx32 length);
    // Out of its sub-space (if in one), into its section's.
    void reset() override;
    void update(fx32) override { updateVisibility(); }
    ECollideObjectType getClass() const override { return ECO_Ramp; }

    // Karts only: takes a kart onto the ramp over a foot line, lets it off
    // when it has left, and reports a hit (a 2D correction) against a side.
    CollideResult collide(CollideObject* other) override;
    // Moves the kart by the correction unless it is delegated; frees it.
    void onCollide(CollideInfo& info) override;

    // Whether the kart's position lies over the ramp, and over which face.
    Boolean isCarInside(Car* car, ERAMP_PART& part) const;
    // Height of the surface under the kart's track position, stored on the
    // kart (its previous height when it is over neither face).
    fx32 updateRampHeightAtCarPosition(Car* car) const override;
    // Normal of the surface under the kart, stored on the kart (the road
    // normal when it is over neither face).
    Vector3Fx updateRampNormalAtCarPosition(Car* car) const override;

    Vector3Fx mVertices[6];
    Vector3Fx mGroundPosition;
    Vector3Fx mAlongDir;
    Vector3Fx mGroundNormal;
    Vector3Fx mAcrossDir;
    Vector3Fx mSlopeNormals[2];
    fx32 mWidth = 0;
    fx32 mLength = 0;

private:
    // The four face triangles, parts 0 then 1, from the given corners.
    static void faces(const Vector3Fx (&v)[6], VORTriangle3D (&out)[4], bool flat);
    // The index of the first widened face under the kart's track position, -1 for none.
    int widenedFaceUnder(const Car* car, VORTriangle3D (&out)[4]) const;
};
