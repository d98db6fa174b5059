// VOR_StaticAreaTrackObject: a flat rectangle laid on the road at a place
// given in track coordinates: its road frame, two ground triangles and
// bounding radius. The base of the boost and push areas (and of the other
// area kinds); it answers no hit of its own.
#pragma once
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Physics/Shapes/VORTriangle3D.h"
#include "RacingEngine/Track/TrackObject.h"

class Car;
class TrackSection;

class VOR_StaticAreaTrackObject : public TrackObject {
public:
    VOR_StaticAreaTrackObject() : TrackObject(False, 2) {}

    ECollideObjectType getClass() const override { return ECO_StaticAreaTrackObject; }
    // Placement and geometry from "tracksectionindex", "sidedistance",
    // "fowarddistance", "width" and "length"; False, traced, for a section
    // index the loaded track does not have.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Back into the sub-space of its section.
    void reset() override;

    // The kart is a kart standing within the radius (plus its own) and
    // inside either ground triangle.
    Boolean isKartInside(const CollideObject* other) const;

    fx32 mWidth = 0;
    fx32 mLength = 0;
    fx32 mRadius = 0;
    VORTriangle3D mTriangles[2];
    // Rows: lateral direction, road normal, along-road direction.
    Matrix33Fx mRoadFrame{MtxFx33{}};
    fx32 mSideDistance = 0;
    fx32 mForwardDistance = 0;

protected:
    // The section the area stands in (after a successful init).
    const TrackSection* section() const;
};
