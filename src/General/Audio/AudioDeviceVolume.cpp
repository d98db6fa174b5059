// Instance volume and pan: usage volumes, cue volume, fades, the distance
// factor and the pan of positioned sounds against the listener.
#include <algorithm>
#include <bit>
#include <cmath>

#include "General/Audio/AudioDevice.h"
#include "General/Debug/Assert.h"
#include "General/Math/Constants.h"

namespace {

// Product of two 20.12 values (4096 = 1.0), rounded by fxa::mulRound.
fx32 FX(fx32 a, fx32 b) { return fxa::mulRound(a, b); }

// (a << 12) / b in 64 bits, truncated; b is not 0.
fx32 quotient(int64_t a, int64_t b) { return static_cast<fx32>((a << 12) / b); }

// The fixed-point form of a float length, half away from zero; lengths
// beyond the 20.12 range saturate.
fx32 lengthToFixed(float length) {
    // The negated test also catches NaN, which gives 0 because NaN > 0 is false. The limit is the
    // largest float below 2^31, so 600000.0 (2.46e9 raw) saturates to REAL_MAX.
    if (!(length * 4096.0f < 2147483520.0f)) return length > 0.0f ? REAL_MAX.raw() : 0;
    return Fixed::fromFloat(length);
}

float squaredLength(fx32 x, fx32 y, fx32 z) {
    // The squares are taken in float after dividing by 4096, so large raw coordinates cannot
    // overflow an integer square. For example, raw 8192 becomes 2.0, whose square is 4.0.
    float fx = static_cast<float>(x) * (1.0f / 4096.0f);
    float fy = static_cast<float>(y) * (1.0f / 4096.0f);
    float fz = static_cast<float>(z) * (1.0f / 4096.0f);
    return fx * fx + fy * fy + fz * fz;
}

// Square root estimate by halving the float's exponent bits: exact for powers
// of 4, a few percent high in between.
float estimateRoot(float s) {
    int32_t i = std::bit_cast<int32_t>(s);
    // For example, 4.0 is bits 0x40800000, which becomes 0x40000000 = 2.0, exact. 2.0 gives
    // 0x3FC00000 = 1.5, where the true root is 1.414.
    int32_t j = ((i - 0x3F800000) >> 1) + 0x3F800000;
    return std::bit_cast<float>(j);
}

Math3D::vec3 difference(const Math3D::vec3& a, const Math3D::vec3& b) {
    return Math3D::vec3(a.x - b.x, a.y - b.y, a.z - b.z);
}

}  // namespace

Fixed AudioDevice::CheckAudioModifier(Fixed InModifier) {
    // This only checks the 0..1.0 range and returns the value unclamped.
    QZK_ASSERT_MSG(InModifier.raw() >= 0 && InModifier.raw() <= 4096, "InModifier >= 0 && InModifier <= 1.0f");
    return InModifier;
}

Fixed AudioDevice::CheckAudioPanModifier(Fixed InModifier) {
    QZK_ASSERT_MSG(InModifier.raw() >= -4096 && InModifier.raw() <= 4096,
                   "InModifier >= -1.0f && InModifier <= 1.0f");
    return InModifier;
}

Fixed AudioDevice::GetGlobalVolumeModifierByAudioUsage(EAudioUsage usage) const {
    switch (usage) {
        case EAU_Voice: return CheckAudioModifier(mVoiceVolume);
        case EAU_Music: return CheckAudioModifier(mMusicVolume);
        case EAU_SFX: return CheckAudioModifier(mSFXVolume);
        // EAU_Undefine or any out-of-range usage fails the check and yields volume 0.
        default: QZK_ASSERT_MSG(false, "0"); return Fixed();
    }
}

void AudioDevice::SetGlobalVolumeModifierByAudioUsage(EAudioUsage usage, Fixed volume) {
    Fixed v = CheckAudioModifier(volume);
    switch (usage) {
        case EAU_Voice: mVoiceVolume = v; break;
        case EAU_Music: mMusicVolume = v; break;
        case EAU_SFX: mSFXVolume = v; break;
        default: QZK_ASSERT_MSG(false, "0");
    }
}

