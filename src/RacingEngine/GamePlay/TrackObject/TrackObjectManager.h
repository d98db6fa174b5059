// TrackObjectManager: the track objects of the race's track, held by the
// race mode. It makes no objects yet (the track-object kinds fill it), so
// a race runs on the bare track; the race drives it through its stages.
#pragma once
#include "General/Math/FxTypes.h"

class Scene;
class TextureManager;

class TrackObjectManager {
public:
    // Builds the objects of track trackIndex from the resource tree.
    void init(Scene* scene, char trackIndex, TextureManager* textureManager);
    void update(fx32) {}
    void render() {}
    // Resets the objects of one collide-object class, -1 every class.
    void reset(int) {}
    void release();
    void resetLapFinished(unsigned) {}

    Scene* getScene() const { return mScene; }
    int getTrackIndex() const { return mTrackIndex; }

private:
    Scene* mScene = nullptr;
    TextureManager* mTextureManager = nullptr;
    int mTrackIndex = -1;
};
