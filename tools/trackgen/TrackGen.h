// TrackGen: builds the two images of a flat track (the collision image with
// its section chain and the graphics image with ambient values, AI way
// points, obstacle paths and sub-spaces): a closed ring of mitred sections,
// or an open straight road along +z.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace trackgen {

// One point of an obstacle path, the track's path for moving objects.
struct ObstaclePoint {
    int pathId = 0;
    int section = 0;     // index of the section that holds it
    double side = 0;     // side distance in its section
    double forward = 0;  // forward distance in its section
    double marker = 0;   // turn marker in degrees: 180 or 360, 0 for none
};

// A jellyfish path: groups of target points, each group tied to a section
// (the jellyfish takes the next group when it reaches that section).
struct JellyFishPoint {
    int section = 0;     // index of the section whose frame measures it
    double side = 0;     // side distance in that section
    double forward = 0;  // forward distance in that section
};
struct JellyFishGroup {
    int section = 0;
    std::vector<JellyFishPoint> points;
    // The path id written into the group record; -1 writes the path's own
    // (another id makes an image whose path borrows a foreign group).
    int pathId = -1;
};
struct JellyFishPath {
    int pathId = 0;
    std::vector<JellyFishGroup> groups;
};

struct Options {
    int sections = 8;          // at least 3 for a ring, 1 for a straight road
    bool ring = true;          // false: a straight open road along +z (right is -x)
    double radius = 40.0;      // ring radius (units)
    double length = 10.0;      // section length of the straight road
    double halfWidth = 8.0;    // half road width, measured square to the road
    int segmentsPerSide = 2;   // cross-section segments on each side
    // Segments of the left and the right side when set (-1: segmentsPerSide).
    // A side of 0 segments has no road: the road ends at the centre line there.
    int leftSegments = -1;
    int rightSegments = -1;
    bool borders = false;      // both borders stop karts (the edges are always written)
    bool crossRoad = false;    // an extra section crossing the middle one, as its cross-road pair
    int perSubSpace = 0;       // sections per sub-space (0: one sub-space for all)
    // Entries of the sub-space table that are 0 (none): the sub-spaces keep
    // their order in the other entries, and the sections name those.
    std::vector<int> emptySubSpaces;
    int respawnEvery = 2;      // every k-th section is a respawn point (0: none)
    bool displayLists = false;  // one road display list per section, and the visibility file
    bool sky = false;           // with displayLists: a sky list above the ring, seen from everywhere
    // The sky list's look: its texture entry of the track and the texture
    // points of its sky (ceiling and walls) and of its ground (the floor).
    int skyTexture = 0;
    double skyUv[2] = {0.25, 0.25};
    double groundUv[2] = {0.75, 0.75};
    uint32_t leftSurface = 1;   // road surface kind of the left half's ground faces
    uint32_t rightSurface = 2;  // and of the right half's
    bool axisAligned = false;   // a ring turned by half a section, so a ring of 4 has sections along x and z
    double bank = 0.0;          // degrees the cross-sections tilt about the road, the right side down
    // Sections with these flags (indices into the chain).
    std::vector<int> jump;       // karts are in the air over them
    std::vector<int> canFall;    // karts beyond their side fall off
    std::vector<int> snowboard;  // karts beyond their side slide back in
    // Obstacle path points in table order; a path is a run of one id.
    std::vector<ObstaclePoint> obstaclePoints;
    // Jellyfish paths in table order.
    std::vector<JellyFishPath> jellyFishPaths;
    // Hop markers {section, marker}: computer karts hop over a section whose
    // marker lies within -5..5; every other section gets none (32767).
    std::vector<std::pair<int, int>> hops;
    // AI way points on paths 1 to 4 (side distances -0.6, -0.2, 0.2 and 0.6
    // of the half width) instead of path 2 alone, each with the speed-limit
    // states 0, 1 (limit limitStep x (section + 1)), 2 in turn.
    bool aiPaths = false;
    // The speed limit of way point i is limitStep x (i + 1).
    double limitStep = 10.0;
    // With a ring: a branch of two sections that leaves after section
    // fork - 1 (flagged as a fork ahead) outside the ring and rejoins it at
    // section fork + 2 (flagged as a fork ahead in the reversed direction).
    // Paths 1 and 2 keep to the ring, 3 and 4 take the branch. -1: none.
    int fork = -1;
};

struct Images {
    std::string collision;
    std::string graphics;
    // With displayLists: the ".pvsi" visibility file: each section sees its
    // own list, its neighbours' and the sky.
    std::string pvs;
};

// Empty images and a message in error for options out of range.
Images build(const Options& options, std::string* error = nullptr);

}  // namespace trackgen
