// WordBuilderGadgetManager: the word game of the word-builder race. The
// track's numbered groups each hold letter bubbles that show the
// curriculum's question (a word part) and answer testers that show
// candidate answers, one of them right. A kart that bursts a bubble carries
// the part; driving through a tester has its answer judged, and a right
// answer gives the tester's reward: a power-up, a boost or the opening of
// the group's shortcut gate (with a trail of green arrows for the player).
// Only the player's answers are paid, voiced, logged and followed by a new
// question.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/WordBuilderAnswerGame.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/WordBuilderHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/WordPartGame.h"

class Car;
class CarOnTrack;
class Curriculum;
class WordBuilderAnswerTester;
class WordBuilderGate;
class WordBuilderLetterBubble;

class WordBuilderGadgetManager : public GadgetManager, public WordPartGame, public WordBuilderAnswerGame {
public:
    // The reward of a tester's type.
    enum RewardKind : int { REWARD_POWERUP = 0, REWARD_BOOST = 1, REWARD_SHORTCUT = 2 };
    static constexpr int kMaxArrows = 20;
    static constexpr fx32 kArrowStep = 20480;     // 5.0 along the track between arrows
    static constexpr fx32 kSignTime = 61440;      // 15.0 s
    static constexpr fx32 kRevealInterval = 101;  // about 0.025 s an arrow
    static constexpr fx32 kArrowLift = 205;       // about 0.05 above the road
    static constexpr int kDefaultGateAward = 3;
    static constexpr const char* kMissCue = "missLetterBubbleInWordBuilder";

    WordBuilderGadgetManager() = default;
    ~WordBuilderGadgetManager() override = default;

    void init() override;
    void update(long dt) override;
    void render() override;
    void showHint() override;
    int checkToChangeLevel() override;
    void checkBadge() override;
    void reset() override;

    // The ready stage: gathers the race's bubbles, testers and gates by
    // group and puts a question on every group.
    void initWordBuildTrackObjects();
    // The player burst a bubble of the group: the display shows (or hides)
    // the group's answers.
    void showHudForAnswer(int groupId, bool show) override;
    // A kart carrying a word part drove through the tester.
    void processAnswer(Car* kart, WordBuilderAnswerTester* tester) override;
    // The screen places of the shown answers' testers; a side without one
    // keeps its value.
    void calcAnswerTesterScreenPos(Vector2Fx& left, Vector2Fx& right);

    // A new question on the group's bubbles and testers; a group without
    // testers is skipped (traced).
    void refreshGroup(int groupId);
    void refreshAllGrounp();
    void refreshCurrentAnswerType();
    // Whether the two answers around the question could read as a listed
    // word (first's last letter, the question, second's first letter).
    bool checkForBadWord(const std::string& first, const std::string& second, const std::string& question) const;
    // The arrow trail from a right shortcut tester to its open gate; none
    // (traced) when its group has no gate.
    void buildShortCutSign(WordBuilderAnswerTester* tester);
    void buildShortCutTriangleVertex(int index, const Angle& turn, Vector3Fx& direction, const CarOnTrack& at);
    // The announcer's comment on groups passed without a burst bubble.
    void updateSound();
    // (forwardA + start of sectionA) - (forwardB + start of sectionB),
    // negated when asked.
    static fx32 calcDistanceInTrackSection(int sectionA, fx32 forwardA, int sectionB, fx32 forwardB, bool negate);

    void setLastCollectedGroup(int groupId) override { mLastCollectedGroup = groupId; }
    int getLastCollectedGroup() const { return mLastCollectedGroup; }
    int getCurrentRewardKind() const { return mCurrentRewardKind; }
    WordBuilderAnswerType getAnswerType() const { return mAnswerType; }
    int getHintMode() const { return mHintMode; }
    const std::string& getCollectedWord() const { return mCollectedWord; }
    const std::string& getCurrentRightAnswer() const { return mCurrentRightAnswer; }
    int getGateAward() const { return mGateAward; }
    Curriculum* getCurriculum() const { return mCurriculum; }

    const std::map<int, std::vector<WordBuilderLetterBubble*>>& bubbles() const { return mBubbleMap; }
    const std::map<int, std::vector<WordBuilderAnswerTester*>>& testers() const { return mAnswerTesterMap; }
    const std::map<int, WordBuilderGate*>& gates() const { return mShortCutGateMap; }
    const std::map<int, int>& sections() const { return mSectionMap; }

    // The arrow trail: the triangles built, those shown so far, the time
    // left, and triangle i's three vertices (x, y, z, 16.16 fixed point).
    int getTriangleCount() const { return mTriangleCount; }
    int getShownCount() const { return mShownCount; }
    fx32 getSignTimer() const { return mSignTimer; }
    const int32_t* triangle(int i) const { return mTriangles[i]; }

private:
    // The number of questions of the current answer sub-level (at least 1).
    int questionCount() const;
    void rewardRightAnswer(Car* kart, WordBuilderAnswerTester* tester);
    void answerOfPlayer(WordBuilderAnswerTester* tester, bool right);

    std::map<int, std::vector<WordBuilderLetterBubble*>> mBubbleMap;
    std::map<int, std::vector<WordBuilderAnswerTester*>> mAnswerTesterMap;
    std::map<int, WordBuilderGate*> mShortCutGateMap;
    std::map<int, int> mSectionMap;
    Curriculum* mCurriculum = nullptr;
    std::string mCollectedWord;
    std::string mCurrentRightAnswer;
    WordBuilderAnswerType mAnswerType = WBAT_LEVEL_1;
    int mHintMode = 1;
    int mCurrentRewardKind = REWARD_POWERUP;
    int mPrevSection = 0;
    int mCurSection = 0;
    int mLastCollectedGroup = -1;
    bool mAnnounce = true;
    int32_t mTriangles[kMaxArrows][9] = {};
    int mTriangleCount = 0;
    int mShownCount = 0;
    fx32 mRevealTime = 0;
    fx32 mSignTimer = 0;
    int mGateAward = kDefaultGateAward;
};
