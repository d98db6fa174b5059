// The power-ups' configuration readers.
#include "ZogKart/GameObjects/PowerUp/PowerUpSettings.h"

#include <string>

#include "General/ConfigSystem/GameConfig.h"
#include "General/Math/Fixed.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShield.h"
#include "ZogKart/GameObjects/PowerUp/Scepter.h"

namespace PowerUpSettings {

namespace {

// Every reader dereferences the configuration instance, so one must exist before any reader is
// called.
GameConfig& config() { return *GameConfig::instance(); }

// Seconds or a factor into out; a missing key leaves out as it is.
void readFx32(const char* key, fx32& out) {
    // The output is written only when the key is read, so a missing key leaves the caller's
    // default in place.
    float value = 0.0f;
    if (config().getProperty_Float(key, value)) out = toFx32(value);
}

void readFloat(const char* key, float& out) {
    float value = 0.0f;
    if (config().getProperty_Float(key, value)) out = value;
}

void readInt(const char* key, int& out) {
    int value = 0;
    if (config().getProperty_Int(key, value)) out = value;
}

void readSize(const char* key, BubbleShield::Size& out) {
    Math3D::vec2 value;
    // The raw fixed-point values of the two components are stored directly as the size.
    if (config().getProperty_Vec2(key, value)) out = {value.x.raw(), value.y.raw()};
}

}  // namespace

// For example, 3.0 becomes 12288 and 0.3 becomes 1229.
fx32 toFx32(float value) { return Fixed::fromFloat(value); }

void readScepter() {
    // The statics are reset before reading, so a key that is missing now does not keep a value set
    // by an earlier read.
    Scepter::ScepterCastTime = Scepter::kDefaultCastTime;
    Scepter::ScepterEffectTime = Scepter::kDefaultEffectTime;
    Scepter::ScepterSpinCount = Scepter::kDefaultSpinCount;
    config().setCurrentPath("PowerupSettings.Scepter");
    readFx32("CastTime", Scepter::ScepterCastTime);
    readFx32("EffectTime", Scepter::ScepterEffectTime);
    readInt("SpinCount", Scepter::ScepterSpinCount);
}

fx32 readRocketBoost() {
    // 16384 is 4.0 s in 20.12.
    fx32 duration = 16384;  // 4.0 s
    config().setCurrentPath("PowerupSettings.RocketBoost");
    readFx32("Duration", duration);
    return duration;
}

LifeRingSettings readLifeRing() {
    LifeRingSettings s;
    config().setCurrentPath("PowerupSettings.LifeRing");
    readFx32("FlyTime", s.flyTime);
    readFx32("Duration", s.duration);
    readInt("SpinCount", s.spinCount);
    return s;
}

fx32 readAnchorDrag() {
    // The fly time is returned to the caller, while duration and effect go into AnchorDrag's
    // statics.
    fx32 flyTime = 40960;  // 10.0 s
    AnchorDrag::AnchorDragDuration = AnchorDrag::kDefaultDuration;
    AnchorDrag::AnchorDragEffect = AnchorDrag::kDefaultEffect;
    config().setCurrentPath("PowerupSettings.AnchorDrag");
    readFx32("FlyTime", flyTime);
    readFx32("Duration", AnchorDrag::AnchorDragDuration);
    readFx32("Effect", AnchorDrag::AnchorDragEffect);
    return flyTime;
}

OilSlickSettings readOilSlick() {
    OilSlickSettings s;
    config().setCurrentPath("PowerupSettings.OilSlick");
    readInt("SpinCount", s.spinCount);
    // Duration and remain speed stay floats here; the oil slick converts them at each hit.
    readFloat("Duration", s.duration);
    readFloat("RemainSpeed", s.remainSpeed);
    return s;
}

void readBubbleShield() {
    // The path is saved so it can be put back when the reader finishes.
    const std::string previous = config().getCurrentPath();
    BubbleShield::BubbleShieldDuration = BubbleShield::kDefaultDuration;
    // Every size is reset to zero first, so a driver type with no key gets a zero size.
    for (BubbleShield::Size& size : BubbleShield::BubbleSize) size = {};
    config().setCurrentPath("PowerupSettings.BubbleShield");
    readFx32("Duration", BubbleShield::BubbleShieldDuration);
    // One key per driver type, in driver-type order.
    static const char* const kKeys[BubbleShield::kDriverTypes] = {
        "BubbleSize_Hemlund",  "BubbleSize_Dorvs", "BubbleSize_Tellowarp", "BubbleSize_Duvo",
        "BubbleSize_Grivelot", "BubbleSize_Zog",   "BubbleSize_Morva"};
    // kKeys is indexed by driver type, so its order must follow the driver-type order of
    // BubbleSize.
    for (int driver = 0; driver < BubbleShield::kDriverTypes; ++driver)
        readSize(kKeys[driver], BubbleShield::BubbleSize[driver]);
    config().setCurrentPath(previous.c_str());
}

}  // namespace PowerUpSettings
