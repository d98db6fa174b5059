// VOR_FallingObjectEmitter: the pool's objects go with it.
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObjectEmitter.h"

#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObject.h"

VOR_FallingObjectEmitter::~VOR_FallingObjectEmitter() {
    for (VOR_FallingObject*& object : mObjects) {
        delete object;
        object = nullptr;
    }
}
