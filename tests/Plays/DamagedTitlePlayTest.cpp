// Damaged copies of the sample title, each played from the main menu page
// into the quick race of the race script (track 0, on the ring), as a
// maintainer would try them: a file of the engine data inside
// "Data/main.waf" truncated, emptied or bit-flipped by the data tools, or the
// archive itself cut short. A race whose track or kart body cannot be loaded
// is not started: the host's output names the file and says the race is
// refused, the main menu page comes back, and the run goes on to its last
// frame with no sanitizer report. A race texture that cannot be loaded
// stops the game on its assertion, but only after a line that names the
// archive and the file in it. Beside a copy of the title, the host's own
// files: stale temporary files of the atomic write and an audio log that
// cannot be written. A menu, splash or font picture cut short in its own
// archive, and the user-interface or settings archive taken away.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Plays/PlayRun.h"
#include "tests/Support/FixtureTitle.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace {

// The race script up to its A on the start page (frame 1240), let go at
// frame 1246: nothing is pressed once the race is refused, so the main menu
// page stays as it comes back.
const long kStartPressed = 1240;
const int kMenuFrame = 1621;
const int kFrames = 1671;

struct Damage {
    const char* kind;
    std::vector<std::string> gda;   // the engine data file and qzk_gda's damage
    std::vector<std::string> waf;   // qzk_waf pack's options
    std::vector<std::string> says;  // in the output, in this order
};

const char kTrackRefused[] = "Race refused: track 0 cannot be loaded";
const char kRaceLeft[] = "no race, back to the front end.";
const char kNotATrack[] =
    "Track: the collision file 1 \"ring.col\" and graphics file 2 \"ring.gfx\" do not make a track.";

const Damage kDamages[] = {
    {"the ring's collision file truncated",
     {"ring.col", "--truncate", "200"},
     {},
     {kNotATrack, kTrackRefused, kRaceLeft}},
    {"the ring's graphics file emptied",
     {"ring.gfx", "--empty"},
     {},
     {"Track: graphics file 2 \"ring.gfx\" cannot be read.", kTrackRefused, kRaceLeft}},
    {"the ring's collision file bit-flipped",
     {"ring.col", "--flip", "9:6"},
     {},
     {kNotATrack, kTrackRefused, kRaceLeft}},
    {"the kart body bit-flipped",
     {"kart_body.bin", "--flip", "3:7"},
     {},
     {"the body file 24 \"kart_body.bin\" cannot be used, the kart has no body.",
      "Race refused: a kart's body cannot be loaded", kRaceLeft}},
    {"the main archive cut short",
     {},
     {"--truncate", "4096"},
     {"waf: main.rdf: block header at", "the resource tree of \"Data/main.waf\" was not read", kRaceLeft}},
};

// A race texture damaged: the race's loading stops on the texture's
// assertion, after the one line that names the file.
struct TextureDamage {
    const char* kind;
    std::vector<std::string> gda;
    std::vector<std::string> waf;
    const char* file;  // as the line names it: its id, its name and why
};

const TextureDamage kTextureDamages[] = {
    {"the road texture truncated inside its pixels",
     {"ring_road.tga", "--truncate", "100"},
     {},
     "file 3 \"ring_road.tga\" of Data.gda is not a picture that can be decoded"},
    {"the road texture's image type bit-flipped",
     {"ring_road.tga", "--flip", "2"},
     {},
     "file 3 \"ring_road.tga\" of Data.gda is not a picture that can be decoded"},
    {"the heads-up display's sheet cut to its header",
     {"hud_sheet.tga", "--truncate", "18"},
     {},
     "file 54 \"hud_sheet.tga\" of Data.gda is not a picture that can be decoded"},
    {"the kart texture emptied", {"kart.tga", "--empty"}, {}, "file 28 \"kart.tga\" of Data.gda is empty"},
    // Block 4 of the engine data lies wholly inside the sheet's bytes.
    {"a block of the engine data corrupted",
     {},
     {"--target", "Data.gda", "--block", "4", "--corrupt-zlib"},
     "file 54 \"hud_sheet.tga\" of Data.gda cannot be read"},
};

