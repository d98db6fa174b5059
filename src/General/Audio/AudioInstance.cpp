// The fade factor of an audio instance.
#include "General/Audio/AudioInstance.h"

#include "General/Debug/Assert.h"

namespace {

// (a << 12) / b in 64 bits, truncated toward zero; b is above 0.
Fixed ratio(Fixed a, Fixed b) { return Fixed::fromRaw(static_cast<fx32>((static_cast<int64_t>(a.raw()) << 12) / b.raw())); }

}  // namespace

Fixed AudioInstance::CalculateFadeVolumeModifier() const {
    switch (mState) {
        case EAIS_Delay:
            return Fixed();
        case EAIS_FadeIn:
            if (mFadeInTime.raw() > 0 && mFadeTimer < mFadeInTime) return ratio(mFadeTimer, mFadeInTime);
            return Fixed(1);
        case EAIS_Playing:
            return Fixed(1);
        case EAIS_FadeOut:
            if (mFadeOutTime.raw() > 0 && mFadeTimer < mFadeOutTime) return Fixed(1) - ratio(mFadeTimer, mFadeOutTime);
            return Fixed();
        default:
            QZK_ASSERT_MSG(false, "0");
            return Fixed();
    }
}
