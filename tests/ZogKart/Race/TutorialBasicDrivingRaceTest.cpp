// The driving-school lesson on the virtual clock with a scripted pad: the
// welcome with the kart deaf to the pad, the reminders every 7 s and the
// retry at 60 s, the finish line that arms the stopping exercise, braking
// that counts only once armed, the steering remarks and reminder, and the
// lap that ends the lesson with a cheer, badge 8 and the race over 0.5 s
// later.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Control/Clock.h"
#include "RacingEngine/Car/Controller/VORPlayerCarController.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/Race/TutorialBasicDrivingRace.h"
#include "tests/ZogKart/Race/RaceModeEnv.h"

namespace {

using racemode_test::RecordingHud;
using Lesson = TutorialBasicDrivingRace;

constexpr fx32 kFrame = 68;  // one 60 Hz frame
constexpr uint32_t kA = 16, kL = 64, kR = 128, kLeft = 8;

const char* const kLessonCues[] = {"h_BN_WelcomeToDrivingSchool_5",
                                   "h_BN_FirstLtsLrnHwTMvFrwrdAnIm_3",
                                   "h_BN_PressAndHldDwnThABttn_3",
                                   "h_BN_PressAndHldDwnBttnTMkYrKr_3",
                                   "h_BN_KeepYrFngrOnThABttn_3",
                                   "h_BN_TryThtAgnPrssAndHldDwnBtt_3",
                                   "h_BN_AvoidTObstaclesAYDrive_3",
                                   "h_BN_SometimesItBttrTSlwWhnTry_3",
                                   "h_BN_UhOhTGtOfWllPrssThsArrwBt_3",
                                   "PET0426",
                                   "h_BN_NowLtsTryStppngPrssLftOrR_3",
                                   "h_BN_LetTryItAgain_3",
                                   "h_BN_FirstGtYrKrtMvngAgn_3",
                                   "h_BN_ToStpPrssAndHldDwnLOrRBtt_3",
                                   "h_BN_YouDidItNextSteering_3",
                                   "h_BN_NowPrssThArrwsOnThDPdTStr_3",
                                   "h_BN_ContinueDrvngTFnshLnAvdOb_3",
                                   "h_BN_PressThArrwsOnThDPdTStr_3",
                                   "cheer"};

class LessonTest : public racemode_test::RaceModeEnv {
protected:
    void SetUp() override {
        RaceModeEnv::SetUp();
        std::vector<qzk_test::CueFile> cues;
        for (const char* c : kLessonCues)
            cues.push_back({c, fileOf(c), std::string(c) == "cheer" ? nullptr : "EAU_Voice"});
        ASSERT_TRUE(qzk_test::loadCueTones(services, dir, cues));
        renew();
    }
    void TearDown() override {
        drop();
        RaceModeEnv::TearDown();
    }
    // A fresh lesson over the same player (the lesson's own reset needs a
    // race world to put the kart back on the track).
    void renew() {
        if (lesson != nullptr) drop();
        lesson = new Lesson;
        lesson->mHudManager = new RecordingHud(hudLog);
        player.mController = new VORPlayerCarController(&player.mBehavior, &player);
        player.getTrackPosition()->mLane.mLapCount = 0;
        seatPlayer(*lesson);
        Platform::Audio::clearLog();
    }
    void drop() {
        lesson->mPlayerCar = nullptr;
        lesson->release();
        delete lesson;
        lesson = nullptr;
        delete player.mController;
        player.mController = nullptr;
    }

    // One go-stage frame: clock, audio, voice player, then the race.
    void frame(uint32_t keys) {
        hold(keys);
        Platform::Clock::advance(qzk_test::fxToMicroseconds(kFrame));
        AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame));
        Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(Fixed::fromRaw(kFrame));
        lesson->UpdateRaceGoStage(kFrame);
    }
    void frames(int n, uint32_t keys = 0) {
        for (int i = 0; i < n; ++i) frame(keys);
    }
    template <class Done>
    bool until(Done done, int limit = 60 * 90, uint32_t keys = 0) {
        for (int i = 0; i < limit && !done(); ++i) frame(keys);
        return done();
    }
    bool inputEnabled() const {
        return static_cast<const VORPlayerCarController*>(player.getController())->mInputEnabled != 0;
    }
    static double now() { return static_cast<double>(Platform::Clock::nowMicroseconds()) / 1e6; }
    static std::vector<double> startsOf(const std::string& cue) {
        std::vector<double> out;
        for (const Platform::Audio::LogEntry& e : qzk_test::startsOfFile(cue))
            out.push_back(static_cast<double>(e.timeUs) / 1e6);
        return out;
    }
    int hudCount(const std::string& entry) const {
        return static_cast<int>(std::count(hudLog.begin(), hudLog.end(), entry));
    }
    // Into the moving exercise: welcome and instruction over.
    void toMoveForward() {
        lesson->startForwordToturial();
        ASSERT_TRUE(until([&] { return lesson->step() == Lesson::STEP_MOVE_FORWARD; }));
    }
    // Into the stopping exercise by the finish line.
    void toStop() {
        toMoveForward();
        lesson->notifyTutorialFinish();
        ASSERT_TRUE(until([&] { return lesson->step() == Lesson::STEP_STOP; }));
    }
    void toSteer() {
        toStop();
        frame(kL);  // braking while standing: done at once
        ASSERT_TRUE(until([&] { return lesson->step() == Lesson::STEP_STEER; }));
    }

    Lesson* lesson = nullptr;
};

