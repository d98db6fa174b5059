// TargetWordManager: the word game of the target-word race. The curriculum
// gives a word; the player spells it by bursting letter bubbles in the order
// of its letters. The bubbles stand in numbered groups on the track: the
// manager chooses the groups that take part, makes every bubble of them show
// the letter that is due, judges what the player's kart bursts (coins per
// right letter, a power-up per finished word), offers up to three words a
// race and has the announcer comment on groups the player drove past.
// Computer-driven karts burst bubbles too, but only earn a console line.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "General/Math/FxTypes.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/TargetWordGame.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/TargetWordView.h"

class Car;
class Curriculum;
class TargetWordLetterBubble;
class TrackObjectManager;

class TargetWordManager : public GadgetManager, public TargetWordGame, public TargetWordView {
public:
    using BubbleList = std::vector<TargetWordLetterBubble*>;

    static constexpr int kDefaultLetterAward = 3;
    static constexpr fx32 kFlashTime = 2 * 4096;
    static constexpr fx32 kNextWordTime = 4 * 4096;
    static constexpr float kFlashSpeed = 4.0f;
    static constexpr int kWordsPerRace = 3;
    static constexpr int kWordsPerTutorialRace = 1;

    // The race type decides between a normal race (up to 3) and a tutorial.
    explicit TargetWordManager(int raceType);
    ~TargetWordManager() override;
    TargetWordManager(const TargetWordManager&) = delete;
    TargetWordManager& operator=(const TargetWordManager&) = delete;

    // The letter award, the curriculum (reset), its word and due letter.
    void init() override;
    void update(long dt) override;
    void render() override {}
    // A hint while permitted, always from the first hint stage.
    void showHint() override;
    int checkToChangeLevel() override;
    void checkBadge() override;
    // A restarted race: the curriculum from its start, the word's settings
    // as at the start, the bubbles showing the first letter.
    void reset() override;

    // The word's settings for the start of the race.
    void StartCurriculum();
    // Gathers the race's bubbles into their groups, chooses the groups of
    // this race and maps each group's start section to it.
    void InitBubbleGroupTank();
    // The same over the given track objects.
    void InitBubbleGroupTank(const TrackObjectManager& objects);
    // A kart burst an idle bubble of the group.
    void ProcessAnswer(Car* car, int groupId, TargetWordLetterBubble* bubble) override;
    // A bubble came back: its group shows the due letter again.
    void ResetBubble(TargetWordLetterBubble* bubble) override;

    // What the display reads.
    const std::string& getCurrentAnswer() const override { return mWord; }
    int getNextLetterIndexInAnswer() const override;
    void refreshCorrectAnswerIndex() override;
    bool isDone() const override { return mFinished; }
    float getWordOpacity() const override { return mFlashValue; }

    // The active groups' bubbles.
    void UpdateBubbleGroup(int groupId);
    void UpdateAllBubbles();
    void UpdateOtherBubbles(int groupId);
    void ActivateAllBubbles();
    void InactivateAllBubbles();
    int GetActiveBubbleNumInGroup(int groupId) const;
    bool hasBubbleInTrackSection(int section) const;
    bool isPassLBGroup(int section, int& groupId) const;
    bool isEatLBInGroup(int groupId) const { return groupId == mLastTakenGroup; }
    void Award(Car*);
    void Punish(Car*);

    // The group indexes (in group-id order) that sit out a race of groupNum
    // groups when wanted of them take part: every second index from a drawn
    // start, never two neighbours. At most (groupNum - 1) / 2 sit out, so the
    // draw always has a range.
    static std::vector<int> chooseLeftOutIndexes(int groupNum, int wanted);
    // The number of groups that take part at the curriculum level, from the
    // resource tree's "gadget" / "targetword" / "wordgroupnum"; -1 (all of
    // them) when the tree has no entry for the level.
    static int wantedGroupsAt(int level);

    // State read by tests and the display.
    Curriculum* curriculum() const { return mCurriculum; }
    char dueLetter() const { return mDueLetter; }
    bool isWordComplete() const { return mWordComplete; }
    int wordsCompleted() const { return mWordsCompleted; }
    fx32 nextWordTimer() const { return mNextWordTimer; }
    int currentGroup() const { return mCurrentGroup; }
    int lastTakenGroup() const { return mLastTakenGroup; }
    int missedCount() const { return mMissedCount; }
    int letterAward() const { return mLetterAward; }
    const std::map<int, BubbleList>& groups() const { return mGroups; }
    const std::map<int, BubbleList>& activeGroups() const { return mActiveGroups; }
    const std::map<int, int>& sectionMap() const { return mSectionMap; }

private:
    bool isNormalRace() const;
    void chooseActiveBubbleGroup();
    void readDueLetter();
    void startWordSettings();
    void rewardPlayer();
    void updateWord(fx32 dt);
    void updateWordFlash(fx32 dt);
    void updateSoundLogic(fx32 dt, int section);
    void playMissSequence();
    void endWords();
    void startNextWord();
    static void setEnabled(const BubbleList& list, bool enabled);

    int mRaceType;
    Curriculum* mCurriculum = nullptr;
    std::string mWord;
    char mDueLetter = 0;
    bool mWordComplete = false;
    bool mFinished = false;
    fx32 mNextWordTimer = 0;
    int mWordsCompleted = 0;
    std::map<int, BubbleList> mGroups;
    std::map<int, int> mSectionMap;
    std::map<int, BubbleList> mActiveGroups;
    int mCurrentGroup = 0;
    float mFlashValue = 0.0f;
    fx32 mFlashTimer = 0;
    float mFlashSpeed = kFlashSpeed;
    int mPrevSection = 0;
    int mCurSection = 0;
    int mLastTakenGroup = -1;
    bool mQuestionSoundStarted = false;
    bool mAnnounceToggle = true;
    int mMissedCount = 0;
    int mLetterAward = kDefaultLetterAward;
};
