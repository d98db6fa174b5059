// The garage round state. Its scenes are not built yet; it runs as a state without scenes.
#pragma once
#include <cstdint>

#include "General/BaseFramework/GameState.h"

// Where the garage round was entered from.
enum EEnterRovaDararFrom : int32_t { ERDF_DEVELOPER_MENU = 0, ERDF_MAIN_MENU = 1, ERDF_TOURNAMENT_END = 2 };

class RovadararState : public GameState {
public:
    RovadararState();
    ~RovadararState() override;

    // Set by the caller before it launches the state; kept for the state's
    // entry, which does not read it yet.
    void EnterFrom(EEnterRovaDararFrom from) { mEnterFrom = from; }
    EEnterRovaDararFrom GetEnterFrom() const { return mEnterFrom; }

private:
    EEnterRovaDararFrom mEnterFrom = ERDF_DEVELOPER_MENU;
};
