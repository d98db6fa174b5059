// SharkResources: the sharks' configuration.
#include "RacingEngine/GamePlay/TrackObject/Path/SharkResources.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"

void SharkResources::init(TextureManager*) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    // The result of the srChild chain is tested once, below.
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "shark");
    if (config == nullptr) {
        TRACE("Shark: no \"shark\" configuration\n");
        // On this path every field keeps its earlier value, which is 0 before the first successful
        // init.
        return;
    }
    mRotateSpeed = srFx32(config, "rotatespeed");
    mTurningSpeed = srFx32(config, "turningspeed");
    mSpeed = srFx32(config, "speed");
    mIdleTime = srFx32(config, "idletime");
    mFrontLength = srFx32(config, "frontlength");
    mBackLength = srFx32(config, "backlength");
    mRadius = srFx32(config, "radius");
    mIdleDistance = srFx32(config, "idledistopoint");
    mIdleMoveSpeed = srFx32(config, "idletransspeed");
}
