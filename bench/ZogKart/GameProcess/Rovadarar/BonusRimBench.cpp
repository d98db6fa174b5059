// Speed of one update of the bonus round's play field with all ten lug nuts
// up: the swing, the sub-round test, the jellyfish on its path, ten nuts
// (their tap tests, sprites and sparkles) and the wrench, on the sample
// title's bonus page and sprites. Every 120 updates (before the nuts would
// fall) a fresh rim raises its ten nuts again, outside the timing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/CasporeAudioDevice.h"
#include "General/External/waf/wafexp.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIDialog.h"
#include "Platform/OpenGLConfig.h"
#include "ZogKart/GameProcess/AppGameManager.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusLugNut.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusTireRim.h"
#include "bench/Support/PackedPage.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/Support/Services.h"

namespace {

namespace fs = std::filesystem;

using qzk_bench::writeFile;

const fx32 kFrame = 68;
// Updates a raised set of nuts stays up for: their 3.0 s less the 0.5 s
// of loosening is 150 updates.
const int kUpdatesUp = 120;

std::string readSource(const char* path) {
    std::string text;
    FILE* file = std::fopen((fs::path(QZK_SOURCE_DIR) / path).c_str(), "rb");
    if (file == nullptr) return text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    return text;
}

bool sprite(const fs::path& src, const char* folder, const char* name) {
    const std::string command = std::string(QZK_SPRITEGEN_TOOL) + " '" + QZK_SOURCE_DIR + "/data/sample/ui/" + folder +
                                "/sprite.txt' '" + (src / "UIAnimation" / name).string() + "' > /dev/null";
    return std::system(command.c_str()) == 0;
}

struct Bench {
    Bench() : config(4, 12) {
        dir = fs::temp_directory_path() / ("qzk_bonus_rim_bench_" + std::to_string(getpid()));
        const fs::path src = dir / "src";
        bool ok =
            writeFile(src / "Page/menu_lug_nut_garage.xml", readSource("data/sample/ui/Page/menu_lug_nut_garage.xml"));
        for (const char* name : {"rovadarar_bg", "rovadarar_rim", "rovadarar_yg", "rovadarar_coin"})
            ok &= writeFile(src / "UITexture" / (std::string(name) + ".tga"),
                            picfix::solidTga(64, 64, {120, 120, 130, 255}));
        ok &= sprite(src, "LugNut", "lugnut") && sprite(src, "Wrench", "Wrench") &&
              sprite(src, "JellyFish", "JellyFishSwim");
        ok &= writeFile(dir / "Data/Sound/QuorinZogKart.soundproject", "<SoundProject></SoundProject>");
        if (!ok) return;
        ui = qzk_bench::packFolder(src, dir / "ui.waf");
        if (ui == nullptr) return;
        XGUI::SetUIArchive(ui);
        static_cast<AppGameManager*>(GetTheGM())->uiArchive = ui;
        fs::current_path(dir);
        life.audioDevice("Data/Sound/QuorinZogKart.soundproject");
        page = std::make_unique<XGUI::UIDialog>();
        if (!page->Load("menu_lug_nut_garage.xml")) return;
        raise();
        ready = allUp();
    }
    ~Bench() {
        rim.reset();
        page.reset();
        life.stopAll();
        XGUI::SetUIArchive(nullptr);
        if (ui != nullptr) waf_archive_close(ui);
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(dir, ec);
    }
    // A fresh swinging rim with its ten nuts loosened and up.
    void raise() {
        rim = std::make_unique<BonusTireRim>(page->GetControl("lug_nut_garage_bgzp"));
        rim->StartTurn();
        for (int k = 0; k < BonusTireRim::kNutCount; ++k)
            if (!rim->GetLugNut(k)->IsUp()) rim->GetLugNut(k)->StartAppear(Fixed());
        for (int i = 0; i < 40 && !allUp(); ++i) update();
    }
    bool allUp() const {
        for (int k = 0; k < BonusTireRim::kNutCount; ++k)
            if (!rim->GetLugNut(k)->IsUp()) return false;
        return true;
    }
    void update() {
        AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame));
        rim->Update(Fixed::fromRaw(kFrame));
    }

    VeskOpenGLConfig config;
    fs::path dir;
    waf_archive* ui = nullptr;
    std::unique_ptr<XGUI::UIDialog> page;
    std::unique_ptr<BonusTireRim> rim;
    qzk_test::Services life;  // the audio device
    bool ready = false;
};

void BM_BonusTireRimUpdateTenNutsUp(benchmark::State& state) {
    static Bench b;
    if (!b.ready) {
        state.SkipWithError("the bench's title could not be written or the nuts did not come up");
        return;
    }
    int updates = 0;
    for (auto _ : state) {
        if (++updates % kUpdatesUp == 0) {
            state.PauseTiming();
            b.raise();
            state.ResumeTiming();
        }
        b.rim->Update(Fixed::fromRaw(kFrame));
    }
    state.SetLabel("swing, jellyfish, ten nuts up, wrench");
}
BENCHMARK(BM_BonusTireRimUpdateTenNutsUp)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
