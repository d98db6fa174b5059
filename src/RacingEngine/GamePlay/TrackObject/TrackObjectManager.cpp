// TrackObjectManager: set-up and release.
#include "RacingEngine/GamePlay/TrackObject/TrackObjectManager.h"

void TrackObjectManager::init(Scene* scene, char trackIndex, TextureManager* textureManager) {
    mScene = scene;
    mTrackIndex = static_cast<unsigned char>(trackIndex);
    mTextureManager = textureManager;
}

void TrackObjectManager::release() {
    mScene = nullptr;
    mTextureManager = nullptr;
    mTrackIndex = -1;
}
