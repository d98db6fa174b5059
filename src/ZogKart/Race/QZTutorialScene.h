// QZTutorialScene: the race scene of the driving-school races. Like the
// main game's race scene it adds nothing to the racing engine's scene.
#pragma once
#include "RacingEngine/Race/Scene/Scene.h"

class QZTutorialScene : public Scene {
public:
    void Initialize() override;
    void Destroy() override;
    void load() override;
    void loadTrack() override;
};
