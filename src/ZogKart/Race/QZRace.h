// QZRace: the base of the game's race modes over the racing engine's
// multi-player race. It holds the race's word game (a gadget manager the
// subclass makes), plays three announcer comments spread over the laps,
// speaks a steering hint to a player who only holds forward, and keeps the
// end-of-race books: races per driver, driver badges and track records.
#pragma once
#include <string>

#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"

class GadgetManager;
class GameState;

class QZRace : public MultiPlayerRace, public GadgetRace {
public:
    // The generator the comments are drawn from: the C library's rand;
    // tests script it.
    using RandomFunc = int (*)();
    static RandomFunc sRandom;

    static constexpr int kCommentNum = 3;
    static constexpr const char* kCommentCues[kCommentNum] = {
        "h_RAN_ThingsAreReallyHeatingUp_5", "h_RAN_ImWtnssngSmAmzngDrvngSkl_5", "h_RAN_ItsAnynsRcAtThsPnt_5"};
    static constexpr const char* kSteeringHintCue = "h_BN_PressThArrwsOnThDPdTStr_3";
    // The direction pad's button hint on the heads-up display.
    static constexpr int kSteeringButton = 3;
    static constexpr fx32 kForwardHoldTime = 2 * 4096;
    static constexpr fx32 kHintShowTime = 2 * 4096;
    static constexpr fx32 kHintVoicePause = 8 * 4096;

    // Builds the race, stores the type, prepares the comments and registers
    // the race with the word games (withdrawn by the destructor).
    explicit QZRace(RaceType type);
    ~QZRace() override;

    RaceType getRaceType() const override { return mRaceType; }
    // The state whose scene table the race pushes its pages from.
    void SetGameState(GameState* state) { mGameState = state; }
    GameState* GetGameState() const { return mGameState; }
    GadgetManager* getGadgetManager() const override { return mGadgetManager; }
    // The fade layer of the scene that shows the race (not owned).
    void setScreenFade(RaceScreenFade* fade) { mScreenFade = fade; }
    RaceScreenFade* getScreenFade() const override { return mScreenFade; }
    // The display when it is a word-game display.
    GadgetHud* getGadgetHud() const override;

    // The race's own set-up; subclasses make their word game and display.
    Boolean init(Scene* scene, TextureManager* textureManager) override;
    // Silences the anchor hits, deletes the word game, then the race's release.
    void release() override;
    Boolean loadCars(CarDriverInfo::DriverType driver, const SCarPart* parts) override;
    // Silences the anchor hits, then the race's ready stage.
    void NotifyRaceReadyStageBegin() override;
    // The race's go stage, then (not in a tutorial race) the steering hint
    // and the comments.
    void UpdateRaceGoStage(fx32 dt) override;
    // A restarted race: the word game and the display reset, the display
    // shown, new comments, the hint fields cleared.
    void reset() override;

    // The word game's hint permission and hint; its level check after the
    // race (a curriculum level event; none without a word game).
    virtual void allowedShowHint(bool allowed);
    virtual void showHint();
    // Once per race: the word game's badges, the driver's race count and
    // badge, the driver raced most, then the track records.
    virtual void checkBadgeAtEndOfRace();
    virtual int checkToChangeLevel();
    // The player's lap times against the current track's records; its race
    // and win counts and the track raced and won most.
    virtual void checkRecord();

    // Announcer state, read by tests.
    const std::string& getCommentCue(int lap) const { return mCommentCues[lap]; }
    fx32 getCommentCountdown(int lap) const { return mCommentCountdowns[lap]; }

protected:
    GadgetManager* mGadgetManager = nullptr;

private:
    // Three comment cues shuffled and three countdowns of 20 to 39 s.
    void InitRacePoint();
    void updateSteeringHint(fx32 dt);
    void updateComments(fx32 dt);

    RaceType mRaceType;
    GameState* mGameState = nullptr;
    RaceScreenFade* mScreenFade = nullptr;
    std::string mCommentCues[kCommentNum];
    fx32 mCommentCountdowns[kCommentNum] = {};
    fx32 mHintTime = 0;
    fx32 mHintVoicePause = 0;
    fx32 mForwardTime = 0;
};
