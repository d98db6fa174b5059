// The sample title's race scripts for the desktop host, all derived from the
// race script (data/sample/race-script.txt): its menu part up to the start
// page's A, with moves right on the track page for another track; the
// driving part recorded for that track (the race script's own for track 0,
// data/sample/race-drive-track<N>.txt for the others); the race script's
// pages after the race, timed from the driving part's release at the finish.
#pragma once
#include <string>
#include <vector>

#include "Platform/Host/InputScript.h"

namespace racescripts {

constexpr long kTrackPageA = 1200;  // the race script's A on the track page
constexpr long kStartFrame = 1240;  // its A on the start page, held into the race
// The launch quiz's questions the race scripts answer right (the rest
// wrong): two right answers leave the start-boost gauge's cover at 120
// degrees.
constexpr int kRightAnswers = 2;

// The race script's events.
std::vector<ScriptEvent> raceScript();
// The frame of the release at a race's finish: the first release of every
// button after the start that the next event does not follow within a
// second (the launch quiz lets A go for a moment only); -1 if none.
long releaseFrame(const std::vector<ScriptEvent>& events);
// The race script's events up to the start page's A, with moves presses
// right on the track page before its A.
std::vector<ScriptEvent> menuPart(int moves);
// The race script's events after its release, their frames counted from it.
std::vector<ScriptEvent> afterRacePart();
// Frames of the pages after a race, counted from its release at the finish
// (the race script's timing): the result page counting, the result table,
// the main menu page after the race-end options, the run's end; the race
// under the chase camera in its third lap, counted before the release.
constexpr long kResultAfter = 577;
constexpr long kTableAfter = 1277;
constexpr long kMenuAfter = 1827;
constexpr long kEndAfter = 1927;
constexpr long kHudBefore = 900;
// Where the driving part of track n is kept (n > 0), and its events (for
// track 0, the race script's between the start and the release).
std::string drivePartPath(int track);
std::vector<ScriptEvent> drivePart(int track);
// A stored driving part's text: a comment on what it is, then the events.
std::string drivePartText(int track, const std::vector<ScriptEvent>& events);
// A quick race on track n from the main menu page back to it: the menu part
// with n moves, its driving part, the pages after it.
std::vector<ScriptEvent> quickRaceScript(int track);
// The frames of each race of a recorded script that its time does not
// count: those the tutorial overlays held it in its first three laps (the
// race clock stands still under them) and those driven after its third lap.
// Kept as the script's comment lines "# race N: F frames under the tutorial
// overlays, L after the third lap" (N from 1), and read back (0 for a race
// without its line).
struct UncountedFrames {
    long overlays = 0;
    long late = 0;
    bool operator==(const UncountedFrames&) const = default;
};
std::string uncountedFramesText(const std::vector<UncountedFrames>& races);
std::vector<UncountedFrames> uncountedFrames(const std::string& scriptText, int races);

// The quick races script (data/sample/quick-races-script.txt): the race
// script's menu part to track 0's preview, then track 0, 1 and 2 raced in
// turn, the race-end options' "new track" leading from each of the first
// two back to the track page, quit after the last.
std::string quickRacesScriptPath();
// The pages after a race up to the next race: the race script's after the
// race up to the race-end options (A on the result table), A on the
// options' first button (new track), then on the track page (which comes
// back at track 0) moves presses right, A, and A on the preview, held into
// the race; frames counted from the release at the finish.
std::vector<ScriptEvent> newTrackPart(int moves);
// The frame, counted from the release, of the options' A in newTrackPart
// (the race script's up on the options: their question is over by then),
// and of the preview's A.
constexpr long kNewTrackAfter = 1607;
constexpr long kNewTrackPreviewAfter = kNewTrackAfter + 200;

// The frames of the races' releases at their finish in a recorded script
// of several races, kept as its comment lines "# race N released at frame
// F" (N from 1), and read back (-1 for a race without its line).
std::string releaseFramesText(const std::vector<long>& releases);
std::vector<long> releaseFrames(const std::string& scriptText, int races);

// A recorded script around one race started at startFrame (A held from
// there): the events up to it (the menu part), the driving part up to the
// release at the finish (the first release after the start that the next
// event does not follow within a second), and the events after that release
// with their frames counted from it. Without a release the driving part
// holds everything after the start and release is -1.
struct RaceParts {
    std::vector<ScriptEvent> menu;
    std::vector<ScriptEvent> drive;
    std::vector<ScriptEvent> after;
    long release = -1;
};
RaceParts splitAtRace(const std::vector<ScriptEvent>& events, long startFrame);

}  // namespace racescripts