TEST_F(LessonTest, TheKartIgnoresThePadUntilWelcomeAndInstructionHaveEnded) {
    lesson->startForwordToturial();
    EXPECT_EQ(lesson->step(), Lesson::STEP_WELCOME);
    EXPECT_FALSE(inputEnabled());
    ASSERT_TRUE(until([&] { return lesson->step() == Lesson::STEP_ACCELERATE_INSTRUCTION; }, 600, kA));
    EXPECT_FALSE(inputEnabled());
    EXPECT_EQ(hudCount("show 0"), 1);
    ASSERT_TRUE(until([&] { return lesson->step() == Lesson::STEP_MOVE_FORWARD; }, 600, kA));
    EXPECT_TRUE(inputEnabled());
    // The welcome's two lines, then the instruction, in that order.
    const double w = startsOf("h_BN_WelcomeToDrivingSchool_5").at(0);
    const double f = startsOf("h_BN_FirstLtsLrnHwTMvFrwrdAnIm_3").at(0);
    const double i = startsOf("h_BN_PressAndHldDwnThABttn_3").at(0);
    EXPECT_LT(w, f);
    EXPECT_LT(f, i);
}

TEST_F(LessonTest, AnUntouchedMoveIsRemindedEverySevenSecondsAndStartsOverAtSixty) {
    toMoveForward();
    const double start = now();
    lesson->mRaceTime = 0;
    ASSERT_TRUE(until([&] { return !startsOf("h_BN_TryThtAgnPrssAndHldDwnBtt_3").empty(); }, 62 * 60));
    const auto reminders = startsOf("h_BN_PressAndHldDwnBttnTMkYrKr_3");
    ASSERT_GE(reminders.size(), 8u);
    for (size_t k = 0; k < 8; ++k) EXPECT_NEAR(reminders[k] - start, 7.0 * (k + 1), 0.05) << k;
    EXPECT_NEAR(startsOf("h_BN_TryThtAgnPrssAndHldDwnBtt_3").at(0) - start, 60.0, 0.05);
    // The race clock starts over with the exercise (the device starts the
    // cue in the update after the retry: two frames' time since).
    EXPECT_LE(lesson->mRaceTime, 2 * kFrame);
    EXPECT_EQ(lesson->step(), Lesson::STEP_MOVE_FORWARD);
}

TEST_F(LessonTest, HoldingAHidesTheHintAndEachReleaseBringsTheRemarkAndTheHintBack) {
    toMoveForward();
    hudLog.clear();
    frames(10, kA);
    EXPECT_GE(hudCount("hide 0"), 1);
    EXPECT_TRUE(startsOf("h_BN_PressAndHldDwnBttnTMkYrKr_3").empty());
    frame(0);  // released
    EXPECT_EQ(startsOf("h_BN_KeepYrFngrOnThABttn_3").size(), 1u);
    EXPECT_EQ(hudCount("show 0"), 1);
    frames(30, kA);
    frame(0);
    EXPECT_EQ(startsOf("h_BN_KeepYrFngrOnThABttn_3").size(), 2u);
    EXPECT_EQ(hudCount("show 0"), 2);
}

TEST_F(LessonTest, TheFinishLineCountsOnlyInTheMovingExerciseAndArmsTheStop) {
    lesson->startForwordToturial();
    lesson->notifyTutorialFinish();
    EXPECT_EQ(lesson->step(), Lesson::STEP_WELCOME);
    ASSERT_TRUE(until([&] { return lesson->step() == Lesson::STEP_MOVE_FORWARD; }));
    lesson->notifyTutorialFinish();
    EXPECT_EQ(lesson->step(), Lesson::STEP_LINE_REACHED);
    EXPECT_EQ(lesson->restartSection(), player.getTrackSectionIndex());
    lesson->notifyTutorialFinish();
    EXPECT_EQ(lesson->step(), Lesson::STEP_LINE_REACHED);
    frames(3);
    EXPECT_EQ(startsOf("PET0426").size(), 1u);
    ASSERT_TRUE(until([&] { return lesson->step() == Lesson::STEP_STOP; }));
    EXPECT_EQ(hudCount("show 4"), 1);
    // Armed by the line: braking to a stop ends the exercise at once.
    player.mBehavior.mSpeed = 41;
    frame(kR);
    EXPECT_EQ(lesson->step(), Lesson::STEP_PRAISE);
}

