// The stand-in learning-log records: each names its fields.
#include "Platform/ThornwispLogData.h"

namespace LogData {
namespace Thornwisp {

// Integers are widened with brace initialisation, which refuses any narrowing when compiled; every
// unsigned 8- or 32-bit value fits an int64_t whole.
CTitleStart::CTitleStart(uint32_t productId, tText partNumber, tText packageVersion, uint8_t flag)
    : CLogData("TitleStart") {
    Add("productId", int64_t{productId});
    Add("partNumber", partNumber);
    Add("packageVersion", packageVersion);
    Add("flag", int64_t{flag});
}
// The 8-bit reason is stored as a 64-bit integer field, so it lies between 0 and 255.
CTitleExit::CTitleExit(uint8_t reason) : CLogData("TitleExit") { Add("reason", int64_t{reason}); }
CGameStart::CGameStart(tText id) : CLogData("GameStart") { Add("id", id); }
// The record carries only its event name and no fields.
CGameExit::CGameExit() : CLogData("GameExit") {}
CGameAreaStart::CGameAreaStart(tText id) : CLogData("GameAreaStart") { Add("id", id); }
CGameAreaExit::CGameAreaExit() : CLogData("GameAreaExit") {}
CActivityStart::CActivityStart(tText activity, tText mode, tText level) : CLogData("ActivityStart") {
    Add("activity", activity);
    Add("mode", mode);
    Add("level", level);
}
CActivityExit::CActivityExit(int32_t score, uint8_t reason) : CLogData("ActivityExit") {
    // int64_t{score} keeps the sign, so a score of -5 is stored as -5.
    Add("score", int64_t{score});
    Add("reason", int64_t{reason});
}
CCyoStart::CCyoStart(tText id, tText subLevel) : CLogData("CyoStart") {
    Add("id", id);
    // The key is spelled "sublevel", not the parameter name, and a reader must match it exactly.
    Add("sublevel", subLevel);
}
CCyoExit::CCyoExit(tText id, tText subLevel) : CLogData("CyoExit") {
    Add("id", id);
    Add("sublevel", subLevel);
}
// Holds a question ID and params but no answer, so it does not share CAnswerData.
CHintRequest::CHintRequest(uint32_t questionId, tText params) : CLogData("HintRequest") {
    // The key "questionID" is spelled the same as in the answer records.
    Add("questionID", int64_t{questionId});
    Add("params", params);
}
// Both level records use the key "newLevel", and only the event name tells up from down.
CLevelUp::CLevelUp(tText level) : CLogData("LevelUp") { Add("newLevel", level); }
CLevelDown::CLevelDown(tText level) : CLogData("LevelDown") { Add("newLevel", level); }
CTutorialStart::CTutorialStart(tText id) : CLogData("TutorialStart") { Add("id", id); }
CTutorialExit::CTutorialExit() : CLogData("TutorialExit") {}

// The base of all six answer records: name picks the event, and the three shared fields always
// come in this order.
CAnswerData::CAnswerData(const char* name, uint32_t questionId, tText params, tText answer) : CLogData(name) {
    Add("questionID", int64_t{questionId});
    Add("params", params);
    Add("answer", answer);
}
CAnswerData::CAnswerData(const char* name, uint32_t questionId, tText params, tText answer, uint32_t time)
    : CAnswerData(name, questionId, params, answer) {
    Add("time", int64_t{time});
}

CCorrectAnswer::CCorrectAnswer(uint32_t questionId, tText params, tText answer)
    : CAnswerData("CorrectAnswer", questionId, params, answer) {}
// Only this timed record passes its full 32-bit time through.
CCorrectAnswerTimed::CCorrectAnswerTimed(uint32_t questionId, tText params, tText answer, uint32_t time)
    : CAnswerData("CorrectAnswerTimed", questionId, params, answer, time) {}
CWrongAnswer::CWrongAnswer(uint32_t questionId, tText params, tText answer)
    : CAnswerData("WrongAnswer", questionId, params, answer) {}
// The 16-bit time is widened to uint32_t for the base, so wrong-answer times lie between 0 and
// 65535.
CWrongAnswerTimed::CWrongAnswerTimed(uint32_t questionId, tText params, tText answer, uint16_t time)
    : CAnswerData("WrongAnswerTimed", questionId, params, answer, time) {}
CSemiCorrectAnswer::CSemiCorrectAnswer(uint32_t questionId, tText params, tText answer)
    : CAnswerData("SemiCorrectAnswer", questionId, params, answer) {}
// The range is the same as for the timed wrong answer: at most 65535.
CSemiCorrectAnswerTimed::CSemiCorrectAnswerTimed(uint32_t questionId, tText params, tText answer, uint16_t time)
    : CAnswerData("SemiCorrectAnswerTimed", questionId, params, answer, time) {}

}  // namespace Thornwisp
}  // namespace LogData
