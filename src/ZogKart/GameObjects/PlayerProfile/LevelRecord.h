// Record 8: where the child stands in each of the five spelling activities,
// and the device grade last used to set the starting levels. Only counts and
// clamps at the bottom; the curriculum keeps the upper bounds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZogKart/GameObjects/PlayerProfile/ISerializable.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileData.h"

struct CAInfoData {
    int32_t curriculumIndex = 0;
    int32_t level = 1;
    int32_t subLevel = 1;
    int32_t correctAnswers = 0;
    int32_t quickCorrectAnswers = 0;
    int32_t playRound = 0;
};

class LevelRecord : public ISerializable, public ProfileData<8> {
public:
    static constexpr int kCurriculumNum = 5;

    LevelRecord();
    ~LevelRecord() override;
    LevelRecord(const LevelRecord&) = delete;
    LevelRecord& operator=(const LevelRecord&) = delete;

    // Every per-curriculum operation acts on the selected entry (0 to 4).
    void setCurriculum(int index) { mCurrent = index; }
    int getCurriculum() const { return mCurrent; }
    void setPlayerProfileLevel(int grade) { mGrade = grade; }
    int32_t getPlayerProfileLevel() const { return mGrade; }

    int getLevelId() const { return cur().level; }
    int getSubLevelId() const { return cur().subLevel; }
    int getCANum() const { return cur().correctAnswers; }
    int getQuickCANum() const { return cur().quickCorrectAnswers; }
    int getCurPlayNum() const { return cur().playRound; }
    void setLevel(int level) { cur().level = level; }
    void setSubLevel(int subLevel) { cur().subLevel = subLevel; }
    void setCA(int n) { cur().correctAnswers = n; }
    void setQuickCA(int n) { cur().quickCorrectAnswers = n; }
    void levelUp();
    void levelDown(int subLevel);
    void subLevelUp() { ++cur().subLevel; }
    void subLevelDown();
    void increaseCA() { ++cur().correctAnswers; }
    void resetCA();
    void nextPlayRound() { ++cur().playRound; }
    void resetPlayRound() { cur().playRound = 0; }

    // The entry of curriculum index (0 to 4).
    const CAInfoData& entry(int index) const { return *mEntries[static_cast<size_t>(index)]; }

    void serialize(ProfileDataWriter& writer) override;
    bool deserialize(ProfileDataReader& reader) override;

private:
    CAInfoData& cur() { return *mEntries[static_cast<size_t>(mCurrent)]; }
    const CAInfoData& cur() const { return *mEntries[static_cast<size_t>(mCurrent)]; }
    void traceEntries() const;

    int32_t mGrade = -1;
    int mCurrent = 0;
    std::vector<CAInfoData*> mEntries;
};
