// The race flows, the states of the main game scene's state machine: the
// ready flow loads the race behind the loading screen, fades the picture in
// and out around the race scene's ready stage, plays the start line's cheer
// and announcer and then pushes the launch quiz; the racing flow gives every
// kart its start boost, runs the go stage and closes the race when the race
// scene reports it over; the finished flow runs the finish stage, commits
// the race's coins and 5 s later lets the race mode award badges and
// records before the level-up popup or the result page. They hold no race
// logic: they call the race scene's stages and the race mode's books.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"
#include "General/StateMachine/XState.h"

class Car;
class QZRacingScene;

class MainGameScene;
struct StartBoostData;

class RaceFlow : public TypeInfoSupport<RaceFlow, XState, Tag_Abstract_Class, DefaultObjectCreater<RaceFlow>, 0> {
public:
    // Without a main game scene (as the type registry makes one) a flow does nothing.
    RaceFlow() = default;
    explicit RaceFlow(MainGameScene& owner) : mOwner(&owner) {}

protected:
    // The owner's race scene, taken on entry: asserts "mWorldScene" when the
    // owner has none. Null without an owner.
    QZRacingScene* takeWorldScene();

    MainGameScene* mOwner = nullptr;
    QZRacingScene* mWorldScene = nullptr;
};

// A flow registered under its own class.
template <class Self>
class RaceFlowOf : public TypeInfoSupport<Self, RaceFlow, Tag_Concrete_Class, DefaultObjectCreater<Self>, 0> {
public:
    RaceFlowOf() = default;
    explicit RaceFlowOf(MainGameScene& owner)
        : TypeInfoSupport<Self, RaceFlow, Tag_Concrete_Class, DefaultObjectCreater<Self>, 0>(owner) {}
};

// The loading screen's picture of each race track: track id mod 8.
struct LoadingTypeRow {
    int trackId;
    int loadingType;
};
constexpr int kLoadingTypeNum = 16;
extern const LoadingTypeRow loadingTypes[kLoadingTypeNum];
// The track's loading type; stops at the table's assertion for a track
// outside it (tested before the row is read).
int loadingTypeOf(int trackId);

// The start-line announcer's lines, one drawn per start.
constexpr int kStartLineCueNum = 7;
extern const char* const kStartLineCues[kStartLineCueNum];

class ReadyRaceFlow : public RaceFlowOf<ReadyRaceFlow> {
public:
    // The stages' lengths: 1.0 s fade in, 3.0 s shown, 2.0 s fade out,
    // 1.0 s fade in, then the start line's sequence.
    static constexpr fx32 STAGE1TIME = 4096;
    static constexpr fx32 STAGE2TIME = 3 * 4096;
    static constexpr fx32 STAGE3TIME = 2 * 4096;
    static constexpr fx32 STAGE4TIME = 4096;

    using RaceFlowOf::RaceFlowOf;
    // The coins' race transaction, the loading (unless restarted), the race
    // music, the ready stage, stage 1 with the fade on, and the start line's
    // "cheer" and announcer.
    void EnterState() override;
    void ExitState() override;
    // The ready stage, then the stage's fade and its end.
    void UpdateState(Fixed dt) override;
    // The race scene reset in place; the next entry skips the loading.
    void Restart();

    int GetStage() const { return mStage; }
    int GetStartLineSequence() const { return mStartLineSequence; }

private:
    void playStartLine();
    // The fade layer's black at alpha, 255 · x cut to 8 bits, where x is
    // part / whole as a fixed-point quotient turned to float.
    void fadeTo(fx32 part, fx32 whole, bool rising);

    int mStage = 1;
    fx32 mTimer = 0;
    int mRestart = 0;
    int mStartLineSequence = 0;
};

class InRacingRaceFlow : public RaceFlowOf<InRacingRaceFlow> {
public:
    // The largest time: what a kart that did not complete the race gets.
    static constexpr fx32 UNFINISHEDTIME = 0x7FFFFFFF;
    // Go-stage time after which the karts' speed limits come back.
    static constexpr fx32 BOOSTLIMITTIME = 3 * 4096;
    // The spin-out of a negative boost: clockwise about the vertical axis,
    // two turns.
    static constexpr int kSpinDirection = 8;
    static constexpr int kSpinTurns = 2;

    using RaceFlowOf::RaceFlowOf;
    // The display shown, the go stage, the learning log's activity, and the
    // start boosts.
    void EnterState() override;
    void ExitState() override;
    // The speed limits back once 3.0 s are done, then the go stage; the race
    // closed when it is over, and the finished flow asked for.
    void UpdateState(Fixed dt) override;
    // The start-boost level for the next entry: the quiz's right answers.
    void SetBoostAdded(int level) { mBoostAdded = level; }
    // The end of the race: the scene's race-over flag, the unfinished karts'
    // times, the race told, the race-end camera.
    void EndRace();

private:
    void giveStartBoosts();
    void giveStartBoost(Car& car, const StartBoostData& data);

    int mBoostAdded = 0;
    fx32 mTimer = 0;
};

class FinishedRaceFlow : public RaceFlowOf<FinishedRaceFlow> {
public:
    static constexpr fx32 FINISHTIME = 5 * 4096;

    using RaceFlowOf::RaceFlowOf;
    // The race's coins committed, the finish stage, a "cheer".
    void EnterState() override;
    // The finish stage, the race music off, the learning log's activity closed.
    void ExitState() override;
    // The finish stage; after 5.0 s, once, the race mode's badges and
    // records and the level-up popup or result page.
    void UpdateState(Fixed dt) override;

private:
    fx32 mTimer = 0;
    uint8_t mDone = 0;
};
