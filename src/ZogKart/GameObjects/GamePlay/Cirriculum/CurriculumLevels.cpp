// The level rules of a curriculum: the normal evaluation at the end of an
// activity (over one or two rounds), the quick move during a race, raising
// the position from the save file and the device's milestones, and the
// milestone reports.
#include "General/Base/Singleton.h"
#include "General/Debug/Trace.h"
#include "Platform/Milestones.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumSound.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/LevelRecord.h"

namespace {

// These are the events that checkToQuickLevelUp has already decided during the race;
// checkToChangeLevel applies them instead of evaluating the counts.
bool moved(int event) {
    return event == LEVEL_EVENT_LEVEL_UP || event == LEVEL_EVENT_SUBLEVEL_UP || event == LEVEL_EVENT_DONE;
}

// Writes only when the services give a target. checkToChangeLevel writes 1 first, then 2 after a
// first round with no CA or after a move down.
void setExitReason(int reason) {
    if (int* exitReason = GetGameServices().activityExitReason) *exitReason = reason;
}

void logAchievement(int id) {
    if (Logging* log = GetGameServices().logging) log->logAchievementEarned(static_cast<uint16_t>(id));
}

// Called after the record has moved, so it reports the new position, or 0.0 without a record.
void logRecordLevel(LevelRecord* r, bool up) {
    const int level = r != nullptr ? r->getLevelId() : 0;
    const int sub = r != nullptr ? r->getSubLevelId() : 0;
    if (up)
        LevelUp(level, sub);
    else
        LevelDown(level, sub);
}

}  // namespace

// Quick track follows the gadget's rule, except in the second round of a two-round gadget, where
// the current setting is kept. It is always off on a milestone sub-level that has not been
// achieved yet.
void Curriculum::restoreQuickTrackSettings() {
    LevelRecord* r = selectRecord();
    if (!mTwoRounds || r == nullptr || r->getCurPlayNum() == 0) mQuickTrackOn = mUseQuickTrack;
    if (isMileStoneLevel()) mQuickTrackOn = false;
}

// Counts are reloaded from the record, so the second round of a two-round gadget continues from
// the counts that the first round stored.
void Curriculum::reset() {
    for (Level* l : mLevels) l->reset();
    if (LevelRecord* r = selectRecord()) {
        mQuickCACount = r->getQuickCANum();
        mCACount = r->getCANum();
    }
    mLevelEvent = LEVEL_EVENT_NONE;
    mHintStep = 0;
    restoreQuickTrackSettings();
    mSound->reset();
}

// Clamps both numbers to the data and only ever moves forward. Example: with 3 levels, (5, 0)
// becomes 3.1; from 2.x it moves to 3.1 and returns true, but from 3.2 it returns false and
// changes nothing. On a move the counts are cleared and the position is stored.
bool Curriculum::determineLevel(int level, int subLevel) {
    if (mLevels.empty()) return false;
    fitRecordToData();
    level = level < 1 ? 1 : (level > getLevelNum() ? getLevelNum() : level);
    const int subNum = mLevels[static_cast<size_t>(level - 1)]->getSubLevelNum();
    subLevel = subLevel < 1 ? 1 : (subLevel > subNum ? subNum : subLevel);
    if (level > mLevelId) {
        setLevelId(level);
    } else if (!(level == mLevelId && getSubLevelId() < subLevel)) {
        return false;
    }
    setSubLevelId(subLevel);
    mCACount = mQuickCACount = 0;
    restoreQuickTrackSettings();
    storePosition();
    return true;
}

// Logs fixed achievement ids when an upward evaluation passes these two positions.
void Curriculum::reportLevelAchievements() const {
    const int sub = getSubLevelId();
    if (mType == GADGET_STAGING_LIGHT && mLevelId == 3 && sub == 5) logAchievement(43);
    if (mType == GADGET_JELLYFISH && mLevelId == 4 && sub == 6) logAchievement(48);
}

