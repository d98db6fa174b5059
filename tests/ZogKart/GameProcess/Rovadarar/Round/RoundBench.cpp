// The garage round bench: cues, curriculum, archive, slots and stepping.
#include "tests/ZogKart/GameProcess/Rovadarar/Round/RoundBench.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "General/Audio/AudioDevice.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/InputSystem/InputManager.h"
#include "General/Math/Math3DRandom.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIImageButton.h"
#include "General/XGUI/UIStatic.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

namespace round_test {

const std::vector<std::string> kFlowCues = {"h_BROM_CA",
                                            "h_BROM_WA",
                                            "h_BN_TryAgain_3",
                                            "h_BN_TryAnotherOne_3",
                                            "h_BN_TouchThisOne_3",
                                            "h_BN_Great_5",
                                            "h_BN_TerrificTuneUp_5",
                                            "PET0487",
                                            "h_BN_LookingGood_5",
                                            "h_BN_Next_5",
                                            "h_BN_KeepEmComing_5",
                                            "PET0652",
                                            "h_BN_KeepTightening_5",
                                            "h_BN_LastOne_5",
                                            "wheel_2",
                                            "tie_out",
                                            "tie_in",
                                            "sfx_tap",
                                            "ui_levelup",
                                            "ui_select",
                                            "ui_cancel",
                                            "lugnuts",
                                            "ui_correct",
                                            "sfx_tighten",
                                            "QLM_Gadget_bonus",
                                            "PET1056",
                                            "h_SX_EnteringBonusRoundSfx_6",
                                            "h_BN_QuicklyTpAsMnyLgNtsAsYCnT_3",
                                            "PET0133",
                                            "PET0134",
                                            "ui_startgarage",
                                            "ui_count_02",
                                            "ui_timeup",
                                            "h_RAN_LugNutsTightened_1",
                                            "ui_lose",
                                            "h_BN_0_3",
                                            "h_BN_2_3",
                                            "h_BN_3_3",
                                            "h_RAN_OhWellYoullGetemNextTime_5",
                                            "toNextRace",
                                            "h_RAN_PressThABttnTCntn_3",
                                            "congratulatory",
                                            "h_BN_WhatWouldYouLikeToDo_4",
                                            "h_BN_AreYSrYWntTRstrtThRc_4",
                                            "h_BN_AreYouSureYouWantToQuit_4",
                                            "h_BN_Yes_1",
                                            "h_BN_OrNo_4",
                                            "ui_move_1",
                                            "h_BN_ReturnToGame_4",
                                            "h_BN_RestartRace_4",
                                            "h_BN_Controls_4",
                                            "h_BN_QuitGame_4"};

namespace {

std::string readSample(const std::string& path) {
    return qzk_test::readFile(std::filesystem::path(qzk_test::sourceDir()) / "data/sample" / path);
}

// Letters: right answers from one set, wrong ones from another.
std::string letterLevel() {
    using namespace curriculum_test;
    return subLevel(answerSet("True", 2, {"a", "c", "e", "g", "i"}) +
                    answerSet("False", 3, {"b", "d", "f", "h", "j", "k"}));
}

}  // namespace

// Runs the curriculum environment's setup first, then registers the render modules, checks GL,
// resets GL state, loads every cue, fixes both random seeds and registers the garage state. A
// fatal assertion here returns from SetUp, and the steps after it do not run.
void RoundBench::SetUp() {
    CurriculumEnv::SetUp();
    // The render modules the page and its sprites make by their use, deleted
    // before the curriculum's services.
    modules.clearAtEnd<GLTextureManager>();
    modules.clearAtEnd<AnimatedModel2DRender>();
    modules.clearAtEnd<XFontManager>();
    modules.clearAtEnd<AnimatedSpriteDataManager>();
    ASSERT_TRUE(gl.IsValid()) << "no headless GL context";
    qzk_test::useScreenProjection();
    // The shared GL state block is reset here and again in TearDown, so each test starts from the
    // same cached state whatever the previous test left.
    GLPort::GGLState = GLPort::GLStateBlock(0);
    std::vector<qzk_test::CueFile> cues = {{"QLM_Gadget_loop", kMusicSound},
                                           {"h_SX_TimesUpBuzzer_6", kBuzzerSound},
                                           {"imp_coin", kCoinSound},
                                           {"tightenWithTheLetter", kHintSound},
                                           {"conveyorbelt", "belt.wav"},
                                           {"jellyfish_move", "move.wav"},
                                           {"jellfish_away", "away.wav"},
                                           {"sfx_wrench", "wrench.wav"},
                                           {"ui_popup", "popup.wav"},
                                           {"h_BN_TimeForATuneUp_5", kTuneUpSound},
                                           {"h_BN_StartingYrCstmSkllSt_3", "starting.wav"}};
    // Static, so the c_str() pointers placed in cues point into strings that live for the whole
    // process, as kFlowCues itself does.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        for (const std::string& cue : kFlowCues) out.push_back(cue + ".wav");
        return out;
    }();
    // Pairs cue i with files[i], for example "ui_select" with "ui_select.wav". The two vectors
    // always match in size and order because files is built from kFlowCues.
    for (size_t i = 0; i < kFlowCues.size(); ++i) cues.push_back({kFlowCues[i].c_str(), files[i].c_str()});
    // A fixture's extra cues go after the bench's own, so extraCues must be filled before SetUp
    // runs.
    cues.insert(cues.end(), extraCues.begin(), extraCues.end());
    ASSERT_TRUE(qzk_test::loadCueTones(services, dir, cues));
    device = static_cast<CasporeAudioDevice*>(AudioDevice::sInstance());
    // Both the C generator and Math3D's are seeded with the same fixed value, so any random choice
    // in the round repeats from run to run.
    std::srand(7);
    Math3D::Random_Seed(7);
    ui.emplace();
    // Only slot 6 holds a state; the other seven stay null. The count 8 passed below matches the
    // array's size.
    slots[6] = &garage;
    GameStateSlots::Register(slots, 8, &manager);
}

