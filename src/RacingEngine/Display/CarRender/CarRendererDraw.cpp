// CarRenderer: drawing the kart: its transform, the texture environment of
// the dark look and the blink, the body with its dust and splash points, the
// wheels or propeller, the driver, the anchor and the power-up looks.
#include <GLES/gl.h>

#include <cstdint>

#include "General/Debug/Assert.h"
#include "General/Math/FxArith.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/CarPart/CarRenderInfo.h"
#include "RacingEngine/Display/CarRender/CarPowerUpLooks.h"
#include "RacingEngine/Display/CarRender/CarRenderer.h"

namespace {

// Fixed-point values keep 12 fraction bits, so 4096 is 1.0; GL's 16.16 form is the same value
// shifted left by 4 (4096 becomes 0x10000).
constexpr fx32 kOne = 4096;
constexpr fx32 kDegreesPerRadian = 234684;  // 57.29578
constexpr fx32 kDriverLift = 1228;          // 0.3 of the body's stretch
constexpr unsigned short kDriverAmbient = 0xFBFF;

MtxFx43 identity() {
    MtxFx43 m;
    MTX_Identity43_(&m);
    return m;
}

// The offset goes in row 3 because these matrices act on row vectors: v' = v M.
MtxFx43 translation(const VecFx32& v) {
    MtxFx43 m = identity();
    m.m[3][0] = v.x;
    m.m[3][1] = v.y;
    m.m[3][2] = v.z;
    return m;
}

MtxFx43 rotation(const MtxFx33& r) {
    MtxFx43 m;
    MTX_Copy33To43_(&r, &m);
    return m;
}

// a, then b (row vectors: v a b).
MtxFx43 then(const MtxFx43& a, const MtxFx43& b) {
    MtxFx43 ab;
    MTX_Concat43(&a, &b, &ab);
    return ab;
}

VecFx32 negated(const VecFx32& v) { return {fxa::neg32(v.x), fxa::neg32(v.y), fxa::neg32(v.z)}; }

void texEnvColor(fx32 k, fx32 alpha) {
    const GLfixed colour[4] = {fxa::shl32(k, 4), fxa::shl32(k, 4), fxa::shl32(k, 4), fxa::shl32(alpha, 4)};
    glTexEnvxv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
}

// Null display lists are skipped, so a model with gaps still draws its other lists.
void executeAll(const ModelData& model) {
    for (int k = 0; k < model.getNumDisplayLists(); ++k)
        if (DisplayList* list = model.getDisplayList(k)) list->execute();
}

}  // namespace

// The steps apply in order: roll, second orientation, body orientation, then the move to the
// kart's position. The roll and second orientation apply only while their flags are on.
MtxFx43 CarRenderer::kartTransform() const {
    MtxFx43 k = identity();
    // The roll turns the body about its pivot point, which stays in place.
    if (mRollOn) k = then(then(translation(negated(mRollPivot)), rotation(mRoll)), translation(mRollPivot));
    if (mSecondFrameOn) k = then(k, rotation(mSecondFrame));
    k = then(k, rotation(mBodyFrame));
    return then(k, translation(mPosition));
}

// Row i of the row-vector matrix is GL column i, in 16.16.
void CarRenderer::multGL(const MtxFx43& m) {
    // Elements 3, 7 and 11 stay 0 and element 15 is 1.0 in 16.16, which gives an affine matrix.
    GLfixed g[16] = {0};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) g[4 * i + j] = fxa::shl32(m.m[i][j], 4);
    g[15] = 0x10000;
    glMultMatrixx(g);
}

void CarRenderer::render() {
    // Blending has to be on for the blink alpha set in setKartTexEnv to make the kart translucent.
    glEnable(GL_BLEND);
    if (mIsAI) {
        renderAiCar();
        return;
    }
    renderPlayerCar();
    // Speed lines belong only to karts that are not computer-driven and draw while their time
    // remains. The zero offset puts them at the kart's position and orientation.
    if (mSpeedLineTime > 0 && mSpeedLine != nullptr) drawSystem(mSpeedLine, VecFx32{0, 0, 0});
}

void CarRenderer::renderStrikeHit() {
    if (mLightningHitRenderer != nullptr && showsStrikeHit()) mLightningHitRenderer->render();
}

