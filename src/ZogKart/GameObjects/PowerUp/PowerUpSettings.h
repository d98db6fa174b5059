// PowerUpSettings: the power-ups' numbers from the "PowerupSettings.*"
// sections of the game configuration. Each reader starts from the built-in
// defaults, so a missing key (or section) gives the default, and sets the
// configuration's current path to its section; only the bubble shield's
// reader puts the previous path back. Seconds and factors become fx32,
// rounded half away from zero.
#pragma once
#include "General/Math/FxTypes.h"

namespace PowerUpSettings {

// value x 4096, rounded half away from zero (not-a-number gives 0, values
// beyond the range take its nearest end).
fx32 toFx32(float value);

struct LifeRingSettings {
    fx32 flyTime = 40960;  // 10.0 s
    fx32 duration = 8192;  // 2.0 s
    int spinCount = 8;     // no configured value: the oil slick's default
};

struct OilSlickSettings {
    int spinCount = 8;
    float duration = 3.0f;     // seconds, converted at each hit
    float remainSpeed = 0.3f;  // factor, converted at each hit
};

// "PowerupSettings.Scepter": Scepter::ScepterCastTime, ScepterEffectTime and
// ScepterSpinCount.
void readScepter();
// "PowerupSettings.RocketBoost": the boost duration.
fx32 readRocketBoost();
// "PowerupSettings.LifeRing".
LifeRingSettings readLifeRing();
// "PowerupSettings.AnchorDrag": AnchorDrag::AnchorDragDuration and
// AnchorDragEffect; gives the fly time.
fx32 readAnchorDrag();
// "PowerupSettings.OilSlick".
OilSlickSettings readOilSlick();
// "PowerupSettings.BubbleShield": BubbleShield::BubbleShieldDuration and the
// seven per-driver sizes; the current path is restored afterwards.
void readBubbleShield();

}  // namespace PowerUpSettings