// Undoes SetUp in reverse: flushes the last pushes, leaves the state, withdraws the slots, clears
// touch input and the archive, stops modules, resets GL, then tears down the environment.
void RoundBench::TearDown() {
    // Pushes asked for in the last frame (a notice that owns itself) take
    // effect, so that leaving the state takes them down too.
    qzk_test::captureStdout([&] { garage.Update(Fixed()); });
    // ExitState is followed by OnExitState; both are called here.
    garage.ExitState();
    garage.OnExitState();
    GameStateSlots::Withdraw(slots);
    // Clears any touch a test left held, so the next test's first touch update reads nothing.
    InputManager::instance()->getTouchScreen().setTpData(TPData{});
    InputManager::instance()->getTouchScreen().reset();
    // The global archive pointer is cleared before ui.reset() below destroys the fixture.
    XGUI::SetUIArchive(nullptr);
    modules.stopAll();
    GLPort::GGLState = GLPort::GLStateBlock(0);
    ui.reset();
    CurriculumEnv::TearDown();
}

void RoundBench::build(const std::string& pageBody, bool sprite, const std::string& garageLevel) {
    // wholePage wins over pageBody. An empty body selects the sample page; any other body is
    // wrapped, so "<Image/>" becomes "<Page><Image/></Page>".
    const std::string page = !wholePage.empty() ? wholePage
                             : pageBody.empty() ? samplePage()
                                                : "<Page>" + pageBody + "</Page>";
    ui->page(RovadararGadget::kPageFile, page);
    // The badge notice the round's badge check may raise at its end.
    ui->page("menu_badges_popup.xml", readSample("ui/Page/menu_badges_popup.xml"));
    // The level-up page the round pushes at its end.
    ui->page("levelup.xml",
             "<Page><Image Name=\"level_up_build\" Id=\"0\" x=\"100\" y=\"60\" Width=\"120\" Height=\"80\" "
             "NormalBackground=\"\"/></Page>");
    ui->page("menu_lug_nut_garage.xml", readSample("ui/Page/menu_lug_nut_garage.xml"));
    ui->page("menu_in_game_menu.xml", readSample("ui/Page/menu_in_game_menu.xml"));
    ui->page("menu_control_screen.xml", readSample("ui/Page/menu_control_screen.xml"));
    if (sprite) {
        // The sample title's jellyfish, lug nut and wrench sprites.
        const std::pair<const char*, const char*> sprites[] = {
            {"JellyFishSwim", "JellyFish"}, {"lugnut", "LugNut"}, {"Wrench", "Wrench"}};
        // For "lugnut" the tool reads data/sample/ui/LugNut/sprite.txt and writes into
        // src/UIAnimation/lugnut in the archive folder. A nonzero exit fails the test and returns
        // from build before packing.
        for (const auto& [name, folder] : sprites) {
            const std::filesystem::path out = ui->folder.path() / "src" / "UIAnimation" / name;
            const std::filesystem::path description =
                std::filesystem::path(qzk_test::sourceDir()) / "data/sample/ui" / folder / "sprite.txt";
            ASSERT_EQ(qzk_test::runTool("qzk_spritegen", qzk_test::shellQuote(description.string()) + " " +
                                                             qzk_test::shellQuote(out.string())),
                      0);
        }
    }
    // Packing comes after all pages and generated sprites are in the folder, so sprites made later
    // would not be in the archive.
    ui->pack();
    const std::string level = garageLevel.empty() ? letterLevel() : garageLevel;
    // The same level body is given under each of the four keys, so whichever level the round picks
    // asks the same questions.
    writeCurriculum(curriculum_test::document({{{5, 1}, level}, {{5, 2}, level}, {{5, 3}, level}, {{5, 4}, level}}));
    startManager();
    // The log is cleared last, so startedCount and cuesStarted count only sounds started after
    // build returns.
    Platform::Audio::clearLog();
}

