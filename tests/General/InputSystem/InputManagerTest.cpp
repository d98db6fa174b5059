// The input manager singleton: one update turns both devices' samples into
// frame state; the latched pair stays empty.
#include <gtest/gtest.h>

#include "General/InputSystem/InputManager.h"

namespace {

TEST(InputManager, UpdateDrivesPadAndScreen) {
    InputManager* im = InputManager::instance();
    EXPECT_EQ(im, (Singleton<InputManager, Tag_Singleton_Auto>::instance()));
    im->getGamePad().setKeyValue(BUTTON_A | BUTTON_PAUSE);
    im->getTouchScreen().setTpData(TPData{12, 34, true});
    im->update();
    EXPECT_EQ(im->getGamePad().getPressed(), 0x110u);
    EXPECT_TRUE(im->getTouchScreen().isPointerHit());
    EXPECT_EQ(im->getLatchedPrev(0), 0);
    EXPECT_EQ(im->getLatchedPrev(1), 0);

    im->reset();
    EXPECT_EQ(im->getGamePad().getCurrent(), 0u);
    EXPECT_FALSE(im->getTouchScreen().isDown());
    im->getGamePad().setKeyValue(0);
    im->getTouchScreen().setTpData(TPData{});
    im->update();
    im->reset();
}

}  // namespace
