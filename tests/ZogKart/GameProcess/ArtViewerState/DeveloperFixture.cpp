// The developer state's bench.
#include "tests/ZogKart/GameProcess/ArtViewerState/DeveloperFixture.h"

#include <algorithm>

#include "ZogKart/GameProcess/Popup/PopupMsg.h"
#include "tests/Support/TestSupport.h"

namespace devfix {

// Starts at -1, so a range with no lit pixel, or rows clamped to nothing, answers -1; only
// channels above zero can raise it.
int brightest(int top, int bottom) {
    int best = -1;
    // Rows are clamped to [0, screen height), so bands reaching past the screen read only rows
    // that exist.
    for (int y = std::max(top, 0); y < std::min(bottom, qzk_test::kScreenHeight); ++y)
        for (int x = 10; x < qzk_test::kScreenWidth; ++x) {
            const qzk_test::Rgba c = qzk_test::readPixel(x, y);
            const int m = std::max({c.r, c.g, c.b});
            if (m > 0) best = std::max(best, m);
        }
    return best;
}

void DeveloperTest::startDeveloper(const titlefix::TitleOptions& options) {
    // The empty marker file must exist in the title folder before start; without it the developer
    // state never becomes current.
    ASSERT_TRUE(qzk_test::writeFile(dir / "tremlis", ""));
    start(options);
    frames(3);
    ASSERT_NE(developer(), nullptr);
    ASSERT_EQ(static_cast<GameState*>(developer()), gm->GetCurrentState());
}

DeveloperState* DeveloperTest::developer() const {
    return dynamic_cast<DeveloperState*>(gm->GetState(AppGameManager::SLOT_DEVELOPER));
}

IScene* DeveloperTest::top() const {
    return gm->GetCurrentState() != nullptr ? gm->GetCurrentState()->GetCurrentScene() : nullptr;
}

void DeveloperTest::press(uint32_t key) {
    // Down and up are sent back to back, so the key is already released when the frame runs.
    gm->InputMsgHandler(InputMessage{IMT_KEY_DOWN, key, 0, 0});
    gm->InputMsgHandler(InputMessage{IMT_KEY_UP, key, 0, 0});
    frames(1);
}

void DeveloperTest::frames(int n) {
    for (int i = 0; i < n; ++i) frame(68);
}

void DeveloperTest::draw() { gm->Render(); }

PopupMsg* DeveloperTest::popup() const { return dynamic_cast<PopupMsg*>(top()); }

std::string DeveloperTest::popupText() const {
    if (popup() == nullptr) return "";
    std::string text = popup()->text();
    // Only one trailing line end goes: "Karts are unlocked.\n" becomes "Karts are unlocked.",
    // while inner line breaks stay.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

void DeveloperTest::closePopup() {
    ASSERT_NE(popup(), nullptr);
    frames(20);  // the opening fade lasts 0.3 s
    press(kA);
    // The second wait lets the popup leave the stack before the check below.
    frames(20);
    ASSERT_EQ(popup(), nullptr);
}

}  // namespace devfix
