// QZTutorial: the base of the driving-school races: a game race of the
// tutorial type that runs the player's kart alone, builds no track object
// unless a lesson asks for it and never ends by itself. The tutorial scene
// starts it once the world is loaded; the finish line tells it the player
// reached the line.
#pragma once
#include <cstdint>
#include <initializer_list>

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

protected:
    // The lessons' voice: a sequence of cues after startDelay through the
    // voice-over player, its device id (0 when the player dropped it
    // because another sequence plays, or without a device).
    static int playLessonSequence(std::initializer_list<const char*> cues, fx32 startDelay = 0);
    // Whether the sequence of that id has ended (0 counts as ended).
    static bool lessonSequenceEnded(int id);
    static void say(const char* cue);
    static void sayUnlessPlaying(const char* cue);
    static bool voicePlaying();
    static bool cuePlaying(const char* cue);
    // The player's controller answering the pad or not.
    void setControlsOn(bool on);
    bool controlsOn() const;
    // Pad keys held or released this frame.
    static bool held(uint32_t keys);
    static bool released(uint32_t keys);
};
