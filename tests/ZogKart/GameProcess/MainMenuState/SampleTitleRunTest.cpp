// The desktop host plays the sample title with the front end's input script:
// the splash from the first frame, the main menu page with its hints, the options page left
// through the home key's question, the quit question answered No then Yes.
// Checked from outside, as a person would: the host's output, the audio
// stand-in's log of what played and the PNG frames the host saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/Support/GLTestSupport.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace {

using qzk_test::Rgba;

// The frames saved and what they show. Start-up draws nothing: frame 0 is the
// first frame step's, which launches the main menu state; the splash's
// publisher's logo fades in from black over the next second.
const int kFadingFrame = 10;      // the publisher's logo, a sixth faded in
const int kLogoFrame = 30;        // the same, half faded in
const int kLogoFullFrame = 150;   // the same, fully shown
const int kMenuFrame = 810;       // the main menu page: the play hint
const int kMovedFrame = 880;      // two moves later: the badges hint
const int kOptionsFrame = 1040;   // the options page, the controls option shown
const int kQuestionFrame = 1200;  // the home key's question over the options page
const int kQuitFrame = 1600;      // the quit question over the main menu page
const int kFrames = 2400;         // more than the script needs: the game leaves first

void expectNear(Rgba got, Rgba want, int tolerance, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what << " " << got;
    EXPECT_NEAR(got.g, want.g, tolerance) << what << " " << got;
    EXPECT_NEAR(got.b, want.b, tolerance) << what << " " << got;
}

class SampleTitleRun : public qzk_test::TempFolderTest {
protected:
    static void SetUpTestSuite() {
        title = qzk_test::sampleTitleDir();
        ASSERT_TRUE(std::filesystem::exists(title + "/Data/ui.waf")) << "build the sample_title target first";
        folder.emplace();
        const std::string log = folder->file("audio.txt");
        const std::string out = folder->file("host.txt");
        std::vector<std::string> args{"--title",       title,
                                      "--profile-dir", folder->file("profiles"),
                                      "--frames",      std::to_string(kFrames),
                                      "--input",       qzk_test::sourceDir() + "/data/sample/menu-script.txt",
                                      "--png-prefix",  folder->file("frame"),
                                      "--audio-log",   log,
                                      "--audio-mix",   folder->file("mix.wav"),
                                      "--missing",     folder->file("absent-names.txt")};
        for (int f : {kFadingFrame, kLogoFrame, kLogoFullFrame, kMenuFrame, kMovedFrame, kOptionsFrame, kQuestionFrame,
                      kQuitFrame}) {
            args.push_back("--save-frame");
            args.push_back(std::to_string(f));
        }
        status = qzk_test::runHostProgram(args, out);
        output = qzk_test::readFile(out);
        absentNamesWritten = std::filesystem::exists(folder->file("absent-names.txt"));
        absentNames = qzk_test::readFile(folder->file("absent-names.txt"));
        std::istringstream lines(qzk_test::readFile(log));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string time, op, id, path;
            fields >> time >> op >> id >> path;
            if (op == "Start") started.push_back(std::filesystem::path(path).stem().string());
        }
    }
    static void TearDownTestSuite() { folder.reset(); }
    static void checkCues();
    static void checkFrames();
    static void checkMix();

    static qzk_test::PngPicture frame(int n) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05d.png", n);
        qzk_test::PngPicture p;
        EXPECT_TRUE(qzk_test::readPng(folder->file(name), p)) << name;
        return p;
    }
    // The cues in the order they first started.
    static size_t firstStart(const std::string& cue) {
        for (size_t i = 0; i < started.size(); ++i)
            if (started[i] == cue) return i;
        return std::string::npos;
    }

    static inline std::string title;
    static inline std::optional<qzk_test::TempFolder> folder;
    static inline int status = -1;
    static inline std::string output;
    static inline std::vector<std::string> started;
    static inline bool absentNamesWritten = false;
    static inline std::string absentNames;
};

// One run of the host serves every check.
void checkRun(int status, const std::string& output) {
    EXPECT_EQ(status, 0) << output;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        for (const char* bad : {"rror", "failed", "ssert", "Sanitizer", "missing", "has no"})
            EXPECT_EQ(line.find(bad), std::string::npos) << line;
    }
    // The game left at Yes, before the frames the host was given ran out.
    const size_t ran = output.find("ran ");
    ASSERT_NE(ran, std::string::npos) << output;
    const int frames = std::atoi(output.c_str() + ran + 4);
    EXPECT_GT(frames, 1980);
    EXPECT_LT(frames, kFrames);
}

