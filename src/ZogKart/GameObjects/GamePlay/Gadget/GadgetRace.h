// The race mode as the word games see it: the race's type, word game and
// display, and the in-race tutorial a word part asks for. The game's race
// modes implement it and register themselves while they exist; the word
// games find the registered one, so they never depend on the race modes.
//
// The race mode's contract with its word game:
// 1. init (race loading, before the track objects): make the manager when
//    there is none, then its init();
// 2. ready stage: after the karts and track objects were reset, the mode's
//    hook-up of the manager's track objects;
// 3. each racing frame: the race's update, then update(dt); rendering: the
//    track objects, then render();
// 4. hints: allowedShowHint(true) when racing begins, false at the result
//    screens; the hint button calls showHint();
// 5. end of race: checkBadge(), then checkToChangeLevel();
// 6. restart: reset(); release: the manager is deleted.
#pragma once
#include <cstdint>
#include <string>

class GadgetHud;
class GadgetManager;

// The race mode's type; up to RT_WORD_BUILDER a normal race.
enum RaceType : int {
    RT_TARGET_WORD = 1,
    RT_JELLYFISH = 2,
    RT_WORD_BUILDER = 3,
    RT_TUTORIAL = 4,
};

// The race screen's full-screen fade layer, as the power-ups drive it (the
// scepter's flash over its user's screen).
class RaceScreenFade {
public:
    virtual ~RaceScreenFade() = default;
    virtual void setFullScreenFadeOn(bool on) = 0;
    virtual void setFullScreenFadeColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) = 0;
};

class GadgetRace {
public:
    virtual ~GadgetRace() = default;
    virtual RaceType getRaceType() const = 0;
    // The race's word game; null before the race mode made it.
    virtual GadgetManager* getGadgetManager() const = 0;
    // The race's display as a word-game display; null without one.
    virtual GadgetHud* getGadgetHud() const = 0;
    // A word part's in-race tutorial, shown from the race's next update;
    // race modes without one ignore it.
    virtual void startTutorial(const std::string&, bool) {}
    // The jellyfish race's tutorial of the tutorial record's id (1 keep a
    // right answer, 2 let a wrong one go); other race modes ignore it.
    virtual void startJellyFishTutorial(int) {}
    // The tutorial race's finish line holds the player's kart (every frame
    // while it does); races of other types ignore it.
    virtual void notifyTutorialFinish() {}
    // The fade layer of the screen the race is shown on; null without one.
    virtual RaceScreenFade* getScreenFade() const { return nullptr; }

    // The registered race; null while none is.
    static GadgetRace* current();
    static void setCurrent(GadgetRace* race);
    // Withdraws race when it is the registered one.
    static void withdraw(const GadgetRace* race);
    // A race type of tutorial races (above RT_WORD_BUILDER).
    static bool isTutorialRace(int raceType) { return raceType > RT_WORD_BUILDER; }
};
