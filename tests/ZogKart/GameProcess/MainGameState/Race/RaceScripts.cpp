// The race scripts' parts, read from the sample title's sources.
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceScripts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "tests/Support/TestSupport.h"

namespace racescripts {

namespace {

// Frames per second. A button release that another event follows within this many frames is not
// taken as the finish.
constexpr long kSecond = 60;

// A load failure becomes a test failure, and the events come back as loadInputScript left them, so
// a caller may get an empty or partial list.
std::vector<ScriptEvent> load(const std::string& path) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(loadInputScript(path, events, error)) << path << ": " << error;
    return events;
}

// Only frame and mask are set; every other field keeps ScriptEvent's default.
ScriptEvent button(long frame, uint32_t mask) {
    ScriptEvent e;
    e.frame = frame;
    e.mask = mask;
    return e;
}

}  // namespace

std::vector<ScriptEvent> raceScript() { return load(qzk_test::sourceDir() + "/data/sample/race-script.txt"); }

// The release is always searched for after kStartFrame, so this only suits scripts whose race
// starts there.
long releaseFrame(const std::vector<ScriptEvent>& events) { return splitAtRace(events, kStartFrame).release; }

// The loop stops at the first event past kStartFrame, so it relies on the script being in frame
// order. Move pairs are inserted before each event at kTrackPageA.
std::vector<ScriptEvent> menuPart(int moves) {
    std::vector<ScriptEvent> out;
    for (const ScriptEvent& e : raceScript()) {
        if (e.frame > kStartFrame) break;
        if (e.frame == kTrackPageA)
            for (int m = 0; m < moves; ++m) {
                // With moves 2, the presses fall at 1176 and 1186 and the releases at 1180 and
                // 1190, all before the A at 1200.
                const long at = kTrackPageA - 24 + 10 * m;
                out.push_back(button(at, 4));
                out.push_back(button(at + 4, 0));
            }
        out.push_back(e);
    }
    return out;
}

// With no release (-1), nothing is returned. Otherwise, with a release at 5000, an event at 5577
// comes out at frame 577.
std::vector<ScriptEvent> afterRacePart() {
    const std::vector<ScriptEvent> script = raceScript();
    const long release = releaseFrame(script);
    std::vector<ScriptEvent> out;
    for (ScriptEvent e : script)
        if (release >= 0 && e.frame > release) {
            e.frame -= release;
            out.push_back(e);
        }
    return out;
}

std::string drivePartPath(int track) {
    return qzk_test::sourceDir() + "/data/sample/race-drive-track" + std::to_string(track) + ".txt";
}

// For track 0, a script with no release gives an empty driving part, since no event satisfies
// frame <= -1. This differs from splitAtRace, which keeps everything after the start.
std::vector<ScriptEvent> drivePart(int track) {
    if (track > 0) return load(drivePartPath(track));
    const std::vector<ScriptEvent> script = raceScript();
    const long release = releaseFrame(script);
    std::vector<ScriptEvent> out;
    for (const ScriptEvent& e : script)
        if (e.frame > kStartFrame && e.frame <= release) out.push_back(e);
    return out;
}

std::string drivePartText(int track, const std::vector<ScriptEvent>& events) {
    return "# The driving part of a quick race on track " + std::to_string(track) +
           " of the sample title for the desktop host: what\n"
           "# the race driver of tests/ZogKart/GameProcess/MainGameState/Race/RaceScriptTest.cpp\n"
           "# pressed in the host's frames after the race script's menu part (with " +
           std::to_string(track) +
           " move(s) right\n"
           "# on the track page), up to the release at the finish; the test checks it\n"
           "# (QZK_RACE_SCRIPT_OUT=FILE writes it to FILE-track" +
           std::to_string(track) + ").\n" + formatInputScript(events);
}

std::vector<ScriptEvent> quickRaceScript(int track) {
    std::vector<ScriptEvent> out = menuPart(track);
    const std::vector<ScriptEvent> drive = drivePart(track);
    out.insert(out.end(), drive.begin(), drive.end());
    // The drive's own release is used, not the race script's, so the after-race pages follow this
    // track's finish.
    const long release = releaseFrame(drive);
    for (ScriptEvent e : afterRacePart()) {
        e.frame += release;
        out.push_back(e);
    }
    return out;
}