// The result is usage volume × cue volume × fade factor × distance factor, each product rounded,
// then clamped to 0..1.0. For example, music 0.5 (2048) × cue 1.0 × half-done fade-in 0.5 × non-3D
// 1.0 gives 1024 = 0.25.
Fixed AudioDevice::CalculateAudioInstanceVolumeModifier(const AudioInstance& instance) const {
    const PlayingSoundCue& entry = *instance.mPlayingSoundCue;
    fx32 f3D = entry.mIs3D ? CalculateAudio3DVolumeModifier(instance).raw() : 4096;
    fx32 u = GetGlobalVolumeModifierByAudioUsage(entry.mSoundCue->getUsage()).raw();
    fx32 v = FX(u, entry.mVolume.raw());
    v = FX(v, instance.CalculateFadeVolumeModifier().raw());
    v = FX(v, f3D);
    return Fixed::fromRaw(std::clamp(v, 0, 4096));
}

Fixed AudioDevice::CalculateAudio3DVolumeModifier(const AudioInstance& instance) const {
    const PlayingSoundCue& entry = *instance.mPlayingSoundCue;
    // A negative per-entry distance means the entry uses the device's distance.
    fx32 min = entry.mHearDistanceMin.raw() >= 0 ? entry.mHearDistanceMin.raw() : mHearDistanceMin.raw();
    fx32 max = entry.mHearDistanceMax.raw() >= 0 ? entry.mHearDistanceMax.raw() : mHearDistanceMax.raw();
    // m3DMode 2 gives factor 1.0 without any distance. Any value other than 1 or 2 fails the check
    // and also gives 1.0.
    if (m3DMode == 2) return Fixed(1);
    if (m3DMode != 1) {
        QZK_ASSERT_MSG(false, "0");
        return Fixed(1);
    }
    Math3D::vec3 d = difference(entry.mPosition, mListenerPosition);
    float s = squaredLength(d.x.raw(), d.y.raw(), d.z.raw());
    fx32 dist = lengthToFixed(estimateRoot(s));
    // Outside [min, max) the factor is 0, so a sound nearer than min is also silent. When min
    // equals max every distance lands here, so the division below never sees 0.
    if (dist >= max || dist < min) return Fixed();
    // Linear falloff from 1.0 at min. For example, min 1 (4096), max 5 (20480), dist 3 (12288):
    // (8192 << 12) / 16384 = 2048, so the factor is 4096 − 2048 = 0.5.
    fx32 f = 4096 - quotient(static_cast<int64_t>(dist) - min, static_cast<int64_t>(max) - min);
    return Fixed::fromRaw(std::clamp(f, 0, 4096));
}

Fixed AudioDevice::CalculateAudio3DPanModifier(const AudioInstance& instance) const {
    const PlayingSoundCue& entry = *instance.mPlayingSoundCue;
    Math3D::vec3 d = difference(entry.mPosition, mListenerPosition);
    fx32 dx = d.x.raw(), dz = d.z.raw();
    // Pan uses the exact std::sqrt. A length of raw 0 skips normalising, so a sound at the
    // listener keeps dx = dz = 0 and pans to 0.
    fx32 len = lengthToFixed(std::sqrt(squaredLength(d.x.raw(), d.y.raw(), d.z.raw())));
    if (len >= 1) {
        fx32 inv = quotient(4096, len);
        dx = FX(dx, inv);
        dz = FX(dz, inv);
    }
    const Math3D::vec3& f = mListenerForward;
    const Math3D::vec3& u = mListenerUp;
    // The right vector is forward × up. With forward (0,0,1) and up (0,1,0) it is (−1,0,0), so a
    // sound at (1,0,0) from the listener gives pan −1.0.
    fx32 rx = FX(f.y.raw(), u.z.raw()) - FX(f.z.raw(), u.y.raw());
    fx32 ry = FX(f.z.raw(), u.x.raw()) - FX(f.x.raw(), u.z.raw());
    fx32 rz = FX(f.x.raw(), u.y.raw()) - FX(f.y.raw(), u.x.raw());
    // The length includes ry, but only rx and rz are scaled, and ry takes no part in the pan.
    fx32 lenR = lengthToFixed(std::sqrt(squaredLength(rx, ry, rz)));
    if (lenR >= 1) {
        fx32 invR = quotient(4096, lenR);
        rx = FX(rx, invR);
        rz = FX(rz, invR);
    }
    // Pan is the x/z dot product of the source direction and the right vector. The caller clamps
    // it to −1.0..1.0.
    return Fixed::fromRaw(fxa::add32(FX(dx, rx), FX(dz, rz)));
}

