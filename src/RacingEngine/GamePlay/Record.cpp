// RaceRecord: default values.
#include "RacingEngine/GamePlay/Record.h"

// Only mByte0, mByte1, mByte3 and mSecond change; mFirst and mByte2 keep their values, and mByte1
// takes whatever mByte2 holds now.
void RaceRecord::resetDefault() {
    mByte3 = 0;
    mByte0 = 5;
    mByte1 = mByte2;
    mSecond = 0;
}
