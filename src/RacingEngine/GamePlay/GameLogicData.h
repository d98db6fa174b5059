// The game logic data: the car and track tables of the race rules, one
// singleton created at start-up and deleted at exit. The tables are not
// filled here yet; the object marks the place they take.
#pragma once

class GameLogicData {
public:
    static void sCreate();
    static void sDestroy();
    static GameLogicData* sInstance() { return sGameLogicData; }

private:
    GameLogicData() = default;
    ~GameLogicData() = default;
    static GameLogicData* sGameLogicData;
};
