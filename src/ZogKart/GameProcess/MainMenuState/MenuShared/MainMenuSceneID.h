// The scene ids of the main menu state: one per front-end page, used by every
// page that pushes another and by the code that hands over to the state.
#pragma once
#include <cstdint>

enum EMAINMENUSCENE : int32_t {
    EMMS_MAIN_MENU = 0,
    EMMS_PLAY_MODES = 1,
    EMMS_QUICK_RACE_START = 2,
    EMMS_QUICK_RACE_PAUSE = 3,
    EMMS_TUTORIAL = 4,
    EMMS_TRACK_SELECT = 5,
    EMMS_KART_SELECT = 6,
    EMMS_OPTIONS = 7,
    EMMS_CONTROLS = 8,
    EMMS_TOURNAMENT_CUP = 9,
    EMMS_BADGES = 10,
    EMMS_SETTINGS = 11,
    EMMS_TOURNAMENT_RECORD = 12,
    EMMS_CUP_RECORD = 13,
    EMMS_RACE_RECORD = 14,
    EMMS_TRACK_LOCK_INFO = 15,
    EMMS_CONFIRM_UNLOCK_TRACK = 16,
    EMMS_TRACK_UNLOCKED_INFO = 17,
    EMMS_MICROMODS = 18,
    EMMS_MICROMODS_POPUP = 19,
    EMMS_CREDITS = 20,
    EMMS_SPLASH = 21,
    EMMS_EXPANSION_POPUP = 22,
    EMMS_TRACK_PREVIEW = 23,
    EMMS_COUNT = 24,
};
