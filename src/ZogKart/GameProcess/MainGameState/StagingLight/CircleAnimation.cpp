// The answer ring's sweep, its fan geometry and its drawing.
#include "ZogKart/GameProcess/MainGameState/StagingLight/CircleAnimation.h"

#include "ZogKart/GameProcess/MainGameState/StagingLight/FanAngle.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightTexture.h"

using Math3D::vec2;
using StagingLight::FanCot;
using StagingLight::FanTan;
using StagingLight::FxMul;
using StagingLight::Half;

namespace {

// A texture coordinate u lands at origin + 38 x (u - 0.5), so u 0 and u 1 sit 19 either side of
// the ring's centre.
const Fixed TEXTUREWIDTH = Fixed(38);
const Fixed TEXTUREHEIGHT = Fixed(38);
const Fixed TOTAL_ANGLE = Fixed(360);
// Fixed keeps 12 fraction bits, so raw 2048 and 4096 are the texture coordinates 0.5 and 1.0.
const Fixed kHalfUV = Fixed::fromRaw(2048);
const Fixed kOneUV = Fixed::fromRaw(4096);

const vec2 CENTERTEXTUREUV{kHalfUV, kHalfUV};
const vec2 POSITIVEY{kHalfUV, Fixed()};
const vec2 LEFTTOPCORNER{Fixed(), Fixed()};
const vec2 NEGATIVEX{Fixed(), kHalfUV};
const vec2 LEFTBOTTERCORNER{Fixed(), kOneUV};
const vec2 NEGATIVEY{kHalfUV, kOneUV};
const vec2 RIGHTBOTTOMCORNER{kOneUV, kOneUV};
const vec2 POSITIVEX{kOneUV, kHalfUV};
const vec2 RIGHTTOPCORNER{kOneUV, Fixed()};

// The rim points in sweep order, back to the first.
const vec2 kRim[9] = {POSITIVEY,         LEFTTOPCORNER, NEGATIVEX,      LEFTBOTTERCORNER, NEGATIVEY,
                      RIGHTBOTTOMCORNER, POSITIVEX,     RIGHTTOPCORNER, POSITIVEY};

// The sector of an angle: 45k < a <= 45k + 45, angle 0 in sector 0.
int sectorOf(Fixed a) {
    // Sector 7 also takes every angle above 315, 360 included; 0 and 45 give sector 0, 90 gives 1
    // and 180 gives 3.
    int k = 0;
    while (k < 7 && a > Fixed(45 * (k + 1))) ++k;
    return k;
}

// Where the ray at angle a meets the picture's border, in sector k.
vec2 movingPoint(int k, Fixed a) {
    // Each case runs along one half-edge and meets the rim points at the sector's ends: a = 0
    // gives (0.5, 0), the top middle, and a = 45 gives tan 45 = 1, halved, so (0, 0), the top-left
    // corner.
    switch (k) {
        case 0: return {kHalfUV - Half(FanTan(a)), Fixed()};
        case 1: return {Fixed(), kHalfUV - Half(FanCot(a))};
        case 2: return {Fixed(), kHalfUV + Half(FanTan(a - Fixed(90)))};
        case 3: return {kHalfUV - Half(FanTan(Fixed(180) - a)), kOneUV};
        case 4: return {kHalfUV + Half(FanTan(a - Fixed(180))), kOneUV};
        case 5: return {kOneUV, kHalfUV + Half(FanTan(Fixed(270) - a))};
        case 6: return {kOneUV, kHalfUV - Half(FanCot(Fixed(360) - a))};
        default: return {kHalfUV + Half(FanTan(Fixed(360) - a)), Fixed()};
    }
}

}  // namespace

CircleAnimation::CircleAnimation() { mTexture = StagingLight::LoadWidgetTexture(TEXTURENAME); }

CircleAnimation::~CircleAnimation() { StagingLight::ReleaseWidgetTexture(mTexture); }

void CircleAnimation::Start(Fixed duration) {
    mState = STATE_SWEEPING;
    mAngle = Fixed();
    mElapsed = Fixed();
    mDuration = duration;
}

void CircleAnimation::Update(Fixed dt) {
    // A finished sweep answers IsJustFinish only until the next update, and this reset happens
    // even while the ring is hidden; a hidden ring's sweep otherwise pauses with its elapsed time
    // kept.
    if (mState == STATE_JUST_FINISHED) mState = STATE_IDLE;
    if (mVisible == 0 || mState != STATE_SWEEPING) return;
    mElapsed += dt;
    // A 2 s sweep after 1 s has angle 0.5 x 360 = 180: sector 3, four triangles, 12 vertices.
    mAngle = FxMul(mElapsed / mDuration, TOTAL_ANGLE);
    // Past the duration the angle is pinned to the full circle and the elapsed time zeroed.
    if (mElapsed > mDuration) {
        mState = STATE_JUST_FINISHED;
        mAngle = TOTAL_ANGLE;
        mElapsed = Fixed();
    }
    UpdateGeometry();
}

void CircleAnimation::UpdateGeometry() {
    const int sector = sectorOf(mAngle);
    // Every sector up to the current one is a triangle from the centre to two rim points, the last
    // ending on the moving point, so at most 8 triangles fill kMaxVertices.
    mVertexCount = 3 * (sector + 1);
    for (int k = 0; k <= sector; ++k) {
        mTexCoords[3 * k] = CENTERTEXTUREUV;
        mTexCoords[3 * k + 1] = kRim[k];
        mTexCoords[3 * k + 2] = k == sector ? movingPoint(sector, mAngle) : kRim[k + 1];
    }
    for (int i = 0; i < mVertexCount; ++i) {
        mPositions[i].x = mOrigin.x + FxMul(TEXTUREWIDTH, mTexCoords[i].x - kHalfUV);
        mPositions[i].y = mOrigin.y + FxMul(TEXTUREHEIGHT, mTexCoords[i].y - kHalfUV);
    }
}

void CircleAnimation::Render() const {
    // Angle 0, after Init, ReInit or before any sweep, draws nothing, so geometry left from an
    // earlier sweep is not drawn.
    if (mAngle == Fixed() || mVisible == 0 || mTexture == nullptr) return;
    const unsigned int name = StagingLight::WidgetTextureName(mTexture);
    for (int t = 0; t < mVertexCount / 3; ++t) {
        StagingLight::FanPoint p[3];
        for (int j = 0; j < 3; ++j) {
            const int i = 3 * t + j;
            p[j] = {mPositions[i].x.raw(), mPositions[i].y.raw(), mTexCoords[i].x.raw(), mTexCoords[i].y.raw()};
        }
        StagingLight::DrawFanTriangle(name, p[0], p[1], p[2], 0);
    }
}

void CircleAnimation::ReInit() {
    mAngle = Fixed();
    mElapsed = Fixed();
}

void CircleAnimation::Init() {
    ReInit();
    // The old picture is released before the new one is loaded, the same pair the constructor and
    // destructor make.
    StagingLight::ReleaseWidgetTexture(mTexture);
    mTexture = StagingLight::LoadWidgetTexture(TEXTURENAME);
    mState = STATE_IDLE;
}
