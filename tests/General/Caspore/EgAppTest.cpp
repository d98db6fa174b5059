// The application object through its device interface, on the stand-in's
// virtual clock: frame steps, suspend and resume, input listeners, the
// working-directory switch, failed start-up and the exit reasons.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "General/Base/File.h"
#include "General/Base/Singleton.h"
#include "General/Caspore/CreateApp.h"
#include "General/Caspore/EgApp.h"
#include "General/InputSystem/InputManager.h"
#include "Platform/Control/Display.h"
#include "Platform/Control/Events.h"
#include "Platform/KernelMPI.h"
#include "Platform/OpenGLConfig.h"
#include "Platform/PackageNames.h"
#include "TestSupport.h"
#include "ZogKart/GameProcess/AppGameManager.h"
#include "tests/Support/Services.h"

namespace {

// The application picks up the game manager through this singleton. installGM sets instance_
// before Enter, so the recording manager is the one used.
typedef Singleton<AppGameManager, Tag_Singleton_Manual> GM;

// A game manager that records what the application object asks of it.
struct RecordingGM : AppGameManager {
    // The log is kept outside the manager, so the test can still read it after Exit has deleted
    // the manager.
    struct Log {
        bool initialized = false;
        bool destroyed = false;
        bool deleted = false;
        int activityAtDestroy = 0;
        int titleAtDestroy = 0;
        // Each entry is the raw fx32 value of one step passed to Update.
        std::vector<fx32> steps;
    };
    explicit RecordingGM(Log& l, uint32_t startUpMs = 0) : log(l), startUp(startUpMs) {}
    ~RecordingGM() override { log.deleted = true; }
    void Initialize() override {
        AppGameManager::Initialize();
        // The sleep takes time on the clock before the first frame, so it shows up in the first
        // step.
        Ossivant::Vesk::CKernelMPI().TaskSleep(startUp);
        log.initialized = true;
    }
    bool Update(const Fixed& step) override {
        log.steps.push_back(step.raw());
        return AppGameManager::Update(step);
    }
    // The exit reasons are recorded as Destroy sees them, before the base tears down.
    void Destroy() override {
        log.destroyed = true;
        log.activityAtDestroy = mActivityExitReason;
        log.titleAtDestroy = mTitleExitReason;
        AppGameManager::Destroy();
    }
    Log& log;
    uint32_t startUp;
};

class EgAppTest : public DeviceFixture {
protected:
    // clearAtEnd removes any game manager still installed when the test ends.
    void SetUp() override {
        DeviceFixture::SetUp();
        // The game manager, installed by the test or made by the application's entry.
        life.clearAtEnd<AppGameManager>();
    }
    void TearDown() override {
        // The application goes first, before the services it uses are stopped.
        app.reset();
        life.stopAll();
        DeviceFixture::TearDown();
    }
    // The singleton takes the raw pointer. The application deletes the manager on Exit, which sets
    // log.deleted.
    RecordingGM::Log& installGM(uint32_t startUpMs = 0) {
        GM::instance_ = new RecordingGM(log, startUpMs);
        return log;
    }
    void createApp() {
        app = CreateApp(nullptr);
        ASSERT_TRUE(app);
    }
    // The clock is moved forward by exactly us microseconds, and that is the time the next Update
    // measures.
    void frame(uint64_t us) {
        Platform::Clock::advance(us);
        app->Update();
    }
    RecordingGM::Log log;
    qzk_test::Services life;
    boost::shared_ptr<CAppInterface> app;
};

}  // namespace

TEST_F(EgAppTest, CreateAppMakesTheOneApplicationObject) {
    EXPECT_EQ(GetTheApp(), nullptr);
    createApp();
    EXPECT_EQ(GetTheApp(), app.get());
    // No game manager exists until Enter.
    EXPECT_FALSE(GM::exists());  // nothing of the game before Enter
    app.reset();
    EXPECT_EQ(GetTheApp(), nullptr);
}

// The device lists downloads by the longest package name the title knows,
// handed down as the application object is made, before anything of the
// game runs: "KART_TRACK_EXPANSION", 20 characters.
TEST_F(EgAppTest, CreateAppHandsDownTheLongestPackageName) {
    // Reset first, so the value read afterwards is the one CreateApp sets.
    Platform::PackageNames::reset();
    createApp();
    EXPECT_EQ(Platform::PackageNames::longest(), std::strlen("KART_TRACK_EXPANSION"));
}

