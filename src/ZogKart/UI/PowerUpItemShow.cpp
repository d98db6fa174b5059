// The power-up reel: its two scroll phases, the stop that hands the weapon
// out, and the icon's window on the strip.
#include "ZogKart/UI/PowerUpItemShow.h"

#include "General/Audio/AudioDevice.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/UI/HudLayout.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/HudTexCoord.h"

namespace {

// This cue is started when the reel rolls and stopped when it stops.
constexpr const char* kRollingCue = "boostrolling";

// Returns null when there is no scene or race; callers then assign no weapon and keep the icon as
// it is.
Car* playerCar() {
    if (gScene == nullptr || gScene->getRace() == nullptr) return nullptr;
    return gScene->getRace()->mPlayerCar;
}

// A count or height below 1 would make the strip height 0, and roll() takes its offset modulo that
// height. Clamping to 1 avoids this and traces the bad value.
int atLeastOne(int value, const char* name) {
    if (value >= 1) return value;
    TRACE("Power-up reel: \"%s\" is %d, taken as 1.\n", name, value);
    return 1;
}

}  // namespace

PowerUpItemShow::PowerUpItemShow() = default;

// The icon is owned here; setStrip creates it.
PowerUpItemShow::~PowerUpItemShow() { delete mIcon; }

void PowerUpItemShow::init(TextureManager* tm, const SResource* position) {
    const SResource* show = HudLayoutNode("powerupshow");
    // A missing layout node gives file id -1, and then no texture is created.
    const int fileId = show != nullptr ? static_cast<int32_t>(show->getFileId(MemberName("texture"))) : -1;
    NTTexture* strip = tm != nullptr && fileId >= 0 ? tm->createTexture(fileId, nullptr, 0) : nullptr;
    // A failed load is only traced. setStrip still runs, so the icon exists but stripLoaded()
    // keeps it hidden.
    if (strip == nullptr || strip->mWidth < 1 || strip->mHeight < 1)
        TRACE("Power-up reel: the strip texture (file %d) did not load.\n", fileId);
    setStrip(strip, show != nullptr ? show->getInt32(MemberName("numpowerup")) : 0, HudLayoutPixel(show, "width"),
             HudLayoutPixel(show, "height"), HudLayoutPixel(position, "x"), HudLayoutPixel(position, "y"));
}

void PowerUpItemShow::setStrip(NTTexture* strip, int count, int width, int height, int x, int y) {
    mStrip = strip;
    mIconCount = atLeastOne(count, "numpowerup");
    mIconWidth = width;
    mIconHeight = atLeastOne(height, "height");
    // Each call replaces the previous icon with a new one.
    delete mIcon;
    mIcon = new HudObject();
    mIcon->mTextureId = strip != nullptr ? strip->glName() : 0;
    mIcon->mX = x * 4096;
    mIcon->mY = y * 4096;
    mIcon->mWidth = width * 4096;
    mIcon->mHeight = mIconHeight * 4096;
    // The window stays empty until setIconRectangle fills it.
    mIcon->mRightU = 0;
    mIcon->mBottomV = 0;
}

bool PowerUpItemShow::stripLoaded() const { return mStrip != nullptr && mStrip->mWidth > 0 && mStrip->mHeight > 0; }

void PowerUpItemShow::showPowerUp(EWeaponType weapon) {
    mElapsed = 0;
    mSpeed = kFastSpeed;
    mWeapon = weapon;
    // mIconCount is 0 until setStrip runs, so it is taken as 1 to keep the modulo defined.
    const int count = mIconCount >= 1 ? mIconCount : 1;
    // C++ % can be negative, so the start index is wrapped into 0..count-1. For example, with
    // count 8 and weapon 3: (3 - 22) % 8 = -3, and adding 8 gives 5.
    mStart = (static_cast<int>(weapon) - 22) % count;
    if (mStart < 0) mStart += count;
    mRolling = true;
    if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(kRollingCue);
}

void PowerUpItemShow::reset() {
    mRolling = false;
    mWeapon = WEAPON_NONE;
}

void PowerUpItemShow::hide() {
    if (mIcon != nullptr) mIcon->mVisible = 0;
}

void PowerUpItemShow::update(fx32 dt) {
    if (mIcon == nullptr) return;
    // The icon shows only with a weapon drawn and the strip loaded. Once the reel has stopped, it
    // is hidden again when the player's car no longer holds a weapon.
    mIcon->mVisible = mWeapon != WEAPON_NONE && stripLoaded() ? 1 : 0;
    if (!mRolling) {
        Car* car = playerCar();
        if (car != nullptr && !car->hasWeapon()) mIcon->mVisible = 0;
        return;
    }
    roll(dt);
    // This runs after roll(), so the frame that stops still gets its window on the weapon's icon,
    // and later frames keep it.
    setIconRectangle();
}

// Fast: 320 strip pixels a second for 2 s; slow: 128 a second for 0.5 s.
void PowerUpItemShow::roll(fx32 dt) {
    mElapsed += dt;
    // t is mElapsed converted to a double by dividing by 4096.
    const double t = mElapsed / 4096.0;
    const int h = mIconHeight;
    const int stripHeight = h * mIconCount;
    if (mSpeed == kFastSpeed) {
        // The offset is the start icon's top plus t × 10 × 32 = 320 pixels a second, wrapped to
        // the strip height. When t × 10 reaches 20 (t = 2) the slow phase begins, with mElapsed
        // back at 0.
        mOffset = (mStart * h + static_cast<int>(t * kFastSpeed * 32)) % stripHeight;
        if (static_cast<int>(t * kFastSpeed) >= 20) {
            mSpeed = kSlowSpeed;
            mElapsed = 0;
        }
        return;
    }
    // The slow phase begins (start + 20 × 4) icons down, that is 80 icons past the start. It moves
    // at 4 × 32 = 128 pixels a second and stops when 4t reaches 2, at t = 0.5.
    mOffset = ((mStart + 20 * mSpeed) * h + static_cast<int>(mSpeed * t * 32)) % stripHeight;
    if (static_cast<int>(mSpeed * t) >= 2) stop();
}

void PowerUpItemShow::stop() {
    mSpeed = 0;
    // The final offset is the icon whose index equals the weapon type.
    mOffset = mIconHeight * static_cast<int>(mWeapon);
    mElapsed = 0;
    mRolling = false;
    // The cue is stopped first. The weapon is given only when both the player's car and the weapon
    // manager exist, while the listeners are told either way.
    if (AudioDevice::sExists()) AudioDevice::sInstance()->StopSoundCue(kRollingCue, Fixed());
    Car* car = playerCar();
    if (car != nullptr && WeaponManager::ms_Singleton != nullptr)
        WeaponManager::ms_Singleton->assignWeapon(car, mWeapon);
    PowerupAcquiredEventArgs args;
    args.mWeaponType = mWeapon;
    mListeners(args);
}

// The window of one icon at the offset; nothing of a strip that did not load.
void PowerUpItemShow::setIconRectangle() {
    // The window is mIconWidth pixels wide from the strip's left edge and mIconHeight tall from
    // mOffset. hudTexCoord is given each pixel value with the strip's width or height.
    if (!stripLoaded()) return;
    mIcon->mLeftU = 0;
    mIcon->mTopV = hudTexCoord(mOffset, mStrip->mHeight);
    mIcon->mRightU = hudTexCoord(mIconWidth, mStrip->mWidth);
    mIcon->mBottomV = hudTexCoord(mOffset + mIconHeight, mStrip->mHeight);
}
