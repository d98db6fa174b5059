// Hack Curricular: the selector's keys and drawing, and the curriculum
// manager's answers shown in the popup. The title's curriculum has five
// gadgets of four levels, each level one sub-level.
#include <gtest/gtest.h>

#include <algorithm>

#include "General/Base/Singleton.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/PlayerProfile/LevelRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameProcess/ArtViewerState/CheatMenuScene.h"
#include "ZogKart/GameProcess/ArtViewerState/CurricularSelectItem.h"
#include "ZogKart/GameProcess/ArtViewerState/DeveloperScene.h"
#include "ZogKart/GameProcess/ArtViewerState/HackCurricularScene.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"
#include "tests/ZogKart/GameProcess/ArtViewerState/DeveloperFixture.h"

using namespace devfix;

namespace {

const qzk_test::Rgba kPurple{160, 32, 240, 255};

class HackCurricularTest : public DeveloperTest {
protected:
    void openHack() {
        startDeveloper();
        press(kDown);
        press(kA);
        CheatMenuScene* cheats = developer()->GetMenu()->GetCheatMenu();
        ASSERT_EQ(top(), cheats);
        for (int i = 0; i < 3; ++i) press(kDown);
        press(kA);
        hack = cheats->GetHackMenu();
        ASSERT_EQ(top(), hack);
        selector = hack->GetSelector();
        ASSERT_NE(selector, nullptr);
    }
    // Sets the selector to g.l.s with its keys, from any values.
    void dial(int g, int l, int s) {
        const int target[3] = {g, l, s};
        while (selector->GetColumn() != 0) press(kRight);
        for (int column = 0; column < 3; ++column) {
            while (selector->GetValues()[column] != target[column]) press(kDown);
            press(kRight);
        }
    }
    std::string answer() {
        press(kA);
        std::string text = popupText();
        if (popup() != nullptr) closePopup();
        return text;
    }
    HackCurricularScene* hack = nullptr;
    CurricularSelectItem* selector = nullptr;
};

struct Pixels {
    int left = 1000, right = -1;  // of every lit pixel
    int purpleLeft = 1000, purpleRight = -1, whiteLeft = 1000, whiteRight = -1;
};

Pixels selectorPixels(int top, int bottom) {
    Pixels p;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < qzk_test::kScreenWidth; ++x) {
            const qzk_test::Rgba c = qzk_test::readPixel(x, y);
            if (c.r == 0 && c.g == 0 && c.b == 0) continue;
            p.left = std::min(p.left, x);
            p.right = std::max(p.right, x);
            if (c == kPurple) {
                p.purpleLeft = std::min(p.purpleLeft, x);
                p.purpleRight = std::max(p.purpleRight, x);
            }
            if (c == qzk_test::kWhite) {
                p.whiteLeft = std::min(p.whiteLeft, x);
                p.whiteRight = std::max(p.whiteRight, x);
            }
        }
    return p;
}

}  // namespace

TEST_F(HackCurricularTest, TheSelectorIsCentredWithTheSelectedDigitInPurple) {
    openHack();
    EXPECT_EQ(selector->ValueText(), "0.0.1");
    const int h1 = XFontManager::instance()->getFontHeight(1);
    const int h4 = XFontManager::instance()->getFontHeight(4);
    ASSERT_GT(h4, 0);
    // Title, separator and caption, then the selector three font-4 lines high.
    EXPECT_EQ(selector->GetY(), 10 + 3 * h1);
    EXPECT_EQ(selector->GetHeight(), 3 * h4);
    const int top = selector->GetY() + h4, bottom = selector->GetY() + 2 * h4;
    draw();
    // The caption stays grey; nothing lies in the selector's first line.
    EXPECT_EQ(brightest(10 + 2 * h1, 10 + 3 * h1), 128);
    EXPECT_EQ(brightest(selector->GetY(), top), -1);

    Pixels p = selectorPixels(top, bottom);
    ASSERT_GE(p.right, 0);
    EXPECT_LE(std::abs((p.left + p.right + 1) - qzk_test::kScreenWidth), 4) << p.left << " " << p.right;
    // The sub-level, the last digit, is purple; the rest is white.
    ASSERT_GE(p.purpleRight, 0);
    ASSERT_GE(p.whiteRight, 0);
    EXPECT_GT(p.purpleLeft, p.whiteRight);

    // Two steps left select the gadget, the first digit.
    press(kLeft);
    press(kLeft);
    EXPECT_EQ(selector->GetColumn(), 0);
    draw();
    p = selectorPixels(top, bottom);
    ASSERT_GE(p.purpleRight, 0);
    EXPECT_LT(p.purpleRight, p.whiteLeft);
}

