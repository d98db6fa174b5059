// The scene ids of the garage state. They sit beside the pages that the race
// and the garage share (the level-up page pushes the garage's bonus round),
// below the garage module, which builds on this one.
#pragma once
#include <cstdint>

enum EROVADARARSCENE : int32_t {
    ERS_GARAGE_ROUND = 0,
    ERS_BONUS_ROUND = 1,
    ERS_TIMES_UP = 2,
    ERS_ALL_TIGHTENED = 3,
    ERS_BONUS_INFO = 4,
    ERS_BONUS_END = 5,
    ERS_PAUSE = 6,
    ERS_CONTROLS = 7,
    ERS_LEVEL_UP = 8,
    ERS_RACE_END_OPTION = 9,
    ERS_COUNT = 10,
};
