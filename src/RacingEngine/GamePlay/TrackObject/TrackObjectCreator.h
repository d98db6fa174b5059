// TrackObjectCreator: how the factory makes the kind of one type: the
// shared resource (null when the kind shares none) and the object. The
// kinds of the word games live above the racing engine: the game
// registers their creators by type at start-up and withdraws them at
// tear-down; a type without a creator makes nothing.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/TrackObjectType.h"

class Scene;
class TOCommonRes;
class TrackObject;

struct TrackObjectCreator {
    TOCommonRes* (*makeResource)();
    // resource is the type's shared one, null when the kind shares none or
    // no texture manager was given.
    TrackObject* (*make)(Scene* scene, TOCommonRes* resource);
};

namespace TrackObjectCreators {

// Registers creator for type (replacing an earlier one); types outside
// 0 .. 38 are ignored.
void Register(ETrackObjectType type, const TrackObjectCreator* creator);
// Withdraws creator from type; another type's or another creator changes nothing.
void Withdraw(ETrackObjectType type, const TrackObjectCreator* creator);
// The creator registered for type, or null.
const TrackObjectCreator* Get(int type);

}  // namespace TrackObjectCreators