TEST_F(LessonTest, AfterATenSecondRetryBrakingCountsOnlyOnceTheKartWasFast) {
    toStop();
    player.mBehavior.mSpeed = 20000;  // rolling, not braking
    ASSERT_TRUE(until([&] { return !startsOf("h_BN_LetTryItAgain_3").empty(); }, 11 * 60));
    ASSERT_TRUE(until([&] { return !lesson->holdsSequence(); }));
    Platform::Audio::clearLog();
    // Standing and braking before the kart was fast: not counted.
    player.mBehavior.mSpeed = 0;
    frames(30, kL);
    EXPECT_EQ(lesson->step(), Lesson::STEP_STOP);
    // Above 10.0 the stop is armed and asked for; braking then counts even
    // once released before the kart stands.
    player.mBehavior.mSpeed = 40961;
    frame(0);
    EXPECT_EQ(startsOf("h_BN_ToStpPrssAndHldDwnLOrRBtt_3").size(), 1u);
    player.mBehavior.mSpeed = 30000;
    frame(kL);
    player.mBehavior.mSpeed = 42;
    frame(0);
    EXPECT_EQ(lesson->step(), Lesson::STEP_STOP);
    player.mBehavior.mSpeed = 41;
    frame(0);
    EXPECT_EQ(lesson->step(), Lesson::STEP_PRAISE);
}

TEST_F(LessonTest, TheContinueRemarkComesFiveSecondsAfterAOnlyForAPlayerWhoSteered) {
    for (bool steers : {true, false}) {
        SCOPED_TRACE(steers);
        if (!steers) renew();
        toSteer();
        frame(kA);
        const double pressed = now();
        EXPECT_EQ(startsOf("h_BN_NowPrssThArrwsOnThDPdTStr_3").size(), 1u);
        frames(60, steers ? (kA | kLeft) : kA);
        frames(6 * 60, kA);
        const auto remark = startsOf("h_BN_ContinueDrvngTFnshLnAvdOb_3");
        if (steers) {
            ASSERT_EQ(remark.size(), 1u);
            EXPECT_NEAR(remark[0] - pressed, 5.0, 0.05);
        } else {
            EXPECT_TRUE(remark.empty());
        }
    }
}

// In the steering exercise a player who holds A without steering is
// reminded every 7 s with the steering hint, the steer button shown; the
// exercise's opening line comes once, at the first A. Steering, or letting
// go of A, holds the reminder back.
struct SteerReminderCase {
    const char* what;
    uint32_t keys;                // held after the first A
    std::vector<double> seconds;  // the reminder's starts after the first A
};

void PrintTo(const SteerReminderCase& c, std::ostream* os) { *os << c.what; }

class SteerReminderTest : public LessonTest, public ::testing::WithParamInterface<SteerReminderCase> {};

TEST_P(SteerReminderTest, AcceleratingWithoutSteeringBringsTheSteeringHintEverySevenSeconds) {
    const SteerReminderCase& c = GetParam();
    toSteer();
    frame(kA);
    const double pressed = now();
    hudLog.clear();
    frames(15 * 60, c.keys);
    const auto reminders = startsOf("h_BN_PressThArrwsOnThDPdTStr_3");
    ASSERT_EQ(reminders.size(), c.seconds.size()) << c.what;
    for (size_t k = 0; k < reminders.size(); ++k) EXPECT_NEAR(reminders[k] - pressed, c.seconds[k], 0.05) << k;
    EXPECT_EQ(startsOf("h_BN_NowPrssThArrwsOnThDPdTStr_3").size(), 1u) << c.what;
    EXPECT_EQ(hudCount("show 3"), static_cast<int>(c.seconds.size())) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Reminders, SteerReminderTest,
                         ::testing::Values(SteerReminderCase{"A alone", kA, {7.0, 14.0}},
                                           SteerReminderCase{"A and left", kA | kLeft, {}},
                                           SteerReminderCase{"A let go", 0, {}}));

TEST_F(LessonTest, TheLapEndsTheLessonInAnyStepWithCheerBadgeAndRaceOverHalfASecondLater) {
    BadgeRecord* badges = profile->getRecord<BadgeRecord>();
    const auto badge = static_cast<BadgeID>(Lesson::kLessonBadge);
    EXPECT_FALSE(badges->isBadgeIssued(badge));
    int32_t firstOrder = -1;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1) renew();
        toMoveForward();
        Platform::Audio::clearLog();
        player.getTrackPosition()->mLane.mLapCount = 1;
        frame(kA);
        EXPECT_EQ(lesson->step(), Lesson::STEP_FINISHED);
        EXPECT_EQ(startsOf("cheer").size(), 1u);
        const double finished = now();
        ASSERT_TRUE(until([&] { return lesson->isRaceOver() != False; }, 120));
        EXPECT_NEAR(now() - finished, 0.5, 0.02);
        EXPECT_TRUE(badges->isBadgeIssued(badge));
        // Issued the first time only: the second lesson keeps its order.
        if (run == 0) firstOrder = badges->issueOrder(badge);
        EXPECT_EQ(badges->issueOrder(badge), firstOrder);
    }
}

}  // namespace