TEST_F(HackCurricularTest, KeysWrapValuesAndColumns) {
    openHack();
    press(kLeft);  // the level column
    press(kUp);    // 0 - 1 wraps to 9
    EXPECT_EQ(selector->GetValues(), (std::vector<int32_t>{0, 9, 1}));
    press(kDown);  // 9 + 1 wraps to 0
    press(kDown);
    EXPECT_EQ(selector->GetValues(), (std::vector<int32_t>{0, 1, 1}));
    press(kRight);
    press(kRight);  // right from the sub-level wraps to the gadget
    EXPECT_EQ(selector->GetColumn(), 0);
    press(kLeft);
    EXPECT_EQ(selector->GetColumn(), 2);
    press(kHome);  // other keys change nothing
    EXPECT_EQ(selector->GetValues(), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(selector->GetColumn(), 2);
}

TEST_F(HackCurricularTest, TheCurriculumManagerAnswersInThePopup) {
    openHack();
    using Managers = Singleton<CurriculumManager, Tag_Singleton_Manual>;
    // A at once sends 0.0.1: the override goes off for every gadget.
    EXPECT_EQ(answer(), "Curriculum Hacking turned off\n for all gadgets.\n(gadgetId is 0)");

    dial(5, 2, 1);
    EXPECT_EQ(answer(), "Levels set successfully for gadget\n Diredoro Zuzuda");
    LevelRecord* levels = gm->profile->getRecord<LevelRecord>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getCurriculum(), 4);
    EXPECT_EQ(levels->entry(4).level, 2);
    EXPECT_EQ(levels->entry(4).subLevel, 1);
    Curriculum* fifth = Managers::instance()->GetCurriculum(static_cast<GADGET_TYPE>(5));
    ASSERT_NE(fifth, nullptr);
    EXPECT_TRUE(fifth->isHacked());
    EXPECT_EQ(fifth->getLevelId(), 2);

    dial(6, 1, 1);
    EXPECT_EQ(answer(), "Wrong gadget ID. (ID 1 ~ 5)");
    dial(1, 5, 1);
    EXPECT_EQ(answer(), "Wrong level ID. (ID 1 ~ 4)");
    dial(1, 1, 2);
    EXPECT_EQ(answer(), "Wrong sublevel ID. \nID should be 1 ~ 1");

    dial(0, 0, 1);
    EXPECT_EQ(answer(), "Curriculum Hacking turned off\n for all gadgets.\n(gadgetId is 0)");
    EXPECT_FALSE(fifth->isHacked());
}

TEST_F(HackCurricularTest, BGoesBackToTheCheatMenu) {
    openHack();
    CheatMenuScene* cheats = developer()->GetMenu()->GetCheatMenu();
    press(kB);
    EXPECT_EQ(top(), cheats);
    EXPECT_EQ(cheats->GetSelectedItem()->GetText(), "Hack Curricular");
    EXPECT_EQ(hack->GetSelector(), nullptr);
    // Entering again starts the selector at 0.0.1 on the sub-level.
    press(kA);
    ASSERT_EQ(top(), hack);
    ASSERT_NE(hack->GetSelector(), nullptr);
    EXPECT_EQ(hack->GetSelector()->ValueText(), "0.0.1");
    EXPECT_EQ(hack->GetSelector()->GetColumn(), 2);
}