// A 1 µs frame is skipped: no game update and no buffer swap, though stepTime still reads 1e-6 s.
// A 2 µs frame runs fully, with a step of 0.
TEST_F(EgAppTest, OneMicrosecondStepDoesNothingTwoRunAFullFrame) {
    installGM();
    createApp();
    app->Enter();
    ASSERT_TRUE(log.initialized);
    frame(16667);
    ASSERT_EQ(log.steps.size(), 1u);

    uint64_t swaps = Platform::Display::swapCount();
    frame(1);
    EXPECT_EQ(log.steps.size(), 1u);
    EXPECT_EQ(Platform::Display::swapCount(), swaps);
    EXPECT_FLOAT_EQ(GetTheApp()->stepTime, 1e-6f);

    frame(2);
    ASSERT_EQ(log.steps.size(), 2u);
    EXPECT_EQ(log.steps[1], 0);  // 2e-6 s x 4096 rounds to 0
    EXPECT_EQ(Platform::Display::swapCount(), swaps + 1);
    app->Exit();
}

// Each step is seconds × 4096, rounded to the nearest integer. For example, 122070 µs is 0.12207 s
// × 4096 ≈ 500.0, which gives 500.
TEST_F(EgAppTest, StepsAreRoundedSecondsTimes4096) {
    installGM();
    createApp();
    app->Enter();
    // (microseconds, fx32 step): exact binary fractions and halves.
    const struct { uint64_t us; fx32 step; } cases[] = {
        {250000, 1024}, {500000, 2048}, {1000000, 4096}, {122070, 500}, {366, 1} /* 1.499 */,
        {123, 1} /* 0.504 rounds up */, {121, 0} /* 0.4956 */};
    for (const auto& c : cases) {
        frame(c.us);
        // Guards back() against an empty list.
        ASSERT_FALSE(log.steps.empty());
        EXPECT_EQ(log.steps.back(), c.step) << c.us << " us";
    }
    app->Exit();
}

// The first step also covers the 2.5 s Initialize slept: 0.5 + 2.5 = 3 s, and 3 × 4096 = 12288.
TEST_F(EgAppTest, FirstStepIncludesTheStartUpTime) {
    installGM(2500);  // the game manager's start-up takes 2.5 s
    createApp();
    app->Enter();
    frame(500000);
    ASSERT_EQ(log.steps.size(), 1u);
    EXPECT_EQ(log.steps[0], 3 * 4096);
    EXPECT_FLOAT_EQ(GetTheApp()->totalTime, 3.0f);
    app->Exit();
}

TEST_F(EgAppTest, TimeSpentSuspendedIsNotCounted) {
    installGM();
    createApp();
    app->Enter();
    frame(16667);
    app->Suspend();
    EXPECT_TRUE(GetTheApp()->isSuspended());
    // The clock runs 10 s while suspended, and no Update is made.
    Platform::Clock::advance(10000000);
    app->Resume();
    EXPECT_FALSE(GetTheApp()->isSuspended());
    frame(250000);
    ASSERT_EQ(log.steps.size(), 2u);
    // Only the 0.25 s after resume counts: 0.25 × 4096 = 1024.
    EXPECT_EQ(log.steps[1], 1024);
    app->Exit();
}

// Events dispatched before Suspend reach the input manager. Those dispatched while suspended are
// dropped, so the earlier button and the touch at (5, 6) remain.
TEST_F(EgAppTest, EventsAreDroppedWhileSuspended) {
    installGM();
    createApp();
    app->Enter();
    Platform::Events::postButton(0x10);
    Platform::Events::postTouch(1, 5, 6);
    Platform::Events::dispatch();
    app->Suspend();
    Platform::Events::postButton(0x20);
    Platform::Events::postTouch(0, 100, 100);
    Platform::Events::dispatch();
    app->Resume();
    frame(16667);
    InputManager* im = InputManager::instance();
    EXPECT_EQ(im->getGamePad().getCurrent(), 0x10u);
    EXPECT_TRUE(im->getTouchScreen().isDown());
    EXPECT_EQ(im->getTouchScreen().getPointerPosition().x, 5);
    EXPECT_EQ(im->getTouchScreen().getPointerPosition().y, 6);
    app->Exit();
}

// A touch with state 0 ends the touch as a release but still moves the pointer to the new
// position.
TEST_F(EgAppTest, TouchWithStateZeroStoresNotTouchingWithItsPosition) {
    installGM();
    createApp();
    app->Enter();
    Platform::Events::postTouch(1, 10, 20);
    Platform::Events::dispatch();
    frame(16667);
    Platform::Events::postTouch(0, 30, 40);
    Platform::Events::dispatch();
    frame(16667);
    const TouchScreen& ts = InputManager::instance()->getTouchScreen();
    EXPECT_FALSE(ts.isDown());
    EXPECT_TRUE(ts.isPointerReleased());
    EXPECT_EQ(ts.getPointerPosition().x, 30);
    EXPECT_EQ(ts.getPointerPosition().y, 40);
    Platform::Events::postButton(0);
    Platform::Events::dispatch();
    app->Exit();
}

