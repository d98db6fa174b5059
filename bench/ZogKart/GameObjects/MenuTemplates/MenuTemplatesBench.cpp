// Speed of the menu decorations' per-frame work: one bubble's update (rise
// or wait, without a sprite) and one frame of a paged list's turn over
// three Grids (placing and recomputing every page).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "General/XGUI/UIContainer.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuListMenu.h"

namespace {

void BM_BubbleUpdate(benchmark::State& state) {
    BubbleAnimation bubble;
    bubble.StartAnimation();
    for (auto _ : state) {
        bubble.Update(Fixed::fromRaw(68));
        benchmark::DoNotOptimize(bubble.y());
    }
}
BENCHMARK(BM_BubbleUpdate);

// A list of three Grids made without a page, turning right and back.
class BenchList : public XGUI::MenuListMenu {
public:
    explicit BenchList(GameState* owner) : MenuListMenu(owner) {}
    void Init() override {
        mPageCount = 3;
        InitSpace();
        for (int i = 0; i < 3; ++i) {
            grids.push_back(std::make_unique<XGUI::UIContainer>(nullptr));
            grids.back()->SetPos(320 * i, 20);
            grids.back()->SetSize(320, 200);
            grids.back()->UpdateRects();
            mPages[i] = grids.back().get();
        }
        InitOriginalLeftTop();
    }
    void EventHandler(unsigned int, XGUI::UIControl*, void*) override {}
    std::vector<std::unique_ptr<XGUI::UIContainer>> grids;
};

void BM_PagedListTurnFrame(benchmark::State& state) {
    GameState owner;
    BenchList list(&owner);
    list.Init();
    for (auto _ : state) {
        if (list.GetTurnState() == XGUI::MenuListMenu::TURN_NONE) {
            if (list.CanTurnRight())
                list.StartTurnRight();
            else
                list.StartTurnLeft();
        }
        list.Update(Fixed::fromRaw(68));
        benchmark::DoNotOptimize(list.GetPage(0)->GetPosX());
    }
}
BENCHMARK(BM_PagedListTurnFrame);

}  // namespace
