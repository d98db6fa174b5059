// The logging helpers that the game's flows call: they add the game's
// vocabulary (game-mode codes, play-area ids by mode and track, activity
// codes, level texts) and reach the game manager's learning-log object.
// Nothing is logged while no logging object exists.
#pragma once
#include <string>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumDefs.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Logging.h"

enum LoggingGameMode {
    LOGGING_QUICK_RACE = 0,
    LOGGING_TOURNAMENT = 1,
    LOGGING_DRIVING_SCHOOL = 2,
    LOGGING_UNDEFINED = 3,
    LOGGING_GARAGE_ROUND = 4,
};

// The play-area id of a mode and track (0 for any other).
int GameAreaId(LoggingGameMode mode, int track);

void GameStart(LoggingGameMode mode);
void GameExit();
// Opens the play area of the current mode and the running race's track.
void GameAreaStart();
// Opens the play area of the current mode and the given track: the track
// is chosen before its race exists.
void GameAreaStart(int track);
void GameAreaExit();
// The curriculum manager's current gadget at its recorded level.
void ActivityStart();
// A gadget that may run on a custom word list.
void ActivityStart(GADGET_TYPE gadget);
void ActivityExit(int score, ActivityExitReason reason);
// The params are not passed on: the record's params are always empty.
void LogQuestion(AnswerType type, int questionId, const std::string& params, const std::string& answer, int time);
void LogHintRequest(int questionId, const std::string& params);
// Reports the game badge (ids counting from 0) as the device achievement
// badge + 1.
void LogAchievement(int badge);
// The open activity's new level from the level record; the arguments are
// not used.
void LevelUp(int level, int subLevel);
void LevelDown(int level, int subLevel);
