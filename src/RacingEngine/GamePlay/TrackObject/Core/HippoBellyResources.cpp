// Reading the hippo bellies' tuning values from the global configuration.
#include "RacingEngine/GamePlay/TrackObject/Core/HippoBellyResources.h"

#include <string>

#include "General/ConfigSystem/ConfigFile.h"
#include "General/ConfigSystem/GameConfig.h"
#include "RacingEngine/Common/RacingMath.h"

void HippoBellyResources::init(TextureManager*) {
    ConfigFile* config = GetGlobalConfig();
    if (config == nullptr) return;
    const std::string saved = config->getCurrentPath();
    config->setCurrentPath("Module.TrackObject");
    // One variable for all four reads: a property that is missing leaves the
    // value before it in place.
    float value = 0;
    fx32* const fields[4] = {&mJumpHeight, &mCollideRadius, &mJumpSpeed, &mRotateSpeed};
    const char* const names[4] = {"HippoBelly_JumpHeight", "HippoBelly_CollideRadius", "HippoBelly_JumpSpeed",
                                  "HippoBelly_RotateSpeed"};
    for (int i = 0; i < 4; ++i) {
        config->getProperty_Float(names[i], value);
        *fields[i] = gFloatToFx32(value);
    }
    config->setCurrentPath(saved.c_str());
}
