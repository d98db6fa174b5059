// IMainGameScene: the race's main scene of the main game state as the pages
// and the launch quiz below it reach it: what the level-up notice calls when
// it closes, the pause menu's restart, the quiz's start boost and the
// player's animation under the quiz. The race flow gives the scene its body.
#pragma once
#include "General/BaseFramework/IScene.h"

class IMainGameScene : public IScene {
public:
    // The level-up notice closed: the scene goes on to its result screens.
    virtual void OnLevelUpPopOK() = 0;
    // The pause menu's restart: the race starts again from its ready flow.
    // A scene without a race flow has no race to restart.
    virtual void RestartRace() {}
    // The launch quiz is over with boostLevel right answers: the race goes
    // on with that start boost. A scene without a race flow has no race.
    virtual void AddPlayerBoostAndBegingRace(int boostLevel) {}
    // The player driver's animation while the race is frozen under the
    // launch quiz (dt in fx32 seconds). A scene without a race has no driver.
    virtual void UpdatePlayer(long dt) {}
};
