// Stand-in for the learning-log library's records of this family of titles:
// one class per event, its fields named and kept in constructor order.
#pragma once
#include <cstdint>

#include <glibmm/ustring.h>

#include "Platform/LogFile.h"

#pragma GCC visibility push(default)

namespace LogData {
namespace Thornwisp {

// Text arrives by const reference, so a string literal becomes a temporary ustring that lasts
// through the constructor call.
typedef const Glib::ustring& tText;

// Each record class adds only a constructor, which fixes its event name and its fields.
class CTitleStart : public CLogData {
public:
    CTitleStart(uint32_t productId, tText partNumber, tText packageVersion, uint8_t flag);
};
class CTitleExit : public CLogData {
public:
    // explicit stops a bare number from turning silently into a record.
    explicit CTitleExit(uint8_t reason);
};
class CGameStart : public CLogData {
public:
    // explicit here stops a lone string from converting into a record where a CLogData is
    // expected.
    explicit CGameStart(tText id);
};
// GameExit, GameAreaExit and TutorialExit carry no fields, so each record is its event name alone.
class CGameExit : public CLogData {
public:
    CGameExit();
};
class CGameAreaStart : public CLogData {
public:
    explicit CGameAreaStart(tText id);
};
class CGameAreaExit : public CLogData {
public:
    CGameAreaExit();
};
class CActivityStart : public CLogData {
public:
    CActivityStart(tText activity, tText mode, tText level);
};
class CActivityExit : public CLogData {
public:
    // The score is signed, and the reason is an 8-bit code.
    CActivityExit(int32_t score, uint8_t reason);
};
class CCyoStart : public CLogData {
public:
    CCyoStart(tText id, tText subLevel);
};
class CCyoExit : public CLogData {
public:
    CCyoExit(tText id, tText subLevel);
};
class CHintRequest : public CLogData {
public:
    // A hint has no answer, so it is not among the answer records.
    CHintRequest(uint32_t questionId, tText params);
};
class CLevelUp : public CLogData {
public:
    explicit CLevelUp(tText level);
};
class CLevelDown : public CLogData {
public:
    explicit CLevelDown(tText level);
};
class CTutorialStart : public CLogData {
public:
    explicit CTutorialStart(tText id);
};
class CTutorialExit : public CLogData {
public:
    CTutorialExit();
};
// The fields every answer record shares, with the time last when timed.
class CAnswerData : public CLogData {
protected:
    // Protected, so only the named answer records below can build one, each passing its own event
    // name.
    CAnswerData(const char* name, uint32_t questionId, tText params, tText answer);
    // The time is taken as uint32_t, and subclasses whose time is uint16_t widen into it.
    CAnswerData(const char* name, uint32_t questionId, tText params, tText answer, uint32_t time);
};
class CCorrectAnswer : public CAnswerData {
public:
    CCorrectAnswer(uint32_t questionId, tText params, tText answer);
};
class CCorrectAnswerTimed : public CAnswerData {
public:
    // Only the correct-answer timed record accepts a full 32-bit time.
    CCorrectAnswerTimed(uint32_t questionId, tText params, tText answer, uint32_t time);
};
class CWrongAnswer : public CAnswerData {
public:
    CWrongAnswer(uint32_t questionId, tText params, tText answer);
};
class CWrongAnswerTimed : public CAnswerData {
public:
    // The time is 16-bit, at most 65535, unlike CCorrectAnswerTimed.
    CWrongAnswerTimed(uint32_t questionId, tText params, tText answer, uint16_t time);
};
class CSemiCorrectAnswer : public CAnswerData {
public:
    CSemiCorrectAnswer(uint32_t questionId, tText params, tText answer);
};
class CSemiCorrectAnswerTimed : public CAnswerData {
public:
    CSemiCorrectAnswerTimed(uint32_t questionId, tText params, tText answer, uint16_t time);
};

}  // namespace Thornwisp
}  // namespace LogData

#pragma GCC visibility pop
