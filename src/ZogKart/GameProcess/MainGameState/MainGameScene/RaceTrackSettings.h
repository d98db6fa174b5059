// RaceTrackSettings: the race set-up's table of the 16 race tracks (the
// tutorial track has no row): the race world each track is raced in, its
// reverse flag and its race music, with the bonus music that replaces it
// once the player has unlocked the track's bonus music.
#pragma once

// The race world of a track: which race mode plays it. A numbering of its
// own, apart from the race mode's type.
enum RaceWorldType : int {
    RWT_TARGET_WORD = 0,
    RWT_JELLYFISH = 1,
    RWT_WORD_BUILDER = 2,
};

struct RaceTrackSetting {
    int trackId;
    int worldType;
    bool reverse;
    const char* musicCue;
    const char* bonusMusicCue;  // empty: none
};

constexpr int kRaceTrackSettingNum = 16;
extern const RaceTrackSetting RaceTrackSettings[kRaceTrackSettingNum];

// The track's row when trackId is a row of the table and the row carries
// it; otherwise the program stops at the table's assertion (the id is
// tested against the table's size before its row is read).
const RaceTrackSetting& raceTrackSettingOf(int trackId);

// The race music of a track: the row's bonus-music cue when the player's
// unlock record has the track's bonus music unlocked, else its music cue.
const char* CheckShouldUseMicromodMusic(int trackId);
