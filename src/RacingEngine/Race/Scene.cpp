// The current race scene.
#include "RacingEngine/Race/Scene.h"

Scene* gScene = nullptr;
