// The jellyfish base: the sprite, the move sound, swimming away, the tap and
// window tests.
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishInRovaDarar.h"

#include <cmath>
#include <cstdint>

#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/Math/Math3DBox.h"
#include "General/Math/Math3DRandom.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UICue.h"

namespace {

// 4506 raw over 4096 is 1.1 s between move sounds.
const Fixed JELLYFISH_MOVE_SFX_INTERVAL_TIME = Fixed::fromRaw(4506);  // 1.1 s
// Off-screen x values just past each edge of the 320-pixel-wide window; swimming away ends on
// reaching them.
const Fixed LEFT_OUT_X = Fixed(-43);
const Fixed RIGHT_OUT_X = Fixed(363);
const Fixed START_Y = Fixed(80);
const Fixed SCREEN_MID_X = Fixed(160);
const Fixed SWIM_AWAY_SPEED = Fixed(640);
constexpr int WINDOW_WIDTH = 320;
constexpr int WINDOW_HEIGHT = 240;

// Rounds to the nearest 1/4096, e.g. 0.6 gives 2457.6 and so raw 2458.
Fixed roundToFixed(double v) { return Fixed::fromRaw(static_cast<int32_t>(std::llround(v * 4096.0))); }

}  // namespace

// It starts just off the left edge at y 80. Without the sprite, renderRect fails, so the jellyfish
// counts as out of the window and can't be hit.
JellyFishInRovaDarar::JellyFishInRovaDarar() : mSprite(new AnimatedModel2D) {
    mLoaded = mSprite->load(XGUI::GetUIArchive(), JELLYFISHMODELNAME, 1, 0);
    if (!mLoaded)
        TRACE("JellyFishInRovaDarar: sprite \"%s\" not loaded; the jellyfish neither moves, shows nor takes taps",
              JELLYFISHMODELNAME);
    setPosition(LEFT_OUT_X, START_Y);
}

JellyFishInRovaDarar::~JellyFishInRovaDarar() { delete mSprite; }

void JellyFishInRovaDarar::setPosition(Fixed x, Fixed y) {
    mX = x;
    mY = y;
    mSprite->mPosition.x = x;
    mSprite->mPosition.y = y;
}

// False when the sprite is not loaded or has no current rect; callers then treat it as outside the
// window and containing no point.
bool JellyFishInRovaDarar::renderRect(Fixed& left, Fixed& top, Fixed& right, Fixed& bottom) const {
    if (!mLoaded) return false;
    Math3D::aabb2 rect;
    if (!mSprite->getCurrentRenderRect(rect)) return false;
    left = rect.min.x;
    top = rect.min.y;
    right = rect.max.x;
    bottom = rect.max.y;
    return true;
}

void JellyFishInRovaDarar::advanceSprite(Fixed dt) {
    if (mLoaded) mSprite->update(dt);
}

void JellyFishInRovaDarar::startAnimation(int index, int restart) {
    if (mLoaded) mSprite->startAnimation(index, restart, 0);
}

bool JellyFishInRovaDarar::isAnimationPlaying() const { return mLoaded && mSprite->isPlaying(); }

// Resets the swim clock and held count, plays the move sound at once and sets the next one 1.1 s
// away.
void JellyFishInRovaDarar::StartSwim() {
    mSwimTime = Fixed(0);
    mState = JELLY_SWIMMING;
    mHeld = 0;
    startAnimation(ANIM_SWIM, 1);
    mMoveSoundCountdown = JELLYFISH_MOVE_SFX_INTERVAL_TIME;
    XGUI::UIPlayCue("jellyfish_move");
}

void JellyFishInRovaDarar::Swim(Fixed dt) {
    mSwimTime += dt;
    mMoveSoundCountdown -= dt;
    // The countdown is set back to the full interval rather than carrying the overshoot.
    if (mMoveSoundCountdown <= Fixed(0)) {
        XGUI::UIPlayCue("jellyfish_move");
        mMoveSoundCountdown = JELLYFISH_MOVE_SFX_INTERVAL_TIME;
    }
}

