// The scripted player of races for the host recorder: from a given frame
// on, A stays held; while the main game state shows the launch quiz, its
// questions are tapped a second after each comes up (the first ones on
// their right bubble, the rest on a wrong one) and, once it waits for the
// launch, A goes up and down again (the quiz launches on a fresh press);
// otherwise the lane driver (tests/RacingEngine/Car/LaneDriver.h) steers the
// player's kart, against its lane on a reversed track. Under an in-race
// tutorial overlay it answers once per showing with a fresh press: B for a
// caught right answer under the jellyfish overlay (else the left shoulder),
// A once the word-builder overlay's script waits in its last step; the
// power-up overlay ends by itself. At a race's end the
// buttons are released; the pages after it get the given events, timed from
// that release, or, walking the pages, A tapped every few seconds (none in
// the garage round, which runs out its clock); the next race is driven as
// the first. The recording ends after the last race's release and its
// pages' events, or once a walk of the pages has reached the main menu.
// A cup's recording may play it to its podium (CupPlay): a line on the
// ring's inside, power-ups used, the garage round answered and its bonus
// round tapped, and events on the menus after the cup.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Host/HostRun.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/KartStands.h"

class Car;
class Race;

namespace StagingLight {
class StagingLightLauncherGadget;
}

namespace racedrive {

// What the driver saw of one race, for the recording's checks.
struct RaceReport {
    int track = -1;
    bool quizShown = false;
    int quizRightAnswers = -1;  // the quiz's count of right answers
    int laps = -1;              // the player's lap count at the end
    long releaseFrame = -1;     // the frame of the release at the end
    double widest = 0;          // the furthest the kart went off its lane's middle
    int overlayAnswers = 0;     // the tutorial overlays answered
    // The frames an overlay held the race in its first three laps, and the
    // frames driven after them (a jellyfish race may go on): the race's
    // time counts neither.
    long overlayFrames = 0;
    long lateFrames = 0;
    int place = -1;  // the player's place at the finish (1 for first)
    // The longest a computer kart stood (stayed within one unit of one
    // spot) while the race clock ran, before its own finish: race-clock
    // seconds, the kart's index, the spot and the clock when it got there.
    double longestStand = 0;
    int standingKart = -1;
    double standX = 0;
    double standZ = 0;
    double standFrom = 0;
    // The longest a computer kart stayed (within 15 units of one spot,
    // KartStands.h), the same way.
    double longestStay = 0;
    int stayingKart = -1;
    double stayX = 0;
    double stayZ = 0;
    double stayFrom = 0;
    // The race's coins and extra coins, and how many of them were gone
    // (taken and not back, or not shown) in the first frame the player's
    // kart drove its second lap (-1: it never did).
    int coins = 0;
    int coinsGoneOnSecondLap = -1;
    // The kart-frames under a bubble shield (not turning round), and the
    // lowest and highest lift over the road among them.
    long shieldFrames = 0;
    double lowestLift = 0;
    double highestLift = 0;
};

// How the driver plays a cup to its podium. All off by default: the quick
// races' recordings keep what they recorded.
struct CupPlay {
    // The side distance (in units, the lane's own sense) the lane driver
    // aims at instead of the middle: the ring's inside is the shorter way.
    double line = 0;
    // B tapped as soon as a power-up is held; a caught jellyfish answered
    // (B on its right answer, the left shoulder letting a wrong one go).
    bool useItems = false;
    // The garage round answered: each question's right nut tapped a second
    // after the belt waits for it, the bonus round's raised whole nuts
    // tapped, the notices between closed by A on the walk's beat. Off, the
    // round runs out its clock.
    bool garage = false;
    // After the walk has reached the main menu: these events, their frames
    // counted from its first frame there; the recording ends a second after
    // the last.
    std::vector<ScriptEvent> afterMenu;
};

// The races driven, as text (a line each) and back.
std::string reportText(const std::vector<RaceReport>& races);
std::vector<RaceReport> parseReport(const std::string& text);

class RaceDriverInput : public HostFrameInput {
public:
    // Frames up to startFrame belong to the script (whose A at startFrame
    // stays held); rightAnswers of each quiz's questions are answered right.
    // afterRaces[i]'s events (frames counted from its release) follow race
    // i; as many races are driven as there are lists (at least one).
    RaceDriverInput(long startFrame, int rightAnswers, std::vector<std::vector<ScriptEvent>> afterRaces = {{}});
    // races are driven, the pages after each walked with A tapped every
    // period frames.
    static RaceDriverInput walkingPages(long startFrame, int rightAnswers, int races, long period);
    void setCupPlay(CupPlay play) { mCup = std::move(play); }
    bool eventsBefore(long frame, std::vector<ScriptEvent>& events) override;
    const std::vector<RaceReport>& races() const { return mRaces; }

private:
    void answerQuiz(const StagingLight::StagingLightLauncherGadget& quiz, long frame, std::vector<ScriptEvent>& events);
    void answerOverlay(int kind, const Car& kart, long frame, std::vector<ScriptEvent>& events);
    void press(uint32_t mask, std::vector<ScriptEvent>& events);
    bool afterRaceEvents(long frame, std::vector<ScriptEvent>& events);
    bool walkPages(long frame, std::vector<ScriptEvent>& events);
    bool afterMenuEvents(long frame, std::vector<ScriptEvent>& events);
    void playGarage(long frame, long beat, std::vector<ScriptEvent>& events);
    void tap(int x, int y, long frame, std::vector<ScriptEvent>& events);
    uint32_t itemKey(const Car& kart, long frame);
    void watchStands(const Race& race);
    void watchCoinsAndFloats(const Race& race, RaceReport& report);

    long mStartFrame;
    int mRightAnswers;
    std::vector<std::vector<ScriptEvent>> mAfterRaces;
    uint32_t mHeld;  // the buttons held
    std::vector<RaceReport> mRaces;
    bool mDriving = false;
    size_t mNextAfter = 0;  // the next of the after-race events
    long mWalkPeriod = 0;   // 0: no walk of the pages
    long mMenuSince = -1;   // the first frame of the main menu after the last race
    // The quiz's taps.
    int mShown = -1;
    long mTapAt = -1;
    long mLiftAt = -1;
    long mLetGoAt = -1;
    ScriptEvent mTouch;
    // The overlay's answer: its first frame (-1 without one), the key, when.
    long mOverlaySince = -1;
    long mOverlayReadyAt = -1;  // the first frame it waited for its key
    uint32_t mOverlayKey = 0;
    long mOverlayKeyAt = -1;
    CupPlay mCup;
    size_t mNextAfterMenu = 0;
    long mItemAt = -1;  // the frame the last power-up or jellyfish key went down
    uint32_t mItemKey = 0;
    int mGarageQuestion = -1;  // the garage question the next tap answers
    long mGarageTapAt = -1;
    StandWatch mStands;  // the computer karts' stands in the race driven
    StayWatch mStays;    // and their stays
};

}  // namespace racedrive
