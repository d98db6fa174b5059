// The menu state's test bench: title files, frames and what they show and play.
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/CasporeAudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/AnimatedModel2DRender.h"
#include "General/RenderSystem/GLPort.h"
#include "General/RenderSystem/GLTextureManager.h"
#include "General/RenderSystem/XFontManager.h"
#include "Platform/AppManager.h"
#include "Platform/Control/Clock.h"
#include "Platform/SystemData.h"
#include "ZogKart/GameProcess/AppGameManager.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/General/RenderSystem/FontFixtures.h"
#include "tests/General/RenderSystem/PictureFixtures.h"

using qzk_test::Rgba;

namespace menu_test {

namespace {

struct CueFile {
    const char* name;
    double seconds;
    bool loop;
};
const CueFile kCues[] = {
    {"passby_01", 0.3, false}, {"passby_03", 0.3, false}, {"cheer", 0.3, false}, {"amb_underwater_01", 0.5, true},
    {"ui_popup", 0.1, false},  {"ui_select", 0.1, false}, {"ui_cancel", 0.1, false}, {"ui_move_1", 0.1, false},
    {"ui_invalid", 0.1, false}, {"ui_startraceing", 0.1, false}, {"h_BN_AreYSrYWntTRtrnTThMnMn_4", 0.5, false},
    {"h_BN_Yes_1", 0.5, false}, {"h_BN_OrNo_4", 0.5, false}};

std::string solidTga(int width, int height, Rgba c) {
    std::string data;
    for (int i = 0; i < width * height; ++i) data += picfix::bytes({c.b, c.g, c.r, c.a});
    return picfix::tgaFile(2, static_cast<uint16_t>(width), static_cast<uint16_t>(height), 32, 0x28, data);
}

waf_archive* packArchive(const std::filesystem::path& src, const std::string& waf) {
    std::filesystem::create_directories(src);
    if (qzk_test::runTool("qzk_waf", "pack " + qzk_test::shellQuote(waf) + " " + qzk_test::shellQuote(src.string())) != 0)
        return nullptr;
    return waf_archive_open(waf.c_str(), 0);
}

std::string cueXml(const std::string& name, double seconds, bool loop) {
    std::string file = name + ".wav";
    if (!qzk_test::writeTone("Data/Sound/" + file, seconds)) return "";
    if (loop)
        return "<C Name=\"" + name + "\"><N Name=\"Loop\" LoopCount=\"-1\" Children=\"1\"/><N Name=\"Wave\" FileName=\"" +
               file + "\"/></C>";
    return "<C Name=\"" + name + "\"><N Name=\"Wave\" FileName=\"" + file + "\"/></C>";
}

std::string stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

void MenuBench::SetUp() {
    GLContextTest::SetUp();
    GLPort::GGLState = GLPort::GLStateBlock(0);  // a fresh context binds nothing
    folder.emplace();
    ASSERT_FALSE(folder->path().empty());
    Platform::Clock::setVirtual(true);
    Platform::Audio::reset();
    CAppManager::Instance()->Reset();
    CSystemData::Instance()->Reset();
    CSystemData::Instance()->SetCurrentTitlePath(folder->path().string());
    oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(folder->path());
}

void MenuBench::build(const BenchOptions& options) {
    std::string cues;
    auto wanted = [&](const std::string& name) {
        return std::find(options.missingCues.begin(), options.missingCues.end(), name) == options.missingCues.end();
    };
    for (const CueFile& c : kCues)
        if (wanted(c.name)) cues += cueXml(c.name, c.seconds, c.loop);
    if (wanted("h_BN_QuorinzogsVarnethquill_3"))
        cues += cueXml("h_BN_QuorinzogsVarnethquill_3", options.titleVoice, false);
    ASSERT_TRUE(qzk_test::writeFile("Data/Sound/QuorinZogKart.soundproject", qzk_test::project(cues)));
    CasporeAudioDevice::sCreate()->Initialize("Data/Sound/QuorinZogKart.soundproject");

    const std::filesystem::path src = folder->path() / "src";
    if (options.splashPictures) {
        ASSERT_TRUE(qzk_test::writeFile(src / "splash/Quembrallis_Logo.tga", solidTga(8, 8, kWhite)));
        ASSERT_TRUE(qzk_test::writeFile(src / "splash/Logo_words_tremlis_situ.tga", solidTga(8, 8, kWhite)));
        ASSERT_TRUE(qzk_test::writeFile(src / "splash/Title screen.tga", solidTga(8, 8, kTitleColour)));
    }
    ASSERT_TRUE(qzk_test::writeFile(src / "splash/README", "splash pictures\n"));
    splashArchive = packArchive(src / "splash", folder->file("splash.waf"));
    ASSERT_NE(splashArchive, nullptr);
    fontfix::Font plain;
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/f0.bin", fontfix::binFile(plain)));
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/p0.tga", fontfix::pageFile(plain)));
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/UITexture/kkkk.tga", solidTga(256, 256, Rgba{90, 60, 200, 255})));
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/UITexture/t.tga", solidTga(64, 64, Rgba{200, 200, 40, 255})));
    uiArchive = packArchive(src / "ui", folder->file("ui.waf"));
    ASSERT_NE(uiArchive, nullptr);
    FontInitParam table[2] = {{"n", "f0.bin", "p0"}, {"n", "f0.bin", "p0"}};
    qzk_test::captureStdout([&] { XFontManager::instance()->initialize(uiArchive, table, 2); });
    auto* gm = static_cast<AppGameManager*>(GetTheGM());
    gm->uiArchive = uiArchive;
    gm->splashArchive = splashArchive;
    state = std::make_unique<MainMenuState>();
}

void MenuBench::TearDown() {
    state.reset();  // exits the state: every stacked scene leaves, every scene is deleted
    Singleton<AppGameManager, Tag_Singleton_Manual>::destroy();
    XFontManager::destroy();
    AnimatedModel2DRender::destroy();
    GLTextureManager::destroy();
    GLPort::GGLState = GLPort::GLStateBlock(0);
    if (uiArchive != nullptr) waf_archive_close(uiArchive);
    if (splashArchive != nullptr) waf_archive_close(splashArchive);
    AudioDevice::sDestroy();
    Platform::Audio::reset();
    CAppManager::Instance()->Reset();
    CSystemData::Instance()->Reset();
    MainMenuState::sFirstTime = true;
    if (!oldCwd.empty()) std::filesystem::current_path(oldCwd);
    folder.reset();
}

void MenuBench::frame(int32_t dt) {
    Platform::Clock::advance(qzk_test::fxToMicroseconds(dt));
    AudioDevice::sInstance()->update(Fixed::fromRaw(dt));
    state->Update(Fixed::fromRaw(dt));
}

void MenuBench::frames(int n, int32_t dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

void MenuBench::enter() {
    Platform::Clock::advance(qzk_test::fxToMicroseconds(kFrame));
    AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame));
    state->EnterState();
    state->Update(Fixed::fromRaw(kFrame));
}

void MenuBench::press(uint32_t key) {
    const InputMessage msg{IMT_KEY_DOWN, key, 0, 0};
    if (key == 256) state->InputMsgHandler(msg);
    static_cast<GameState&>(*state).InputMsgHandler(msg);
}

void MenuBench::touch(int x, int y) {
    const InputMessage msg{IMT_TOUCH_DOWN, 0, static_cast<int16_t>(x), static_cast<int16_t>(y)};
    static_cast<GameState&>(*state).InputMsgHandler(msg);
}

std::vector<std::string> MenuBench::stack() const {
    std::vector<std::string> names;
    for (const SceneCue& cue : state->GetSceneStack()) {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*cue.scene).name(), nullptr, nullptr, &status);
        std::string text = status == 0 && name != nullptr ? name : typeid(*cue.scene).name();
        std::free(name);
        if (text.rfind("XGUI::", 0) == 0) text = text.substr(6);
        names.push_back(text);
    }
    return names;
}

std::vector<std::string> MenuBench::started() {
    std::vector<std::string> out;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        out.push_back(stem(e.path));
    return out;
}

uint64_t MenuBench::startTime(const std::string& cue) {
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        if (stem(e.path) == cue) return e.timeUs;
    return 0;
}

int MenuBench::startCount(const std::string& cue) {
    int n = 0;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        if (stem(e.path) == cue) ++n;
    return n;
}

bool MenuBench::cuePlaying(const std::string& cue) {
    std::set<uint32_t> running;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::log()) {
        if (e.op == Platform::Audio::Op::Start && stem(e.path) == cue) running.insert(e.result);
        if (e.op == Platform::Audio::Op::Stop || e.op == Platform::Audio::Op::End) running.erase(e.id);
    }
    return !running.empty();
}

}  // namespace menu_test
