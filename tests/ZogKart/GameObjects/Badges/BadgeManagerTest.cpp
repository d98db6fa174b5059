// The badge popup queue: one showing per issued badge, one at a time, with
// the step capped at 0.0334 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZogKart/GameObjects/Badges/BadgeInfoTable.h"
#include "ZogKart/GameObjects/Badges/BadgeManager.h"

namespace {

// A popup whose "in" animation lasts a given time; records every call.
class RecordingPopup : public BadgePopup {
public:
    explicit RecordingPopup(std::vector<std::string>& calls, fx32 length) : calls(calls), length(length) {}
    void EnterScene() override {
        calls.push_back("enter");
        shown = 0;
    }
    void ExitScene() override { calls.push_back("exit"); }
    bool Update(Fixed dt) override {
        calls.push_back("update " + std::to_string(dt.raw()));
        shown += dt.raw();
        return true;
    }
    void Render() override { calls.push_back("render"); }
    bool IsFinish() const override { return shown >= length; }

    std::vector<std::string>& calls;
    fx32 length;
    fx32 shown = 0;
};

class BadgeManagerTest : public ::testing::Test {
protected:
    BadgeManagerTest() { manager.setPopup(std::make_unique<RecordingPopup>(calls, 200)); }
    std::vector<std::string> calls;
    BadgeManager manager;
};

TEST_F(BadgeManagerTest, LongStepsReachThePopupCapped) {
    manager.addBadge(BADGE_COINS1000);
    manager.update(Fixed::fromRaw(2048));  // 0.5 s
    manager.update(Fixed::fromRaw(100));
    manager.update(Fixed::fromRaw(100));  // finished: leaves the queue
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "update 137", "update 100", "exit"}));
    EXPECT_TRUE(manager.GetBageMenuList().empty());
    manager.render();
    manager.update(Fixed::fromRaw(100));
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(BadgeManagerTest, TwoBadgesShowThePopupTwiceInARow) {
    manager.addBadge(BADGE_GOLD_CUP1);
    manager.addBadge(BADGE_GOLD_CUP2);
    EXPECT_EQ(manager.GetBageMenuList().size(), 2u);
    for (int i = 0; i < 6; ++i) manager.update(Fixed::fromRaw(137));
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "update 137", "update 137", "exit", "enter", "update 137",
                                               "update 137", "exit"}));
}

TEST_F(BadgeManagerTest, ABadgeDuringAShowingPopupRestartsIt) {
    manager.addBadge(BADGE_GOLD_CUP1);
    manager.update(Fixed::fromRaw(137));
    manager.render();
    manager.addBadge(BADGE_GOLD_CUP2);
    manager.update(Fixed::fromRaw(137));
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "update 137", "render", "enter", "update 137"}));
    EXPECT_EQ(manager.GetBageMenuList().size(), 2u);
}

TEST(BadgeManagerWithoutPageTest, QueuedBadgesAreDroppedWithoutAPage) {
    BadgeManager m;
    m.addBadge(BADGE_GOLD_CUP1);
    m.addBadge(BADGE_GOLD_CUP2);
    m.render();
    m.update(Fixed::fromRaw(137));
    m.update(Fixed::fromRaw(137));
    EXPECT_TRUE(m.GetBageMenuList().empty());
}

TEST(BadgeNumberTest, AchievementNumbersSkipTheUnusedOnes) {
    const int expect[][2] = {{0, 0}, {3, 3}, {4, 5}, {7, 8}, {8, 10}, {26, 28}, {35, 37}, {36, 49}};
    for (const auto& e : expect) EXPECT_EQ(badgeAchievementNumber(static_cast<BadgeID>(e[0])), e[1]) << e[0];
}

}  // namespace
