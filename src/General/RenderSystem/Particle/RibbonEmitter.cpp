// The ribbon trail's update and its triangle strip.
#include "General/RenderSystem/Particle/RibbonEmitter.h"

#include <cmath>

#include "General/Math/GLFixed.h"
#include "General/RenderSystem/GL/GLDynamicRender.h"

namespace TPS {

namespace {

// Fixed::fromFloat yields a raw value here, so the result is wrapped back into a Fixed with
// fromRaw.
Fixed fromFloat(float f) { return Fixed::fromRaw(Fixed::fromFloat(f)); }

// The value squared in single precision.
Fixed squared(Fixed v) {
    // Squares through float rather than through Fixed multiplication; the caller only sums these
    // values to compare them against spacing.
    const float f = v.toFloat();
    return fromFloat(f * f);
}

// (dx, dy) normalised in single precision; false (values kept) when shorter than 1e-6.
bool normalise(Fixed& dx, Fixed& dy) {
    const float x = dx.toFloat(), y = dy.toFloat();
    const float length = std::sqrt(x * x + y * y);
    if (length < 1e-6f) return false;
    dx = fromFloat(x / length);
    dy = fromFloat(y / length);
    return true;
}

}  // namespace

// n is the capacity of the segment pool; start() adds nothing once all n blocks are in use.
TRibbonEmitter::TRibbonEmitter(unsigned int n) : mSegments(n) {}

void TRibbonEmitter::start(Fixed dx, Fixed dy) {
    RibbonSegment* s = mSegments.allocate();
    // A full pool drops the new segment. The newest segment's moved value stays above spacing, so
    // the next update tries again.
    if (s == nullptr) return;
    *s = RibbonSegment{headX, headY, dx, dy, r, g, b, a, segmentLife, Fixed()};
}

void TRibbonEmitter::update(const Fixed& dt) {
    // The first update after construction or reset() seeds one segment at the head with a zero
    // direction.
    RibbonSegment* n = mSegments.newest();
    if (n == nullptr) {
        start(Fixed(), Fixed());
        return;
    }
    // In the follow branch the newest segment sits at the previous head position, so this is the
    // head's motion during the last step only.
    Fixed dx = headX - n->x, dy = headY - n->y;
    // Adds the squares of each step, not the square of the total distance. With 4096 raw as 1.0,
    // two steps of 0.5 add 0.25 + 0.25 = 0.5, not 1.0, against the default spacing of 0.25.
    n->moved += squared(dx) + squared(dy);
    if (n->moved > spacing) {
        // The result is ignored: a step shorter than 1e-6 gives the new segment the unnormalised
        // deltas.
        normalise(dx, dy);
        start(dx, dy);
    } else {
        n->x = headX;
        n->y = headY;
        if (dx != Fixed() && dy != Fixed() && normalise(dx, dy)) {
            n->dx = dx;
            n->dy = dy;
        }
    }
    // A lone segment never ages, so the seed stays as the anchor. With two or more segments, all
    // of them can expire, and the next update seeds a fresh one.
    if (mSegments.getUsedBlockNum() <= 1) return;
    for (RibbonSegment* s = mSegments.newest(); s != nullptr;) {
        // The next pointer is read before free(), because s is not used after it has gone back to
        // the pool.
        RibbonSegment* next = older(s);
        s->life -= dt;
        // The comparison is strict, so a segment whose life reaches exactly zero survives one more
        // update.
        if (s->life < Fixed()) mSegments.free(s);
        s = next;
    }
}

void TRibbonEmitter::render(GLDynamicRender& out) {
    const unsigned n = mSegments.getUsedBlockNum();
    // Each segment gives two vertices; a strip needs at least two pairs to form a quad.
    if (n < 2) return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (!out.Begin(GL_TRIANGLE_STRIP, GLDynamicRender::kPosition2 | GLDynamicRender::kFixedColor |
                                          GLDynamicRender::kTexCoord))
        return;
    // 4096 raw is 1.0, so alpha is clamped to the range 0 to 1.
    const Fixed zero, one = Fixed::fromRaw(4096);
    int k = 0;
    for (const RibbonSegment* s = mSegments.newest(); s != nullptr; s = older(s), ++k) {
        // The fade is linear in the remaining life. For example, a = 1 and life 1 of a segmentLife
        // of 2 gives 0.5. The clamps catch a > 1 and a negative life.
        Fixed alpha = (s->a * s->life) / segmentLife;
        if (alpha < zero) alpha = zero;
        if (alpha > one) alpha = one;
        // The direction turned a quarter-turn and scaled by halfWidth puts the two edges on either
        // side of the point. A zero direction collapses both vertices onto the centre.
        const Fixed ox = halfWidth * -s->dy, oy = halfWidth * s->dx;
        // u runs from 0 at the newest segment to (n-1)/n at the oldest. For n = 4 that is 0, 0.25,
        // 0.5 and 0.75, so it never reaches 1.
        const Fixed u = Fixed(k) / Fixed(static_cast<int>(n));
        const GLfixed colour[4] = {toGLFixed(s->r), toGLFixed(s->g), toGLFixed(s->b), toGLFixed(alpha)};
        const GLfixed left[2] = {toGLFixed(s->x - ox), toGLFixed(s->y - oy)},
                      right[2] = {toGLFixed(s->x + ox), toGLFixed(s->y + oy)};
        const GLfixed t0[2] = {toGLFixed(u), 0}, t1[2] = {toGLFixed(u), toGLFixed(one)};
        GLDynamicRender::VertexRef v;
        v.fixedColor = colour;
        v.position = left;
        v.texCoord = t0;
        // Left then right for every segment makes each consecutive pair of segments one quad of
        // the strip.
        out.Transmit(&v);
        v.position = right;
        v.texCoord = t1;
        out.Transmit(&v);
    }
    out.End();
}

// Frees the newest segment until none is left; the next update then seeds a new one.
void TRibbonEmitter::reset() {
    while (RibbonSegment* s = mSegments.newest()) mSegments.free(s);
}

}  // namespace TPS
