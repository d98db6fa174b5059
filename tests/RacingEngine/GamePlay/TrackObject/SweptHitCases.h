// The swept hit cases the pick-up objects of radius 1.0 share (a kart's
// sphere of 0.5 added: a kart centre within 1.5 touches): the object stands
// in section 3, 5.0 along its lane's middle; the kart moves this frame from
// `from` to `to` along the lane at `side` across, in `section`.
#pragma once

namespace objkit {

struct SweptHitCase {
    const char* what;
    int section;
    double from, to, side;
    bool hit;
};

inline constexpr SweptHitCase kPickUpSweptHits[] = {
    {"standing on it", 3, 5.0, 5.0, 0.0, true},
    {"standing beside it", 3, 5.0, 5.0, 2.0, false},
    {"standing just inside the radii", 3, 5.0, 5.0, 1.4, true},
    {"crossing it between two frames", 3, 2.0, 8.0, 0.0, true},
    {"passing beside it", 3, 2.0, 8.0, 1.6, false},
    {"stopping short of it", 3, 1.0, 3.0, 0.0, false},
    {"moving away, tested at its previous position", 3, 6.0, 9.0, 0.0, true},
    {"moving away from outside", 3, 6.6, 9.0, 0.0, false},
    {"arriving at it", 3, 1.0, 4.0, 0.0, true},
    {"touching it from the neighbouring section", 4, 5.0, 5.0, 0.0, false},
    {"crossing it from the neighbouring section", 2, 2.0, 8.0, 0.0, false},
};

}  // namespace objkit
