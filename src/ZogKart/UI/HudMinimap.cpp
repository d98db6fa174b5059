// The minimap icon placement: bounds to map fractions, fractions to pixels.
#include "ZogKart/UI/HudMinimap.h"

#include "RacingEngine/Common/RacingMath.h"
#include "ZogKart/UI/HudObject.h"

namespace {

// The two tracks whose map picture is turned a quarter: world +x goes up.
bool turnedMap(int trackId) { return trackId == 7 || trackId == 15; }

}  // namespace

void placeMinimapIcon(const MinimapBounds& bounds, int trackId, fx32 cx, fx32 cz, const HudObject& map,
                      HudObject& icon) {
    const fx32 rx = gDivFx32(fxa::sub32(cx, bounds.minx), fxa::sub32(bounds.maxx, bounds.minx));
    const fx32 ry =
        fxa::sub32(4096, gDivFx32(fxa::sub32(fxa::neg32(cz), bounds.miny), fxa::sub32(bounds.maxy, bounds.miny)));
    fx32 px, py;
    if (turnedMap(trackId)) {
        px = fxa::add32(map.mX, gMulFx32(ry, map.mWidth));
        py = fxa::sub32(fxa::add32(map.mY, map.mHeight), gMulFx32(rx, map.mHeight));
    } else {
        px = fxa::add32(map.mX, gMulFx32(rx, map.mWidth));
        py = fxa::add32(map.mY, gMulFx32(ry, map.mHeight));
    }
    icon.mX = fxa::sub32(px, icon.mWidth / 2);
    icon.mY = fxa::sub32(py, icon.mHeight / 2);
    icon.mZ = 0;
}
