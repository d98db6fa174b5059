// The contact point of two overlapping boxes: per axis the overlap code of
// the interval test picks the coordinate (the x and y rules differ, and
// direction 4 has rules of its own).
#include "General/Geometry/CollideAabbBox.h"

#include "General/Math/Constants.h"

using Math3D::aabb2;

namespace {

Fixed half(Fixed v) { return v / REAL_TWO; }
Fixed absOf(Fixed v) { return v < REAL_ZERO ? -v : v; }

Fixed contactX(const aabb2& a, const aabb2& b, unsigned code, Fixed overlap, bool dir4) {
    const Fixed ov = absOf(overlap);
    switch (code) {
        case 2: return dir4 ? a.min.x + half(a.max.x - a.min.x) : a.min.x + half(b.max.x - b.min.x);
        case 3: return b.min.x + half(ov);
        case 4: return dir4 ? b.max.x : a.min.x;
        case 6: return dir4 ? b.max.x : a.min.x + half(ov);
        case 7: return dir4 ? b.max.x : b.min.x + half(b.max.x - b.min.x);
        default: return a.max.x;  // 0, 1, 5 and others
    }
}

Fixed contactY(const aabb2& a, const aabb2& b, unsigned code, Fixed overlap, bool dir4) {
    const Fixed ov = absOf(overlap);
    switch (code) {
        case 2: return a.min.y + half(a.max.y - a.min.y);
        case 3: return b.min.y + half(ov);
        case 4: return b.max.y;
        case 6: return a.min.y + half(ov);
        case 7: return dir4 ? b.min.y + half(b.max.y - b.min.y) : b.min.y + half(ov);
        default: return a.max.y;  // 0, 1, 5 and others
    }
}

}  // namespace

bool CollideAabbBox(const aabb2& a, const aabb2& b, eDirection direction, Math3D::vec2* contact) {
    Fixed overlapX, overlapY;
    unsigned codes = 0;
    const bool hit = Math3D::intersectDetail(a, b, &overlapX, &overlapY, &codes);
    if (!hit || contact == nullptr) return hit;
    const bool dir4 = direction == 4;
    contact->x = contactX(a, b, codes & 0xFu, overlapX, dir4);
    contact->y = contactY(a, b, (codes >> 4) & 0xFu, overlapY, dir4);
    return hit;
}
