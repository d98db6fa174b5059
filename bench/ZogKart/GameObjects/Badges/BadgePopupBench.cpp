// Speed of the badge popup: one frame of a showing popup (the queue's step
// and the page's animated update), and a whole showing from the badge to
// the popup leaving the queue.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "General/External/waf/wafexp.h"
#include "General/XGUI/UIArchive.h"
#include "ZogKart/GameObjects/Badges/BadgeManager.h"
#include "bench/Support/PackedPage.h"

namespace {

// The popup page: a label whose "in" fades it in and out over the given
// seconds.
std::string popupPage(double seconds) {
    const std::string in = "<AnimationSet Name=\"in\" KeyFrameNum=\"3\"><KeyFrame Time=\"0\" Opacity=\"0\"/>"
                           "<KeyFrame Time=\"0.3\" Opacity=\"1\"/><KeyFrame Time=\"" +
                           std::to_string(seconds) + "\" Opacity=\"0\"/></AnimationSet>";
    return "<Page><Label Name=\"Instruction\" Id=\"0\" x=\"80\" y=\"44\" Width=\"200\" Height=\"24\" Content=\"\" "
           "AnimSetNum=\"1\">" +
           in + "</Label></Page>";
}

// The page packed by the project's archive tool and handed to the GUI.
struct Archive {
    explicit Archive(double seconds) {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("qzk_badge_bench_" + std::to_string(static_cast<int>(seconds)));
        handle = qzk_bench::packPage(dir, BadgeMenu::kPageName, popupPage(seconds));
    }
    ~Archive() {
        if (handle != nullptr) waf_archive_close(handle);
    }
    waf_archive* handle = nullptr;
};

// A popup whose "in" lasts 1000 s, so every frame is a showing frame.
void BM_ShowingPopupFrame(benchmark::State& state) {
    Archive archive(1000.0);
    if (archive.handle == nullptr) return state.SkipWithError("the page archive could not be packed");
    XGUI::SetUIArchive(archive.handle);
    {
        BadgeManager manager;
        manager.addBadge(BADGE_COINS1000);
        manager.update(Fixed::fromRaw(68));
        if (manager.GetBageMenuList().empty() || manager.GetBageMenuList().front()->IsFinish())
            return state.SkipWithError("the popup did not stay");
        // Every 10000 frames (about 167 s) a further badge restarts the popup
        // before its "in" could end.
        int frames = 0;
        for (auto _ : state) {
            if (++frames == 10000) {
                manager.addBadge(BADGE_COINS1000);
                frames = 0;
            }
            manager.update(Fixed::fromRaw(68));
        }
        if (manager.GetBageMenuList().empty()) return state.SkipWithError("the popup ended during the run");
        state.SetLabel("queue step + page update, 1/60 s");
    }
    XGUI::SetUIArchive(nullptr);
}
BENCHMARK(BM_ShowingPopupFrame);

// One badge shown whole: 1 s of "in" at the longest step, 31 updates.
void BM_WholeShowing(benchmark::State& state) {
    Archive archive(1.0);
    if (archive.handle == nullptr) return state.SkipWithError("the page archive could not be packed");
    XGUI::SetUIArchive(archive.handle);
    {
        BadgeManager manager;
        for (auto _ : state) {
            manager.addBadge(BADGE_COINS1000);
            while (!manager.GetBageMenuList().empty()) manager.update(Fixed::fromRaw(BadgeManager::kLongestPopupStep));
        }
        state.SetLabel("enter, 31 steps, exit");
    }
    XGUI::SetUIArchive(nullptr);
}
BENCHMARK(BM_WholeShowing);

}  // namespace
