// The track id of the game: 0 to 7 the eight tracks, 8 to 15 the same tracks
// driven backwards (id - 8 is the forward track), 16 the tutorial track.
// Records and race settings store it as a 32-bit integer, so it is a plain
// integer type; the enumerators name the ranges.
#pragma once
#include <cstdint>

using ETrackID = int32_t;

enum : ETrackID {
    ETRACK_FIRST_BACKWARDS = 8,
    ETRACK_TUTORIAL = 16,
    ETRACK_COUNT = 17,
};