// The race script's lines up to the start page's A, then A let go.
std::string scriptToTheStart() {
    std::istringstream lines(qzk_test::readFile(qzk_test::sourceDir() + "/data/sample/race-script.txt"));
    std::string line, script;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = qzk_test::splitWords(line);
        if (!words.empty() && words[0][0] != '#' && std::atol(words[0].c_str()) > kStartPressed) break;
        script += line + "\n";
    }
    return script + std::to_string(kStartPressed + 6) + " button 0\n";
}

class DamagedTitlePlay : public qzk_test::TempFolderTest {};

TEST_F(DamagedTitlePlay, ARaceThatCannotBeLoadedIsNotStartedAndTheMainMenuComesBack) {
    ASSERT_TRUE(std::filesystem::exists(qzk_test::sampleTitleDir() + "/Data/main.waf"))
        << "build the sample_title target first";
    put("script.txt", scriptToTheStart());
    const std::string script = path("script.txt");
    std::vector<std::vector<std::string>> args;
    std::vector<std::string> outputs;
    for (size_t i = 0; i < std::size(kDamages); ++i) {
        const std::string run = "run" + std::to_string(i);
        ASSERT_TRUE(qzk_test::writeDamagedSampleTitle(dir / run / "title", kDamages[i].gda, kDamages[i].waf))
            << kDamages[i].kind;
        args.push_back({"--title", path(run + "/title"), "--profile-dir", path(run + "/players"), "--frames",
                        std::to_string(kFrames), "--input", script, "--png-prefix", path(run + "/frame"),
                        "--save-frame", std::to_string(kMenuFrame)});
        outputs.push_back(path(run + "/host.txt"));
    }
    const std::vector<int> statuses = qzk_test::runHostPrograms(args, outputs);
    for (size_t i = 0; i < std::size(kDamages); ++i) {
        const Damage& d = kDamages[i];
        const std::string out = qzk_test::readFile(outputs[i]);
        EXPECT_EQ(statuses[i], 0) << d.kind << "\n" << out;
        EXPECT_NE(out.find("ran " + std::to_string(kFrames) + " frames"), std::string::npos) << d.kind << "\n" << out;
        size_t at = 0;
        for (const std::string& line : d.says) {
            at = out.find(line, at);
            EXPECT_NE(at, std::string::npos) << d.kind << ": " << line << "\n" << out;
            if (at == std::string::npos) break;
        }
        for (const char* bad : {"Sanitizer", "runtime error", "ssert"})
            EXPECT_EQ(out.find(bad), std::string::npos) << d.kind << ": " << bad << "\n" << out;
        // The main menu page again, its play button lit.
        qzk_test::PngPicture menu;
        ASSERT_TRUE(
            qzk_test::readPng(path("run" + std::to_string(i) + "/frame_0" + std::to_string(kMenuFrame) + ".png"), menu))
            << d.kind << "\n"
            << out;
        EXPECT_TRUE(play::near(menu.pixel(70, 200), 208, 48, 48)) << d.kind;
    }
}

// Each damaged texture stops the run on the texture's assertion; the line
// before it names the copy's main archive by its absolute path and the file
// of the engine data inside it, in the words start-up uses for an archive
// that cannot be read.
TEST_F(DamagedTitlePlay, ADamagedRaceTextureIsNamedBeforeTheGameStops) {
    ASSERT_TRUE(std::filesystem::exists(qzk_test::sampleTitleDir() + "/Data/main.waf"))
        << "build the sample_title target first";
    put("script.txt", scriptToTheStart());
    std::vector<std::vector<std::string>> args;
    std::vector<std::string> outputs;
    for (size_t i = 0; i < std::size(kTextureDamages); ++i) {
        const std::string run = "texture" + std::to_string(i);
        ASSERT_TRUE(
            qzk_test::writeDamagedSampleTitle(dir / run / "title", kTextureDamages[i].gda, kTextureDamages[i].waf))
            << kTextureDamages[i].kind;
        args.push_back({"--title", path(run + "/title"), "--profile-dir", path(run + "/players"), "--frames",
                        std::to_string(kFrames), "--input", path("script.txt")});
        outputs.push_back(path(run + "/host.txt"));
    }
    const std::vector<int> statuses = qzk_test::runHostPrograms(args, outputs);
    for (size_t i = 0; i < std::size(kTextureDamages); ++i) {
        const TextureDamage& d = kTextureDamages[i];
        const std::string out = qzk_test::readFile(outputs[i]);
        // Ended by the assertion's abort, before the last frame.
        EXPECT_EQ(statuses[i], -1) << d.kind << "\n" << out;
        EXPECT_EQ(out.find("ran " + std::to_string(kFrames) + " frames"), std::string::npos) << d.kind;
        const std::string line = "Archive " + path("texture" + std::to_string(i) + "/title") +
                                 "/Data/main.waf is damaged: " + d.file + ".\n";
        const size_t named = out.find(line);
        EXPECT_NE(named, std::string::npos) << d.kind << ": " << line << "\n" << out;
        const size_t stop = out.find("NTTexture.cpp:");
        ASSERT_NE(stop, std::string::npos) << d.kind << "\n" << out;
        EXPECT_NE(out.find("Assertion", stop), std::string::npos) << d.kind << "\n" << out;
        EXPECT_LT(named, stop) << d.kind << "\n" << out;
        EXPECT_EQ(play::count(out, "is damaged: "), 1) << d.kind << "\n" << out;
        for (const char* bad : {"Sanitizer", "runtime error"})
            EXPECT_EQ(out.find(bad), std::string::npos) << d.kind << ": " << bad << "\n" << out;
    }
}