void SampleTitleRun::checkCues() {
    const std::vector<std::string> order{"amb_underwater_01",
                                         "passby_01",
                                         "passby_03",
                                         "cheer",
                                         "h_BN_QuorinzogsVarnethquill_3",
                                         "QLM_MainMenu",
                                         "h_BN_Micromods_3",
                                         "h_BN_Badges_3",
                                         "h_BN_Options_3",
                                         "ui_select",
                                         "h_BN_ChangeYrSttngsChckOtCntrl_5",
                                         "QLM_RaceOptionsMenu",
                                         "ui_popup",
                                         "h_BN_AreYSrYWntTRtrnTThMnMn_4",
                                         "ui_cancel",
                                         "h_BN_AreYouSureYouWantToQuit_4"};
    size_t last = 0;
    for (const std::string& cue : order) {
        const size_t at = firstStart(cue);
        ASSERT_NE(at, std::string::npos) << cue;
        EXPECT_GE(at, last) << cue;
        last = at;
    }
    EXPECT_NE(firstStart("ui_move_1"), std::string::npos);
    EXPECT_NE(firstStart("amb_bubbles"), std::string::npos);
}

void SampleTitleRun::checkFrames() {
    // The publisher's logo: its golden centre (224, 160, 32) a sixth faded in
    // (37.3, 26.7, 5.3), then half and fully; no loading screen before it.
    const Rgba gold{224, 160, 32, 255};
    expectNear(frame(kFadingFrame).pixel(160, 94), Rgba{37, 27, 5, 255}, 2, "logo at 1/6 s");
    expectNear(frame(kLogoFrame).pixel(160, 94), Rgba{112, 80, 16, 255}, 8, "logo at 0.5 s");
    expectNear(frame(kLogoFullFrame).pixel(160, 94), gold, 4, "logo at 2.5 s");
    // The hint picture left of its word: play, then badges after two moves.
    expectNear(frame(kMenuFrame).pixel(70, 200), Rgba{208, 48, 48, 255}, 4, "play hint");
    expectNear(frame(kMovedFrame).pixel(70, 200), Rgba{208, 176, 32, 255}, 4, "badges hint");
    // The options page: the controls option's hint picture (its top left
    // corner, clear of its word) on the page's background, which still shows
    // around the home key's question.
    expectNear(frame(kOptionsFrame).pixel(180, 53), Rgba{224, 96, 48, 255}, 4, "controls hint");
    for (int f : {kOptionsFrame, kQuestionFrame})
        expectNear(frame(f).pixel(310, 4), Rgba{31, 92, 138, 255}, 12,
                   "options background of frame " + std::to_string(f));
    // The popup panel: a corner cell and the dark middle under the white text.
    for (int f : {kQuestionFrame, kQuitFrame}) {
        const qzk_test::PngPicture p = frame(f);
        expectNear(p.pixel(30, 170), Rgba{42, 74, 122, 255}, 4, "panel corner of frame " + std::to_string(f));
    }
    expectNear(frame(kQuestionFrame).pixel(100, 138), Rgba{30, 58, 102, 255}, 4, "panel middle");
}

// What the run played, mixed: loud at times, and never at full scale (no
// sample clipped). The 16-bit stereo samples follow the WAV file's 44-byte header.
void SampleTitleRun::checkMix() {
    const std::string bytes = qzk_test::readFile(folder->file("mix.wav"));
    ASSERT_GT(bytes.size(), 44u + 4u * 22050u * 20u) << "twenty seconds at least";
    size_t clipped = 0;
    int peak = 0;
    for (const int v : qzk_test::wavSamples(bytes)) {
        clipped += v >= 32767 || v <= -32767;
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_EQ(clipped, 0u);
    EXPECT_GT(peak, 16384);
}

TEST_F(SampleTitleRun, PlaysTheScriptFromTheSplashToTheQuitQuestion) {
    {
        SCOPED_TRACE("host output and exit");
        checkRun(status, output);
    }
    {
        SCOPED_TRACE("audio log");
        checkCues();
    }
    {
        SCOPED_TRACE("saved frames");
        checkFrames();
    }
    {
        SCOPED_TRACE("mixed sound");
        checkMix();
    }
    {
        SCOPED_TRACE("names asked for and not found");
        EXPECT_TRUE(absentNamesWritten);
        EXPECT_EQ(absentNames, "") << "the sample title lacks what the game asks for";
        EXPECT_NE(output.find("names not found: 0, listed in "), std::string::npos) << output;
    }
}

}  // namespace
