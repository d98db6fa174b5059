// XGeneralRenderController: the eight effect curves and the GL colour and
// texture environment each mode sets.
#include "General/RenderSystem/XRenderController.h"

#include <GLES/gl.h>

#include "General/Math/Math3DVector.h"
#include "General/RenderSystem/AnimatedInterpolator.h"

namespace {

// Curves keyed by Fixed time. Their keys are given as raw values, where 4096 is 1.0.
typedef TAnimatedInterpolator<Fixed, Fixed, int, CaluTimeInterValue<Fixed> > FixedCurve;
typedef TAnimatedInterpolator<Math3D::vec3, Fixed, int, CaluTimeInterValue<Fixed> > Vec3Curve;
typedef TAnimatedInterpolator<Math3D::vec4, Fixed, int, CaluTimeInterValue<Fixed> > Vec4Curve;

Fixed raw(int32_t v) { return Fixed::fromRaw(v); }

// The pairs are written as (time, value), while addKey takes the value first.
FixedCurve fixedCurve(std::initializer_list<std::pair<int32_t, int32_t>> keys) {
    FixedCurve c;
    for (const auto& [time, value] : keys) c.addKey(raw(value), raw(time));
    return c;
}

Vec3Curve vec3Curve(std::initializer_list<std::pair<int32_t, int32_t>> keys) {
    Vec3Curve c;
    // Puts the same value in all three components.
    for (const auto& [time, v] : keys) c.addKey(Math3D::vec3(raw(v), raw(v), raw(v)), raw(time));
    return c;
}

void color(Fixed r, Fixed g, Fixed b, Fixed a) {
    // Raw 4096 as 1.0 times 16 gives GLfixed 65536 as 1.0; for example, raw 2048 becomes 32768,
    // which is 0.5.
    glColor4x(r.raw() * 16, g.raw() * 16, b.raw() * 16, a.raw() * 16);
}

void texEnv(GLfixed mode) { glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode); }

}  // namespace

// Returns 1 only when the mode changes. The same mode with restart set rewinds the timer and
// returns 0. The same mode without restart keeps the running effect, and duration is ignored.
int XGeneralRenderController::setRenderMode(int mode, int restart, Fixed duration) {
    if (mode != mMode) {
        mMode = mode;
        mElapsed = Fixed();
        mRemaining = duration;
        return 1;
    }
    if (restart != 0) {
        mElapsed = Fixed();
        mRemaining = duration;
    }
    return 0;
}

// With duration 1 and dt 0.5: the first update leaves 0.5 and returns 1, the second leaves 0 and
// returns 1, and the third drops to MODE_NONE and returns 0. mElapsed still advances on that third
// call.
int XGeneralRenderController::update(Fixed dt) {
    if (mMode == MODE_NONE) return 0;
    mElapsed += dt;
    if (mRemaining > Fixed()) {
        mRemaining -= dt;
        return 1;
    }
    mMode = MODE_NONE;
    return 0;
}

int XGeneralRenderController::beginRender() {
    // These are built on the first call and shared by every controller. TF takes alpha from 0.2 up
    // to 1.0 at time 0.1 and back to 0.2 at 0.2.
    static const FixedCurve TF = fixedCurve({{0, 819}, {410, 4096}, {819, 819}});
    static const Vec3Curve HF = vec3Curve({{0, 0}, {1024, 2048}, {2048, 0}});
    // Vec4 keys have no helper, so this curve is built in place.
    static const Vec4Curve HLTF = [] {
        Vec4Curve c;
        c.addKey(Math3D::vec4(raw(0), raw(0), raw(0), raw(0)), raw(0));
        c.addKey(Math3D::vec4(raw(2048), raw(2048), raw(2048), raw(2048)), raw(1024));
        c.addKey(Math3D::vec4(raw(0), raw(0), raw(0), raw(0)), raw(2048));
        return c;
    }();
    static const Vec3Curve MLF = vec3Curve({{0, 4096}, {1024, 2048}, {2048, 4096}});
    static const FixedCurve FI = fixedCurve({{0, 0}, {819, 1229}, {2458, 2458}, {4096, 4096}, {8192, 4096}});
    static const FixedCurve FIEX = fixedCurve({{0, 0}, {1638, 4096}, {3686, 0}, {6144, 4096}});
    static const FixedCurve FO = fixedCurve({{0, 4096}, {1638, 2458}, {3277, 819}, {4096, 0}});
    static const FixedCurve FOEX = fixedCurve({{0, 4096}, {1638, 2458}, {3686, 819}, {12288, 0}});

    // A curve past its end starts over while the effect lasts.
    auto sample = [this](const auto& curve, auto& value) {
        if (curve.getValue(mElapsed, value, nullptr) == 2) mElapsed = Fixed();
    };
    Fixed v;
    Math3D::vec3 v3;
    Math3D::vec4 v4;
    switch (mMode) {
    case MODE_FLASH: sample(TF, v); color(mRed, mGreen, mBlue, mAlpha * v); break;
    case MODE_HIGHLIGHT:
        sample(HF, v3);
        // With GL_ADD the colour is added to the texel, so the curve's value brightens the texture
        // rather than tinting it.
        texEnv(GL_ADD);
        color(mRed * v3.x, mGreen * v3.y, mBlue * v3.z, mAlpha);
        break;
    case MODE_HIGHLIGHT_FADE:
        sample(HLTF, v4);
        color(mRed * v4.x, mGreen * v4.y, mBlue * v4.z, mAlpha * v4.w);
        texEnv(GL_ADD);
        break;
    case MODE_DARKEN:
        sample(MLF, v3);
        color(mRed * v3.x, mGreen * v3.y, mBlue * v3.z, mAlpha);
        break;
    case MODE_FADE_IN: sample(FI, v); color(mRed, mGreen, mBlue, mAlpha * v); break;
    case MODE_FADE_IN_EX: sample(FIEX, v); color(mRed, mGreen, mBlue, mAlpha * v); break;
    case MODE_FADE_OUT: sample(FO, v); color(mRed, mGreen, mBlue, mAlpha * v); break;
    case MODE_FADE_OUT_EX: sample(FOEX, v); color(mRed, mGreen, mBlue, mAlpha * v); break;
    // endRender clears MODE_ADD, so it covers a single begin/end pair unless it is set again.
    case MODE_ADD: texEnv(GL_ADD); color(mRed, mGreen, mBlue, mAlpha); break;
    default: break;
    }
    return 1;
}

int XGeneralRenderController::endRender() {
    const Fixed one(1);
    // Only these three modes change the texture environment, so only they need modulation
    // restored.
    if (mMode == MODE_HIGHLIGHT || mMode == MODE_HIGHLIGHT_FADE || mMode == MODE_ADD) {
        texEnv(GL_MODULATE);
        if (mMode == MODE_ADD) mMode = MODE_NONE;
    }
    // Resets the colour to white after every mode, so the next object is drawn untinted.
    color(one, one, one, one);
    return 1;
}