// A copy of the sample title with one member of one of its archives cut to
// 100 bytes: a picture's header and the start of its pixels.
bool writeTitleWithACutMember(const std::filesystem::path& folder, const std::string& archive,
                              const std::string& member) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::copy(qzk_test::sampleTitleDir(), folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
             ec);
    if (ec) return false;
    qzk_test::TempFolder work;
    const std::string packed = (folder / "Data" / archive).string(), entries = work.file("entries");
    const std::string log = work.file("tools.log");
    if (qzk_test::runTool("qzk_waf", {"extract-all", packed, entries}, log, log) != 0) return false;
    fs::resize_file(fs::path(entries) / member, 100, ec);
    return !ec && qzk_test::runTool("qzk_waf", {"pack", packed, entries}, log, log) == 0;
}

// A menu, splash or font picture cut short is named by its archive and its
// name in the words of a damaged race texture, once, and the game goes on
// without it to the main menu page; a title without its user-interface or
// settings archive names the archive before it stops on the page or the
// setting that only the archive holds.
TEST_F(DamagedTitlePlay, ADamagedMenuPictureOrAMissingArchiveIsNamed) {
    const struct {
        const char* archive;
        const char* member;
    } cut[] = {
        {"splash.waf", "Title screen.tga"},
        {"ui.waf", "UITextureOutOfPage/main_menu/main_menu_bg.tga"},
        {"fonts.waf", "XJCurry_20_00.tga"},
    };
    const struct {
        const char* archive;
        const char* lacking;  // what the stop needs from it
        const char* stop;
    } missing[] = {
        {"ui.waf", "the page \"menu_badges_popup.xml\"", "Loading menu file [ menu_badges_popup.xml ] is failed!"},
        {"misc.waf", "the unlock settings \"KartUnlock\"", "Can't read unlock settings."},
    };
    put("script.txt", scriptToTheStart());
    const int frames = 1300;  // the main menu page is up by then
    std::vector<std::vector<std::string>> args;
    std::vector<std::string> outputs;
    for (size_t i = 0; i < std::size(cut); ++i) {
        const std::string run = "cut" + std::to_string(i);
        ASSERT_TRUE(writeTitleWithACutMember(dir / run / "title", cut[i].archive, cut[i].member)) << cut[i].member;
        args.push_back({"--title", path(run + "/title"), "--profile-dir", path(run + "/players"), "--frames",
                        std::to_string(frames), "--input", path("script.txt")});
        outputs.push_back(path(run + "/host.txt"));
    }
    for (size_t i = 0; i < std::size(missing); ++i) {
        const std::string run = "missing" + std::to_string(i);
        std::error_code ec;
        std::filesystem::create_directories(dir / run / "title", ec);
        std::filesystem::copy(qzk_test::sampleTitleDir(), dir / run / "title", std::filesystem::copy_options::recursive,
                              ec);
        ASSERT_FALSE(ec) << ec.message();
        std::filesystem::remove(dir / run / "title" / "Data" / missing[i].archive);
        args.push_back({"--title", path(run + "/title"), "--profile-dir", path(run + "/players"), "--frames", "60"});
        outputs.push_back(path(run + "/host.txt"));
    }
    const std::vector<int> statuses = qzk_test::runHostPrograms(args, outputs);
    for (size_t i = 0; i < std::size(cut); ++i) {
        const std::string out = qzk_test::readFile(outputs[i]);
        EXPECT_EQ(statuses[i], 0) << cut[i].member << "\n" << out;
        EXPECT_NE(out.find("ran " + std::to_string(frames) + " frames"), std::string::npos) << cut[i].member;
        const std::string start =
            "Archive " + path("cut" + std::to_string(i) + "/title") + "/Data/" + cut[i].archive + " is damaged: file ";
        const size_t named = out.find(start);
        EXPECT_NE(named, std::string::npos) << cut[i].member << "\n" << out;
        if (named == std::string::npos) continue;
        const std::string line = out.substr(named, out.find('\n', named) - named);
        const std::string rest = line.substr(start.size());
        // The member's place in the archive, then its name and why.
        EXPECT_TRUE(!rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0]))) << line;
        EXPECT_EQ(rest.substr(rest.find(' ')),
                  std::string(" \"") + cut[i].member + "\" is not a picture that can be decoded.")
            << line;
        EXPECT_EQ(play::count(out, "is damaged: "), 1) << cut[i].member << "\n" << out;
        for (const char* bad : {"Sanitizer", "runtime error", "ssert"})
            EXPECT_EQ(out.find(bad), std::string::npos) << cut[i].member << ": " << bad << "\n" << out;
    }
    for (size_t i = 0; i < std::size(missing); ++i) {
        const std::string out = qzk_test::readFile(outputs[std::size(cut) + i]);
        EXPECT_EQ(statuses[std::size(cut) + i], -1) << missing[i].archive << "\n" << out;
        const std::string line = "Archive " + path("missing" + std::to_string(i) + "/title") + "/Data/" +
                                 missing[i].archive + " is not open: " + missing[i].lacking + " cannot be read.\n";
        const size_t named = out.find(line);
        EXPECT_NE(named, std::string::npos) << line << "\n" << out;
        const size_t stop = out.find(missing[i].stop);
        EXPECT_NE(stop, std::string::npos) << missing[i].archive << "\n" << out;
        EXPECT_LT(named, stop) << missing[i].archive << "\n" << out;
    }
}

