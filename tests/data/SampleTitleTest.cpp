// The sample title as the device plays it: the game library, loaded with
// dlopen, boots from the title folder that the sample_title target built,
// shows its loading screen with the tip spoken, runs a few hundred frames
// and exits; and the title holds every file its lists and settings name.
#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/AppInterface.h"
#include "Platform/AppManager.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "Platform/Control/Events.h"
#include "Platform/Control/Reset.h"
#include "Platform/LogFile.h"
#include "Platform/SystemData.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialJellyFishScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialPowerupScene.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
typedef boost::shared_ptr<CAppInterface> (*CreateAppFunc)(void*);

// Where the game manager places the loading animation (centred there).
constexpr int kAnimX = 254, kAnimY = 216;
constexpr int kFrames = 300;

fs::path sampleDir() { return fs::path(qzk_test::sourceDir()) / "data" / "sample"; }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct Tip {
    std::string picture, voice;
    int x = 0, y = 0;
};

// The first block of the loading settings: its splash picture and tips.
struct LoadingBlock {
    std::string splash;
    std::vector<Tip> tips;
};

LoadingBlock firstLoadingBlock() {
    LoadingBlock block;
    static const std::regex tipLine(R"(([^@]+)@\[(\d+),(\d+)\]\^(.+))");
    for (const std::string& line : lines(qzk_test::readFile(sampleDir() / "misc/LoadingConfig"))) {
        if (!line.empty() && line[0] == '#') continue;
        if (line.empty()) {
            if (!block.splash.empty()) break;
            continue;
        }
        std::smatch m;
        if (block.splash.empty())
            block.splash = line;
        else if (std::regex_match(line, m, tipLine))
            block.tips.push_back({m[1], m[4], std::stoi(m[2]), std::stoi(m[3])});
    }
    return block;
}

// Cue name -> file name, from the sound project's source.
std::vector<std::pair<std::string, std::string>> soundProjectCues() {
    std::vector<std::pair<std::string, std::string>> cues;
    // A looping cue names its file in the node after the loop.
    static const std::regex cue(
        R"re(<C Name="([^"]+)"[^>]*>\s*(?:<N Name="Loop"[^>]*/>\s*)?<N Name="(?:Ogg|Wave)" FileName="([^"]+)")re");
    std::string text = qzk_test::readFile(sampleDir() / "Sound/QuorinZogKart.soundproject");
    for (std::sregex_iterator it(text.begin(), text.end(), cue), end; it != end; ++it)
        cues.emplace_back((*it)[1], (*it)[2]);
    return cues;
}

std::string fileOfCue(const std::string& name) {
    for (const auto& [cue, file] : soundProjectCues())
        if (cue == name) return file;
    return std::string();
}

::testing::AssertionResult near(qzk_test::Rgba got, qzk_test::Rgba want, int tolerance = 10) {
    int channels[3][2] = {{got.r, want.r}, {got.g, want.g}, {got.b, want.b}};
    for (auto& c : channels)
        if (std::abs(c[0] - c[1]) > tolerance)
            return ::testing::AssertionFailure() << "screen " << got << ", picture " << want;
    return ::testing::AssertionSuccess();
}

// Lines that report a fault: missing or unreadable data, refusals, warnings.
std::vector<std::string> faultLines(const std::string& console) {
    static const char* const marks[] = {"rror", "arning", "!!!", "annot", "issing", "not found",
                                        "ailed", "does not exist", "not usable", "efused", "no such"};
    std::vector<std::string> out;
    for (const std::string& line : lines(console))
        for (const char* mark : marks)
            if (line.find(mark) != std::string::npos) {
                out.push_back(line);
                break;
            }
    return out;
}

std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += s + "\n";
    return out;
}

class SampleTitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(fs::path(qzk_test::sampleTitleDir()) / "Data/main.waf")) << "build the sample title first (target sample_title)";
        startDir_ = fs::current_path();
        Platform::Control::resetAll();
        CSystemData* data = CSystemData::Instance();
        data->SetCurrentTitlePath(fs::canonical(fs::path(qzk_test::sampleTitleDir())).string());
        data->SetDataProfileRoot((profiles_.path() / "Profiles").string());
        fs::create_directories(data->GetLocalDataPath().raw());
        Platform::Clock::setVirtual(true);
        Platform::Clock::advance(1000000);
    }
    void TearDown() override {
        fs::current_path(startDir_);
        Platform::Control::resetAll();
        Platform::Clock::setVirtual(false);
    }

    qzk_test::TempFolder profiles_;
    fs::path startDir_;
};

}  // namespace

