// Speed of a 60-control page (buttons, animated labels and Grids with
// children): one touch through MsgProc, one animated frame of OnUpdate, a
// look-up by name, and loading the page from a packed archive.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "General/External/waf/wafexp.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIDialog.h"
#include "bench/Support/PackedPage.h"

namespace {

std::string loopSet() {
    // Starts mid-tag: it ends the Label's opening tag, so callers append it after the last
    // attribute and close with </Label>.
    return R"( AnimSetNum="1"><AnimationSet Name="loop" KeyFrameNum="3">
  <KeyFrame Time="0" Opacity="1" Angle="-10"/>
  <KeyFrame Time="0.5" x="20" y="-5" Opacity="0.5" Angle="10" ScaleX="1.2" ScaleY="0.8"/>
  <KeyFrame Time="1" Opacity="1" Angle="-10"/></AnimationSet>)";
}

std::string box(int x, int y) {
    return " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" Width=\"30\" Height=\"16\"";
}

// 20 text buttons, 10 animated labels, 5 Grids of 5 children (3 buttons, 2
// animated labels): 60 controls.
std::string pageXml() {
    std::string xml = "<Page>\n";
    // index numbers the top-level controls: buttons 0 to 19, labels 20 to 29, grids 30 to 34; each
    // button's NavRightSubID is the next index, so b19 points at the first label.
    int index = 0;
    for (int i = 0; i < 20; ++i, ++index)
        xml += "<TextButton Name=\"b" + std::to_string(i) + "\" Id=\"" + std::to_string(index) + "\"" +
               box((i % 10) * 32, (i / 10) * 18) + " Content=\"B\" NavRightSubID=\"" + std::to_string(index + 1) +
               "\"/>\n";
    for (int i = 0; i < 10; ++i, ++index)
        xml += "<Label Name=\"l" + std::to_string(i) + "\" Id=\"" + std::to_string(index) + "\"" +
               box(i * 32, 40) + " Content=\"L\"" + loopSet() + "</Label>\n";
    for (int g = 0; g < 5; ++g, ++index) {
        xml += "<Grid Name=\"g" + std::to_string(g) + "\" Id=\"" + std::to_string(index) + "\"" +
               box(g * 64, 120) + " BackgroundColor=\"00000080\">\n";
        for (int c = 0; c < 5; ++c) {
            // Child Ids restart at 0 within each Grid, while names stay unique, g0c0 to g4c4.
            const std::string name = "g" + std::to_string(g) + "c" + std::to_string(c);
            if (c < 3)
                xml += "<TextButton Name=\"" + name + "\" Id=\"" + std::to_string(c) + "\"" + box(0, c * 18) +
                       " Content=\"C\"/>\n";
            else
                xml += "<Label Name=\"" + name + "\" Id=\"" + std::to_string(c) + "\"" + box(0, c * 18) +
                       " Content=\"C\"" + loopSet() + "</Label>\n";
        }
        xml += "</Grid>\n";
    }
    return xml + "</Page>\n";
}

// The page packed into an archive by the project's archive tool, handed to
// the GUI for the whole run.
struct Archive {
    Archive() {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qzk_page_bench";
        // packPage's handle is null when packing fails; loadedPage checks for that.
        handle = qzk_bench::packPage(dir, "bench.xml", pageXml());
        XGUI::SetUIArchive(handle);
    }
    waf_archive* handle = nullptr;
};

XGUI::UIDialog* loadedPage(benchmark::State& state) {
    // Built on the first call only; the archive stays set for the rest of the process and its
    // directory is left in place.
    static Archive archive;
    if (archive.handle == nullptr) {
        state.SkipWithError("the page archive could not be packed");
        return nullptr;
    }
    auto* page = new XGUI::UIDialog;
    // The check passes only when GetControlNums reports 35, the 20 + 10 + 5 top-level controls.
    if (!page->Load("bench.xml") || page->GetControlNums() != 35) {
        state.SkipWithError("the page did not load");
        delete page;
        return nullptr;
    }
    // Activated on every load so that updates run animated frames.
    page->ActiveAnimation("loop", true);
    return page;
}

void BM_PageTouch(benchmark::State& state) {
    XGUI::UIDialog* page = loadedPage(state);
    if (page == nullptr) return;
    for (auto _ : state) {
        // (40, 5) lies in button b1's box, x 32 to 62 and y 0 to 16.
        page->MsgProc(XGUI::UIMessage{XGUI::UIMSG_TOUCH_DOWN, 40, 5, 0});
        page->MsgProc(XGUI::UIMessage{XGUI::UIMSG_TOUCH_UP, 40, 5, 0});
    }
    state.SetLabel("touch down + up, 60 controls");
    delete page;
}
BENCHMARK(BM_PageTouch);

void BM_PageAnimatedUpdate(benchmark::State& state) {
    XGUI::UIDialog* page = loadedPage(state);
    if (page == nullptr) return;
    for (auto _ : state) page->OnUpdate(Fixed::fromRaw(136));
    state.SetLabel("60 controls, 30 animated");
    delete page;
}
BENCHMARK(BM_PageAnimatedUpdate);

void BM_PageGetControlByName(benchmark::State& state) {
    XGUI::UIDialog* page = loadedPage(state);
    if (page == nullptr) return;
    // g4c4 is the last control written by pageXml.
    for (auto _ : state) benchmark::DoNotOptimize(page->GetControl("g4c4"));
    state.SetLabel("the last of 60");
    delete page;
}
BENCHMARK(BM_PageGetControlByName);

void BM_PageLoad(benchmark::State& state) {
    // This call only checks that the archive and page load; each timed iteration then loads a
    // fresh dialog whose destruction is also timed.
    XGUI::UIDialog* page = loadedPage(state);
    if (page == nullptr) return;
    delete page;
    for (auto _ : state) {
        XGUI::UIDialog p;
        benchmark::DoNotOptimize(p.Load("bench.xml"));
    }
    state.SetLabel("60 controls from the archive");
}
BENCHMARK(BM_PageLoad);

}  // namespace