// The lines are written in exactly the format uncountedFrames parses, with races numbered from 1.
std::string uncountedFramesText(const std::vector<UncountedFrames>& races) {
    std::string text;
    for (size_t i = 0; i < races.size(); ++i)
        text += "# race " + std::to_string(i + 1) + ": " + std::to_string(races[i].overlays) +
                " frames under the tutorial overlays, " + std::to_string(races[i].late) + " after the third lap\n";
    return text;
}

// A line counts only when all three numbers are read and %n reaches the line's end, so trailing
// text rejects it. Race numbers outside 1..races are skipped, a later line for the same race wins,
// and a race without a line stays {0, 0}.
std::vector<UncountedFrames> uncountedFrames(const std::string& scriptText, int races) {
    std::vector<UncountedFrames> out(races);
    std::istringstream lines(scriptText);
    std::string line;
    while (std::getline(lines, line)) {
        int race = 0;
        UncountedFrames f;
        int end = 0;
        if (std::sscanf(line.c_str(), "# race %d: %ld frames under the tutorial overlays, %ld after the third lap%n",
                        &race, &f.overlays, &f.late, &end) == 3 &&
            end == static_cast<int>(line.size()) && race >= 1 && race <= races)
            out[race - 1] = f;
    }
    return out;
}

std::string quickRacesScriptPath() { return qzk_test::sourceDir() + "/data/sample/quick-races-script.txt"; }

// With moves 1, the result is: options A at 1607 and its release at 1611, the move at 1697/1701,
// the track-page A at 1767/1771, and the preview A at 1807 with no release, so it is held into the
// race.
std::vector<ScriptEvent> newTrackPart(int moves) {
    std::vector<ScriptEvent> out;
    for (const ScriptEvent& e : afterRacePart())
        if (e.frame < kNewTrackAfter) out.push_back(e);
    out.push_back(button(kNewTrackAfter, 16));
    out.push_back(button(kNewTrackAfter + 4, 0));
    // The track page, a second and a half after the choice's change of state.
    const long page = kNewTrackAfter + 90;
    for (int m = 0; m < moves; ++m) {
        out.push_back(button(page + 10 * m, 4));
        out.push_back(button(page + 10 * m + 4, 0));
    }
    out.push_back(button(kNewTrackPreviewAfter - 40, 16));
    out.push_back(button(kNewTrackPreviewAfter - 36, 0));
    out.push_back(button(kNewTrackPreviewAfter, 16));
    return out;
}

// The lines match the pattern releaseFrames reads back, one for each race, numbered from 1.
std::string releaseFramesText(const std::vector<long>& releases) {
    std::string text;
    for (size_t i = 0; i < releases.size(); ++i)
        text += "# race " + std::to_string(i + 1) + " released at frame " + std::to_string(releases[i]) + "\n";
    return text;
}

// The parsing rules are the same as in uncountedFrames, but a race without a matching line stays
// -1.
std::vector<long> releaseFrames(const std::string& scriptText, int races) {
    std::vector<long> out(races, -1);
    std::istringstream lines(scriptText);
    std::string line;
    while (std::getline(lines, line)) {
        int race = 0, end = 0;
        long frame = -1;
        if (std::sscanf(line.c_str(), "# race %d released at frame %ld%n", &race, &frame, &end) == 2 &&
            end == static_cast<int>(line.size()) && race >= 1 && race <= races)
            out[race - 1] = frame;
    }
    return out;
}

// The first pass stops at the first mask-0 button event after startFrame that is either last or
// followed more than kSecond later. A release at 2000 followed at 2030 is skipped; one at 3000
// followed at 3100 is taken.
RaceParts splitAtRace(const std::vector<ScriptEvent>& events, long startFrame) {
    RaceParts parts;
    for (size_t i = 0; i < events.size() && parts.release < 0; ++i) {
        const ScriptEvent& e = events[i];
        if (e.frame > startFrame && e.kind == ScriptEvent::Button && e.mask == 0 &&
            (i + 1 == events.size() || events[i + 1].frame > e.frame + kSecond))
            parts.release = e.frame;
    }
    // Events at startFrame go to the menu part, the release itself stays in the driving part, and
    // later events are rebased to count from the release.
    for (ScriptEvent e : events) {
        if (e.frame <= startFrame) {
            parts.menu.push_back(e);
        } else if (parts.release < 0 || e.frame <= parts.release) {
            parts.drive.push_back(e);
        } else {
            e.frame -= parts.release;
            parts.after.push_back(e);
        }
    }
    return parts;
}

}  // namespace racescripts