TEST_F(SampleTitleTest, BootsShowsTheLoadingScreenRunsAndExitsCleanly) {
    const LoadingBlock block = firstLoadingBlock();
    ASSERT_FALSE(block.splash.empty());
    ASSERT_FALSE(block.tips.empty());
    qzk_test::PngPicture splash, ring;
    ASSERT_TRUE(qzk_test::readPng(sampleDir() / "splash" / (block.splash + ".png"), splash));
    ASSERT_TRUE(qzk_test::readPng(sampleDir() / "ui/LoadingAnim/frame0.png", ring));

    void* lib = dlopen((qzk_test::binaryDir() + "/libQuorinZogKart.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto create = reinterpret_cast<CreateAppFunc>(dlsym(lib, "CreateApp"));
    ASSERT_NE(create, nullptr);

    qzk_test::Rgba splashTop{}, splashBottom{}, tipBorder{}, animRing{};
    size_t startUpSounds = 0;
    std::string console = qzk_test::captureStdout([&] {
        boost::shared_ptr<CAppInterface> app = create(nullptr);
        app->Enter();
        // Start-up ends with the last loading frame on the screen.
        splashTop = qzk_test::readPixel(160, 70);
        splashBottom = qzk_test::readPixel(160, 235);
        tipBorder = qzk_test::readPixel(block.tips[0].x + 128, block.tips[0].y + 1);
        animRing = qzk_test::readPixel(kAnimX - static_cast<int>(ring.width) / 2 + 7, kAnimY - static_cast<int>(ring.height) / 2 + 7);
        startUpSounds = Platform::Audio::events(Platform::Audio::Op::Start).size();
        for (int f = 0; f < kFrames; ++f) {
            Platform::Clock::advance(16667);
            app->Update();
        }
        CAppManager::Instance()->SetExitCode(0);
        app->Exit();
    });
    dlclose(lib);

    EXPECT_EQ(faultLines(console), std::vector<std::string>{}) << joined(faultLines(console));
    EXPECT_NE(console.find("TitleStart"), std::string::npos);
    EXPECT_NE(console.find("TitleExit reason: 1"), std::string::npos);

    // The splash of the first block, stretched over the screen.
    auto texel = [&](int x, int y) { return splash.pixel((2 * x + 1) * splash.width / 640, (2 * y + 1) * splash.height / 480); };
    EXPECT_TRUE(near(splashTop, texel(160, 70)));
    EXPECT_TRUE(near(splashBottom, texel(160, 235)));
    // Every tip of the block shares its place; the tip's opaque top border.
    qzk_test::PngPicture tip;
    bool tipShown = false;
    for (const Tip& t : block.tips) {
        ASSERT_TRUE(qzk_test::readPng(sampleDir() / "splash" / (t.picture + ".png"), tip));
        ASSERT_EQ(t.x, block.tips[0].x);
        ASSERT_EQ(t.y, block.tips[0].y);
        tipShown = tipShown || near(tipBorder, tip.pixel(128, 1), 2);
    }
    EXPECT_TRUE(tipShown) << "screen " << tipBorder;
    EXPECT_FALSE(near(tipBorder, texel(block.tips[0].x + 128, block.tips[0].y + 1), 2));
    // The animation's bubble ring, whatever frame it shows.
    EXPECT_TRUE(near(animRing, ring.pixel(7, 7), 2));

    // The chosen tip was spoken to its end during start-up.
    ASSERT_GE(startUpSounds, 1u);
    const Platform::Audio::LogEntry spoken = Platform::Audio::events(Platform::Audio::Op::Start)[0];
    std::vector<std::string> tipFiles;
    for (const Tip& t : block.tips) tipFiles.push_back("Data/Sound/" + fileOfCue(t.voice));
    EXPECT_NE(std::find(tipFiles.begin(), tipFiles.end(), spoken.path), tipFiles.end()) << spoken.path;
    bool ended = false;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::End))
        ended = ended || e.id == spoken.id;
    EXPECT_TRUE(ended);
}

