// Scene: the race scene as the collision units see it: its race. gScene
// names the current race scene, null outside a race.
#pragma once

class Race;

class Scene {
public:
    Race* getRace() const { return mRace; }

    Race* mRace = nullptr;
};

extern Scene* gScene;
