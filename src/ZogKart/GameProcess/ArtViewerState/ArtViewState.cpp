// The art viewer state's life cycle.
#include "ZogKart/GameProcess/ArtViewerState/ArtViewState.h"

ArtViewState::ArtViewState() = default;
ArtViewState::~ArtViewState() = default;
