// The current race scene.
#include "RacingEngine/Race/Scene/Scene.h"

Scene* gScene = nullptr;
