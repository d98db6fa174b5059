// WordBuilderRace: the word-builder race, a race mode of type 3 in which
// karts carry word parts from letter bubbles to answer testers. It makes
// the race's word-builder game and display, hooks the game's bubbles,
// testers and gates up when the ready stage begins, drives the game from
// the race's stages, owns the tutorial direction arrow (a tinted model the
// word-builder tutorial overlay places beside the track and swings along
// its own Z axis), pushes that overlay for a waiting word-part request and
// the power-up tutorial when a power-up is won, and keeps the race facts of
// the running race installed while it exists.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "General/Math/FxMtx.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "ZogKart/Race/QZRace.h"
#include "ZogKart/Race/SceneRaceFacts.h"
#include "ZogKart/UI/PowerupTutorialLauncher.h"

class ModelData;
class RaceHud;
class TextureManager;

class WordBuilderRace : public QZRace, public PowerupTutorialLauncher {
public:
    // Makes the race's heads-up display over the race scene's texture
    // manager; until the game's display registers its own, one that shows
    // nothing.
    using HudMaker = RaceHud* (*)(WordBuilderRace& race, TextureManager* textures);
    static HudMaker sMakeHud;

    // The line every race of this mode speaks when the go stage begins.
    static constexpr const char* kGoVoice = "h_BN_RememberPckUpLttrBbblsAnd_5";
    // The arrow's swing: 2.0 units per second, turning every 0.5 s, and
    // the turn of the model about its X axis when drawn.
    static constexpr fx32 kArrowSpeed = 2 * 4096;
    static constexpr fx32 kArrowTurnTime = 2048;
    static constexpr int kArrowTiltDegrees = 15;

    // Installs the race facts.
    WordBuilderRace();
    // Withdraws the race facts when they are still installed.
    ~WordBuilderRace() override;

    // The race's set-up, then the word game (made once, set up every time),
    // the display (made once) and the arrow model.
    Boolean init(Scene* scene, TextureManager* textureManager) override;
    // The arrow model, then the race's release.
    void release() override;
    // The race's restart; the arrow hidden.
    void reset() override;
    // The race's ready stage, then the word game gathers its objects.
    void NotifyRaceReadyStageBegin() override;
    // The race's go stage, then the reminder to pick up letter bubbles.
    void NotifyRaceGoStageBegin() override;
    // The race's go stage, then the word game's frame, then a waiting
    // word-builder tutorial.
    void UpdateRaceGoStage(fx32 dt) override;
    // The track objects, the word game's arrows, then the tutorial arrow.
    void render() override;

    // Reads the arrow model of the tree's tracks / trackobjectconfig /
    // tutorialdirection node ("model", "textures"); without one the arrow
    // is never drawn (traced).
    void initTutorialButtonRes();
    // Places the arrow, tints it and starts its swing towards minus Z.
    void showTutorialDirection(const Vector3Fx& pos, const MtxFx33& orientation, unsigned int colour);
    void hideTutorialDirection() { mArrowShown = false; }
    // Swings the shown arrow by one frame.
    void updateTutorialDirection(fx32 dt);

    // Whether the power-up or word-builder overlay is on top of the owning
    // state's scenes.
    bool IsTutorialPresent() const;
    // A word part's tutorial request (a later one replaces a waiting one);
    // dropped while an overlay is up. once: not shown when the tutorial was
    // already played.
    void startTutorial(const std::string& text, bool once) override;
    // Pushes the word-builder overlay for a waiting request.
    void ActivateTutorial();
    // A power-up won: the power-up overlay unless one is up or the tutorial
    // was played.
    void LaunchPowerupTutorial() override;

    // The overlay's script for a tutorial text at a letter-gates level: 2
    // above level 1, else 1 for a lower-case first letter, else 0.
    static int tutorialMode(int levelId, const std::string& text);

    bool hasPendingTutorial() const { return mTutorialPending; }
    const std::string& getTutorialWord() const { return mTutorialText; }
    bool getTutorialFlag() const { return mTutorialOnce; }
    bool isTutorialDirectionShown() const { return mArrowShown; }
    const Vector3Fx& getTutorialDirectionPosition() const { return mArrowPosition; }
    const MtxFx33& getTutorialDirectionOrientation() const { return mArrowOrientation; }
    bool hasTutorialDirectionModel() const { return mArrowModel != nullptr; }
    const ModelData* getTutorialDirectionModel() const { return mArrowModel.get(); }

private:
    void releaseTutorialDirection();
    void renderTutorialDirection();

    SceneRaceFacts mRaceFacts;
    bool mArrowShown = false;
    Vector3Fx mArrowPosition;
    MtxFx33 mArrowOrientation{};
    std::unique_ptr<ModelData> mArrowModel;
    std::vector<uint8_t> mArrowBlob;
    fx32 mArrowSpeed = 0;
    fx32 mArrowTimer = 0;
    bool mTutorialPending = false;
    bool mTutorialOnce = false;
    std::string mTutorialText;
};
