// The device learning log: scopes, records and console lines.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/WnLogging.h"

#include <cstdio>

#include "Platform/AppManager.h"
#include "Platform/LTM.h"
#include "Platform/LogFile.h"
#include "Platform/SystemData.h"
#include "Platform/ThornwispLogData.h"

using namespace LogData::Thornwisp;

namespace {

// Title, game, area and activity records go to the device's log file.
void toDevice(const CLogData& record) { CLogFile::Instance()->Append(record); }
// Custom-list, level, tutorial, hint and answer records go to the running application's log file.
void toApplication(const CLogData& record) { CAppManager::Instance()->GetLogFile()->Append(record); }
Glib::ustring text(const std::string& s) { return Glib::ustring(s); }

}  // namespace

void WnLogging::logTitleStart() {
    // A title that is still open is closed with reason 3 before a new one opens.
    if (mTitleOpen) logTitleExit(3);
    LTM::CMetaInfo meta(CSystemData::Instance()->GetCurrentTitlePath());
    // Without valid meta info nothing is written and the title stays closed, so every later call
    // that needs the title is skipped.
    if (!meta.IsValid()) return;
    std::printf("TitleStart\n");
    toDevice(CTitleStart(meta.GetProductId(), meta.GetPartNumber(), meta.GetPackageVersion(), 1));
    mTitleOpen = true;
}

void WnLogging::logTitleExit(TitleExitReason reason) {
    if (!mTitleOpen) return;
    // Inner scopes close innermost first, the activity with score 0 and reason 5, so each open
    // start gets its exit record before the title's.
    if (mActivityOpen) logActivityExit(0, 5);
    if (mGameAreaOpen) logGameAreaExit();
    if (mGameOpen) logGameExit();
    std::printf("TitleExit reason: %u\n", static_cast<unsigned>(reason));
    toDevice(CTitleExit(reason));
    mTitleOpen = false;
}

void WnLogging::logGameStart(const std::string& id) {
    if (!mTitleOpen) return;
    // A game that is already open is closed, along with its inner scopes, before the new one
    // starts.
    if (mGameOpen) logGameExit();
    std::printf("\tGameStart id: %s\n", id.c_str());
    toDevice(CGameStart(text(id)));
    mGameOpen = true;
}

void WnLogging::logGameExit() {
    if (!mGameOpen) return;
    if (mActivityOpen) logActivityExit(0, 5);
    if (mGameAreaOpen) logGameAreaExit();
    std::printf("\tGameExit\n");
    toDevice(CGameExit());
    mGameOpen = false;
}

void WnLogging::logGameAreaStart(const std::string& id) {
    // An area needs both an open title and an open game.
    if (!mTitleOpen || !mGameOpen) return;
    if (mGameAreaOpen) logGameAreaExit();
    std::printf("\t\tGameAreaStart id: %s\n", id.c_str());
    toDevice(CGameAreaStart(text(id)));
    mGameAreaOpen = true;
}

void WnLogging::logGameAreaExit() {
    if (!mGameAreaOpen) return;
    if (mActivityOpen) logActivityExit(0, 5);
    std::printf("\t\tGameAreaExit\n");
    toDevice(CGameAreaExit());
    mGameAreaOpen = false;
}

void WnLogging::logActivityStart(const std::string& activity, const std::string& mode, const std::string& level) {
    // An activity needs all three outer scopes; an activity that is already open is ended first
    // with score 0 and reason 5.
    if (!mTitleOpen || !mGameOpen || !mGameAreaOpen) return;
    if (mActivityOpen) logActivityExit(0, 5);
    std::printf("\t\t\tActivityStart activity: %s mode: %s level: %s\n", activity.c_str(), mode.c_str(), level.c_str());
    toDevice(CActivityStart(text(activity), text(mode), text(level)));
    mActivityOpen = true;
}

void WnLogging::logActivityExit(int score, ActivityExitReason reason) {
    if (!mActivityOpen) return;
    std::printf("\t\t\tActivityExit score: %d reason: %u\n", score, static_cast<unsigned>(reason));
    toDevice(CActivityExit(score, reason));
    mActivityOpen = false;
}

