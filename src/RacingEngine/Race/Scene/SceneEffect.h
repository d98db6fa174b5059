// SceneEffect: the race scene's effect hooks (hiding objects, slow motion,
// kart ambient light). In this game they do nothing and pass time through
// unchanged, so camera time is never scaled.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/SR_LinearModifier.h"

class SceneEffect {
public:
    void reset() {}
    void update(fx32) {}
    fx32 getRealDeltaTime(fx32 dt) const { return dt; }
    void beginHideOjbects(fx32) {}
    void setHideParameter(Boolean, Boolean, Boolean) {}
    void setHideCarParameter(int) {}
    void endHideObjects(fx32) {}
    void setMotionParameter(fx32, fx32, fx32) {}
    void beginChangeMotion(fx32, fx32) {}
    void endChangeMotion(fx32) {}
    void setSwitchCarAmbientLightParameter(fx32, Boolean) {}
    void beginRemoveCarAmbientLight(fx32) {}
    void endRemoveCarAmbientLight(fx32) {}

    Boolean mFlags[3] = {Boolean(false), Boolean(false), Boolean(false)};
    int32_t mState = 0;
    int32_t mValues[5] = {};
    Boolean mActive = Boolean(false);
    LinearModifier mModifier;
    int32_t mTail[2] = {};
};
