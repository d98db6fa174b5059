// Where a kart's icon sits on the heads-up display's minimap: the kart's
// world x and z scaled from the track's bounds onto the map picture (the
// map's y axis is the world's negated z), turned a quarter on the two tracks
// whose map picture lies on its side.
#pragma once
#include "General/Math/FxTypes.h"

class HudObject;

// World bounds of a track's map, fx32 world units.
struct MinimapBounds {
    fx32 minx = 0;
    fx32 miny = 0;
    fx32 maxx = 0;
    fx32 maxy = 0;
};

// Centres the icon on the point of the kart at world (cx, cz) on the map
// picture. Equal bounds are traced ("Error! Division by zero!!!") and pin
// the icon to the picture's bottom-left corner (bottom-right when turned).
void placeMinimapIcon(const MinimapBounds& bounds, int trackId, fx32 cx, fx32 cz, const HudObject& map,
                      HudObject& icon);