// Every cue a kart plays in a race (engines of every car, its own sounds,
// the announcer's calls, the in-race tutorial overlays' lines) is a cue of
// the title with its file.
TEST_F(SampleTitleTest, EveryRaceCueIsInTheTitle) {
    std::vector<std::string> names = {"brake",
                                      "roadout",
                                      "imp_obstacle",
                                      "imp_bubble",
                                      "fs_jump",
                                      "fs_jump_02",
                                      "lap2",
                                      "lap3",
                                      "cheer",
                                      "finishline",
                                      "h_RAN_IsIn_2",
                                      "LastPlace",
                                      "h_RAN_FirstPlace_5",
                                      "h_RAN_TheWinner_5",
                                      "h_RAN_IsInTheLead_5",
                                      "h_RAN_IsInTheFrontOfThePack_5",
                                      "h_RAN_NowThtsWhtICllAWpt_5",
                                      "h_RAN_WatchOut_5"};
    for (const char* kart : {"kart02_", "kart05_", "kart08_", "kart03_", "kart07_", "", "kart04_"})
        for (const char* part : {"idle", "acc", "dec"}) names.push_back(std::string(kart) + "engine_" + part);
    for (const char* driver : {"Hemlund", "Dorvs", "Tellowarp", "Duvo", "Grivelot", "Quorinzog", "Morva"})
        names.push_back(std::string("h_RAN_") + driver + "_1");
    for (const char* place : {"FirstPlace_3", "SecondPlace_3", "ThirdPlace_3", "FourthPlace_3", "FifthPlace_3",
                              "SecondPlace_5", "ThirdPlace_5", "ForthPlace_5", "FifthPlace_5"})
        names.push_back(std::string("h_RAN_") + place);
    for (const char* win :
         {"HemlundWinsHemlundWins_5", "DorvsWinsDorvsWins_5", "TellowarpWnsTllwrpWns_5", "DuvoWinsDuvoWins_5",
          "GrivelotWinsGrivelotWins_5", "QuorinzogWnsQrnzgWns_5", "MorvaWinsMorvaWins_5"})
        names.push_back(std::string("h_RAN_") + win);
    // The in-race tutorial overlays' lines.
    for (const char* line : {TutorialJellyFishScene::kPromptKeep, TutorialJellyFishScene::kPromptLetGo,
                             TutorialPowerupScene::VoicePowerupTutorial})
        names.push_back(line);
    const fs::path sound = fs::path(qzk_test::sampleTitleDir()) / "Data/Sound";
    for (const std::string& name : names) {
        const std::string file = fileOfCue(name);
        EXPECT_FALSE(file.empty()) << name;
        if (!file.empty()) EXPECT_TRUE(fs::is_regular_file(sound / file)) << name << ": " << file;
    }
}

