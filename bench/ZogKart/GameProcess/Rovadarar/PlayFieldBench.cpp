// Speed of one frame of the garage round's play field on a real headless GL
// context: the sample title's round page with its jellyfish sprite and
// curriculum, the belt running and the jellyfish out; the frame is the
// state's update (clock, label, flow, conveyor, wrench, jellyfish, rim,
// page) and its drawing.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/CasporeAudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/External/waf/wafexp.h"
#include "General/Math/Math3DRandom.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/OpenGLConfig.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameProcess/AppGameManager.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"
#include "bench/Support/PackedPage.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/Support/Services.h"

namespace {

namespace fs = std::filesystem;

using qzk_bench::writeFile;

const fx32 kFrame = 68;
// Frames of the benchmark's run: 50 s of play, within the round's 180 s.
const int kIterations = 3000;

std::string readSource(const char* path) {
    std::string text;
    FILE* file = std::fopen((fs::path(QZK_SOURCE_DIR) / path).c_str(), "rb");
    if (file == nullptr) return text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    return text;
}

// The title folder, the archive, the curriculum, the audio device and a GL
// context for the whole run; the round entered and run until its belt turns
// and its jellyfish rides.
struct Bench {
    Bench() : config(4, 12) {
        dir = fs::temp_directory_path() / ("qzk_garage_bench_" + std::to_string(getpid()));
        const fs::path src = dir / "src";
        bool ok = writeFile(src / "Page" / RovadararGadget::kPageFile,
                            readSource("data/sample/ui/Page/menu_zeru_shell_two.xml"));
        for (const char* name :
             {"rovadarar_bg", "rovadarar_belt", "lugnut", "lugnut_shadow", "rovadarar_rim", "rovadarar_board",
              "rovadarar_pointer", "rovadarar_yg", "rovadarar_wrench", "rovadarar_coin"})
            ok &= writeFile(src / "UITexture" / (std::string(name) + ".tga"),
                            picfix::solidTga(64, 64, {120, 120, 130, 255}));
        ok &= writeFile(dir / "Data/Curriculum/QLM_MDD.xml", readSource("data/sample/Curriculum/QLM_MDD.xml"));
        ok &= writeFile(dir / "Data/Curriculum/BadWordList.xml", readSource("data/sample/Curriculum/BadWordList.xml"));
        ok &= writeFile(dir / "Data/Sound/QuorinZogKart.soundproject", "<SoundProject></SoundProject>");
        const std::string sprite = std::string(QZK_SPRITEGEN_TOOL) + " '" + QZK_SOURCE_DIR +
                                   "/data/sample/ui/JellyFish/sprite.txt' '" +
                                   (src / "UIAnimation/JellyFishSwim").string() + "' > /dev/null";
        ok &= std::system(sprite.c_str()) == 0;
        if (!ok) return;
        ui = qzk_bench::packFolder(src, dir / "ui.waf");
        if (ui == nullptr) return;
        XGUI::SetUIArchive(ui);
        static_cast<AppGameManager*>(GetTheGM())->uiArchive = ui;
        fs::current_path(dir);
        life.audioDevice("Data/Sound/QuorinZogKart.soundproject");
        life.make<CurriculumManager>();
        std::srand(11);
        Math3D::Random_Seed(11);
        state = std::make_unique<RovadararState>();
        state->EnterFrom(ERDF_MAIN_MENU);
        state->EnterState();
        state->Update(Fixed());
        auto* page = static_cast<RovadararGadget*>(state->GetScene(ERS_GARAGE_ROUND));
        // The belt sparkles for 3 s, then turns; the jellyfish comes 1 s later.
        for (int i = 0; i < 300; ++i) frame();
        ready = page->GetCurrentState() != nullptr &&
                page->GetCurrentState()->GetTypeInfo() == &RovaDararWaitForAnswerFlow::mTypeInfo;
    }
    // The state leaves before the archive closes; the folder goes with it.
    ~Bench() {
        state.reset();
        life.stopAll();
        XGUI::SetUIArchive(nullptr);
        if (ui != nullptr) waf_archive_close(ui);
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(dir, ec);
    }
    void frame() {
        AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame));
        state->Update(Fixed::fromRaw(kFrame));
        state->Render();
        glFinish();
    }

    VeskOpenGLConfig config;
    fs::path dir;
    waf_archive* ui = nullptr;
    std::unique_ptr<RovadararState> state;
    qzk_test::Services life;  // the audio device and the curriculum
    bool ready = false;
};

void BM_GaragePlayFieldFrame(benchmark::State& state) {
    static Bench b;
    if (!b.ready) {
        state.SkipWithError("the bench's title could not be written or the round did not start");
        return;
    }
    for (auto _ : state) b.frame();
    state.SetLabel("update and draw: belt of five nuts, rim, wrench, jellyfish, 17 controls");
}
BENCHMARK(BM_GaragePlayFieldFrame)->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
