// The build-a-word and jellyfish lessons' scripts on the virtual clock with
// a scripted pad: the opening lines with the controls off, the reminders at
// their intervals, the delayed lines after B and after the first right
// catch, and the lap that ends each lesson (the jellyfish one only once the
// number to win is reached).
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Control/Clock.h"
#include "RacingEngine/Car/Controller/VORPlayerCarController.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/JellyFishGadgetManager.h"
#include "ZogKart/Race/TutorialJellyFishRace.h"
#include "ZogKart/Race/TutorialTargetWordRace.h"
#include "tests/RacingEngine/Common/ResourceTree/TreeFixture.h"
#include "tests/ZogKart/Race/RaceModeEnv.h"

namespace lesson_races_test {

// The step in raw fixed-point time units, as fed to the race; the clock advances by it converted
// to microseconds, and the `until` limits treat 60 such frames as one second.
constexpr fx32 kFrame = 68;
// Pad bits for the A and B buttons, OR-ed together when both are held, as in `kA | kB`.
constexpr uint32_t kA = 0x10, kB = 0x20;

// Every voice line the two lessons may speak, loaded as tones on the voice channel so that each
// start lands in the audio log that `startsOf` reads by file name.
const char* const kCues[] = {
    "h_BN_Lesson4BuildAWordRaces_5",    "h_BN_SteerIntLttrBbblsTSpllWrd_3", "h_BN_ALetterDriveOverIt_5",
    "h_BN_DriveOvrLttrBbblsTCmpltWr_3", "h_BN_NowGetTheNextLetter_5",       "h_BN_OneMore_5",
    "h_BN_YouWllErnPwrUpEchTmYCmplt_3", "h_BN_NowLtsSHwQcklyYCnCrssFnsh_3", "h_BN_SuperThsCmpltsLssn4ChsNwL_3",
    "h_BN_Lesson6VerozuviradiRaces_5",  "h_BN_InThsRcsWnnrWllBFrstRcrTC_5", "h_BN_LetsTryIt_5",
    "h_BN_DriveClsEnghTJllyfshTGtIt_3", "h_BN_MakeSrTPrssAndHldDwnBttnT_3", "h_BN_LetsTryAnotherOne_3",
    "h_BN_CollectJllyfshWthAnUpprcs_5", "h_BN_NowPrssThBBttnTCtchIt_3",     "h_BN_YesUppercase_1",
    "h_BN_KeepGngUntlYHvCllctdTnJll_5", "h_BN_SuperThsCmpltsLssn6ChsNwL_3"};

// The fixture owns one race at a time through its base type, so that the lessons' shared calls and
// `TearDown` work for either lesson.
class LessonRacesTest : public racemode_test::RaceModeEnv {
protected:
    void SetUp() override {
        RaceModeEnv::SetUp();
        // The races load resources into the tree as they run, so the tree is cleared when the test
        // ends.
        services.clearResourceTreeAtEnd();  // loaded by the races' use
        std::vector<qzk_test::CueFile> cues;
        for (const char* c : kCues) cues.push_back({c, fileOf(c), "EAU_Voice"});
        ASSERT_TRUE(qzk_test::loadCueTones(services, dir, cues));
        // `controlsOn` reads the input flag through this controller, so it must be a
        // `VORPlayerCarController`; `TearDown` deletes it only after the race is released.
        player.mController = new VORPlayerCarController(&player.mBehavior, &player);
        Platform::Audio::clearLog();
    }
    void TearDown() override {
        if (race != nullptr) {
            // The player belongs to the environment, so the race is detached from it before
            // `release` and `delete`.
            race->mPlayerCar = nullptr;
            race->release();
            delete race;
        }
        delete player.mController;
        player.mController = nullptr;
        RaceModeEnv::TearDown();
    }
    template <class R>
    R* make() {
        // Each test calls this once; the race gets a recording HUD writing into `hudLog` and the
        // environment's player is seated in it.
        auto* r = new R;
        race = r;
        r->mHudManager = new racemode_test::RecordingHud(hudLog);
        seatPlayer(*r);
        return r;
    }
    // The audio device and the voice player update before the race, so a line the race asks for is
    // started, and logged, in a later frame.
    void frame(uint32_t keys = 0) {
        hold(keys);
        Platform::Clock::advance(qzk_test::fxToMicroseconds(kFrame));
        AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame));
        Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(Fixed::fromRaw(kFrame));
        race->UpdateRaceGoStage(kFrame);
    }
    template <class Done>
    bool until(Done done, int limit = 60 * 60, uint32_t keys = 0) {
        for (int i = 0; i < limit && !done(); ++i) frame(keys);
        return done();
    }
    bool controlsOn() const {
        return static_cast<const VORPlayerCarController*>(player.getController())->mInputEnabled != 0;
    }
    // The virtual clock in seconds, on the same scale as the logged cue starts.
    static double now() { return static_cast<double>(Platform::Clock::nowMicroseconds()) / 1e6; }
    static std::vector<double> startsOf(const std::string& cue) {
        std::vector<double> out;
        for (const Platform::Audio::LogEntry& e : qzk_test::startsOfFile(cue))
            out.push_back(static_cast<double>(e.timeUs) / 1e6);
        return out;
    }
    MultiPlayerRace* race = nullptr;
};

