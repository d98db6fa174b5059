// The art viewer state's life cycle.
#include "ZogKart/GameProcess/ArtViewerState/ArtViewState.h"

int _ArtViewerArgument = 0;

ArtViewState::ArtViewState() = default;
ArtViewState::~ArtViewState() = default;
