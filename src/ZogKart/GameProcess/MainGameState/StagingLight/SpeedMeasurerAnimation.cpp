// The gauge cover's turns, its fan geometry and its drawing.
#include "ZogKart/GameProcess/MainGameState/StagingLight/SpeedMeasurerAnimation.h"

#include "General/RenderSystem/GL/GLTexture.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/FanAngle.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightTexture.h"

using Math3D::vec2;
using StagingLight::FanCot;
using StagingLight::FanTan;
using StagingLight::FxMul;

namespace {

// Fixed values carry 4096 raw units per one, so these are 0.5 and 1 in texture coordinates, with x
// running from 0 at the left edge to 1 at the right and y from 0 at the top to 1 at the bottom;
// CENTERBOTTOM at (0.5, 1) is the pivot of the fan.
const Fixed kHalfUVInSpeedMeasurerAnimation = Fixed::fromRaw(2048);
const Fixed kOneUVInSpeedMeasurerAnimation = Fixed::fromRaw(4096);
const Fixed CENTERX = kHalfUVInSpeedMeasurerAnimation;
const vec2 ORIGINPOS{Fixed(8), Fixed(0)};
const vec2 CENTERBOTTOM{kHalfUVInSpeedMeasurerAnimation, kOneUVInSpeedMeasurerAnimation};
const vec2 CENTERTOP{kHalfUVInSpeedMeasurerAnimation, Fixed()};
const vec2 LEFTTOPCORNERInSpeedMeasurerAnimation{Fixed(), Fixed()};
const vec2 RIGHTTOPCORNERInSpeedMeasurerAnimation{kOneUVInSpeedMeasurerAnimation, Fixed()};
const vec2 RIGHTBOTTOMCORNERInSpeedMeasurerAnimation{kOneUVInSpeedMeasurerAnimation, kOneUVInSpeedMeasurerAnimation};

}  // namespace

// If the texture fails to load, width and height stay default-constructed and Render draws
// nothing; the geometry is still built here for the starting angle.
SpeedMeasurerAnimation::SpeedMeasurerAnimation(int questionCount) : mOrigin(ORIGINPOS) {
    mTexture = StagingLight::LoadWidgetTexture(questionCount == 4 ? TEXTURENAME4 : TEXTURENAME);
    if (mTexture != nullptr) {
        mWidth = Fixed(static_cast<int>(mTexture->width()));
        mHeight = Fixed(static_cast<int>(mTexture->height()));
    }
    UpdateGeometry();
}

SpeedMeasurerAnimation::~SpeedMeasurerAnimation() { StagingLight::ReleaseWidgetTexture(mTexture); }

// The turn always starts from mBaseAngle, the sum of all finished turns. Calling Start during a
// turn drops the partial angle and begins again from that base.
void SpeedMeasurerAnimation::Start(Fixed duration, Fixed turn) {
    mDuration = duration;
    mTurn = turn;
    mElapsed = Fixed();
    mState = STATE_TURNING;
}

void SpeedMeasurerAnimation::Update(Fixed dt) {
    if (mState == STATE_JUST_FINISHED) {
        mState = STATE_IDLE;
        return;
    }
    if (mState != STATE_TURNING) return;
    mElapsed += dt;
    mAngle = mBaseAngle + FxMul(mElapsed / mDuration, mTurn);
    // Past the duration the angle snaps to base plus turn, so a large last dt cannot overshoot.
    // With elapsed exactly equal to the duration, the angle is already at the end but the state
    // stays TURNING for one more call.
    if (mElapsed > mDuration) {
        mBaseAngle += mTurn;
        mAngle = mBaseAngle;
        mElapsed = Fixed();
        mState = STATE_JUST_FINISHED;
    }
    UpdateGeometry();
}

// The drawn part spans the angles from the current one to 180 degrees; the
// first triangle ends where the ray at the current angle meets the border.
void SpeedMeasurerAnimation::UpdateGeometry() {
    const Fixed a = mAngle;
    // At 180 degrees nothing is left to draw, so the last geometry is kept and Render skips it
    // too.
    if (a >= Fixed(180)) return;
    vec2 corners[5];
    int count = 0;
    vec2 moving;
    // Because the picture is twice as wide as high, the pivot is as far from each side edge as
    // from the top in pixels. A ray below 45 degrees therefore meets the left edge FanTan(a) up
    // from the bottom. Between 45 and 135 degrees it meets the top edge, offset from the centre by
    // half a unit scaled by the cotangent or tangent. Above 135 degrees it meets the right edge.
    if (a < Fixed(45)) {
        moving = {Fixed(), kOneUVInSpeedMeasurerAnimation - FanTan(a)};
        corners[count++] = LEFTTOPCORNERInSpeedMeasurerAnimation;
    } else if (a < Fixed(90)) {
        moving = {kHalfUVInSpeedMeasurerAnimation - FxMul(CENTERX, FanCot(a)), Fixed()};
    } else if (a < Fixed(135)) {
        moving = {kHalfUVInSpeedMeasurerAnimation + FxMul(CENTERX, FanTan(a - Fixed(90))), Fixed()};
    } else {
        moving = {kOneUVInSpeedMeasurerAnimation, kOneUVInSpeedMeasurerAnimation - FanTan(Fixed(180) - a)};
    }
    // Corner counts by angle: below 45 there are 4 corners and 12 vertices, which fills
    // kMaxVertices; from 45 to 90 there are 3 corners and 9 vertices; from 90 to 135, 2 corners
    // and 6 vertices; from 135 to 180, only the bottom-right corner and 3 vertices.
    if (a < Fixed(90)) corners[count++] = CENTERTOP;
    if (a < Fixed(135)) corners[count++] = RIGHTTOPCORNERInSpeedMeasurerAnimation;
    corners[count++] = RIGHTBOTTOMCORNERInSpeedMeasurerAnimation;
    // Triangle 0: (pivot, first corner, moving point); then (pivot, corner
    // k, corner k + 1) for the corners that follow.
    mVertexCount = 3 * count;
    mTexCoords[0] = CENTERBOTTOM;
    mTexCoords[1] = corners[0];
    mTexCoords[2] = moving;
    for (int k = 1; k < count; ++k) {
        mTexCoords[3 * k] = CENTERBOTTOM;
        mTexCoords[3 * k + 1] = corners[k - 1];
        mTexCoords[3 * k + 2] = corners[k];
    }
    // Texture coordinates are scaled by the texture's pixel size and offset by mOrigin, so (8, 0)
    // is the picture's top-left corner on screen and y grows downward as in texture space.
    for (int i = 0; i < mVertexCount; ++i) {
        mPositions[i].x = mOrigin.x + FxMul(mTexCoords[i].x, mWidth);
        mPositions[i].y = mOrigin.y + FxMul(mTexCoords[i].y, mHeight);
    }
}

// Each group of three vertices is drawn as one triangle, with positions and texture coordinates
// passed as raw fixed-point values.
void SpeedMeasurerAnimation::Render() const {
    if (mAngle >= Fixed(180) || mTexture == nullptr) return;
    const unsigned int name = StagingLight::WidgetTextureName(mTexture);
    for (int t = 0; t < mVertexCount / 3; ++t) {
        StagingLight::FanPoint p[3];
        for (int j = 0; j < 3; ++j) {
            const int i = 3 * t + j;
            p[j] = {mPositions[i].x.raw(), mPositions[i].y.raw(), mTexCoords[i].x.raw(), mTexCoords[i].y.raw()};
        }
        StagingLight::DrawFanTriangle(name, p[0], p[1], p[2], 1);
    }
}