// The reminders count from the moment the controls come on: 15 s and 30 s later.
TEST_F(LessonRacesTest, TheWordLessonOpensWithTheControlsOffRemindsEveryFifteenSecondsAndEndsWithTheLap) {
    auto* lesson = make<TutorialTargetWordRace>();
    lesson->NotifyRaceReadyStageBegin();
    EXPECT_EQ(lesson->step(), TutorialTargetWordRace::STEP_OPENING);
    EXPECT_FALSE(controlsOn());
    ASSERT_TRUE(until([&] { return lesson->step() == TutorialTargetWordRace::STEP_FIRST_LETTER; }));
    EXPECT_TRUE(controlsOn());
    EXPECT_LT(startsOf("h_BN_Lesson4BuildAWordRaces_5").at(0), startsOf("h_BN_SteerIntLttrBbblsTSpllWrd_3").at(0));
    const double open = now();
    ASSERT_TRUE(until([&] { return startsOf("h_BN_DriveOvrLttrBbblsTCmpltWr_3").size() >= 2; }, 40 * 60));
    const auto reminders = startsOf("h_BN_DriveOvrLttrBbblsTCmpltWr_3");
    EXPECT_NEAR(reminders[0] - open, 15.0, 0.05);
    EXPECT_NEAR(reminders[1] - open, 30.0, 0.05);
    EXPECT_FALSE(lesson->isRaceOver());
    // One lap ends the word lesson at once; its closing line is only logged a frame later, once
    // the device has started it.
    player.getTrackPosition()->mLane.mLapCount = 1;
    frame();
    EXPECT_TRUE(lesson->isRaceOver());
    frame();
    EXPECT_EQ(startsOf("h_BN_SuperThsCmpltsLssn4ChsNwL_3").size(), 1u);
}

