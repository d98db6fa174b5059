// Fuzzes the pages that the race start shows over the race: the launch
// quiz's page (which the quiz reads for its lights, bubbles, answered
// letters, gauge and countdown digits by name) and the badge popup's page.
// The input is the page file, packed into a user-interface archive under
// the three names the game loads ("menu_staging_light_launch.xml", its
// four-question form and "menu_badges_popup.xml"). The popup is loaded,
// entered and stepped to its end; the quiz, over the sample title's
// curriculum, is entered, its questions answered (the right bubble, then a
// wrong one), its countdown run and the race launched, with a frame drawn
// now and then, and left. Seeds: the sample title's three pages.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "General/Audio/CasporeAudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/BaseFramework/DataStreamShell.h"
#include "General/BaseFramework/GameState.h"
#include "General/Debug/Trace.h"
#include "General/External/waf/wafexp.h"
#include "General/InputSystem/InputManager.h"
#include "General/InputSystem/InputMessage.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/Control/Clock.h"
#include "Platform/OpenGLConfig.h"
#include "Platform/SystemData.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/Badges/BadgeMenu.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/LightBubble.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightLauncherGadget.h"
#include "fuzz/Support/ScratchFolder.h"
#include "fuzz/Support/WafArchive.h"

// The built sample title (see qzk_fuzz_path).
extern const char* const kFuzzTitleDir;

namespace {

using Quiz = StagingLight::StagingLightLauncherGadget;
constexpr int kFrame = 68;  // one frame of the 60 Hz clock
constexpr int kFrames = 1800;

// The state under the quiz: the scenes it asks for by number are refused.
class QuietState : public GameState {
public:
    using GameState::PushScene;
    bool PushScene(int, ReservedAction, WDataStreamShell*, const StateEvent*) override { return false; }
};

// The popup from its entry to the end of its "in" animation.
void showBadge() {
    BadgeMenu menu(BadgeID(0));
    menu.LoadResource();
    RDataStreamShell none;
    menu.EnterScene(none);
    for (int i = 0; i < 120 && !menu.IsFinish(); ++i) {
        menu.Update(Fixed::fromRaw(kFrame));
        if (i % 40 == 0) menu.Render();
    }
    menu.ExitScene();
    menu.ReleaseResource();
}

// One frame of the game: the state, the clock, what plays and the voices.
void frame(QuietState& state) {
    state.Update(Fixed::fromRaw(kFrame));
    Platform::Clock::advance(kFrame * 1000000ull / 4096);
    AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame));
    Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(Fixed::fromRaw(kFrame));
}

// A tap on the current question's bubble of the right (or a wrong) answer.
void answer(QuietState& state, Quiz& quiz, bool right) {
    const int n = quiz.questionCount(), c = quiz.currentQuestion();
    for (int r = 0; r < 3; ++r) {
        const LightBubble* b = quiz.bubble(c + n * r);
        if (b == nullptr || (b->IsCorrect() != 0) != right) continue;
        const XGUI::UIPoint p = b->GetCircleCenterPos();
        state.InputMsgHandler(InputMessage{IMT_TOUCH_DOWN, 0, static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)});
        return;
    }
}

// The quiz from its entry to the launch (or the frame limit).
void runQuiz() {
    QuietState state;
    Random::sSeed(7);
    auto quiz = std::make_unique<Quiz>(&state);
    state.PushScene(quiz.get(), RA_RENDER, 0, nullptr, nullptr);
    frame(state);  // the push, the quiz entered
    int tapped = -1;
    for (int i = 0; i < kFrames && quiz->state() != Quiz::STATE_LAUNCHED; ++i) {
        const int q = quiz->currentQuestion();
        if (quiz->state() == Quiz::STATE_ANSWERING && !quiz->inputLocked() && q != tapped) {
            answer(state, *quiz, q % 2 == 0);
            tapped = q;
        }
        if (quiz->state() == Quiz::STATE_LAUNCH_WAIT) state.InputMsgHandler(InputMessage{IMT_KEY_DOWN, BUTTON_A, 0, 0});
        frame(state);
        if (i % 200 == 0) quiz->Render();
    }
    state.ExitState();
    // QZK_FUZZ_TRACES=1 tells how far the quiz came.
    if (std::getenv("QZK_FUZZ_TRACES") != nullptr)
        std::fprintf(stderr, "quiz: state %d, question %d of %d, %d right\n", quiz->state(), quiz->currentQuestion(),
                     quiz->questionCount(), quiz->correctCount());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The readers' traces go nowhere.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    // The quiz's curriculum is the sample title's (QZK_TITLE_DIR names
    // another title, as for the tests).
    const char* title = std::getenv("QZK_TITLE_DIR");
    if (title == nullptr || *title == '\0') title = kFuzzTitleDir;
    std::error_code ec;
    std::filesystem::current_path(title, ec);
    if (ec) {
        std::fprintf(stderr, "the sample title %s is missing (build the sample_title target): %s\n", title,
                     ec.message().c_str());
        std::abort();
    }
    static VeskOpenGLConfig gl(4, 12);
    if (!gl.IsValid()) {
        std::fprintf(stderr, "no GL context\n");
        std::abort();
    }
    // The quiz speaks its questions through the title's sound project, on
    // the clock the frames advance.
    Platform::Clock::setVirtual(true);
    CSystemData::Instance()->SetCurrentTitlePath(std::filesystem::current_path().string());
    CasporeAudioDevice::sCreate()->Initialize("Data/Sound/QuorinZogKart.soundproject");
    Singleton<CurriculumManager, Tag_Singleton_Manual>::create();
    // A page that cannot be read stops the game ("Loading menu file [ %s ]
    // is failed!"); here the menu goes on with its page empty, as a page
    // file holding no control leaves it, so that the input still runs.
    registerErrorFunc([](const char*) { return true; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const qzk_fuzz::ScratchFile file("_ui.waf");
    const std::string page(reinterpret_cast<const char*>(data), size);
    const std::string archive = qzk_fuzz::archiveOf({{std::string("Page/") + Quiz::PAGE3, page},
                                                     {std::string("Page/") + Quiz::PAGE4, page},
                                                     {std::string("Page/") + BadgeMenu::kPageName, page}});
    if (!file.write(archive.data(), archive.size())) return 0;
    waf_archive* ui = waf_archive_open(file.path().c_str(), 0);
    if (ui == nullptr) std::abort();
    XGUI::SetUIArchive(ui);
    showBadge();
    runQuiz();
    XGUI::SetUIArchive(nullptr);
    waf_archive_close(ui);
    AnimatedModel2DRender::destroy();
    GLTextureManager::destroy();
    return 0;
}
