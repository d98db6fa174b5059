// What a frame does with a stacked scene: bit 0 update, bit 1 render.
#pragma once

enum ReservedAction : int {
    RA_NONE = 0,           // frozen and hidden
    RA_UPDATE = 1,         // updated, not drawn
    RA_RENDER = 2,         // drawn, frozen
    RA_UPDATE_RENDER = 3,  // both
};

inline bool reservedUpdates(ReservedAction a) { return (a & RA_UPDATE) != 0; }
inline bool reservedRenders(ReservedAction a) { return (a & RA_RENDER) != 0; }
