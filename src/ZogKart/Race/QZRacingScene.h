// QZRacingScene: the race scene of the main game's races. It adds nothing
// to the racing engine's scene: its set-up, loading, track loading and
// tear-down are the scene's own.
#pragma once
#include "RacingEngine/Race/Scene/Scene.h"

class QZRacingScene : public Scene {
public:
    void Initialize() override;
    void Destroy() override;
    void load() override;
    void loadTrack() override;
};