std::string RoundBench::samplePage() { return readSample("ui/Page/menu_zeru_shell_two.xml"); }

void RoundBench::enter(EEnterRovaDararFrom from) {
    // The origin is set before EnterState so the state knows it while entering. The zero-length
    // update then applies the pushed scene.
    garage.EnterFrom(from);
    qzk_test::captureStdout([&] {
        garage.EnterState();
        garage.Update(Fixed());
    });
}

void RoundBench::frame(fx32 dt) {
    // The clock, the audio device and the state all advance by the same dt. With kFrame = 68 in
    // 20.12, that is 68/4096 s, about 16.6 ms.
    Platform::Clock::advance(qzk_test::fxToMicroseconds(dt));
    if (AudioDevice::sExists()) AudioDevice::sInstance()->update(Fixed::fromRaw(dt));
    // The touch update runs before the state's update, so data set by touchAt is seen by the round
    // in this same frame.
    InputManager::instance()->getTouchScreen().update();
    qzk_test::captureStdout([&] { garage.Update(Fixed::fromRaw(dt)); });
}

void RoundBench::frames(int n, fx32 dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

// Sends only a key-down message with zero coordinates; no key-up follows.
void RoundBench::press(uint32_t key) { garage.InputMsgHandler(InputMessage{IMT_KEY_DOWN, key, 0, 0}); }

RovadararGadget* RoundBench::page() const { return static_cast<RovadararGadget*>(garage.GetScene(ERS_GARAGE_ROUND)); }

// Demangles each scene's dynamic type, falling back to the raw typeid name when status is nonzero.
// Only the part after the last "::" is kept, so "ns::RovadararBonusScene" gives
// "RovadararBonusScene".
std::vector<std::string> RoundBench::stack() const {
    std::vector<std::string> names;
    for (const SceneCue& cue : garage.GetSceneStack()) {
        int status = 0;
        // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; on failure it
        // is null and the raw name is used instead.
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(*cue.scene).name(), nullptr, nullptr, &status), std::free);
        std::string n = status == 0 ? name.get() : typeid(*cue.scene).name();
        const size_t colon = n.rfind("::");
        names.push_back(colon == std::string::npos ? n : n.substr(colon + 2));
    }
    return names;
}

