// Scene: the race scene as the units below the game see it: its race, its
// track, its texture manager and its billboard and quad services. gScene
// names the current race scene, null outside a race.
#pragma once

class BillboardService;
class QuadRenderService;
class Race;
class TextureManager;
class Track;

class Scene {
public:
    Race* getRace() const { return mRace; }

    Race* mRace = nullptr;
    Track* mTrack = nullptr;
    TextureManager* mTextureManager = nullptr;
    BillboardService* mBillboardService = nullptr;
    QuadRenderService* mQuadRenderService = nullptr;
};

extern Scene* gScene;
