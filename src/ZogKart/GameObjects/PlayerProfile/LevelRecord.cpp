// The level record.
#include "ZogKart/GameObjects/PlayerProfile/LevelRecord.h"

#include "General/Debug/Trace.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"

// Makes one entry per curriculum, 0 to 4, each starting at level 1, sub-level 1 and zero counts;
// the record owns these entries and the destructor frees them.
LevelRecord::LevelRecord() {
    for (int i = 0; i < kCurriculumNum; ++i) {
        CAInfoData* e = new CAInfoData;
        e->curriculumIndex = i;
        mEntries.push_back(e);
    }
}

LevelRecord::~LevelRecord() {
    for (CAInfoData* e : mEntries) delete e;
}

// There is no upper bound here, and the new level always starts at its first sub-level.
void LevelRecord::levelUp() {
    ++cur().level;
    cur().subLevel = 1;
}

// At level 1 nothing changes, not even the sub-level. Otherwise the caller's sub-level is used as
// given: from level 3, levelDown(4) leaves level 2, sub-level 4.
void LevelRecord::levelDown(int subLevel) {
    if (cur().level == 1) return;
    --cur().level;
    cur().subLevel = subLevel;
}

// Stops at sub-level 1.
void LevelRecord::subLevelDown() {
    if (cur().subLevel != 1) --cur().subLevel;
}

void LevelRecord::resetCA() {
    cur().quickCorrectAnswers = 0;
    cur().correctAnswers = 0;
}

void LevelRecord::traceEntries() const {
    for (const CAInfoData* e : mEntries)
        TRACE("curriculumID: %d, current level: %d, current sub level: %d, current CA: %d, play round: %d",
              e->curriculumIndex, e->level, e->subLevel, e->correctAnswers, e->playRound);
}

// Writes the key, then the grade, then six words per entry in curriculum order, which comes to 4 +
// 4 + 5 × 24 = 128 bytes.
void LevelRecord::serialize(ProfileDataWriter& writer) {
    writer.Write(int32_t{8});
    writer.Write(mGrade);
    for (const CAInfoData* e : mEntries) {
        writer.Write(e->curriculumIndex);
        writer.Write(e->level);
        writer.Write(e->subLevel);
        writer.Write(e->correctAnswers);
        writer.Write(e->quickCorrectAnswers);
        writer.Write(e->playRound);
    }
    traceEntries();
}

// An entry is taken whole (24 bytes) or not at all; a level or sub-level
// below 1 from the file becomes 1.
bool LevelRecord::deserialize(ProfileDataReader& reader) {
    int32_t key = 0;
    if (!reader.Read(key) || key != 8) return false;
    reader.Read(mGrade);
    for (CAInfoData* e : mEntries) {
        // The first entry without all its 24 bytes ends the loop. That entry and every later one
        // keep their current values, and the load still succeeds.
        if (!reader.Reserve(24)) break;
        reader.Read(e->curriculumIndex);
        reader.Read(e->level);
        reader.Read(e->subLevel);
        reader.Read(e->correctAnswers);
        reader.Read(e->quickCorrectAnswers);
        reader.Read(e->playRound);
        if (e->level < 1) e->level = 1;
        if (e->subLevel < 1) e->subLevel = 1;
    }
    // After a load, the selection is back on curriculum 0.
    mCurrent = 0;
    traceEntries();
    return true;
}