Fixed AudioDevice::CalculateAudioInstancePanModifier(const AudioInstance& instance) const {
    // A non-3D entry always sits at pan 0.
    if (!instance.mPlayingSoundCue->mIs3D) return Fixed();
    return Fixed::fromRaw(std::clamp(CalculateAudio3DPanModifier(instance).raw(), -4096, 4096));
}

SoundCueID AudioDevice::Play3DSoundCue(const std::string& name) {
    // mPlayIn3D is set only around this one PlaySoundCue call.
    mPlayIn3D = true;
    SoundCueID id = PlaySoundCue(name);
    mPlayIn3D = false;
    return id;
}

void AudioDevice::UpdateSoundCue3DAttributes(SoundCueID id, const Math3D::vec3& position,
                                             const Math3D::vec3& velocity) {
    if (PlayingSoundCue* e = FindSondCueByID(id)) {
        e->mPosition = position;
        e->mVelocity = velocity;
    }
}

void AudioDevice::UpdateSoundCue3DAttributes(const std::string& name, const Math3D::vec3& position,
                                             const Math3D::vec3& velocity) {
    for (PlayingSoundCue* e : mPlayingSoundCues) {
        // Lookups by name touch only 3D entries, while the setters by id change any matching
        // entry.
        if (!e->mIs3D || e->mSoundCue->getName() != name) continue;
        e->mPosition = position;
        e->mVelocity = velocity;
    }
}

void AudioDevice::setSoundCueHearDistanceMax(SoundCueID id, Fixed distance) {
    if (PlayingSoundCue* e = FindSondCueByID(id)) e->mHearDistanceMax = distance;
}

// A negative distance sends this entry back to the device's minimum.
void AudioDevice::setSoundCurHearDistanceMin(SoundCueID id, Fixed distance) {
    if (PlayingSoundCue* e = FindSondCueByID(id)) e->mHearDistanceMin = distance;
}

void AudioDevice::setSoundCueHearDistanceMin(const std::string& name, Fixed distance) {
    for (PlayingSoundCue* e : mPlayingSoundCues)
        if (e->mIs3D && e->mSoundCue->getName() == name) e->mHearDistanceMin = distance;
}

void AudioDevice::setSoundCueHearDistanceMax(const std::string& name, Fixed distance) {
    for (PlayingSoundCue* e : mPlayingSoundCues)
        if (e->mIs3D && e->mSoundCue->getName() == name) e->mHearDistanceMax = distance;
}

void AudioDevice::UpdateListener3DAttributes(const Math3D::vec3& velocity, const Math3D::vec3& position,
                                             const Math3D::vec3& forward, const Math3D::vec3& up) {
    mListenerVelocity = velocity;
    mListenerPosition = position;
    mListenerForward = forward;
    mListenerUp = up;
}

void AudioDevice::Set3DHearDistance(Fixed InMin, Fixed InMax) {
    // The order is checked on the inputs as given. A negative input is then stored as 0, so the
    // device's distances are never negative.
    QZK_ASSERT(InMin < InMax);
    mHearDistanceMin = InMin.raw() < 0 ? Fixed() : InMin;
    mHearDistanceMax = InMax.raw() < 0 ? Fixed() : InMax;
}