// During a race with quick track on, the first time mQuickCACount reaches the quick threshold, the
// move is decided and the record is moved at once; the curriculum's own position waits for
// checkToChangeLevel. Example: gadget 1 has quick 3, so its third quick CA gives SUBLEVEL_UP. The
// moved() guard allows only one move per activity.
int Curriculum::checkToQuickLevelUp() {
    if (mQuickTrackOn) {
        checkcaInARowRecord(false, true);
        if (!moved(mLevelEvent) && mRequestCANum != nullptr && mQuickCACount >= mRequestCANum->quick) {
            LevelRecord* r = selectRecord();
            reportLevelAchievements();
            checkToUpdateMileStone(mLevelId, getSubLevelId());
            if (!isLevelComplete()) {
                mLevelEvent = LEVEL_EVENT_SUBLEVEL_UP;
                if (r != nullptr) r->subLevelUp();
            } else if (isComplete()) {
                mLevelEvent = LEVEL_EVENT_DONE;
            } else {
                mLevelEvent = LEVEL_EVENT_LEVEL_UP;
                if (r != nullptr) r->levelUp();
            }
            mQuickCACount = 0;
            if (r != nullptr) r->resetCA();
            logRecordLevel(r, true);
        }
    }
    TRACE("Quick level system: current curriculum: %d, current level: %d, current sub level: %d, current CA: %d, "
          "event: %d",
          mType - 1, mLevelId, getSubLevelId(), mQuickCACount, mLevelEvent);
    return mLevelEvent;
}

// Called at the end of an activity. It either applies a move already decided in the race, or
// evaluates the CA count against the up and down thresholds. It returns the event and leaves
// mLevelEvent at NONE.
int Curriculum::checkToChangeLevel() {
    setExitReason(1);
    LevelRecord* r = selectRecord();
    int event = mLevelEvent;
    if (moved(mLevelEvent)) {
        // The record moved in checkToQuickLevelUp, so only the curriculum follows here; DONE moves
        // neither.
        if (event == LEVEL_EVENT_LEVEL_UP) {
            setLevelId(mLevelId + 1);
            setSubLevelId(1);
        } else if (event == LEVEL_EVENT_SUBLEVEL_UP) {
            setSubLevelId(getSubLevelId() + 1);
        }
        mCACount = mQuickCACount = 0;
        if (r != nullptr) {
            r->resetCA();
            r->resetPlayRound();
        }
    } else {
        event = mLevelEvent = LEVEL_EVENT_NONE;
        if (!mQuickTrackOn) checkcaInARowRecord(true, false);
        // In a two-round gadget, the first call only stores the counts and starts round two,
        // returning NONE; the call after round two evaluates.
        if (mTwoRounds && r != nullptr) {
            if (r->getCurPlayNum() == 0) {
                r->setQuickCA(mQuickCACount);
                r->setCA(mCACount);
                r->nextPlayRound();
                TRACE("Normal level system: current curriculum: %d, current CA: %d, go next round!", mType - 1,
                      mCACount);
                if (mCACount == 0) setExitReason(2);
                return LEVEL_EVENT_NONE;
            }
            r->resetPlayRound();
        }
        // Example with gadget 4 (up 8, down 5): 8 or more CA moves up, 5 or fewer moves down, and
        // 6 or 7 stays. A down of -1, as for gadget 3, never lets a non-negative count move down.
        const int up = mRequestCANum != nullptr ? mRequestCANum->up : 0;
        const int down = mRequestCANum != nullptr ? mRequestCANum->down : -1;
        const int sub = getSubLevelId();
        if (mCACount >= up) {
            reportLevelAchievements();
            checkToUpdateMileStone(mLevelId, sub);
            if (isLevelComplete()) {
                if (isComplete()) {
                    event = LEVEL_EVENT_DONE;
                } else {
                    setLevelId(mLevelId + 1);
                    setSubLevelId(1);
                    if (r != nullptr) r->levelUp();
                    event = LEVEL_EVENT_LEVEL_UP;
                }
            } else {
                setSubLevelId(sub + 1);
                if (r != nullptr) r->subLevelUp();
                event = LEVEL_EVENT_SUBLEVEL_UP;
            }
            logRecordLevel(r, true);
        } else if (mCACount <= down) {
            // Level 1, sub-level 1 is the floor, and the position stays.
            if (mLevelId == 1 && sub == 1) {
                event = LEVEL_EVENT_NONE;
            } else if (sub == 1) {
                setLevelId(mLevelId - 1);
                // setLevelId comes first, so this count belongs to the lower level; from 3.1 the
                // player lands on that level's last sub-level, 2.N.
                const int n = getSubLevelNum();
                setSubLevelId(n);
                if (r != nullptr) r->levelDown(n);
                event = LEVEL_EVENT_LEVEL_DOWN;
            } else {
                setSubLevelId(sub - 1);
                if (r != nullptr) r->subLevelDown();
                event = LEVEL_EVENT_SUBLEVEL_DOWN;
            }
            logRecordLevel(r, false);
            setExitReason(2);
        }
        // The counts are cleared after every evaluation, whether it moved up, moved down or
        // stayed.
        mCACount = mQuickCACount = 0;
        if (r != nullptr) {
            r->resetCA();
            r->resetPlayRound();
        }
        restoreQuickTrackSettings();
    }
    r = selectRecord();
    TRACE("Normal level system: current curriculum: %d, current level: %d, current sub level: %d, current CA: %d, "
          "event: %d",
          mType - 1, r != nullptr ? r->getLevelId() : mLevelId, r != nullptr ? r->getSubLevelId() : getSubLevelId(),
          mCACount, event);
    mLevelEvent = LEVEL_EVENT_NONE;
    return event;
}