// Every file the title's settings name is in the title.
TEST_F(SampleTitleTest, EveryNamedFileIsInTheTitle) {
    const fs::path sound = fs::path(qzk_test::sampleTitleDir()) / "Data/Sound";
    const auto cues = soundProjectCues();
    EXPECT_GT(cues.size(), 100u);
    for (const auto& [cue, file] : cues) EXPECT_TRUE(fs::is_regular_file(sound / file)) << cue << ": " << file;

    // Each curriculum answer of two letters or more, and each letter's
    // reference word, is spoken from "L_LROM_<Word>_3.ogg".
    std::string curriculum = qzk_test::readFile(fs::path(qzk_test::sampleTitleDir()) / "Data/Curriculum/QLM_MDD.xml");
    static const std::regex answer(R"re(<Answer [^>]*Content="([a-z]{2,})")re");
    std::vector<std::string> words;
    for (std::sregex_iterator it(curriculum.begin(), curriculum.end(), answer), end; it != end; ++it)
        words.push_back((*it)[1]);
    for (const char* w : {"apple", "bubble", "jellyfish", "neighbor", "underwater", "zoo"}) words.push_back(w);
    EXPECT_GT(words.size(), 50u);
    for (std::string w : words) {
        w[0] = static_cast<char>(w[0] - 32);
        EXPECT_TRUE(fs::is_regular_file(sound / "Material/word" / ("L_LROM_" + w + "_3.ogg"))) << w;
    }

    // Every cue the loading settings and the track preview name is a cue of
    // the sound project.
    std::vector<std::string> named;
    static const std::regex voice(R"(\^(.+))");
    for (const std::string& line : lines(qzk_test::readFile(sampleDir() / "misc/LoadingConfig"))) {
        std::smatch m;
        if (!line.empty() && line[0] != '#' && std::regex_search(line, m, voice)) named.push_back(m[1]);
    }
    for (const std::string& line : lines(qzk_test::readFile(sampleDir() / "misc/TrackPreviewVoice")))
        if (!line.empty() && line[0] != '#') named.push_back(line);
    EXPECT_GE(named.size(), 16u + 9u);
    for (const std::string& cue : named) EXPECT_FALSE(fileOfCue(cue).empty()) << cue;

    // Every picture the loading settings name is a member of the splash archive.
    qzk_test::TempFolder out;
    ASSERT_EQ(qzk_test::runTool("qzk_waf", {"list", (fs::path(qzk_test::sampleTitleDir()) / "Data/splash.waf").string()}, (out.path() / "list").string()), 0);
    const std::string members = qzk_test::readFile(out.path() / "list");
    static const std::regex picture(R"(^([^@#]+)(@.*)?$)");
    int pictures = 0;
    for (const std::string& line : lines(qzk_test::readFile(sampleDir() / "misc/LoadingConfig"))) {
        std::smatch m;
        if (line.empty() || !std::regex_match(line, m, picture)) continue;
        ++pictures;
        EXPECT_NE(members.find("\t" + m[1].str() + ".tga\n"), std::string::npos) << m[1];
    }
    EXPECT_GE(pictures, 9);

    // The text settings are stored as written, with LF line ends only.
    for (const char* name : {"LoadingConfig", "KartUnlock", "TrackUnlock", "TrackPreviewVoice"}) {
        const fs::path copy = out.path() / name;
        ASSERT_EQ(qzk_test::runTool("qzk_waf", {"extract", (fs::path(qzk_test::sampleTitleDir()) / "Data/misc.waf").string(), name, copy.string()}), 0)
            << name;
        const std::string text = qzk_test::readFile(copy);
        EXPECT_EQ(text, qzk_test::readFile(sampleDir() / "misc" / name)) << name;
        EXPECT_EQ(text.find('\r'), std::string::npos) << name;
        EXPECT_FALSE(text.empty()) << name;
    }
}

// Each of the seventeen tracks (0 to 15 and the driving school's 16) has
// its visibility file in the visibility archive, as the track's loading
// asks for "TrackID_<id>.pvsi".
TEST_F(SampleTitleTest, EveryTrackHasItsVisibilityFile) {
    qzk_test::TempFolder out;
    ASSERT_EQ(qzk_test::runTool("qzk_waf", {"list", (fs::path(qzk_test::sampleTitleDir()) / "Data/pvs.waf").string()},
                                (out.path() / "list").string()),
              0);
    const std::string members = qzk_test::readFile(out.path() / "list");
    for (int track = 0; track <= 16; ++track) {
        const std::string name = "TrackID_" + std::to_string(track) + ".pvsi";
        EXPECT_NE(members.find("\t" + name + "\n"), std::string::npos) << name;
    }
}

// The title was built before this test (the test program depends on it):
// building it again runs none of its rules, since every file is made by its
// own rule from unchanged sources.
TEST(SampleTitleBuild, ASecondBuildRunsNoRule) {
    qzk_test::TempFolder out;
    const fs::path log = out.path() / "build.txt";
    ASSERT_EQ(qzk_test::runProgram(QZK_TEST_CMAKE, {"--build", qzk_test::binaryDir(), "--target", "sample_title"},
                                   log.string(), log.string()),
              0);
    const std::string text = qzk_test::readFile(log);
    EXPECT_EQ(text.find("Sample title:"), std::string::npos) << text;
}
