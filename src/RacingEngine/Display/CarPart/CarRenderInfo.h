// CarRenderInfo: what the kart renderer draws one kart with: its car part,
// whether it is computer-driven, and the darkened look.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Car/Driver/SCarPart.h"

class CarRenderInfo {
public:
    void set_dark(bool on) { mDark = on; }
    bool isDark() const { return mDark; }

    SCarPart mPart;
    Boolean mIsAI = False;
    Boolean mMenu = False;
    bool mDark = false;
};
