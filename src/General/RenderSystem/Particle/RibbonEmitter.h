// TPS::TRibbonEmitter: a trail of segments left behind a moving head. A
// segment follows the head until the head has moved far enough, then a new
// one starts; old segments fade over their life and are freed.
#pragma once
#include <GLES/gl.h>

#include "General/Math/Fixed.h"
#include "General/RenderSystem/Particle/FXMPList.h"

class GLDynamicRender;

namespace TPS {

class TRibbonEmitter {
public:
    struct RibbonSegment {
        Fixed x, y;
        Fixed dx, dy;  // unit direction, or 0, 0
        Fixed r, g, b, a;
        Fixed life;
        Fixed moved;  // accumulated squared movement
    };

    explicit TRibbonEmitter(unsigned int n);
    TRibbonEmitter(const TRibbonEmitter&) = delete;
    TRibbonEmitter& operator=(const TRibbonEmitter&) = delete;

    void update(const Fixed& dt);
    // Draws the trail as a textured, coloured triangle strip; nothing with
    // fewer than two segments.
    void render(GLDynamicRender& out);
    // Frees every segment.
    void reset();

    RibbonSegment* newest() const { return mSegments.newest(); }
    static RibbonSegment* older(const RibbonSegment* s) { return FXMPList<RibbonSegment>::older(s); }
    unsigned segmentCount() const { return mSegments.getUsedBlockNum(); }

    Fixed r = Fixed::fromRaw(4096), g = Fixed::fromRaw(4096), b = Fixed::fromRaw(4096), a = Fixed::fromRaw(4096);
    Fixed headX, headY;
    Fixed segmentLife = Fixed::fromRaw(8192);
    Fixed spacing = Fixed::fromRaw(1024);
    Fixed halfWidth = Fixed::fromRaw(10240);
    GLuint texture = 0;

private:
    void start(Fixed dx, Fixed dy);

    FXMPList<RibbonSegment> mSegments;
};

}  // namespace TPS
