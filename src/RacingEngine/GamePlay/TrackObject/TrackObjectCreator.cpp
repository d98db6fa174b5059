// TrackObjectCreator: the registered creators by type.
#include "RacingEngine/GamePlay/TrackObject/TrackObjectCreator.h"

namespace TrackObjectCreators {

namespace {

// Zero-initialised, so every type starts without a creator.
const TrackObjectCreator* gCreators[TOT_COUNT] = {};

bool inRange(int type) { return type >= 0 && type < TOT_COUNT; }

}  // namespace

void Register(ETrackObjectType type, const TrackObjectCreator* creator) {
    // Types outside the table are ignored; a later registration for the same type replaces the
    // earlier one.
    if (inRange(type)) gCreators[type] = creator;
}

void Withdraw(ETrackObjectType type, const TrackObjectCreator* creator) {
    // A slot is cleared only while it still holds this same creator, so withdrawing an old creator
    // never removes a newer registration.
    if (inRange(type) && gCreators[type] == creator) gCreators[type] = nullptr;
}

// Out-of-range types give null instead of reading past the table.
const TrackObjectCreator* Get(int type) { return inRange(type) ? gCreators[type] : nullptr; }

}  // namespace TrackObjectCreators
