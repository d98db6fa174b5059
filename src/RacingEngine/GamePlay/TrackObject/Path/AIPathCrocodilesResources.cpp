// AIPathCrocodilesResources: the crocodiles' configuration.
#include "RacingEngine/GamePlay/TrackObject/Path/AIPathCrocodilesResources.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"

// The texture manager goes unused because crocodiles read only five numbers here.
void AIPathCrocodilesResources::init(TextureManager*) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "aipathcrocodiles");
    // Returning here keeps every member at 0, so the speeds, the capsule and the hit radius all
    // stay zero.
    if (config == nullptr) {
        TRACE("Crocodile: no \"aipathcrocodiles\" configuration\n");
        return;
    }
    mTurningSpeed = srFx32(config, "turningspeed");
    mSpeed = srFx32(config, "speed");
    mFrontLength = srFx32(config, "frontlength");
    mBackLength = srFx32(config, "backlength");
    mRadius = srFx32(config, "radius");
}
