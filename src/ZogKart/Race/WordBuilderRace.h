// WordBuilderRace: the word-builder race, a race mode of type 3 in which
// karts carry word parts from letter bubbles to answer testers. It makes
// the race's word-builder game and display, hooks the game's bubbles,
// testers and gates up when the ready stage begins, drives the game from
// the race's stages, keeps the in-race tutorial a word part asks for, and
// keeps the race facts of the running race installed while it exists.
#pragma once
#include <string>

#include "ZogKart/Race/QZRace.h"
#include "ZogKart/Race/SceneRaceFacts.h"

class RaceHud;
class TextureManager;

class WordBuilderRace : public QZRace {
public:
    // Makes the race's heads-up display over the race scene's texture
    // manager; until the game's display registers its own, one that shows
    // nothing.
    using HudMaker = RaceHud* (*)(WordBuilderRace& race, TextureManager* textures);
    static HudMaker sMakeHud;

    // Installs the race facts.
    WordBuilderRace();
    // Withdraws the race facts when they are still installed.
    ~WordBuilderRace() override;

    // The race's set-up, then the word game (made once, set up every time)
    // and the display (made once).
    Boolean init(Scene* scene, TextureManager* textureManager) override;
    // The race's ready stage, then the word game gathers its objects.
    void NotifyRaceReadyStageBegin() override;
    // The race's go stage, then the word game's frame.
    void UpdateRaceGoStage(fx32 dt) override;
    // The track objects, then the word game's arrows.
    void render() override;

    // A word part's in-race tutorial, unless one is already waiting.
    void startTutorial(const std::string& word, bool flag) override;
    bool hasPendingTutorial() const { return mTutorialPending; }
    const std::string& getTutorialWord() const { return mTutorialWord; }
    bool getTutorialFlag() const { return mTutorialFlag; }

private:
    SceneRaceFacts mRaceFacts;
    bool mTutorialPending = false;
    std::string mTutorialWord;
    bool mTutorialFlag = false;
};
