// TargetWordRace: the target-word race, a race mode of type 1 in which the
// player collects the letter bubbles that spell the shown word. It makes
// the race's word game and heads-up display through creation hooks (the
// target-word game and its display register theirs; until then a word game
// and a display that do nothing), drives the word game from the race's
// stages, asks for the power-up tutorial page, and keeps the race facts of
// the running race installed while it exists.
#pragma once
#include "ZogKart/Race/QZRace.h"
#include "ZogKart/Race/SceneRaceFacts.h"
#include "ZogKart/UI/PowerupTutorialLauncher.h"

class GadgetManager;
class RaceHud;
class TextureManager;

class TargetWordRace : public QZRace, public PowerupTutorialLauncher {
public:
    // The power-up tutorial page of the owning state's scene table.
    static constexpr int kPowerupTutorialScene = 18;

    // Makes the race's word game.
    using ManagerMaker = GadgetManager* (*)(TargetWordRace& race);
    // A step of the word game: the start of its curriculum, or the set-up of
    // its letter bubbles for the start.
    using ManagerStep = void (*)(GadgetManager& manager);
    // Makes the race's heads-up display and initialises it over the race
    // scene's texture manager.
    using HudMaker = RaceHud* (*)(TargetWordRace& race, TextureManager* textures);
    static ManagerMaker sMakeManager;
    static ManagerStep sStartCurriculum;
    static ManagerStep sSetUpBubbles;
    static HudMaker sMakeHud;

    // Installs the race facts.
    TargetWordRace();
    // Withdraws the race facts when they are still installed.
    ~TargetWordRace() override;

    // The race's set-up, then the word game (made once, started every time)
    // and the display (made once), with loading-screen updates between.
    Boolean init(Scene* scene, TextureManager* textureManager) override;
    // The race's ready stage, then the word game's bubbles for the start.
    void NotifyRaceReadyStageBegin() override;
    // The race's go stage, then the word game's frame.
    void UpdateRaceGoStage(fx32 dt) override;
    // The track objects, then the word game.
    void render() override;

    // A power-up won: unless the player's tutorial record says the power-up
    // tutorial was played, the owning state pushes its page over the race,
    // which stays drawn but frozen.
    void LaunchPowerupTutorial() override;

private:
    SceneRaceFacts mRaceFacts;
};
