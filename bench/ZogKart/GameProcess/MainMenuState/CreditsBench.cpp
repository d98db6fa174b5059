// Speed of the credits with 80 groups of four names on a real headless GL
// context: reading the parsed credits file, and one scrolling frame (the
// layout of every group and the drawing of the texts inside the window).
#include <benchmark/benchmark.h>

#include <GLES/gl.h>
#include <tinyxml.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/OpenGLConfig.h"
#include "ZogKart/GameProcess/MainMenuState/Options/CreditsContent.h"
#include "bench/Support/PackedPage.h"
#include "tests/General/RenderSystem/FontFixtures.h"
#include "tests/Support/Services.h"

namespace {

namespace fs = std::filesystem;

// 80 groups, every eighth a heading, the others with four role names.
std::string creditsFile() {
    // Of the 80 groups, g 0, 8, ..., 72 are ten one-name H headings and the other 70 are T groups
    // with four names, which matches the load benchmark's label.
    std::string xml = "<Credits TeamFontID=\"1\" NameFontID=\"1\" VelocityWENU=\"30\">";
    for (int g = 0; g < 80; ++g) {
        if (g % 8 == 0) {
            xml += "<H Number=\"1\" TeamName=\"TAD kAT\" Name0=\"name\"/>";
            continue;
        }
        xml +=
            "<T Number=\"4\" TeamName=\"kADs TT\" Name0=\"AD Tk\" Name1=\"TTT sAD\" Name2=\"kk DA\" "
            "Name3=\"ADADADADAD TkTkTkTk sss\"/>";
    }
    return xml + "</Credits>";
}

// Shared by both credits benchmarks through the static in bench(); ready becomes true only after
// the fonts are written, packed and registered and the credits text parses.
struct Bench {
    Bench() : config(4, 12) {
        dir = fs::temp_directory_path() / ("qzk_credits_bench_" + std::to_string(getpid()));
        const fs::path src = dir / "src";
        bool ok = true;
        // Two numbered fonts, each a .bin file and a page picture, named f0/p0 and f1/p1 to match
        // the font table below.
        for (int r = 0; r < 2; ++r) {
            ok &= qzk_bench::writeFile(src / ("f" + std::to_string(r) + ".bin"),
                                       fontfix::binFile(fontfix::numberedFont(r)));
            ok &= qzk_bench::writeFile(src / ("p" + std::to_string(r) + ".tga"),
                                       fontfix::pageFile(fontfix::numberedFont(r)));
        }
        // The early returns leave ready false, so each benchmark skips instead of running without
        // fonts.
        if (!ok) return;
        fonts = qzk_bench::packFolder(src, dir / "fonts.waf");
        if (fonts == nullptr) return;
        FontInitParam table[2] = {{"n", "f0.bin", "p0"}, {"n", "f1.bin", "p1"}};
        life.make<XFontManager>()->initialize(fonts, table, 2);
        doc.Parse(creditsFile().c_str());
        ready = !doc.Error();
    }
    // The services are stopped before the font archive is closed, then the temporary folder is
    // removed without throwing.
    ~Bench() {
        life.stopAll();
        if (fonts != nullptr) waf_archive_close(fonts);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    VeskOpenGLConfig config;
    fs::path dir;
    waf_archive* fonts = nullptr;
    TiXmlDocument doc;
    qzk_test::Services life;  // the font manager
    bool ready = false;
};

// The static is built on the first call only; a caller that finds ready false gets the error set
// here but must still return by itself.
Bench& bench(benchmark::State& state) {
    static Bench b;
    if (!b.ready) state.SkipWithError("the bench's fonts could not be written or packed");
    return b;
}

void BM_CreditsLoad80Groups(benchmark::State& state) {
    Bench& b = bench(state);
    if (!b.ready) return;
    CreditsContent content;
    for (auto _ : state) {
        // Each iteration reloads the content from the document parsed once in Bench, so XML
        // parsing is not timed.
        content.loadRoot(b.doc.RootElement(), "bench");
        benchmark::DoNotOptimize(content.groupCount());
    }
    state.SetLabel("80 groups, 70 with four names");
}
BENCHMARK(BM_CreditsLoad80Groups)->Unit(benchmark::kMicrosecond);

void BM_CreditsScrollFrame80Groups(benchmark::State& state) {
    Bench& b = bench(state);
    if (!b.ready) return;
    CreditsContent content;
    content.loadRoot(b.doc.RootElement(), "bench");
    content.enter();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A 320 by 240 orthographic projection with y running downward, so (0,0) is the top-left
    // corner.
    glOrthof(0.0f, 320.0f, 240.0f, 0.0f, -1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A screenful of text in the window: about 60 pixels scrolled.
    content.update(Fixed::fromRaw(2 * 4096));
    for (auto _ : state) {
        // A zero step keeps the scroll position fixed, so every timed frame lays out and draws the
        // same window.
        content.update(Fixed::fromRaw(0));
        glClear(GL_COLOR_BUFFER_BIT);
        content.render();
        // glFinish waits until the drawing is done, so the real time that UseRealTime reports
        // includes the GL work.
        glFinish();
    }
    state.SetLabel("layout of 80 groups, the window's texts drawn");
}
BENCHMARK(BM_CreditsScrollFrame80Groups)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