TEST_F(LessonRacesTest, TheJellyFishLessonRemindsUntilAIsHeldAndSpeaksAfterBAndTheFirstRightCatch) {
    // Three right catches make the number to win, the value reached again below.
    numberToWin(3);
    auto* lesson = make<TutorialJellyFishRace>();
    // A curriculum manager without curricula: the game asks nothing.
    services.make<CurriculumManager>();
    // Called with no scene and no owning state; anything printed to stdout is captured so it stays
    // out of the test output.
    qzk_test::captureStdout([&] { lesson->init(nullptr, nullptr); });
    lesson->NotifyRaceReadyStageBegin();
    EXPECT_FALSE(controlsOn());
    ASSERT_TRUE(until([&] { return lesson->step() == TutorialJellyFishRace::STEP_CATCHING; }));
    EXPECT_TRUE(controlsOn());
    const double open = now();
    // A 25 s limit leaves room for both reminders, due 10 s and 20 s after the controls come on.
    ASSERT_TRUE(until([&] { return startsOf("h_BN_MakeSrTPrssAndHldDwnBttnT_3").size() >= 2; }, 25 * 60));
    const auto reminders = startsOf("h_BN_MakeSrTPrssAndHldDwnBttnT_3");
    EXPECT_NEAR(reminders[0] - open, 10.0, 0.05);
    EXPECT_NEAR(reminders[1] - open, 20.0, 0.05);
    // Once A has been held the reminder stops.
    for (int i = 0; i < 12 * 60; ++i) frame(kA);
    EXPECT_EQ(startsOf("h_BN_MakeSrTPrssAndHldDwnBttnT_3").size(), 2u);
    // B: the next lines 1.5 s later.
    frame(kA | kB);
    const double pressed = now();
    EXPECT_EQ(lesson->step(), TutorialJellyFishRace::STEP_FIRST_RIGHT);
    ASSERT_TRUE(until([&] { return !startsOf("h_BN_LetsTryAnotherOne_3").empty(); }, 5 * 60));
    EXPECT_NEAR(startsOf("h_BN_LetsTryAnotherOne_3")[0] - pressed, 1.5, 0.05);
    ASSERT_TRUE(until([&] { return !startsOf("h_BN_CollectJllyfshWthAnUpprcs_5").empty(); }, 5 * 60));
    // A lap before the number to win is reached ends nothing.
    player.getTrackPosition()->mLane.mLapCount = 1;
    frame();
    EXPECT_FALSE(lesson->isRaceOver());
    // The first right catch (once the lines before have ended: a sequence
    // offered while another plays is dropped): the cheer 1.5 s later.
    ASSERT_TRUE(until([&] { return !Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->hasCurrentSequence(); }));
    // One caught jellyfish counts as the first right catch and moves the lesson to keep-going.
    player.mJellyFishCount = 1;
    frame();
    const double caught = now();
    EXPECT_EQ(lesson->step(), TutorialJellyFishRace::STEP_KEEP_GOING);
    ASSERT_TRUE(until([&] { return !startsOf("h_BN_YesUppercase_1").empty(); }, 5 * 60));
    EXPECT_NEAR(startsOf("h_BN_YesUppercase_1")[0] - caught, 1.5, 0.05);
    ASSERT_TRUE(until([&] { return !startsOf("h_BN_KeepGngUntlYHvCllctdTnJll_5").empty(); }, 5 * 60));
    // The number to win: the finish prompt 1.0 s later; the next lap ends it.
    ASSERT_TRUE(until([&] { return !Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->hasCurrentSequence(); }));
    // Three matches the number to win set at the start, so the finish prompt follows 1.0 s later.
    player.mJellyFishCount = 3;
    frame();
    const double reached = now();
    ASSERT_TRUE(until([&] { return !startsOf("h_BN_NowLtsSHwQcklyYCnCrssFnsh_3").empty(); }, 5 * 60));
    EXPECT_NEAR(startsOf("h_BN_NowLtsSHwQcklyYCnCrssFnsh_3")[0] - reached, 1.0, 0.05);
    ASSERT_TRUE(until([&] { return !Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->hasCurrentSequence(); }));
    EXPECT_FALSE(lesson->isRaceOver());
    // The lap count is raised past the earlier 1; this lap comes after the number to win and ends
    // the lesson.
    player.getTrackPosition()->mLane.mLapCount = 2;
    frame();
    EXPECT_TRUE(lesson->isRaceOver());
    // The closing line appears only after two more frames.
    frame();
    frame();
    EXPECT_EQ(startsOf("h_BN_SuperThsCmpltsLssn6ChsNwL_3").size(), 1u);
}

}  // namespace lesson_races_test
