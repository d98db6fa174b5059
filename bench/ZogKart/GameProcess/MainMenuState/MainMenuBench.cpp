// Speed of the main menu state's frames on a real headless GL context: one
// frame of the main menu page (update and draw), one move of the focus with
// its hint change, and one frame of a splash picture (update and draw).
#include <benchmark/benchmark.h>

#include <GLES/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/CasporeAudioDevice.h"
#include "General/Base/ScreenSize.h"
#include "General/External/waf/wafexp.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/OpenGLConfig.h"
#include "ZogKart/GameProcess/AppGameManager.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuState.h"
#include "ZogKart/GameProcess/MainMenuState/Splash/SplashItems.h"
#include "bench/Support/PackedPage.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/Support/Services.h"

namespace {

namespace fs = std::filesystem;

using qzk_bench::writeFile;

// Builds one 90 by 28 ImageButton whose down, left and right sub-ids come from the arguments, with
// a two-key opacity loop from 1 to 0.5.
std::string imageButton(const char* name, int id, int x, int y, int down, int left, int right) {
    return std::string("<ImageButton Name=\"") + name + "\" Id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) +
           "\" y=\"" + std::to_string(y) +
           "\" Width=\"90\" Height=\"28\" Content=\"\" NormalBackground=\"button\" FocusBackground=\"focus\" "
           "SelectedBackground=\"focus\" NavUpParentID=\"-1\" NavUpSubID=\"-1\" NavDownParentID=\"-1\" NavDownSubID=\"" +
           std::to_string(down) + "\" NavLeftParentID=\"-1\" NavLeftSubID=\"" + std::to_string(left) +
           "\" NavRightParentID=\"-1\" NavRightSubID=\"" + std::to_string(right) +
           "\" AnimSetNum=\"1\"><AnimationSet Name=\"loop\" KeyFrameNum=\"2\"><KeyFrame Time=\"0\" Opacity=\"1\"/>"
           "<KeyFrame Time=\"1\" Opacity=\"0.5\"/></AnimationSet></ImageButton>";
}

// The main menu page of the sample title's shape: a background, the hint
// picture and six picture buttons in two rows.
std::string page() {
    // The background and the hint image both use the bg picture.
    std::string xml = "<Page><Image Name=\"bg\" Id=\"0\" x=\"0\" y=\"0\" Width=\"320\" Height=\"240\" NormalBackground=\"bg\"/>"
                      "<Image Name=\"hint_text\" Id=\"1\" x=\"60\" y=\"192\" Width=\"200\" Height=\"32\" NormalBackground=\"bg\"/>";
    // The buttons form two rows: ids 2, 3, 4 at y 50 and ids 5, 6, 7 at y 120, each down link
    // pointing to the button below (2 to 5, 3 to 6, 4 to 7).
    xml += imageButton("btn_play", 2, 15, 50, 5, -1, 3);
    // rfind finds the last AnimSetNum in the text, which belongs to btn_play, the only button
    // added so far, so it becomes the default focus.
    xml.insert(xml.rfind("AnimSetNum"), "DefaultFocusButton=\"True\" ");
    xml += imageButton("btn_options", 3, 115, 50, 6, 2, 4);
    xml += imageButton("btn_micromods", 4, 215, 50, 7, 3, -1);
    xml += imageButton("btn_badges", 5, 15, 120, -1, -1, 6);
    xml += imageButton("btn_dds", 6, 115, 120, -1, 5, 7);
    xml += imageButton("main_menu_expansion_pack", 7, 215, 120, -1, 6, -1);
    return xml + "</Page>";
}

// The title folder, the archives, the audio device and a GL context for the whole run.
struct Bench {
    // Set-up order: files, then packing, then the archives handed to the UI and the game manager,
    // then the working folder, and only then the audio device and the state.
    Bench() : config(4, 12) {
        dir = fs::temp_directory_path() / ("qzk_menu_bench_" + std::to_string(getpid()));
        const fs::path src = dir / "src";
        bool ok = writeFile(src / "ui/Page/menu_main_menu_copy_02.xml", page());
        ok &= writeFile(src / "ui/UITexture/bg.tga", picfix::solidTga(256, 256, {20, 80, 160, 255}));
        ok &= writeFile(src / "ui/UITexture/button.tga", picfix::solidTga(128, 32, {40, 70, 120, 255}));
        ok &= writeFile(src / "ui/UITexture/focus.tga", picfix::solidTga(128, 32, {240, 200, 60, 255}));
        // One hint picture for each of the six buttons, under main_menu_font_ names.
        const char* hints[] = {"play", "options", "micromods", "badges", "Tune_Up_Garage", "expansion_02"};
        for (const char* h : hints)
            ok &= writeFile(src / "ui/UITextureOutOfPage/main_menu" / (std::string("main_menu_font_") + h + ".tga"),
                            picfix::solidTga(256, 32, {200, 60, 60, 255}));
        ok &= writeFile(src / "splash/logo.tga", picfix::solidTga(256, 256, {255, 255, 255, 255}));
        ok &= writeFile(dir / "Data/Sound/QuorinZogKart.soundproject", "<SoundProject></SoundProject>");
        // Each early return leaves ready false, so every benchmark skips.
        if (!ok) return;
        ui = qzk_bench::packFolder(src / "ui", dir / "ui.waf");
        splash = qzk_bench::packFolder(src / "splash", dir / "splash.waf");
        if (ui == nullptr || splash == nullptr) return;
        XGUI::SetUIArchive(ui);
        auto* gm = static_cast<AppGameManager*>(GetTheGM());
        gm->uiArchive = ui;
        gm->splashArchive = splash;
        // The working folder moves into dir so the relative sound project path on the next line
        // resolves to the file written above.
        fs::current_path(dir);
        life.audioDevice("Data/Sound/QuorinZogKart.soundproject");
        state = std::make_unique<MainMenuState>();
        MainMenuState::FirstTime = false;
        state->EnterState();
        // One update before ready is set, so the timed frames never include the state's first
        // update.
        state->Update(Fixed::fromRaw(68));
        ready = true;
    }
    // The state leaves before the archives close; the folder goes with them.
    ~Bench() {
        state.reset();
        life.stopAll();
        XGUI::SetUIArchive(nullptr);
        if (ui != nullptr) waf_archive_close(ui);
        if (splash != nullptr) waf_archive_close(splash);
        std::error_code ec;
        // The process leaves the folder before removing it; both calls take an error_code so the
        // destructor does not throw.
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(dir, ec);
    }

