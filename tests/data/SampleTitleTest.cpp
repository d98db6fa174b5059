// The sample title as the device plays it: the game library, loaded with
// dlopen, boots from the title folder that the sample_title target built
// with nothing drawn and nothing spoken, runs a few hundred frames and
// exits; and the title holds every file its lists and settings name.
#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <dlfcn.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/AppInterface.h"
#include "Platform/AppManager.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "Platform/Control/Display.h"
#include "Platform/Control/Events.h"
#include "Platform/Control/Reset.h"
#include "Platform/LogFile.h"
#include "Platform/SystemData.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialJellyFishScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialPowerupScene.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
// The entry point `CreateApp` is looked up by name and cast to this signature: it takes one
// untyped pointer, which the boot test passes as null, and returns the app behind a shared
// pointer.
typedef boost::shared_ptr<CAppInterface> (*CreateAppFunc)(void*);

// The boot test steps the app this many times, moving the virtual clock 16667 ticks before each
// step, so the run covers 300 × 16667 = 5,000,100 ticks in all.
constexpr int kFrames = 300;

// This is the source data the title is built from. The built title itself is under
// `sampleTitleDir()`, and the tests compare one against the other.
fs::path sampleDir() { return fs::path(qzk_test::sourceDir()) / "data" / "sample"; }

// Splits on '\n' with getline. A final newline adds no empty last line, and a '\r' before a
// newline stays at the end of its line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Cue name -> file name, from the sound project's source.
std::vector<std::pair<std::string, std::string>> soundProjectCues() {
    // Cues come out in file order and duplicates are kept. Each call reads and parses the whole
    // project again.
    std::vector<std::pair<std::string, std::string>> cues;
    // A looping cue names its file in the node after the loop.
    static const std::regex cue(
        R"re(<C Name="([^"]+)"[^>]*>\s*(?:<N Name="Loop"[^>]*/>\s*)?<N Name="(?:Ogg|Wave)" FileName="([^"]+)")re");
    // The project's XML is matched by regex and not parsed. A cue is found only if its first child
    // node, or the node right after an optional Loop node, is an Ogg or Wave node whose FileName
    // attribute comes straight after its Name attribute. Any other cue is absent from the result.
    std::string text = qzk_test::readFile(sampleDir() / "Sound/QuorinZogKart.soundproject");
    // `[1]` is the cue's Name and `[2]` the FileName of its sound node.
    for (std::sregex_iterator it(text.begin(), text.end(), cue), end; it != end; ++it)
        cues.emplace_back((*it)[1], (*it)[2]);
    return cues;
}

// Returns the file of the first cue with this exact name, or an empty string when there is none,
// which the callers treat as a missing cue. Each lookup parses the sound project again.
std::string fileOfCue(const std::string& name) {
    for (const auto& [cue, file] : soundProjectCues())
        if (cue == name) return file;
    return std::string();
}

// Lines that report a fault: missing or unreadable data, refusals, warnings.
std::vector<std::string> faultLines(const std::string& console) {
    // The marks leave out their first letter so one substring catches both cases, for example
    // "rror" in both "Error" and "error". Matching is by plain substring, so any line that
    // contains a mark anywhere counts.
    static const char* const marks[] = {"rror", "arning", "!!!", "annot", "issing", "not found",
                                        "ailed", "does not exist", "not usable", "efused", "no such"};
    std::vector<std::string> out;
    for (const std::string& line : lines(console))
        for (const char* mark : marks)
            if (line.find(mark) != std::string::npos) {
                // The break reports a line once even when it holds several marks, such as "Error:
                // file not found".
                out.push_back(line);
                break;
            }
    return out;
}

// Gives one entry per line, each ending in '\n', so a failure message lists the fault lines
// readably.
std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += s + "\n";
    return out;
}

// Each test gets a fresh player profile in its own temporary folder, the built title as the
// current title, and a virtual clock. TearDown puts the working directory, the controls and the
// clock back for whatever runs next in the process.
class SampleTitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here stops the test body from running, so every test of this fixture
        // first needs the sample_title target to have produced main.waf.
        ASSERT_TRUE(fs::exists(fs::path(qzk_test::sampleTitleDir()) / "Data/main.waf")) << "build the sample title first (target sample_title)";
        // Saved before anything runs, because TearDown restores the working directory from it
        // whatever the loaded app did to it.
        startDir_ = fs::current_path();
        Platform::Control::resetAll();
        CSystemData* data = CSystemData::Instance();
        // canonical makes the title path absolute, so it stays right even if the working directory
        // changes. It throws if the folder is missing, which the check on main.waf above rules
        // out.
        data->SetCurrentTitlePath(fs::canonical(fs::path(qzk_test::sampleTitleDir())).string());
        data->SetDataProfileRoot((profiles_.path() / "Profiles").string());
        // The local data folder lies under the profile root, inside the temporary folder, so
        // nothing is left over from an earlier run.
        fs::create_directories(data->GetLocalDataPath().raw());
        // The clock is made virtual before it is moved, so the advance below and every advance in
        // the tests move only the virtual time.
        Platform::Clock::setVirtual(true);
        Platform::Clock::advance(1000000);
    }
    // Runs even after a failed SetUp or test body. Switching the clock back to real time leaves
    // later tests in the same process with a normal clock.
    void TearDown() override {
        fs::current_path(startDir_);
        Platform::Control::resetAll();
        Platform::Clock::setVirtual(false);
    }

    // The temporary folder lives as long as the fixture, so the profile disappears with each test.
    qzk_test::TempFolder profiles_;
    fs::path startDir_;
};

}  // namespace

