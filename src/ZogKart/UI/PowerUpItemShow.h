// The power-up reel of the heads-up display: one picture whose texture
// rectangle scrolls down a vertical strip of icons (icon k shows weapon k),
// fast for 2 s and slow for 0.5 s with the cue "boostrolling", then stops on
// the drawn power-up, gives it to the player's kart and tells the listeners.
#pragma once
#include "General/Base/Event.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/GamePlay/WeaponType.h"
#include "RacingEngine/Race/RaceHud.h"

class HudObject;
class SResource;
class TextureManager;
struct NTTexture;

class PowerUpItemShow {
public:
    static constexpr int kFastSpeed = 10;
    static constexpr int kSlowSpeed = 4;

    PowerUpItemShow();
    ~PowerUpItemShow();
    PowerUpItemShow(const PowerUpItemShow&) = delete;
    PowerUpItemShow& operator=(const PowerUpItemShow&) = delete;

    // Reads "hud"/"powerupshow" ("texture", "numpowerup", "width", "height")
    // and makes the icon at the position node's "x", "y". The icon is not
    // registered: the owner registers it and hides it.
    void init(TextureManager* tm, const SResource* position);
    // The strip and the icon from layout values already read. A count or
    // height below 1 is traced and taken as 1; a strip that did not load is
    // traced and its icon never shows.
    void setStrip(NTTexture* strip, int count, int width, int height, int x, int y);
    void showPowerUp(EWeaponType weapon);
    void update(fx32 dt);
    // Idle with no weapon: nothing is assigned, the cue is left alone.
    void reset();
    void hide();
    // Owned from now on; the same handler is not added twice.
    void addListener(IEventHandler<PowerupAcquiredEventArgs>* listener) { mListeners.add(listener); }

    HudObject* getIcon() const { return mIcon; }
    EWeaponType getWeapon() const { return mWeapon; }
    bool isRolling() const { return mRolling; }
    int getSpeed() const { return mSpeed; }
    int getOffset() const { return mOffset; }
    size_t listenerCount() const { return mListeners.size(); }

private:
    void roll(fx32 dt);
    void stop();
    void setIconRectangle();
    bool stripLoaded() const;

    Event<PowerupAcquiredEventArgs> mListeners;
    HudObject* mIcon = nullptr;
    EWeaponType mWeapon = WEAPON_NONE;
    NTTexture* mStrip = nullptr;
    int mOffset = 0;
    int mSpeed = 0;
    fx32 mElapsed = 0;
    bool mRolling = true;
    int mStart = 0;
    int mIconCount = 0;
    int mIconWidth = 0;
    int mIconHeight = 0;
};
