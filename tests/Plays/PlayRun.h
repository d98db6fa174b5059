// One run of the desktop host playing a title with an input script, for the
// end-to-end plays: its exit status and output (where the learning log and
// the saved frames' lines are printed), the cues the audio stand-in
// started, the frames it saved, the names it missed and its players'
// folder. `runTwice` plays the same twice at once and expects the two runs
// alike: the host's virtual clock makes every run of a script repeatable.
#pragma once
#include <string>
#include <vector>

#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace play {

// What one run plays.
struct Play {
    std::string script;              // the input script
    int frames = 0;                  // how many frames the host runs
    std::vector<int> saved;          // frames saved as PNG
    std::string title;               // the title folder; empty: the sample title
    std::string seedProfile;         // a players' folder copied in first; empty: a fresh one
    std::vector<std::string> extra;  // further host options
};

struct CueStart {
    long long time = 0;  // microseconds of the device's clock
    std::string cue;     // the sound file's name without its folder and extension
    int volume = -1;     // the volume the game gave it, 0 to 100 (-1: not in the log)
};

class HostRun {
public:
    // Runs the host for the play.
    void run(const Play& play);
    // Runs the host on the sample title for the frames with the script,
    // saving the frames listed, with a fresh players' folder.
    void run(const std::string& script, int frames, const std::vector<int>& saved);

    // The index of the cue's first start at or after the index; -1 when none.
    int firstStart(const std::string& cue, int from = 0) const;
    // How often the cue started, at or after the index.
    int startCount(const std::string& cue, int from = 0) const;
    // The saved frame as a picture; false when it was not saved.
    bool frame(int n, qzk_test::PngPicture& picture) const;
    // The saved frame, expected saved; an empty picture when it was not.
    qzk_test::PngPicture savedFrame(int n) const;
    // Where the output says the frame was saved; npos when it does not.
    size_t savedAt(int n) const;
    // The players' folder and a file in it ("1/savedata" is player 1's save).
    std::string profileFolder() const { return folder_.file("profiles"); }
    std::string profileFile(const std::string& name) const { return folder_.file("profiles/1/" + name); }
    // The run's own folder (frames, audio.txt, missing.txt, host.txt, profiles/).
    const std::filesystem::path& folder() const { return folder_.path(); }
    // Expects the host to have run all its frames with status 0, no error,
    // assertion or sanitizer line and no missing name.
    void expectCleanRun(int frames) const;

    int status = -1;
    std::string output;
    std::string missing;   // the names the game asked for and did not find
    std::string audioLog;  // the audio stand-in's event log
    std::vector<CueStart> starts;

private:
    friend void runTwice(const Play& play, HostRun& first, HostRun& second);
    std::vector<std::string> prepare(const Play& play);
    void collect(int exitStatus);

    qzk_test::TempFolder folder_;
};

// Plays the same twice at once and expects both runs to give the same
// frames, audio log, missing names, players' files and output (each run's
// folder name aside).
void runTwice(const Play& play, HostRun& first, HostRun& second);

// Whether the colour is within 12 of each channel.
bool near(const qzk_test::Rgba& p, int r, int g, int b);
// How often the text occurs in the output.
int count(const std::string& text, const std::string& what);

}  // namespace play