// Enter prints the starting folder, switches to the title's folder and sets the file root to it
// with a trailing "/". Suspend returns to the starting folder, Resume switches back, and Exit
// restores the start.
TEST_F(EgAppTest, WorkingDirectoryIsSwitchedAndRestored) {
    installGM();
    createApp();
    testing::internal::CaptureStdout();
    app->Enter();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(currentDirectory(), titleDir);
    EXPECT_NE(out.find("current path is " + startDir + "\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("set current path to " + titleDir + "\r\n"), std::string::npos) << out;
    EXPECT_STREQ(File::getRootPath(), (titleDir + "/").c_str());

    testing::internal::CaptureStdout();
    app->Suspend();
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(currentDirectory(), startDir);
    // The expected line matches character for character, including the blank before "\r\n".
    EXPECT_EQ(out, "resume path to " + startDir + " \r\n");

    app->Resume();
    EXPECT_EQ(currentDirectory(), titleDir);
    app->Exit();
    EXPECT_EQ(currentDirectory(), startDir);
}

// Before Enter, Update, Suspend and Exit print nothing and change neither the folder nor the
// display, and no game manager is made.
TEST_F(EgAppTest, CallsBeforeEnterTouchNothing) {
    createApp();
    testing::internal::CaptureStdout();
    uint64_t swaps = Platform::Display::swapCount();
    app->Update();
    app->Suspend();  // no saved folder: nothing to return to
    app->Exit();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");
    EXPECT_EQ(currentDirectory(), startDir);
    EXPECT_FALSE(GM::exists());
    EXPECT_EQ(Platform::Display::swapCount(), swaps);
}

// When either service fails to register, Enter prints the failure and stops before Initialize, but
// after the folder switch. Frames then do nothing. Exit deletes the manager without Destroy,
// removes all listeners and restores the folder.
TEST_F(EgAppTest, FailedRegistrationEndsEnterAndSparesTheGame) {
    const struct {
        Platform::Events::Service service;
        const char* message;
    } cases[] = {{Platform::Events::Service::Event, "FAILURE to load event manager!\n"},
                 {Platform::Events::Service::Button, "FAILURE to load button server!\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // installGM reuses the fixture's log, so the log is reset for each case.
        log = RecordingGM::Log();
        installGM();
        Platform::Events::reset();
        // The given result makes registration of this service fail, as the printed message shows.
        Platform::Events::setRegisterResult(c.service, 1);
        createApp();
        testing::internal::CaptureStdout();
        app->Enter();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_FALSE(log.initialized);
        EXPECT_EQ(currentDirectory(), titleDir);

        uint64_t swaps = Platform::Display::swapCount();
        frame(16667);
        frame(16667);
        EXPECT_TRUE(log.steps.empty());
        EXPECT_EQ(Platform::Display::swapCount(), swaps);

        app->Exit();
        EXPECT_FALSE(log.destroyed);  // no tear-down (it would save over the player's data)
        EXPECT_TRUE(log.deleted);
        EXPECT_FALSE(GM::exists());
        EXPECT_EQ(Platform::Events::listenerCount(), 0u);
        EXPECT_EQ(currentDirectory(), startDir);
        // Released so that the next case's CreateApp makes a fresh application object.
        app.reset();
    }
}

// No manager is installed here, and the failed registration keeps the application from ever making
// one.
TEST_F(EgAppTest, FailedRegistrationNeverCreatesTheGameManager) {
    Platform::Events::setRegisterResult(Platform::Events::Service::Button, 7);
    createApp();
    app->Enter();
    frame(16667);
    EXPECT_FALSE(GM::exists());
    app->Exit();
    EXPECT_FALSE(GM::exists());
}

// Codes 2, 3 and 6 set both reasons to 5 and 3. Every other code, including -1 and 127, keeps the
// activity reason at the 9 set below and sets the title reason to 1, replacing the 7.
TEST_F(EgAppTest, ExitCodeGivesTheExitReasonsBeforeTearDown) {
    const struct {
        int8_t code;
        int activity;
        int title;
    } cases[] = {{2, 5, 3}, {3, 5, 3}, {6, 5, 3}, {0, 9, 1}, {1, 9, 1}, {4, 9, 1}, {-1, 9, 1}, {127, 9, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        log = RecordingGM::Log();
        installGM();
        createApp();
        app->Enter();
        frame(16667);
        // GetTheGM gives a base pointer, so a cast is needed to reach the exit-reason fields.
        auto* gm = static_cast<AppGameManager*>(GetTheGM());
        gm->mActivityExitReason = 9;
        gm->mTitleExitReason = 7;
        // The code is set before Exit, which turns it into the reasons before calling Destroy.
        CAppManager::Instance()->SetExitCode(c.code);
        app->Exit();
        EXPECT_TRUE(log.destroyed);
        EXPECT_TRUE(log.deleted);
        EXPECT_EQ(log.activityAtDestroy, c.activity);
        EXPECT_EQ(log.titleAtDestroy, c.title);
        EXPECT_FALSE(GM::exists());
        app.reset();
    }
}

// Exit removes both listeners that Enter registered, releases the EGL context and drops the GL
// configuration. Frames after that neither step nor swap.
TEST_F(EgAppTest, ExitReleasesTheDevice) {
    installGM();
    createApp();
    app->Enter();
    EXPECT_EQ(Platform::Events::listenerCount(), 2u);
    EXPECT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT);
    app->Exit();
    EXPECT_EQ(Platform::Events::listenerCount(), 0u);
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    EXPECT_EQ(GetTheApp()->getGLConfig(), nullptr);
    // Nothing is left to step or draw.
    uint64_t swaps = Platform::Display::swapCount();
    frame(16667);
    EXPECT_EQ(Platform::Display::swapCount(), swaps);
    EXPECT_FALSE(GM::exists());
    // A use of the game after exit stops, naming the game manager, instead
    // of quietly making a new, uninitialised one.
    EXPECT_DEATH(GetTheGM(), "AppGameManager used after it was destroyed");
    EXPECT_FALSE(GM::exists());
}

// A power event is dispatched to exactly one listener, both while running and while suspended. It
// leaves the pad as it was: the earlier button held, nothing pressed and nothing released.
TEST_F(EgAppTest, PowerEventsReachOnlyThePowerListenerAndChangeNothing) {
    installGM();
    createApp();
    app->Enter();
    Platform::Events::postButton(0x10);
    Platform::Events::dispatch();
    frame(16667);
    for (bool suspend : {false, true}) {
        SCOPED_TRACE(suspend ? "suspended" : "running");
        if (suspend) app->Suspend();
        Platform::Events::postPower(3);
        EXPECT_EQ(Platform::Events::dispatch(), 1u);  // the power listener, also while suspended
        if (suspend) app->Resume();
        frame(16667);
        const GamePad& pad = InputManager::instance()->getGamePad();
        EXPECT_EQ(pad.getCurrent(), 0x10u);
        EXPECT_EQ(pad.getPressed(), 0u);
        EXPECT_EQ(pad.getReleased(), 0u);
    }
    // Three steps: one before the loop and one in each of its two passes.
    EXPECT_EQ(log.steps.size(), 3u);
    Platform::Events::postButton(0);
    Platform::Events::dispatch();
    app->Exit();
}

TEST_F(EgAppTest, ClockAndApplicationManagerRequests) {
    installGM();
    createApp();
    app->Enter();
    EgApp* egApp = GetTheApp();
    uint32_t ms = Ossivant::Vesk::CKernelMPI().GetElapsedTimeAsMSecs();
    // The absolute time is the kernel's elapsed milliseconds divided by 1000.
    EXPECT_FLOAT_EQ(egApp->getAbsoluteTime(), static_cast<float>(ms / 1000.0));
    frame(500000);
    EXPECT_FLOAT_EQ(egApp->totalTime, 0.5f);
    // resetTime zeroes both totals. The next step is then measured from the reset: 0.25 s gives
    // 1024.
    egApp->resetTime();
    EXPECT_EQ(egApp->totalTime, 0.0f);
    EXPECT_EQ(egApp->stepTime, 0.0f);
    frame(250000);
    EXPECT_EQ(log.steps.back(), 1024);  // measured from the reset
    // pushApp and popApp pass through to the application manager, which records the path and the
    // pop.
    egApp->pushApp("/titles/Other/App");
    egApp->popApp();
    EXPECT_EQ(CAppManager::Instance()->PushedPaths(), std::vector<std::string>{"/titles/Other/App"});
    EXPECT_EQ(CAppManager::Instance()->PopCount(), 1);
    app->Exit();
}