// Compares only the file name of each start event's path, so "dir/coin.wav" counts for "coin.wav".
int RoundBench::startedCount(const std::string& file) {
    int n = 0;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        n += std::filesystem::path(e.path).filename().string() == file ? 1 : 0;
    return n;
}

std::vector<std::string> RoundBench::cuesStarted() {
    std::vector<std::string> names;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start)) {
        // Matches on the file stem and keeps only names in kFlowCues, so the music, buzzer, coin
        // and other SetUp-only cues never appear.
        const std::string stem = std::filesystem::path(e.path).stem().string();
        if (std::find(kFlowCues.begin(), kFlowCues.end(), stem) != kFlowCues.end()) names.push_back(stem);
    }
    return names;
}

int RoundBench::cueCount(const std::string& cue) {
    const std::vector<std::string> names = cuesStarted();
    return static_cast<int>(std::count(names.begin(), names.end(), cue));
}

bool RoundBench::inFlow(const TypeInfo& flow) const {
    // Compares TypeInfo addresses, so only the exact flow type matches, not a related one. The
    // result is false when there is no page or no current state.
    return page() != nullptr && page()->GetCurrentState() != nullptr &&
           page()->GetCurrentState()->GetTypeInfo() == &flow;
}

// done is checked before every frame and once more after the last, so at most maxFrames frames
// run. When done is already true, no frame runs; maxFrames 0 just returns done().
bool RoundBench::runUntil(const std::function<bool()>& done, int maxFrames, fx32 dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        frame(dt);
    }
    return done();
}

bool RoundBench::untilWaiting() {
    // Also requires that no next state is pending, so a flow change asked for but not yet applied
    // does not count as waiting.
    return runUntil([&] { return inFlow(RovaDararWaitForAnswerFlow::mTypeInfo) && page()->GetNextState() == nullptr; });
}

RovaDararObjectsContainer* RoundBench::objects() const {
    return page() != nullptr ? page()->GetRovaDararObjects() : nullptr;
}

XGUI::UIImageButton* RoundBench::nut(bool right) const {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr || objs->GetCurriculum() == nullptr) return nullptr;
    std::string answer;
    objs->GetCurriculum()->getAnswer(answer, true);
    // Returns the first slot, from 0 upward, whose nut is visible and enabled and whose text
    // equals the answer exactly when right is true.
    for (int k = 0; k < Converyor::kSlotCount; ++k) {
        XGUI::UIImageButton* n = objs->GetConveyor()->GetLugNut(k);
        if (n->isVisible() && n->isEnabled() && (n->GetText() == answer) == right) return n;
    }
    return nullptr;
}

void RoundBench::tap(XGUI::UIImageButton* nut) {
    // A null nut fails the test and returns from tap only; the calling test continues.
    ASSERT_NE(nut, nullptr);
    // Calls OnClick directly, with no touch input or hit test.
    nut->OnClick();
}

void RoundBench::touchAt(int x, int y, bool down) {
    InputManager::instance()->getTouchScreen().setTpData(TPData{x, y, down});
}

std::string RoundBench::timeText() const {
    XGUI::UIStatic* label = page() != nullptr ? page()->GetTimeLabel() : nullptr;
    // A missing page and a missing label both give "none".
    return label != nullptr ? label->GetText() : "none";
}

}  // namespace round_test
