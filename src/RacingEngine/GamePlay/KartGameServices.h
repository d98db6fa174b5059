// KartGameServices: what the karts and their objects ask of the game above
// the racing engine: the player profile's tutorial marks, power-up count and
// coin bank, the caught
// jellyfish, the anchor-drag and bubble-shield sounds and times, the
// word-builder gate state, the running race mode's type and the player
// controls' input flag. The game registers its implementation at start-up
// and withdraws it at tear-down; with none registered the defaults below
// answer.
#pragma once
#include "General/Math/FxTypes.h"

class Car;
class CoinMan;
class JellyFish;
class TrackObject;

class KartGameServices {
public:
    // Tutorials of the tutorial record that the kart marks.
    enum TutorialID { TUTORIAL_JELLYFISH_RIGHT = 1, TUTORIAL_JELLYFISH_WRONG_LET_GO = 2 };
    enum BubbleShieldSound { SHIELD_FLY = 0, SHIELD_END = 1, SHIELD_HIT = 2 };

    virtual ~KartGameServices() = default;

    // Marks a tutorial as played in the player's tutorial record.
    virtual void setTutorialPlayed(TutorialID) {}
    // The local player used a power-up: the profile's count and its badge.
    virtual void countPowerUpUse() {}
    // The player's coin bank (the profile's record 2); null without one.
    virtual CoinMan* getCoinMan() { return nullptr; }
    // Adds n coins to the bank's open race transaction.
    virtual void raceCollect(CoinMan*, int /*n*/) {}

    // The fish is caught and can be answered (its state 3).
    virtual bool isJellyFishAnswerable(const JellyFish*) { return false; }
    virtual bool isJellyFishAnswerRight(const JellyFish*) { return false; }
    virtual void answerJellyFish(JellyFish*) {}
    // Lets the fish go; stopCatchEffect for the player's kart.
    virtual void freeJellyFishAway(JellyFish*, bool /*stopCatchEffect*/) {}

    // Anchor drag: length (seconds) and speed factor, and its hit cue.
    virtual fx32 getAnchorDragDuration() { return 5 * 4096; }
    virtual fx32 getAnchorDragEffect() { return 2048; }
    virtual void playAnchorHitSFX(Car*) {}
    virtual void updateAnchorHitSFX(Car*) {}
    virtual void stopAnchorHitSFX(Car*) {}

    // Bubble shield: length (seconds) and its cues.
    virtual fx32 getBubbleShieldDuration() { return 10 * 4096; }
    virtual void playBubbleShieldSFX(Car*, BubbleShieldSound) {}

    // Word-builder gate: 0 closed, 1 opening, 2 open, 3 waiting, 4 closing.
    virtual int getGateState(const TrackObject*) { return 0; }

    // The running race mode's type (1 target-word, 2 jellyfish, 3 word
    // builder, 4 tutorial); 0 without one.
    virtual int getRaceType() { return 0; }
    // The player controls read the buttons.
    virtual bool isInputEnabled() { return true; }

    // The registered services, or the defaults.
    static KartGameServices& get();
    // Registers services (null withdraws); withdrawing services that are not
    // the registered ones changes nothing.
    static void Register(KartGameServices* services);
    static void Withdraw(KartGameServices* services);
};
