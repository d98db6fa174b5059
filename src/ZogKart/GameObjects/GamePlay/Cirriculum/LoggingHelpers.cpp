// The logging helpers over the game manager's learning-log object.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"

#include <cstdio>

#include "General/Base/Singleton.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"
#include "ZogKart/GameObjects/GameServices.h"

namespace {

// Indexed by the LoggingGameMode value. GameStart only passes 0 to 4, so mode 3 logs "UNDEFINED"
// and mode 4 logs "CYG".
const char* const gmstr[5] = {"QP", "TM", "HTP", "UNDEFINED", "CYG"};
// Indexed by gadget number through activityCode, which reads only entries 1 to 5, so entry 0 is
// never read.
const char* const gastr[6] = {"", "SLL", "LGS", "BAW", "JYF", "GAR"};

// The mode of the open game, which GameAreaId reads. It is LOGGING_UNDEFINED before any GameStart
// and after GameExit, and then every track gives area 0.
LoggingGameMode mGameMode = LOGGING_UNDEFINED;
// Nonzero while a play area is open. GameAreaStart checks it to close the previous area before
// opening the next one.
int mGameAreaId = 0;
// The gadget of the open activity, or GADGET_NONE after ActivityExit. The level helpers below read
// it to name the level that changed.
int mActivity = GADGET_NONE;

// Null when the game services hold no learning-log object, so every helper checks the result
// before each call.
Logging* logging() { return GetGameServices().logging; }
CurriculumManager* manager() { return Singleton<CurriculumManager, Tag_Singleton_Manual>::instance(); }

// Any gadget outside 1 to 5 gets an empty activity code.
const char* activityCode(int gadget) { return gadget >= 1 && gadget <= 5 ? gastr[gadget] : ""; }

// Tracks in the order 0, 8, 1, 9, 2, 10, 4, 12, 3, 11, 5, 13, 6, 14, 7, 15.
struct AreaTable {
    int tournament[16] = {};
    int quickRace[16] = {};
    // The i-th track in order gets tournament id tm[i] and quick-race id 13 + i. For example,
    // track 8 is order[1], so it gets tournament id 2 and quick-race id 14.
    AreaTable() {
        const int order[16] = {0, 8, 1, 9, 2, 10, 4, 12, 3, 11, 5, 13, 6, 14, 7, 15};
        const int tm[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 27, 27, 28, 28};
        for (int i = 0; i < 16; ++i) {
            tournament[order[i]] = tm[i];
            quickRace[order[i]] = 13 + i;
        }
        // Without these four lines, tracks 6, 14, 7 and 15 would get quick-race ids 25 to 28, and
        // GameAreaId already gives 25 to the garage round and 26 to the driving school.
        quickRace[6] = 29;
        quickRace[14] = 30;
        quickRace[7] = 31;
        quickRace[15] = 32;
    }
};

}  // namespace

int GameAreaId(LoggingGameMode mode, int track) {
    // Built once, on the first call.
    static const AreaTable table;
    // These two modes ignore the track, so they still get an id when there is no race (track -1).
    if (mode == LOGGING_DRIVING_SCHOOL) return 26;
    if (mode == LOGGING_GARAGE_ROUND) return 25;
    // The tutorial track 16 and a missing track (-1) both give area 0.
    if (track < 0 || track > 15) return 0;
    if (mode == LOGGING_TOURNAMENT) return table.tournament[track];
    if (mode == LOGGING_QUICK_RACE) return table.quickRace[track];
    return 0;
}

void GameStart(LoggingGameMode mode) {
    // An out-of-range mode is dropped and leaves the current mode unchanged.
    if (mode < LOGGING_QUICK_RACE || mode > LOGGING_GARAGE_ROUND) return;
    mGameMode = mode;
    if (logging() != nullptr) logging()->logGameStart(gmstr[mode]);
}

void GameExit() {
    mGameMode = LOGGING_UNDEFINED;
    if (logging() != nullptr) logging()->logGameExit();
    std::printf("[LOGGING] Game exit");
}

void GameAreaStart() {
    const RaceFacts* facts = GetRaceFacts();
    GameAreaStart(facts != nullptr ? facts->trackId() : -1);
}

void GameAreaStart(int track) {
    // An area that is still open is exited first, so every start in the log has a matching exit.
    if (mGameAreaId != 0) {
        mGameAreaId = 0;
        if (logging() != nullptr) logging()->logGameAreaExit();
    }
    // The id depends on the mode set by the last GameStart, so GameStart must come before
    // GameAreaStart.
    mGameAreaId = GameAreaId(mGameMode, track);
    if (logging() != nullptr) logging()->logGameAreaStart(std::to_string(mGameAreaId));
}

void GameAreaExit() {
    mGameAreaId = 0;
    if (logging() != nullptr) logging()->logGameAreaExit();
}

void ActivityStart() {
    if (mActivity != GADGET_NONE) std::printf("[LOGGING] Previous activity not exited properly.\n");
    // The level text is the manager's recorded level for the current gadget.
    mActivity = manager()->mCurGadget;
    if (logging() != nullptr)
        logging()->logActivityStart(activityCode(mActivity), "", manager()->GetLevelStr(static_cast<GADGET_TYPE>(mActivity)));
}

void ActivityStart(GADGET_TYPE gadget) {
    CurriculumManager* m = manager();
    mActivity = gadget;
    // When a custom word list initialises, the start is logged with an empty level and the list is
    // then started. The curriculum level text is used only when no list initialises.
    if (m->initCyo()) {
        if (logging() != nullptr) logging()->logActivityStart(activityCode(gadget), "", "");
        m->startCyo();
        return;
    }
    if (logging() != nullptr) logging()->logActivityStart(activityCode(gadget), "", m->GetLevelStr(gadget));
}

void ActivityExit(int score, ActivityExitReason reason) {
    // The activity is cleared before logging, so the level helpers that follow read GADGET_NONE.
    mActivity = GADGET_NONE;
    if (logging() != nullptr) logging()->logActivityExit(score, reason);
}

void LogQuestion(AnswerType type, int questionId, const std::string&, const std::string& answer, int time) {
    if (logging() != nullptr) logging()->logQuestion(type, questionId, "", answer, time);
}

void LogHintRequest(int questionId, const std::string& params) {
    if (logging() != nullptr) logging()->logHintRequest(questionId, params);
}

void LogAchievement(int badge) {
    if (logging() != nullptr) logging()->logAchievementEarned(static_cast<uint16_t>(badge + 1));
}

void LevelUp(int, int) {
    // The level text is read from the manager after the change, for the gadget that ActivityStart
    // recorded.
    if (logging() != nullptr) logging()->logLevelUp(manager()->GetLevelStr(static_cast<GADGET_TYPE>(mActivity)));
}

void LevelDown(int, int) {
    if (logging() != nullptr) logging()->logLevelDown(manager()->GetLevelStr(static_cast<GADGET_TYPE>(mActivity)));
}