    VeskOpenGLConfig config;
    fs::path dir;
    waf_archive* ui = nullptr;
    waf_archive* splash = nullptr;
    std::unique_ptr<MainMenuState> state;
    qzk_test::Services life;  // the audio device
    bool ready = false;
};

Bench& bench(benchmark::State& state) {
    static Bench b;
    // The static Bench is built on the first call and shared by all three benchmarks; the caller
    // must still return when ready is false.
    if (!b.ready) state.SkipWithError("the bench's title could not be written or packed");
    return b;
}

void BM_MainMenuPageFrame(benchmark::State& state) {
    Bench& b = bench(state);
    if (!b.ready) return;
    for (auto _ : state) {
        // The audio device is advanced by the same step as the state, as in a game frame.
        AudioDevice::sInstance()->update(Fixed::fromRaw(68));
        b.state->Update(Fixed::fromRaw(68));
        b.state->Render();
        glFinish();
    }
    state.SetLabel("update and draw, 8 controls");
}
BENCHMARK(BM_MainMenuPageFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_MainMenuFocusMove(benchmark::State& state) {
    Bench& b = bench(state);
    if (!b.ready) return;
    for (auto _ : state) {
        // Each iteration sends two key-down messages, the move and the move back that the label
        // names, so focus ends where it began and every iteration repeats the same work.
        for (uint32_t key : {4u, 8u}) {
            const InputMessage msg{IMT_KEY_DOWN, key, 0, 0};
            static_cast<GameState&>(*b.state).InputMsgHandler(msg);
        }
    }
    state.SetLabel("right and back: two hint changes");
}
BENCHMARK(BM_MainMenuFocusMove);

void BM_SplashPictureFrame(benchmark::State& state) {
    Bench& b = bench(state);
    if (!b.ready) return;
    // Loads the logo picture packed from splash/logo.tga in the splash archive.
    SplashImage picture(b.splash, "logo");
    // The splash screen's frame set-up: black, the screen's projection.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The projection spans the screen's width and height with y running downward, so (0,0) is the
    // top-left corner.
    glOrthof(0.0f, static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight), 0.0f, -1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    picture.Update(Fixed::fromRaw(2048));  // half-way through its one-second fade-in
    for (auto _ : state) {
        picture.Update(Fixed());  // and it stays there
        glClear(GL_COLOR_BUFFER_BIT);
        picture.Render();
        // glFinish makes the real time include the GL drawing of the faded quad.
        glFinish();
    }
    state.SetLabel("update and a full-screen faded quad");
}
BENCHMARK(BM_SplashPictureFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