void Curriculum::addMilestone(const Milestone* m) {
    MilestoneEntry* e = new MilestoneEntry;
    e->id = m->id;
    e->level = m->level;
    e->subLevel = m->subLevel;
    e->name = m->name;
    mMilestones.push_back(e);
}

// Marks every milestone at the position just passed, logs it and adds it to the device's
// milestones.
void Curriculum::checkToUpdateMileStone(int level, int subLevel) {
    for (MilestoneEntry* e : mMilestones) {
        if (e->level != level || e->subLevel != subLevel) continue;
        e->achieved = true;
        logAchievement(e->id);
        CMilestones::Instance()->Add(Glib::ustring(e->name));
    }
}

// restoreQuickTrackSettings uses this to play an unachieved milestone sub-level without quick
// moves.
bool Curriculum::isMileStoneLevel() const {
    for (const MilestoneEntry* e : mMilestones)
        if (!e->achieved && e->level == mLevelId && e->subLevel == getSubLevelId()) return true;
    return false;
}

// The first entry with that name decides; an unknown name gives false.
bool Curriculum::isMilestoneAchieved(const std::string& name) const {
    for (const MilestoneEntry* e : mMilestones)
        if (e->name == name) return e->achieved;
    return false;
}

// For each device milestone the curriculum knows, the entry is marked achieved. Being at that
// position turns quick track off; otherwise, unless the levels were set by hand, determineLevel
// raises the curriculum to it (never lowers).
void Curriculum::checkAchivedMilestones(const std::vector<std::string>& names) {
    for (MilestoneEntry* e : mMilestones) {
        for (const std::string& n : names) {
            if (n != e->name) continue;
            e->achieved = true;
            if (e->level == mLevelId && e->subLevel == getSubLevelId())
                mQuickTrackOn = false;
            else if (!mHacked)
                determineLevel(e->level, e->subLevel);
        }
    }
}

// Moves only the curriculum, with no clamp and no record update.
void Curriculum::nextLevel() {
    setLevelId(mLevelId + 1);
    setSubLevelId(1);
}

void Curriculum::nextSubLevel() { setSubLevelId(getSubLevelId() + 1); }