// Start-up shows nothing and speaks nothing: no buffer swap and no sound
// until the first frame step, which draws.
TEST_F(SampleTitleTest, BootsWithoutDrawingOrSpeakingRunsAndExitsCleanly) {
    // RTLD_NOW resolves every symbol at load time, so an unresolved symbol fails here with
    // dlerror's message and not in the middle of the run. RTLD_LOCAL keeps the library's symbols
    // out of the global namespace.
    void* lib = dlopen((qzk_test::binaryDir() + "/libQuorinZogKart.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto create = reinterpret_cast<CreateAppFunc>(dlsym(lib, "CreateApp"));
    ASSERT_NE(create, nullptr);

    // The swap count is cumulative for the whole process, so every swap figure below is a
    // difference from this baseline.
    const uint64_t swapsBefore = Platform::Display::swapCount();
    // The 99 sentinels make the checks fail if the lambda stops before the counts are taken,
    // instead of passing on a zero.
    uint64_t startUpSwaps = 99, firstStepSwaps = 99;
    size_t startUpSounds = 0;
    // All console output from creating, running and exiting the app is captured into `console` for
    // the fault and marker checks below.
    std::string console = qzk_test::captureStdout([&] {
        // The app is a shared pointer local to the lambda. It is destroyed when the lambda ends,
        // which is before dlclose unloads the code its destructor lives in.
        boost::shared_ptr<CAppInterface> app = create(nullptr);
        app->Enter();
        // Enter is the whole start-up, so any swap or sound started up to here counts as drawing
        // or speaking before the first frame step.
        startUpSwaps = Platform::Display::swapCount() - swapsBefore;
        startUpSounds = Platform::Audio::events(Platform::Audio::Op::Start).size();
        for (int f = 0; f < kFrames; ++f) {
            // The clock moves before each Update, so even the first step sees time pass.
            Platform::Clock::advance(16667);
            app->Update();
            // Taken right after the first Update. For example, a baseline of 3 and a count of 4 at
            // this point gives 1, which is the one swap expected from the first step.
            if (f == 0) firstStepSwaps = Platform::Display::swapCount() - swapsBefore;
        }
        // The exit code is set before Exit is called.
        CAppManager::Instance()->SetExitCode(0);
        app->Exit();
    });
    // The library is unloaded only after the lambda has returned, so none of its code runs after
    // this point.
    dlclose(lib);

    // Comparing with an empty vector makes any fault line fail the test, and joined prints every
    // such line one per line.
    EXPECT_EQ(faultLines(console), std::vector<std::string>{}) << joined(faultLines(console));
    EXPECT_NE(console.find("TitleStart"), std::string::npos);
    EXPECT_NE(console.find("TitleExit reason: 1"), std::string::npos);
    // "[LOADING]" must never appear in the console.
    EXPECT_EQ(console.find("[LOADING]"), std::string::npos);
    EXPECT_EQ(startUpSwaps, 0u);
    EXPECT_EQ(startUpSounds, 0u);
    EXPECT_EQ(firstStepSwaps, 1u);
}

// The jellyfish race's reminder, spoken as each race starts, names the
// number of right answers the title's resource tree asks to win, in words,
// and no other number.
TEST(SampleTitleSources, TheJellyfishReminderSaysTheNumberToWin) {
    // Reads the source resource tree and finds the value by plain text search, not by parsing XML.
    const std::string tree = qzk_test::readFile(sampleDir() / "main/tree.xml");
    const std::string key = "<int32 name=\"correctnumtowin\">";
    const size_t at = tree.find(key);
    ASSERT_NE(at, std::string::npos);
    // atoi reads the digits right after the tag and stops at the next non-digit. For example,
    // `<int32 name="correctnumtowin">7</int32>` gives 7.
    const int toWin = std::atoi(tree.c_str() + at + key.size());
    // Indexed by the number itself, so words[7] is "seven". The bounds below keep the lookup
    // inside the table, and "zero" is never used.
    const char* const words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    ASSERT_GE(toWin, 1);
    ASSERT_LE(toWin, 10);
    // A curriculum line is the file, the kind "say", and then the spoken text. The text after this
    // prefix is what the reminder says.
    const std::string prefix = "h_BN_RememberFrstTCtchTnAndCrs_5.ogg say ";
    std::string said;
    for (const std::string& line : lines(qzk_test::readFile(sampleDir() / "Sound/curriculum.txt")))
        if (line.rfind(prefix, 0) == 0) said = " " + line.substr(prefix.size()) + " ";
    // An empty result means no line in curriculum.txt starts with the prefix.
    ASSERT_NE(said, "") << "the reminder's line";
    // Words alone, lower case, between spaces.
    for (char& c : said)
        c = std::isalpha(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                                                        : ' ';
    // Matching whole words between spaces keeps "one" from matching inside "someone". Digits were
    // turned into spaces above, so only numbers written as words are checked. With toWin = 5,
    // "five" must appear and the other nine words must not.
    for (int n = 1; n <= 10; ++n) {
        const bool named = said.find(std::string(" ") + words[n] + " ") != std::string::npos;
        EXPECT_EQ(named, n == toWin) << words[n] << " in \"" << said << "\"";
    }
}

// Every cue a kart plays in a race (engines of every car, its own sounds,
// the announcer's calls, the in-race tutorial overlays' lines) is a cue of
// the title with its file.
TEST_F(SampleTitleTest, EveryRaceCueIsInTheTitle) {
    // These race cues are spelled out here by hand. They are checked against the sound project
    // through fileOfCue.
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
    // The empty kart prefix gives the default engine cues such as "engine_idle": 7 prefixes × 3
    // parts make 21 names.
    for (const char* kart : {"kart02_", "kart05_", "kart08_", "kart03_", "kart07_", "", "kart04_"})
        for (const char* part : {"idle", "acc", "dec"}) names.push_back(std::string(kart) + "engine_" + part);
    // Each driver's announcer name cue, for example "h_RAN_Hemlund_1".
    for (const char* driver : {"Hemlund", "Dorvs", "Tellowarp", "Duvo", "Grivelot", "Quorinzog", "Morva"})
        names.push_back(std::string("h_RAN_") + driver + "_1");
    // The place calls of both the "_3" and "_5" sets are taken as they stand, including
    // "ForthPlace_5".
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
    // Checked in the built title's Sound folder, not in the source.
    const fs::path sound = fs::path(qzk_test::sampleTitleDir()) / "Data/Sound";
    for (const std::string& name : names) {
        // Each lookup parses the project again. An empty result is reported once, and the file
        // check is skipped so no second, less useful failure follows.
        const std::string file = fileOfCue(name);
        EXPECT_FALSE(file.empty()) << name;
        if (!file.empty()) EXPECT_TRUE(fs::is_regular_file(sound / file)) << name << ": " << file;
    }
}

// Every cue the game's code names, by where it is named (written from the
// names in the code, each family whole), is a cue of the title's sound
// project whose file is in the title and not empty: the driving school's
// word-game lessons, the garage's counts, each badge's title and condition
// (a cup's condition ends with the cup's name, "Tambrel Cup") and every
// menu, race and result line.
namespace {

// Groups cue names under a label for the code area or badge list they come from. The test flattens
// every group into one list and uses the labels for nothing.
struct CueArea {
    const char* area;
    std::vector<const char*> names;
};

// clang-format off
const CueArea kCodeCues[] = {
    {"General/XGUI", {
        "ui_cancel", "ui_select"
    }},
    {"RacingEngine/Car", {
        "LastPlace", "cheer", "engine_acc", "engine_dec", "engine_idle", "finishline", "h_RAN_DorvsWinsDorvsWins_5",
        "h_RAN_Dorvs_1", "h_RAN_DuvoWinsDuvoWins_5", "h_RAN_Duvo_1", "h_RAN_FifthPlace_3", "h_RAN_FifthPlace_5",
        "h_RAN_FirstPlace_3", "h_RAN_FirstPlace_5", "h_RAN_ForthPlace_5", "h_RAN_FourthPlace_3",
        "h_RAN_GrivelotWinsGrivelotWins_5", "h_RAN_Grivelot_1", "h_RAN_HemlundWinsHemlundWins_5", "h_RAN_Hemlund_1",
        "h_RAN_IsInTheFrontOfThePack_5", "h_RAN_IsInTheLead_5", "h_RAN_IsIn_2", "h_RAN_MorvaWinsMorvaWins_5",
        "h_RAN_Morva_1", "h_RAN_NowThtsWhtICllAWpt_5", "h_RAN_QuorinzogWnsQrnzgWns_5", "h_RAN_Quorinzog_1",
        "h_RAN_SecondPlace_3", "h_RAN_SecondPlace_5", "h_RAN_TellowarpWnsTllwrpWns_5", "h_RAN_Tellowarp_1",
        "h_RAN_TheWinner_5", "h_RAN_ThirdPlace_3", "h_RAN_ThirdPlace_5", "h_RAN_WatchOut_5", "imp_obstacle",
        "kart02_engine_acc", "kart02_engine_dec", "kart02_engine_idle", "kart03_engine_acc", "kart03_engine_dec",
        "kart03_engine_idle", "kart04_engine_acc", "kart04_engine_dec", "kart04_engine_idle", "kart05_engine_acc",
        "kart05_engine_dec", "kart05_engine_idle", "kart07_engine_acc", "kart07_engine_dec", "kart07_engine_idle",
        "kart08_engine_acc", "kart08_engine_dec", "kart08_engine_idle", "lap2", "lap3", "roadout"
    }},
    {"RacingEngine/Car/Behavior", {
        "fs_drop", "fs_jump", "fs_jump_02", "rocketboost", "tie_grass_ride", "tie_water_ride"
    }},
    {"RacingEngine/Car/Controller", {
        "brake"
    }},
    {"RacingEngine/GamePlay/TrackObject", {
        "imp_bubble", "imp_chest", "imp_coin", "imp_metal", "imp_scrape", "ui_getboost"
    }},
    {"RacingEngine/Physics/Collision", {
        "imp_kart"
    }},
    {"GamePlay/Cirriculum", {
        "PET0487", "asIn", "caanotherbubble", "catchWithCorrectSpellWord", "catchWithLetters",
        "catchWithLettersFacingRightWay", "catchWithLowercaseLetters", "collectLetterBubblesToSpellTheWord",
        "driveWithTheLowercaseLetter", "driveWithTheMatchingUppercaseLetter", "driveWithTheUppercaseLetter",
        "h_BN_ChooseASide_2", "h_BN_DriveThroughAGate_2", "h_BN_Great_5", "h_BN_LookingGood_5", "h_BN_Now_1",
        "h_BN_PickSdWthCrrctlySplldWrd_3", "h_BN_RememberFrstTCtchTnAndCrs_5", "h_BN_RememberPckUpLttrsAndThnD_5",
        "h_BN_SpellTheWord_1", "h_BN_TakeAJump_2", "h_BN_TerrificTuneUp_5", "h_BN_TimeForATuneUp_5",
        "h_BN_YouEarnedAPowerUp_5", "h_BN_YouUnlckdThShrtCtGFrIt_5", "h_BROM_CA", "h_BROM_WA",
        "h_RAN_AnotherJellyfishFor_1", "h_RAN_AnotherJellyfishInTheNet_5", "h_RAN_ButThatWasntTheAnswer_5",
        "h_RAN_ByTheLookOfThatSting_1", "h_RAN_DontWorry_1", "h_RAN_Dorvs_4", "h_RAN_Dorvs_5", "h_RAN_Duvo_4",
        "h_RAN_Duvo_5", "h_RAN_Gotem_5", "h_RAN_GreatSnag_5", "h_RAN_Grivelot_4", "h_RAN_Grivelot_5",
        "h_RAN_HasTnAndIsHdngFrThFnshLn_5", "h_RAN_Hemlund_4", "h_RAN_Hemlund_5", "h_RAN_InEachRow_3",
        "h_RAN_IsLearningTheHardWayOuch_5", "h_RAN_ItsARaceToTheFinish_5", "h_RAN_LooksLike_1",
        "h_RAN_LooksLkOrDrvrsNdTBfUpOnT_5", "h_RAN_Morva_4", "h_RAN_Morva_5", "h_RAN_NiceCatch_5",
        "h_RAN_NiceDrivingBy_1", "h_RAN_OhNo_1", "h_RAN_OhhhNotQuiteNoPowerUpFor_1", "h_RAN_OnlyNeedsOneMoreToWin_5",
        "h_RAN_OoohThtsOnNstyJllyfsh_5", "h_RAN_PickedAWrongAnswer_5", "h_RAN_PowerUpEarned_5", "h_RAN_Quorinzog_4",
        "h_RAN_Quorinzog_5", "h_RAN_TapThe_1", "h_RAN_Tellowarp_4", "h_RAN_Tellowarp_5",
        "h_RAN_ThatLooksLikeItSmarts_5", "h_RAN_ThatsTenFor_1", "h_RAN_ThisTime_5", "h_RAN_UhOhThatsNotQuiteRight_5",
        "h_RAN_YoullHvAnthrChncWthNxtLt_5", "lastLetter", "nextWord", "tapALetterToFinishTheWord",
        "tapALetterToSpellTheWord", "tapAllTheUppercaseLetters", "tapTheLowercaseLetters", "tapTheUppercaseLetters",
        "tightenWithALetterMakeTheSound", "tightenWithTheLetter", "tightenWithTheLetterMissingFromTheWord",
        "tightenWiththeLetterPairMissingFromTheWord", "toCompleteAWord", "ui_correct", "ui_count_01", "ui_wrong",
        "unlock_shortcut"
    }},
    {"GamePlay/Gadget", {
        "h_BN_SteerIntoThemWithYourCar_5", "h_RAN_And_1", "h_RAN_HasTakenACommandingLead_5",
        "h_RAN_IsJllyfshCtchngMchnOtThr_5", "h_RAN_IsOneAwayFromWinning_5", "h_RAN_JustMssdAnthrLttrBbbl_5",
        "h_RAN_JustMssdThLttrBbbl_5", "h_RAN_OhAndItLooksLike_1", "h_RAN_UhOh_5", "h_RAN_Wow_5",
        "missLetterBubbleInTargetWord", "missLetterBubbleInWordBuilder"
    }},
    {"GamePlay/TrackObject", {
        "fs_turnover", "imp_jellyfish", "jellfish_away", "jellfish_hit", "jellyfish_move", "lifering_hit"
    }},
    {"MenuTemplates", {
        "amb_bubbles", "ui_transition"
    }},
    {"PlayerProfile", {
        "QLM_bonus1", "QLM_bonus2", "QLM_bonus3"
    }},
    {"PowerUp", {
        "anchor_fly", "anchor_hit", "bubble_collided", "bubble_end", "bubble_start", "h_BN_YouveGtPwrUpPrssBBttnTUsI_3",
        "h_RAN_LifePreserverAttack_5", "h_RAN_NetAttack_5", "h_RAN_SomeoneThrewANetOnYou_5",
        "h_RAN_UhOhYouAreCaughtInANet_5", "h_RAN_YouGtHtByALfPrsrvr_5", "halvrescepter_hit", "halvrescepter_shot",
        "lifering_fly", "oilslick_fly", "oilslick_hit"
    }},
    {"MainGameState", {
        "h_BN_AreYSrYWntTRstrtThRc_4", "h_BN_AreYouSureYouWantToQuit_4", "h_BN_OrNo_4", "h_BN_Yes_1", "ui_levelup"
    }},
    {"MainGameState/MainGameScene", {
        "L_LROM_Quit_3", "QLM_Dravenholt", "QLM_MainMenu", "QLM_Quellmoor", "QLM_Quellmoor_part2", "QLM_TarnuWorld",
        "QLM_VoskalShoals", "cheer_01", "cheer_02", "endOfTournamentCompliments", "fireworks", "h_BN_Controls_4",
        "h_BN_GotIt_4", "h_BN_GotWrngAnswrPrssShldrBttn_3", "h_BN_IfThsIsCrrctAnswrPrssBBtt_3",
        "h_BN_IfThsLttrsCrrctlySpllAWrd2_1", "h_BN_IfThsLttrsCrrctlySpllAWrd_1", "h_BN_IfThsLttrsMtch2_3",
        "h_BN_IfThsLttrsMtch_3", "h_BN_OrStyOnThsSdOfTrck_1", "h_BN_OrStyOnThsSdOfTrck_3", "h_BN_PickNewTrack_3",
        "h_BN_PressAToStartRacingAgain_3", "h_BN_PressHntTRptThsInstrctns_3", "h_BN_QuitGame_4",
        "h_BN_RaceTrackAgain_3", "h_BN_RestartRace_4", "h_BN_ReturnToGame_4", "h_BN_StayOnThsSdOfTrck_1",
        "h_BN_StayOnThsSdOfTrck_3", "h_BN_WhatWouldYouLikeToDoNext_4", "h_BN_WhatWouldYouLikeToDo_4",
        "h_BN_YouPckdUpAnUpprcsLttr_1", "h_BN_YouPckdUpLwrcsLttr_1", "h_BN_YouPickedUpTheseLetters_3",
        "h_RAN_AfterTheFirstRace_1", "h_RAN_AndBcsYHvErndGldAllFvCps_5", "h_RAN_AndLeadingAndDrawnOut_1",
        "h_RAN_AndYvUnlckdThNxtCp_5", "h_RAN_FifthPlcErnsY5Pnts_3", "h_RAN_FirstPlcErnsY15Rpnts_3",
        "h_RAN_FourthPlcErnsY7Pnts_3", "h_RAN_InTheOverallTournament_1", "h_RAN_InTheTournament_1", "h_RAN_KrakenCup_1",
        "h_RAN_PearlCup_1", "h_RAN_SeahorseCup_1", "h_RAN_SecondPlcErnsY13Pnts_3", "h_RAN_ShellCup_1",
        "h_RAN_SixthPlcErnsY3Rpnts_3", "h_RAN_StarfishCup_1", "h_RAN_ThirdPlcErnsY10Pnts_3", "h_RAN_WinnerIs_2",
        "h_RAN_YouAreInFifthPlace_1", "h_RAN_YouAreInFirstPlace_1", "h_RAN_YouAreInFourthPlace_1",
        "h_RAN_YouAreInSecondPlace_1", "h_RAN_YouAreInSixthPlace_3", "h_RAN_YouAreInThirdPlace_1",
        "h_RAN_YouAreNowInFifthPlace_3", "h_RAN_YouAreNowInFirstPlace_3", "h_RAN_YouAreNowInFourthPlace_3",
        "h_RAN_YouAreNowInSecondPlace_3", "h_RAN_YouAreNowInSixthPlace_3", "h_RAN_YouAreNowInThirdPlace_3",
        "h_RAN_YouCameInFifthPlace_5", "h_RAN_YouCameInFirstPlace_5", "h_RAN_YouCameInFourthPlace_5",
        "h_RAN_YouCameInSecondPlace_5", "h_RAN_YouCameInSixthPlace_5", "h_RAN_YouCameInThirdPlace_5",
        "h_RAN_YouCmFrstPlcYArTrnmntChm_5", "h_RAN_YouErndNwWrldRcrdFrBstOv_5", "h_RAN_YouErndNwWrldRcrdFrFstst_5",
        "h_SX_ItemSelectedSfx_6", "h_SX_StadiumCrwdChrsFrTpThrRcr_6", "ui_count_03", "ui_highlight1", "ui_move_1",
        "ui_siren", "ui_win_pop"
    }},
    {"MainGameState/MainGameScene/RaceFlows", {
        "h_RAN_AndCrwdIsYllngFrSpllngLt_5", "h_RAN_HereThyArFlksFststSmrtst_5", "h_RAN_ICanJstSmllAntcptnOtThrO_5",
        "h_RAN_LetsGtThsEngnsStrtd_5", "h_RAN_LetsGtThsMtrbtsMvn_5", "h_RAN_LooksLkOrRcrsArRvvdUpAnd_5",
        "h_RAN_RacersTakeYourPositions_5", "mediumboost", "smallboost"
    }},
    {"MainGameState/StagingLight", {
        "countdown1", "countdown2", "countdown3", "countdowngo", "h_BN_CorrectlyAnswrAsMnyQstnsA_3",
        "h_BN_EachRcStrtsWthThsGmMrQstn_5", "h_BN_ForATurboStart_1", "h_BN_HoldDwnThABttnTStrtRcng_5",
        "h_BN_Lesson3StartYourEngines_5", "h_BN_PressTheAButton_5", "h_BN_ToBuildUpYourStartBoost_1",
        "h_SX_StagingLightTapSfx_6", "kart_rev_01", "kart_rev_02", "kart_rev_03", "kart_rev_04", "sputter",
        "tire_squeal", "ui_staginglights"
    }},
    {"MainMenuState", {
        "QLM_RaceOptionsMenu", "amb_underwater_01", "expansionPackNotExist", "h_BN_AchievedBy_1",
        "h_BN_AreYSrYWntTRtrnTThMnMn_4", "h_BN_AroundTheBlockMusicRemix_3", "h_BN_Backwards_5", "h_BN_Badges_3",
        "h_BN_BestLap_1", "h_BN_BestRanking_3", "h_BN_BestTime_1", "h_BN_BloomBallroom_5",
        "h_BN_ChangeMscAndSndEffctsSttn_5", "h_BN_ChangeYrSttngsChckOtCntrl_5", "h_BN_ChooseACharacter_5",
        "h_BN_ChooseACupToCompeteIn_5", "h_BN_ChooseAModeToPlay_5", "h_BN_ChooseATrack_5",
        "h_BN_ChooseChrctrTRcWthUnlckMr_5", "h_BN_CollectMoreCoinsToUnlock_1", "h_BN_Controls_3", "h_BN_Credits_3",
        "h_BN_DoYouWantToDoThatYesOrNo_4", "h_BN_Dorvs_5", "h_BN_DrivingSchool_3", "h_BN_Duvo_5",
        "h_BN_Earn1000CnsTRcvThsBdg_3", "h_BN_EarnBdgsByPlyngGmsThnAskA_5", "h_BN_ExpansionPack_3",
        "h_BN_ExpansionPckInstlldDvoAnd_3", "h_BN_Get10CsInARwTErnThsBdg_3", "h_BN_Grivelot_5", "h_BN_Hemlund_5",
        "h_BN_JellyfishRemix_3", "h_BN_MedusaMeadows_5", "h_BN_MicromodsArSpclBnssFrYrGm_3", "h_BN_Micromods_3",
        "h_BN_Morva_5", "h_BN_MostCorrectAnswersInARow_1", "h_BN_MostPlayedCharacter_1", "h_BN_MostPlayedTrack_1",
        "h_BN_Music_3", "h_BN_Off_3", "h_BN_On_3", "h_BN_Options_3", "h_BN_Play_3", "h_BN_QuickPlay_3",
        "h_BN_Quorinzog_5", "h_BN_QuorinzogsNeighborhood_5", "h_BN_QuorinzogsVarnethquill_3", "h_BN_Records_3",
        "h_BN_SeagrassGroveRemix_3", "h_BN_SeagrassGrove_5", "h_BN_Settings_3", "h_BN_SoundEffects_3",
        "h_BN_SpellingGarage_3", "h_BN_TarnuWorld_5", "h_BN_Tellowarp_5", "h_BN_TheDorvbyRocketCup_3",
        "h_BN_TheExpnsnPckHsBnInstlld_3", "h_BN_TheFrimBucket500_5", "h_BN_TheMoltenCorkscrew_5",
        "h_BN_TheOrvaLuneCup_3", "h_BN_TheTambrelCup_3", "h_BN_TheVelmaraCup_3", "h_BN_TheVoskalShoalsCup_3",
        "h_BN_ToUnlockThis_1", "h_BN_TotalCorrectAnswers_1", "h_BN_TotalPlayTime_1", "h_BN_Tournament_3",
        "h_BN_VoskalShoalsCaves_5", "h_BN_YouDntHvThsMcrmdYtAskPrnt_3", "h_BN_YouHvEnghCnsTUnlck_1",
        "h_BN_YouMstFrstCmIn3RdPlcOrHgh_3", "h_BN_YouveGotNewMicromods_5", "h_RAN_LetsGetThoseKartsStarted_5",
        "h_RAN_LetsRace_5", "h_RAN_WelcomeTo_1", "h_SX_AccessDndSfxFrRcCpThtIsLc_6", "h_SX_CoinKaChing_6", "passby_01",
        "passby_03", "ui_clamlock", "ui_invalid", "ui_move_2", "ui_reverse", "ui_startraceing", "ui_unlocking",
        "ui_unlocking_sand_01"
    }},
    {"Popup", {
        "ui_popup"
    }},
    {"Rovadarar", {
        "PET0133", "PET0134", "PET1056", "QLM_Gadget_bonus", "QLM_Gadget_bonus_ending", "QLM_Gadget_loop",
        "congratulatory", "conveyorbelt", "h_BN_0_3", "h_BN_QuicklyTpAsMnyLgNtsAsYCnT_3", "h_BN_StartingYrCstmSkllSt_3",
        "h_BN_YouHvCmpltdYrCstmSkllStFr_5", "h_RAN_LugNutsTightened_1", "h_RAN_OhWellYoullGetemNextTime_5",
        "h_RAN_PressThABttnTCntn_3", "h_SX_EnteringBonusRoundSfx_6", "h_SX_TimesUpBuzzer_6", "lugnuts", "sfx_tap",
        "sfx_tighten", "sfx_wrench", "toNextRace", "ui_count_02", "ui_lose", "ui_startgarage", "ui_timeup"
    }},
    {"Rovadarar/RovaDararFlows", {
        "PET0652", "h_BN_KeepEmComing_5", "h_BN_KeepTightening_5", "h_BN_LastOne_5", "h_BN_Next_5",
        "h_BN_TouchThisOne_3", "h_BN_TryAgain_3", "h_BN_TryAnotherOne_3", "tie_in", "tie_out", "wheel_2"
    }},
    {"TutorialGameState/TutorialFlows", {
        "h_BN_YouDdItNcDrvngTchHrTRptTh_3"
    }},
    {"Race", {
        "PET0426", "h_BN_ALetterDriveOverIt_5", "h_BN_AvoidTObstaclesAYDrive_3", "h_BN_CollectJllyfshWthAnUpprcs_5",
        "h_BN_ContinueDrvngTFnshLnAvdOb_3", "h_BN_DriveClsEnghTJllyfshTGtIt_3", "h_BN_DriveOvrLttrBbblsTCmpltWr_3",
        "h_BN_FirstGtYrKrtMvngAgn_3", "h_BN_FirstLtsLrnHwTMvFrwrdAnIm_3", "h_BN_InThsRcsWnnrWllBFrstRcrTC_5",
        "h_BN_KeepGngUntlYHvCllctdTnJll_5", "h_BN_KeepYrFngrOnThABttn_3", "h_BN_Lesson4BuildAWordRaces_5",
        "h_BN_Lesson6VerozuviradiRaces_5", "h_BN_LetTryItAgain_3", "h_BN_LetsTryAnotherOne_3", "h_BN_LetsTryIt_5",
        "h_BN_MakeSrTPrssAndHldDwnBttnT_3", "h_BN_NowGetTheNextLetter_5", "h_BN_NowLtsSHwQcklyYCnCrssFnsh_3",
        "h_BN_NowLtsTryStppngPrssLftOrR_3", "h_BN_NowPrssThArrwsOnThDPdTStr_3", "h_BN_NowPrssThBBttnTCtchIt_3",
        "h_BN_OneMore_5", "h_BN_PressAndHldDwnBttnTMkYrKr_3", "h_BN_PressAndHldDwnThABttn_3",
        "h_BN_PressThArrwsOnThDPdTStr_3", "h_BN_RememberPckUpLttrBbblsAnd_5", "h_BN_SometimesItBttrTSlwWhnTry_3",
        "h_BN_SteerIntLttrBbblsTSpllWrd_3", "h_BN_SuperThsCmpltsLssn4ChsNwL_3", "h_BN_SuperThsCmpltsLssn6ChsNwL_3",
        "h_BN_ToStpPrssAndHldDwnLOrRBtt_3", "h_BN_TryThtAgnPrssAndHldDwnBtt_3", "h_BN_UhOhTGtOfWllPrssThsArrwBt_3",
        "h_BN_WelcomeToDrivingSchool_5", "h_BN_YesUppercase_1", "h_BN_YouDidItNextSteering_3",
        "h_BN_YouWllErnPwrUpEchTmYCmplt_3", "h_RAN_ImWtnssngSmAmzngDrvngSkl_5", "h_RAN_ItsAnynsRcAtThsPnt_5",
        "h_RAN_ThingsAreReallyHeatingUp_5"
    }},
    {"UI", {
        "boostrolling"
    }},
    {"badges: title of each badge, 0 to 36", {
        "h_BN_CupFinisherI_1", "h_BN_CupFinisherII_1", "h_BN_CupFinisherIII_1", "h_BN_CupFinisherIV_1",
        "h_BN_GoldOfTambrel_1", "h_BN_GoldOfDorvbyRocket_1", "h_BN_GoldOfOrvaLune_1", "h_BN_GoldOfVelmara_1",
        "h_BN_SchoolGraduate_1", "h_BN_LightStarter_1", "h_BN_GateSpeller_1", "h_BN_WordBuilder_1",
        "h_BN_JellyCatcher_1", "h_BN_GarageHelper_1", "h_BN_LightMaster_1", "h_BN_GateMaster_1", "h_BN_BuilderMaster_1",
        "h_BN_JellyMaster_1", "h_BN_GarageMaster_1", "h_BN_SpellingStreak_1", "h_BN_RocketRider_1",
        "h_BN_BubbleKeeper_1", "h_BN_ScepterWielder_1", "h_BN_SlickDriver_1", "h_BN_AnchorThrower_1",
        "h_BN_PowerCollector_1", "h_BN_CoinHoarder_1", "h_BN_TrackExplorer_1", "h_BN_GarageFullOfKarts_1",
        "h_BN_MicroModFan_1", "h_BN_FriendOfQuorinZog_1", "h_BN_FriendOfMorva_1", "h_BN_FriendOfHemlund_1",
        "h_BN_FriendOfDorvs_1", "h_BN_FriendOfGrivelot_1", "h_BN_FriendOfTellowarp_1", "h_BN_GoldenChampion_1"
    }},
    {"badges: condition of each badge, 0 to 36", {
        "h_BN_FinishedCup1TambrelCup_3", "h_BN_FinishedCup2DorvbyRocketCu_3", "h_BN_FinishedCup3OrvaLuneCup_3",
        "h_BN_FinishedCup4VelmaraCup_3", "h_BN_GetGoldCupInCup1TambrelCup_3", "h_BN_GetGoldCupInCup2DorvbyRock_3",
        "h_BN_GetGoldCupInCup3OrvaLuneCu_3", "h_BN_GetGoldCupInCup4VelmaraCup_3", "h_BN_CompleteALessonInRacingSch_3",
        "h_BN_Gadget1ClearedStagingLight_3", "h_BN_Gadget2ClearedZidudoRazud_3", "h_BN_Gadget3ClearedZadidUVizi_3",
        "h_BN_Gadget4ClearedVerozuviradi_3", "h_BN_Gadget5ClearedRovadararGar_3", "h_BN_5TimesGadget1Cleared_3",
        "h_BN_5TimesGadget2Cleared_3", "h_BN_5TimesGadget3Cleared_3", "h_BN_5TimesGadget4Cleared_3",
        "h_BN_5TimesGadget5Cleared_3", "h_BN_Get10CsInARwTErnThsBdg_3", "h_BN_UsedRocketBoostPowerUp_3",
        "h_BN_UsedBubbleShieldPowerUp_3", "h_BN_UsedHalvoreSScepterPowerUp_3", "h_BN_UsedOilSlickPowerUp_3",
        "h_BN_UsedAnchorDragPowerUp_3", "h_BN_20TimesPowerUpUsed_3", "h_BN_Earn1000CnsTRcvThsBdg_3",
        "h_BN_AllTracksUnlocked_3", "h_BN_AllCharactersUnlocked_3", "h_BN_UsedAMicroMod_3",
        "h_BN_Finished5RacesUsingQuorinZ_3", "h_BN_Finished5RacesUsingMorva_3", "h_BN_Finished5RacesUsingHemlund_3",
        "h_BN_Finished5RacesUsingDorvs_3", "h_BN_Finished5RacesUsingGrivelo_3", "h_BN_Finished5RacesUsingTellowa_3",
        "h_BN_GetGoldOnAllCups_3"
    }},
};
// clang-format on

}  // namespace

TEST_F(SampleTitleTest, EveryCueTheCodeNamesIsInTheTitleWithItsFile) {
    const fs::path sound = fs::path(qzk_test::sampleTitleDir()) / "Data/Sound";
    std::map<std::string, std::string> files;
    // If the project repeats a cue name, the later entry wins in this map, while fileOfCue returns
    // the first.
    for (const auto& [cue, file] : soundProjectCues()) files[cue] = file;
    // Each cue's usage, which the settings' music and effects volumes and
    // the voice player go by.
    std::map<std::string, std::string> usages;
    const std::string project = qzk_test::readFile(sampleDir() / "Sound/QuorinZogKart.soundproject");
    // Only cues whose Usage attribute comes right after Name are found. A cue missing from this
    // map reads as an empty usage below and fails if its prefix requires one.
    static const std::regex usage(R"re(<C Name="([^"]+)" Usage="([^"]+)")re");
    for (std::sregex_iterator it(project.begin(), project.end(), usage), end; it != end; ++it)
        usages[(*it)[1]] = (*it)[2];
    std::vector<std::string> names;
    // Every group is flattened into one list of names, in table order.
    for (const CueArea& area : kCodeCues)
        for (const char* name : area.names) names.push_back(name);
    // The garage's count of tightened nuts, said as "h_BN_<count>_3".
    for (int count = 0; count <= 40; ++count) names.push_back("h_BN_" + std::to_string(count) + "_3");
    // A guard that the list is as large as expected.
    EXPECT_GT(names.size(), 500u);
    for (const std::string& name : names) {
        auto it = files.find(name);
        if (it == files.end()) {
            // ADD_FAILURE does not stop the test, so every missing cue is reported in one run.
            ADD_FAILURE() << "no cue " << name;
            continue;
        }
        std::error_code error;
        // The error_code overload does not throw on a missing file. It returns the largest
        // uintmax_t value instead, which would pass the size check, so the error check next to it
        // is the one that catches a missing file.
        const auto size = fs::file_size(sound / it->second, error);
        EXPECT_FALSE(error) << name << ": " << it->second;
        EXPECT_GT(size, 44u) << name << ": " << it->second;  // more than a header
        // Music by its "QLM_" name, spoken lines by "h_BN_" and "h_RAN_",
        // interface effects by "ui_".
        const char* wanted = name.rfind("QLM_", 0) == 0                                    ? "EAU_Music"
                             : name.rfind("h_BN_", 0) == 0 || name.rfind("h_RAN_", 0) == 0 ? "EAU_Voice"
                             : name.rfind("ui_", 0) == 0                                   ? "EAU_SFX"
                                                                                           : nullptr;
        // operator[] puts an empty usage in place for a cue that has none, so such a cue fails
        // against its wanted value. Names with no listed prefix, such as "imp_coin", are not
        // checked for usage.
        if (wanted != nullptr) EXPECT_EQ(usages[name], wanted) << name;
    }
}

// Every file the title's settings name is in the title.
TEST_F(SampleTitleTest, EveryNamedFileIsInTheTitle) {
    const fs::path sound = fs::path(qzk_test::sampleTitleDir()) / "Data/Sound";
    const auto cues = soundProjectCues();
    // Guards against the cue regex matching nothing, which would make the loop below pass while
    // checking nothing.
    EXPECT_GT(cues.size(), 100u);
    for (const auto& [cue, file] : cues) EXPECT_TRUE(fs::is_regular_file(sound / file)) << cue << ": " << file;

    // Each curriculum answer of two letters or more, and each letter's
    // reference word, is spoken from "L_LROM_<Word>_3.ogg".
    std::string curriculum = qzk_test::readFile(fs::path(qzk_test::sampleTitleDir()) / "Data/Curriculum/QLM_MDD.xml");
    // Only Content values of two or more lowercase ASCII letters are taken. Single letters and
    // words with capitals or other characters are left out.
    static const std::regex answer(R"re(<Answer [^>]*Content="([a-z]{2,})")re");
    std::vector<std::string> words;
    for (std::sregex_iterator it(curriculum.begin(), curriculum.end(), answer), end; it != end; ++it)
        words.push_back((*it)[1]);
    for (const char* w : {"apple", "bubble", "jellyfish", "neighbor", "underwater", "zoo"}) words.push_back(w);
    EXPECT_GT(words.size(), 50u);
    // Each word is taken by copy so it can be changed. Subtracting 32 turns the first lowercase
    // ASCII letter into upper case, so "apple" looks for "L_LROM_Apple_3.ogg". The regex and the
    // fixed list above both ensure the first letter is lowercase.
    for (std::string w : words) {
        w[0] = static_cast<char>(w[0] - 32);
        EXPECT_TRUE(fs::is_regular_file(sound / "Material/word" / ("L_LROM_" + w + "_3.ogg"))) << w;
    }

    // Every cue the loading settings and the track preview name is a cue of
    // the sound project.
    std::vector<std::string> named;
    // The search finds the first '^' on a line and takes everything after it to the end of the
    // line, so a line "x^y" names the cue "y".
    static const std::regex voice(R"(\^(.+))");
    for (const std::string& line : lines(qzk_test::readFile(sampleDir() / "misc/LoadingConfig"))) {
        std::smatch m;
        if (!line.empty() && line[0] != '#' && std::regex_search(line, m, voice)) named.push_back(m[1]);
    }
    // Each line of this file that is not empty and not a comment is one cue name, taken whole.
    for (const std::string& line : lines(qzk_test::readFile(sampleDir() / "misc/TrackPreviewVoice")))
        if (!line.empty() && line[0] != '#') named.push_back(line);
    EXPECT_GE(named.size(), 16u + 9u);
    // Uses fileOfCue, so every named cue must also have a sound node the regex can see.
    for (const std::string& cue : named) EXPECT_FALSE(fileOfCue(cue).empty()) << cue;

    // Every picture the loading settings name is a member of the splash archive.
    qzk_test::TempFolder out;
    // The archive's listing goes into the file "list" in the temporary folder. A tool exit code
    // other than 0 stops the test.
    ASSERT_EQ(qzk_test::runTool("qzk_waf", {"list", (fs::path(qzk_test::sampleTitleDir()) / "Data/splash.waf").string()}, (out.path() / "list").string()), 0);
    const std::string members = qzk_test::readFile(out.path() / "list");
    // A line matches if it has no '@' or '#' before an optional "@..." tail, and group 1 is the
    // part before '@'. For example, "title@2" gives "title".
    static const std::regex picture(R"(^([^@#]+)(@.*)?$)");
    int pictures = 0;
    for (const std::string& line : lines(qzk_test::readFile(sampleDir() / "misc/LoadingConfig"))) {
        std::smatch m;
        if (line.empty() || !std::regex_match(line, m, picture)) continue;
        ++pictures;
        // A tab before the name and a newline after it match one whole member, so "title" needs
        // the entry "\ttitle.tga\n" and cannot be satisfied by a longer name that only contains
        // it.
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
    // The listing format is the same tab-then-newline form used for the splash archive.
    qzk_test::TempFolder out;
    ASSERT_EQ(qzk_test::runTool("qzk_waf", {"list", (fs::path(qzk_test::sampleTitleDir()) / "Data/pvs.waf").string()},
                                (out.path() / "list").string()),
              0);
    const std::string members = qzk_test::readFile(out.path() / "list");
    for (int track = 0; track <= 16; ++track) {
        const std::string name = "TrackID_" + std::to_string(track) + ".pvsi";
        // The delimiters keep "TrackID_1.pvsi" from being matched inside "TrackID_11.pvsi".
        EXPECT_NE(members.find("\t" + name + "\n"), std::string::npos) << name;
    }
}

// The title was built before this test (the test program depends on it):
// building it again runs none of its rules, since every file is made by its
// own rule from unchanged sources.
TEST(SampleTitleBuild, ASecondBuildRunsNoRule) {
    qzk_test::TempFolder out;
    const fs::path log = out.path() / "build.txt";
    // Both output streams go to the same log. A failed build, with a nonzero exit, stops the test
    // before the log is read.
    ASSERT_EQ(qzk_test::runProgram(QZK_TEST_CMAKE, {"--build", qzk_test::binaryDir(), "--target", "sample_title"},
                                   log.string(), log.string()),
              0);
    const std::string text = qzk_test::readFile(log);
    // The test takes the absence of "Sample title:" in the build output as showing that no rule of
    // the target ran. Printing the whole log on failure shows which rule did run.
    EXPECT_EQ(text.find("Sample title:"), std::string::npos) << text;
}