void JellyFishInRovaDarar::StartSwimAway(int held) {
    mHeld = held;
    // held is stored even when the jellyfish is already off screen; then no swim away starts.
    if (IsAllOutOfWindow()) return;
    Fixed targetX, targetY;
    // It leaves by the nearer side: x below 160 goes left.
    if (mX < SCREEN_MID_X) {
        targetX = LEFT_OUT_X;
        targetY = Fixed(Math3D::Random_Int(80, 150));
        mAwaySide = SIDE_LEFT;
    } else {
        targetX = RIGHT_OUT_X;
        targetY = Fixed(Math3D::Random_Int(82, 181));
        mAwaySide = SIDE_RIGHT;
    }
    // It always leaves upwards.
    if (targetY >= mY) targetY = Fixed((mY - Fixed(10)).toInt());
    // The direction is made unit length and scaled to 640 px/s. From (100, 120) to (-43, 110): dx
    // -143, dy -10, length about 143.35, giving a velocity of about (-638, -45).
    double dx = (targetX - mX).raw() / 4096.0;
    double dy = (targetY - mY).raw() / 4096.0;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length >= 1e-6) {
        dx /= length;
        dy /= length;
    }
    mAwayVelocityX = roundToFixed(dx) * SWIM_AWAY_SPEED;
    mAwayVelocityY = roundToFixed(dy) * SWIM_AWAY_SPEED;
    mState = JELLY_SWIMMING_AWAY;
    startAnimation(ANIM_SWIM_AWAY, 1);
    XGUI::UIPlayCue("jellfish_away");
}

void JellyFishInRovaDarar::SwimAway(Fixed dt) { setPosition(mX + mAwayVelocityX * dt, mY + mAwayVelocityY * dt); }

void JellyFishInRovaDarar::Update(Fixed dt) {
    if (!mLoaded) return;
    // Without the sprite nothing moves.
    if (mState == JELLY_SWIMMING) {
        if (IsCurrentFinish()) ChangeToNext();
        else Swim(dt);
    } else if (mState == JELLY_SWIMMING_AWAY) {
        if (IsSwimAwayFinish()) {
            // Held does not keep it away: the next path starts it swimming.
            ChangeToNext();
            if (mHeld == 0) mState = JELLY_SWIMMING;
        } else {
            SwimAway(dt);
        }
    }
}

// While plain swimming it counts as finished; otherwise left is done at x <= -43 and right at x >=
// 363.
bool JellyFishInRovaDarar::IsSwimAwayFinish() const {
    if (mState == JELLY_SWIMMING) return true;
    return mAwaySide == SIDE_LEFT ? mX <= LEFT_OUT_X : mX >= RIGHT_OUT_X;
}

bool JellyFishInRovaDarar::IsClicked() const {
    // Taps count only while swimming, not while it swims away.
    if (mState != JELLY_SWIMMING) return false;
    const TouchScreen& screen = InputManager::instance()->getTouchScreen();
    if (!screen.isPointerHit()) return false;
    const Point2D<int> p = screen.getPointerPosition();
    return ContainPoint(Math3D::vec2(Fixed(p.x), Fixed(p.y)));
}

bool JellyFishInRovaDarar::ContainPoint(Math3D::vec2 point) const {
    Fixed left, top, right, bottom;
    if (!renderRect(left, top, right, bottom)) return false;
    // Strict tests: a point on the rect's edge does not hit.
    return point.x > left && point.x < right && point.y > top && point.y < bottom;
}

bool JellyFishInRovaDarar::IsAllOutOfWindow() const {
    Fixed left, top, right, bottom;
    if (!renderRect(left, top, right, bottom)) return true;
    // Out when the rect lies wholly past an edge, e.g. right below 1 or left at 320 or more; with
    // no rect it counts as out.
    return left >= Fixed(WINDOW_WIDTH) || right < Fixed(1) || top >= Fixed(WINDOW_HEIGHT) || bottom < Fixed(1);
}

bool JellyFishInRovaDarar::IsVisible() const { return !IsAllOutOfWindow(); }

Math3D::vec2 JellyFishInRovaDarar::RandomAppearPos() {
    // A random side just off screen, at a random height from the 30 to 100 range.
    const Fixed x = Math3D::Random_Int(0, 1) == 1 ? RIGHT_OUT_X : LEFT_OUT_X;
    const Fixed y = Fixed(Math3D::Random_Int(30, 100));
    return Math3D::vec2(x, y);
}

void JellyFishInRovaDarar::Render() {
    if (!mLoaded) return;
    mSprite->render(IMAGE_LAYER_0, -1, -1, 0);
}
