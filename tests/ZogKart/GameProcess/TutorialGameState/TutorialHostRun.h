// One run of the desktop host on the sample title with an input script, for
// the driving school's scripted plays: its exit status and output (where the
// learning log and the saved frames' lines are printed), the cues the audio
// stand-in started, the frames it saved and its profile folder.
#pragma once
#include <string>
#include <vector>

#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace tutorialrun {

struct CueStart {
    long long time = 0;  // microseconds of the device's clock
    std::string cue;     // the sound file's name without its folder and extension
};

class HostRun {
public:
    // Runs the host for the frames with the script, saving the frames listed.
    void run(const std::string& script, int frames, const std::vector<int>& saved);

    // The index of the cue's first start at or after the index; -1 when none.
    int firstStart(const std::string& cue, int from = 0) const;
    // How often the cue started, at or after the index.
    int startCount(const std::string& cue, int from = 0) const;
    // The saved frame as a picture; false when it was not saved.
    bool frame(int n, qzk_test::PngPicture& picture) const;
    // Where the output says the frame was saved; npos when it does not.
    size_t savedAt(int n) const;
    std::string profileFile(const std::string& name) const { return folder_.file("profiles/1/" + name); }
    // Expects the host to have run all its frames with status 0, no error,
    // assertion or sanitizer line and no missing name.
    void expectCleanRun(int frames) const;

    int status = -1;
    std::string output;
    std::string missing;  // the names the game asked for and did not find
    std::vector<CueStart> starts;

private:
    qzk_test::TempFolder folder_;
};

// Whether the colour is within 12 of each channel.
bool near(const qzk_test::Rgba& p, int r, int g, int b);
// How often the text occurs in the output.
int count(const std::string& text, const std::string& what);

}  // namespace tutorialrun
