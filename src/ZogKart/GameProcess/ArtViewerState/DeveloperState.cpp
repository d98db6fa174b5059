// The developer state's life cycle.
#include "ZogKart/GameProcess/ArtViewerState/DeveloperState.h"

DeveloperState::DeveloperState() = default;
DeveloperState::~DeveloperState() = default;
