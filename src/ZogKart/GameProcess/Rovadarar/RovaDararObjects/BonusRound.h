// BonusRound: the difficulty of the lug-nut bonus round. Sub-rounds come in
// groups of three; each raises one, two or three nuts, and a group's entries
// say how many of them come up broken. After each group the number of nuts
// follows the nuts tightened in it: three or more raise it, few lower it.
#pragma once

class BonusRound {
public:
    static constexpr int kGroupSize = 3;
    static constexpr int kMostNuts = 3;

    // The nuts of one sub-round: broken (0 or 1) and normal ones.
    struct AppearInfo {
        int broken = 0;
        int normal = 1;
    };

    BonusRound();

    const AppearInfo& GetCurInfo() const { return mInfo[mSubRound]; }
    const AppearInfo& GetInfo(int subRound) const { return mInfo[subRound]; }
    int GetAppearLugNutNum() const { return mAppearNum; }
    int GetPreLugNutNum() const { return mPreAppearNum; }
    int GetSubRound() const { return mSubRound; }
    int GetHitNum() const { return mHitNum; }
    void IncreaseContinuousHitNum() { ++mHitNum; }
    void ResetContinuousHitNum() { mHitNum = 0; }
    // The next sub-round; after a group's third, the group's hits set the
    // number of nuts and a new group is drawn.
    void NextRound();
    // Draws the group's entries from the game generator as it stands.
    void GenerateAppearInfo();

private:
    AppearInfo mInfo[kGroupSize];
    int mSubRound = 0;
    int mHitNum = 0;
    int mAppearNum = 1;
    int mPreAppearNum = 1;
};