void WnLogging::logCyoStart(const std::string& id, const std::string& subLevel) {
    // A list start is written only while title, game, area and activity are all open.
    if (!mTitleOpen || !mGameOpen || !mGameAreaOpen || !mActivityOpen) return;
    std::printf("\t\t\t\tCyoStart id: %s sublevel: %s\n", id.c_str(), subLevel.c_str());
    toApplication(CCyoStart(text(id), text(subLevel)));
    mCyoInUse = true;
}

void WnLogging::logCyoExit(const std::string& id, const std::string& subLevel) {
    // Only this flag is checked, and the outer exits leave it set, so a list exit is still written
    // after its activity or title has closed.
    if (!mCyoInUse) return;
    std::printf("\t\t\t\tCyoExit id: %s sublevel: %s\n", id.c_str(), subLevel.c_str());
    toApplication(CCyoExit(text(id), text(subLevel)));
    mCyoInUse = false;
}

// Level and tutorial records are written without any scope check.
void WnLogging::logLevelUp(const std::string& level) {
    std::printf("\t\t\t\tLevelUp newLevel: %s\n", level.c_str());
    toApplication(CLevelUp(text(level)));
}

void WnLogging::logLevelDown(const std::string& level) {
    std::printf("\t\t\t\tLevelDown newLevel: %s\n", level.c_str());
    toApplication(CLevelDown(text(level)));
}

void WnLogging::logTutorialStart(const std::string& id) {
    std::printf("\t\t\t\tTutorialStart id: %s\n", id.c_str());
    toApplication(CTutorialStart(text(id)));
}

void WnLogging::logTutorialExit() {
    std::printf("\t\t\t\tTutorialExit\n");
    toApplication(CTutorialExit());
}

void WnLogging::logAchievementEarned(uint16_t id) {
    // No log record is written here: the badge goes into the current player's profile, which is
    // saved at once.
    if (!mTitleOpen) return;
    std::printf("\tAchievementEarned id: %u\n", static_cast<unsigned>(id));
    LTM::CPlayerProfile profile(CSystemData::Instance()->GetCurrentPlayerID());
    profile.AddBadge(id);
    profile.Save();
}

void WnLogging::logHintRequest(int questionId, const std::string& params) {
    std::printf("\t\t\t\tHintRequest questionID: %d params: %s\n", questionId, params.c_str());
    toApplication(CHintRequest(static_cast<uint32_t>(questionId), text(params)));
}

void WnLogging::logQuestion(AnswerType type, int questionId, const std::string& params, const std::string& answer,
                            int time) {
    static const char* const kNames[6] = {"CorrectAnswer",   "CorrectAnswerTimed", "WrongAnswer",
                                          "WrongAnswerTimed", "SemiCorrectAnswer", "SemiCorrectAnswerTimed"};
    // Types outside this range write nothing; kNames is indexed by the type in enum order.
    if (type < ANSWER_CORRECT || type > ANSWER_SEMI_CORRECT_TIMED) return;
    // The three timed kinds also print and record the time.
    const bool timed = type == ANSWER_CORRECT_TIMED || type == ANSWER_WRONG_TIMED || type == ANSWER_SEMI_CORRECT_TIMED;
    if (timed)
        std::printf("\t\t\t\t%s questionID: %d params: %s answer: %s time: %d\n", kNames[type], questionId,
                    params.c_str(), answer.c_str(), time);
    else
        std::printf("\t\t\t\t%s questionID: %d params: %s answer: %s\n", kNames[type], questionId, params.c_str(),
                    answer.c_str());
    const uint32_t id = static_cast<uint32_t>(questionId);
    const Glib::ustring p = text(params), a = text(answer);
    // Each answer kind maps to its own record type, and the timed ones carry the time.
    switch (type) {
        case ANSWER_CORRECT: toApplication(CCorrectAnswer(id, p, a)); break;
        case ANSWER_CORRECT_TIMED: toApplication(CCorrectAnswerTimed(id, p, a, static_cast<uint32_t>(time))); break;
        case ANSWER_WRONG: toApplication(CWrongAnswer(id, p, a)); break;
        case ANSWER_WRONG_TIMED: toApplication(CWrongAnswerTimed(id, p, a, static_cast<uint16_t>(time))); break;
        case ANSWER_SEMI_CORRECT: toApplication(CSemiCorrectAnswer(id, p, a)); break;
        case ANSWER_SEMI_CORRECT_TIMED:
            toApplication(CSemiCorrectAnswerTimed(id, p, a, static_cast<uint16_t>(time)));
            break;
    }
}
