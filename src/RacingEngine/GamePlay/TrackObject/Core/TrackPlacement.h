// Reading where a placed object stands, with every index and array length
// of the entry checked against the loaded track before it is used: a
// refused placement is traced with the reason and answered False, so the
// factory deletes the object instead of trusting the data.
#pragma once
#include "General/Math/Boolean.h"

class SResource;
class TrackObject;

namespace TrackPlacement {

// "tracksectionindex" (or "sectionid" when that is a single int32), then
// the ground position of that section at "sidedistance", "fowarddistance"
// as the object's position. False when the index is outside the track.
Boolean placeOnSection(TrackObject& object, const SResource* entry);

// "tracksectionindex" as the object's section (a missing member reads 0);
// False (traced) when the index is outside the track.
Boolean readSection(TrackObject& object, const SResource* entry);

// A chain of points: "sectionid" holds minPoints to maxPoints section
// indices, each inside the track, and "sidedistance", "forwarddistance"
// and "height" hold at least as many values.
Boolean checkPointChain(const SResource* entry, int minPoints, int maxPoints);

// A box placed in the world: "worldpos" holds at least three values (the
// object's position) and "transform" exactly sixteen.
Boolean placeBox(TrackObject& object, const SResource* entry);

// Takes the object out of its collision sub-space, if any, and files it in
// the sub-space of its section; nothing for an object without a section
// of the track.
void fileInSection(TrackObject& object);

}  // namespace TrackPlacement
