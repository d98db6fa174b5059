// QZTutorial: the base of the driving-school races: a game race of the
// tutorial type that runs the player's kart alone, builds no track object
// unless a lesson asks for it and never ends by itself. The tutorial scene
// starts it once the world is loaded; the finish line tells it the player
// reached the line.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/TrackObjectType.h"
#include "ZogKart/Race/QZRace.h"

class QZTutorial : public QZRace, public ITrackObjectFilter {
public:
    QZTutorial();

    // The race's set-up, then only the player's kart is loaded.
    Boolean init(Scene* scene, TextureManager* textureManager) override;
    // The track objects are built through the race's own filter.
    Boolean loadCars(CarDriverInfo::DriverType driver, const SCarPart* parts) override;
    // The race never ends by itself: the lesson decides.
    void CheckRaceFinish() override;

    // The race's ready stage; the tutorial's ready flow calls it.
    virtual void startRace();
    // No track object is kept.
    bool filter(ETrackObjectType type) override;
    // The finish line reports the player's kart on its section; nothing here.
    void notifyTutorialFinish() override;
};
