// GameConfig: the singleton tree over "Data/GameConfig.xml" and its Fixed
// vector getters.
#include "General/ConfigSystem/GameConfig.h"

#include <cmath>

namespace {
// x times 4096, then add 0.5 above zero or subtract 0.5 otherwise, truncate;
// saturated to the 32-bit range.
Fixed toFixed(double x) {
    // Scales to 12 fractional bits, so 1.25 gives 5120.0 and -0.3 gives -1228.8.
    double scaled = x * 4096.0;
    // The sign of x picks the direction: 5120.0 becomes 5120.5 and truncates to 5120, while
    // -1228.8 becomes -1229.3 and truncates to -1229. Zero takes the minus branch and still yields
    // 0.
    scaled = x > 0.0 ? scaled + 0.5 : scaled - 0.5;
    double t = std::trunc(scaled);
    // NaN fails both range tests below and cannot be cast to int32_t, so it is mapped to 0 here
    // first.
    if (std::isnan(t)) return Fixed::fromRaw(0);
    if (t >= 2147483647.0) return Fixed::fromRaw(INT32_MAX);
    if (t <= -2147483648.0) return Fixed::fromRaw(INT32_MIN);
    return Fixed::fromRaw(static_cast<int32_t>(t));
}
}  // namespace

GameConfig::GameConfig() { load("Data/GameConfig.xml"); }

void GameConfig::LoadInputConfig() { setCurrentPath("InputControl.PC"); }

bool GameConfig::getProperty_Vec2(const char* name, Math3D::vec2& out) const {
    ConfigDefine::tVector<double, 2> v;
    if (!ConfigFile::getProperty_Vec2(name, v)) return false;
    // out is assigned only after the double read succeeds, which is why a failure leaves it
    // unchanged.
    out = Math3D::vec2(toFixed(v[0]), toFixed(v[1]));
    return true;
}

bool GameConfig::getProperty_Vec3(const char* name, Math3D::vec3& out) const {
    ConfigDefine::tVector<double, 3> v;
    if (!ConfigFile::getProperty_Vec3(name, v)) return false;
    out = Math3D::vec3(toFixed(v[0]), toFixed(v[1]), toFixed(v[2]));
    return true;
}

bool GameConfig::getProperty_Vec4(const char* name, Math3D::vec4& out) const {
    ConfigDefine::tVector<double, 4> v;
    if (!ConfigFile::getProperty_Vec4(name, v)) return false;
    out = Math3D::vec4(toFixed(v[0]), toFixed(v[1]), toFixed(v[2]), toFixed(v[3]));
    return true;
}

// Hands out the GameConfig singleton through its ConfigFile base.
ConfigFile* GetGlobalConfig() { return GameConfig::instance(); }