// The host's own files beside a copy of the sample title, each run with a
// fresh players' folder: the temporary files of a save and of a learning log
// that a kill -9 left half-written are removed at the start (each named),
// and an audio log that cannot be written fails the run, naming it.
TEST_F(DamagedTitlePlay, TheHostsOwnFilesAreNamedBesideACopyOfTheTitle) {
    std::error_code ec;
    std::filesystem::copy(qzk_test::sampleTitleDir(), dir / "title", std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << "build the sample_title target first: " << ec.message();
    const std::vector<std::string> stale = {"stale/1/savedata.tmpAb12Cd", "stale/learninglog-app.txt.tmp000000"};
    for (const std::string& name : stale) put(name, "half written");
    const std::vector<std::vector<std::string>> args = {
        {"--title", path("title"), "--profile-dir", path("stale"), "--frames", "30"},
        {"--title", path("title"), "--profile-dir", path("log"), "--frames", "30", "--audio-log", "/proc/version"},
    };
    const std::vector<std::string> outputs = {path("stale.txt"), path("log.txt")};
    const std::vector<int> statuses = qzk_test::runHostPrograms(args, outputs);
    const std::string staleRun = qzk_test::readFile(outputs[0]), logRun = qzk_test::readFile(outputs[1]);
    EXPECT_EQ(statuses[0], 0) << staleRun;
    for (const std::string& name : stale) {
        EXPECT_NE(staleRun.find("removed " + path(name) + ", left by a write that never finished"), std::string::npos)
            << name << "\n"
            << staleRun;
        EXPECT_FALSE(std::filesystem::exists(path(name))) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(path("stale/1/savedata"))) << staleRun;
    EXPECT_GT(statuses[1], 0) << logRun;
    EXPECT_NE(logRun.find("cannot write the audio log /proc/version: "), std::string::npos) << logRun;
    for (const std::string* out : {&staleRun, &logRun})
        for (const char* bad : {"Sanitizer", "runtime error", "ssert"})
            EXPECT_EQ(out->find(bad), std::string::npos) << bad << "\n" << *out;
}

}  // namespace