// Texture x constant: (k, k, k, blink alpha), k the dark depth while the
// driver is dark.
void CarRenderer::setKartTexEnv() {
    // RGB becomes texture times the constant colour and alpha becomes texture alpha times the
    // constant alpha. With a blink alpha of 0.5, every texel is drawn at half its alpha.
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvx(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    glTexEnvx(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE);
    glTexEnvx(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_CONSTANT);
    glTexEnvx(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvx(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    glTexEnvx(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvx(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
    glTexEnvx(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_CONSTANT);
    glTexEnvx(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvx(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    const bool dark = mDriver != nullptr && mDriver->getDarkened() != 0;
    texEnvColor(dark ? sSettings.darkColorDepth : kOne, mBlinkAlpha);
}

void CarRenderer::resetTexEnv() {
    // This zeroes the constant colour and restores plain modulate mode, so later draws do not
    // inherit the kart's combine set-up.
    texEnvColor(0, 0);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

unsigned short CarRenderer::driverAmbient() const {
    return (mDisplayFlag & FLAG_MENU) != 0 ? static_cast<unsigned short>(mAmbientColor) : kDriverAmbient;
}

// The driver with this frame's jitter, lifted as the body stretches.
void CarRenderer::renderDriverAt() {
    if (mDriver == nullptr) return;
    // With mScale.y at 1.5 (6144), the lift is (6144 - 4096) x 1228 / 4096, about 614, or 0.15. A
    // scale of 1.0 gives no lift.
    const fx32 lift = gMulFx32(fxa::sub32(mScale.y, kOne), kDriverLift);
    mDriver->setShakeTranslation(Vector3Fx(mDriverJitter.x, mDriverJitter.y, fxa::add32(mDriverJitter.z, lift)));
    mDriver->setAmbientColor(driverAmbient());
    mDriver->render();
}

void CarRenderer::renderPlayerCar() {
    glPushMatrix();
    // The transform is built before the strike-hit look draws, so that look sits in the matrix the
    // caller set up rather than in the kart's transform.
    const MtxFx43 k = kartTransform();
    renderStrikeHit();
    multGL(k);
    setKartTexEnv();
    renderCarBody();
    renderCarPart();
    // The push and pop keep the driver's own matrix changes out of the anchor drawing that
    // follows.
    glPushMatrix();
    renderDriverAt();
    glPopMatrix();
    resetTexEnv();
    // The anchor draws inside the kart transform but after resetTexEnv, so it does not take the
    // dark colour or the blink alpha.
    renderAnchorDrag();
    glPopMatrix();
}

// The driver shows only at the start line, scaled by the look's factor at
// the body's driver position; the body then keeps that transform.
void CarRenderer::renderAiCar() {
    glPushMatrix();
    MtxFx43 k = kartTransform();
    renderStrikeHit();
    setKartTexEnv();
    if (mStartLineRender) {
        glPushMatrix();
        if (mDriver != nullptr) mDriver->setAmbientColor(driverAmbient());
        const fx32 s = mInfo != nullptr ? mInfo->getCarScaleFactor() : kOne;
        const VecFx32 at =
            mInfo != nullptr && mInfo->getBody() != nullptr ? mInfo->getCarDriverPosition() : VecFx32{0, 0, 0};
        MtxFx43 scale;
        MTX_Scale43_(&scale, s, s, s);
        // Scale comes first, then the move to the driver's position, then the kart transform. k
        // keeps this combined transform for the body drawn below.
        k = then(then(scale, translation(at)), k);
        multGL(k);
        if (mDriver != nullptr) mDriver->render();
        glPopMatrix();
    }
    multGL(k);
    renderCarBody();
    renderCarPart();
    resetTexEnv();
    renderAnchorDrag();
    glPopMatrix();
}

void CarRenderer::drawSystem(Ogre::ParticleSystem* system, const VecFx32& offset) {
    // The system takes the kart's position and orientation on each call. Only the local offset
    // changes, so one system can draw at several points.
    system->mPosition = mPosition;
    system->mOrientation = mBodyFrame;
    system->mLocalOffset = offset;
    system->render();
}

void CarRenderer::renderCarBody() {
    if (mInfo == nullptr) return;
    for (int i = 0; i < mInfo->getNumCarBodyDisplayList(); ++i) {
        DisplayList* list = mInfo->getCarBodyDisplayList(i);
        if (list == nullptr) continue;
        const VecFx32 at = mInfo->getPositionInCarBody(i);
        glPushMatrix();
        // Each body display list sits at its own position inside the body, converted to 16.16 for
        // GL.
        glTranslatex(fxa::shl32(at.x, 4), fxa::shl32(at.y, 4), fxa::shl32(at.z, 4));
        list->execute();
        glPopMatrix();
    }
    if (mInfo->getBody() == nullptr) return;
    if (mDust != nullptr)
        for (int i = 0; i < mInfo->getNumSmokePosition(); ++i) drawSystem(mDust, mInfo->getSmokePosition(i));
    if (mSplash == nullptr || mSplashL == nullptr) return;
    const int splashes = mInfo->getNumSplashPosition();
    // The left splash uses the first splash position and the other splash uses the second; any
    // further positions are not drawn.
    if (splashes > 0) drawSystem(mSplashL, mInfo->getSplashPosition(0));
    if (splashes > 1) drawSystem(mSplash, mInfo->getSplashPosition(1));
}

void CarRenderer::renderCarPart() {
    if (mInfo == nullptr || mCar == nullptr) return;
    // Ids 0 and 6 draw their wheels only for the player's kart or at the start line. Ids 1 and 5
    // draw a propeller, ids 2 and 3 draw no part, and id 4 always draws its wheels.
    switch (static_cast<int>(mCar->mCarId)) {
        case 0:
        case 6:
            if (mCar->mType != Car::TYPE_PLAYER && !mStartLineRender) break;
            RenderWheel(0);
            RenderWheel(1);
            break;
        case 1:
        case 5: RenderPropeller(); break;
        case 2:
        case 3: break;
        case 4:
            RenderWheel(0);
            RenderWheel(1);
            break;
        default: QZK_ASSERT_MSG(false, "0");
    }
}

// speed x dt / radius in degrees, capped; a radius of 0 saturates.
fx32 CarRenderer::spinIncrement(fx32 fakeRadius, fx32 maxAngle) const {
    const fx32 speed = mCar->mBehavior.mSpeed;
    int64_t perSecond = 0;
    // The speed is scaled by 4096 before dividing, so the quotient stays in fx32. For example,
    // speed 8.0 (32768) over radius 0.5 (2048) gives 65536, or 16.0 radians a second.
    if (fakeRadius != 0) perSecond = (static_cast<int64_t>(speed) * 4096) / fakeRadius;
    else perSecond = speed > 0 ? INT32_MAX : (speed < 0 ? INT32_MIN : 0);
    perSecond = perSecond > INT32_MAX ? INT32_MAX : (perSecond < INT32_MIN ? INT32_MIN : perSecond);
    // Continuing the example with dt about 1/30 (137): the step is about 2192 (0.535 radians), and
    // that times 57.3 gives about 30.7 degrees before the cap.
    const fx32 step = gMulFx32(static_cast<fx32>(perSecond), mCar->mDt);
    const fx32 degrees = gMulFx32(step, kDegreesPerRadian);
    return degrees > maxAngle ? maxAngle : degrees;
}

// The part's model and the body's part position, or null when either is
// missing.
const CarPartRenderInfo* CarRenderer::partAt(int partPosition) const {
    // Every part position uses the same part model. partPosition only has to be below the body's
    // count of part positions.
    const CarPartRenderInfo* part = mInfo->getCarPartRenderInfo(ECPT_0);
    const CarBodyRenderInfo* body = mInfo->getBody();
    if (part == nullptr || body == nullptr || body->getNumPartsPosition() <= partPosition) return nullptr;
    return part;
}

void CarRenderer::RenderWheel(int partPosition) {
    const CarPartRenderInfo* part = partAt(partPosition);
    if (part == nullptr) return;
    mWheelAngle = fxa::add32(mWheelAngle, spinIncrement(sSettings.wheelFakeRadius, sSettings.wheelMaxRotateThetaAngle));
    // The angle wraps back by one full turn when it passes it: with a full angle of 360 and an
    // angle of 370, the result is 10.
    if (mWheelAngle > sSettings.wheelFullAngle) mWheelAngle = fxa::sub32(mWheelAngle, sSettings.wheelFullAngle);
    const int idx = gCameraAngleIndex(mWheelAngle);
    MtxFx43 spin;
    // Wheels spin about the x axis and the propeller about the z axis. The spin applies before the
    // move to the part position.
    MTX_RotX43_(&spin, gSinIdx(idx), gCosIdx(idx));
    drawPart(part->mModel, then(spin, translation(mInfo->getBody()->getPartPosition(partPosition))));
}

void CarRenderer::RenderPropeller() {
    const CarPartRenderInfo* part = partAt(0);
    if (part == nullptr) return;
    mPropellerAngle = fxa::add32(mPropellerAngle,
                                 spinIncrement(sSettings.propellerFakeRadius, sSettings.propellerMaxRotateThetaAngle));
    if (mPropellerAngle > sSettings.propellerFullAngle)
        mPropellerAngle = fxa::sub32(mPropellerAngle, sSettings.propellerFullAngle);
    const int idx = gCameraAngleIndex(mPropellerAngle);
    MtxFx43 spin;
    MTX_RotZ43_(&spin, gSinIdx(idx), gCosIdx(idx));
    drawPart(part->mModel, then(spin, translation(mInfo->getBody()->getPartPosition(0))));
}

void CarRenderer::drawPart(const ModelData& model, const MtxFx43& at) {
    glPushMatrix();
    multGL(at);
    executeAll(model);
    glPopMatrix();
}

void CarRenderer::renderAnchorDrag() {
    glPushMatrix();
    if (mCar != nullptr) {
        MtxFx43 m;
        MTX_Scale43_(&m, mCar->mAnchorScale.x, mCar->mAnchorScale.y, mCar->mAnchorScale.z);
        m.m[3][1] = mCar->mAnchorHeight;
        multGL(m);
    }
    // Face culling is off while the anchor model draws, so both sides of its faces show, and it is
    // on again afterwards.
    glDisable(GL_CULL_FACE);
    if (mCar != nullptr && mCar->mBehavior.mAnchorDrag != 0 && mAnchorResource != nullptr)
        if (const ModelData* model = mAnchorResource->GetModel(mCar->getDriverType())) executeAll(*model);
    glEnable(GL_CULL_FACE);
    glPopMatrix();
}

void CarRenderer::renderTransparentSFX() {
    glPushMatrix();
    // GL multiplies each new matrix on the right. Issuing the position, body orientation, second
    // orientation and roll in that order builds the same transform as kartTransform.
    glTranslatex(fxa::shl32(mPosition.x, 4), fxa::shl32(mPosition.y, 4), fxa::shl32(mPosition.z, 4));
    multGL(rotation(mBodyFrame));
    if (mSecondFrameOn) multGL(rotation(mSecondFrame));
    if (mRollOn) multGL(then(then(translation(negated(mRollPivot)), rotation(mRoll)), translation(mRollPivot)));
    renderBubbleShield();
    glPopMatrix();
}

void CarRenderer::renderBubbleShield() {
    if (mBSRenderer != nullptr && mCar != nullptr && mCar->mBehavior.haveBubbleShield()) mBSRenderer->render();
}

void CarRenderer::renderForArtTool() {
    glPushMatrix();
    // The art-tool view uses only the position and body orientation: no roll, no second
    // orientation and no texture environment.
    glTranslatex(fxa::shl32(mPosition.x, 4), fxa::shl32(mPosition.y, 4), fxa::shl32(mPosition.z, 4));
    glPushMatrix();
    multGL(rotation(mBodyFrame));
    glPushMatrix();
    renderDriverAt();
    glPopMatrix();
    renderCarBody();
    renderCarPart();
    glPopMatrix();
    glPopMatrix();
}

void CarRenderer::renderTurnAroundHook() {
    if (mHookModel != nullptr) executeAll(*mHookModel);
}

void CarRenderer::renderPlayerModleCar() {
    renderCarBody();
    renderCarPart();
}
