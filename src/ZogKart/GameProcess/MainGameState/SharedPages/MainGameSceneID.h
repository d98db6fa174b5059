// The scene ids of the main game state's scene table.
#pragma once
#include <cstdint>

enum EMainGameScene : int32_t {
    EMGS_NONE = 0,
    EMGS_MAIN_GAME = 1,
    EMGS_TRACK_VIEWER = 2,
    EMGS_KART_VIEWER = 3,
    EMGS_PVS_COMPUTER = 4,
    EMGS_PAUSE = 6,
    EMGS_QUICK_RACE_RESULT = 9,
    EMGS_RESULT_AFTER_QUICK_RACE = 10,
    EMGS_STAGING_LIGHT = 11,
    EMGS_CONTROLS = 12,
    EMGS_TOURNAMENT_RACE_END = 13,
    EMGS_TOURNAMENT_TOTAL_END = 14,
    EMGS_TOURNAMENT_WINNER = 15,
    EMGS_TUTORIAL_WORD_BUILDER = 16,
    EMGS_TUTORIAL_JELLYFISH = 17,
    EMGS_TUTORIAL_POWERUP = 18,
    EMGS_LEVEL_UP = 19,
    EMGS_QP_RACE_END_OPTION = 20,
    EMGS_TM_RACE_END_OPTION = 21,
    EMGS_COUNT = 22,
};

// The play modes the menus choose.
enum QuickOrTournamentRace : int32_t {
    QTR_QUICK_RACE = 0,
    QTR_TOURNAMENT = 1,
    QTR_TUTORIAL = 2,
    QTR_UNDEFINED = 3,
    QTR_SPELLING_GARAGE = 4,
};
