// JellyFishGadgetManager: the word game of the jellyfish race. Each caught
// jellyfish carries an answer drawn from the curriculum (about two thirds
// right); a kept right answer counts for the player up to the number
// needed to win, pays coins and gives a power-up, a kept wrong one spins
// the kart under a lightning strike. It also gives hints and plays the
// announcer's lines about the standings.
#pragma once
#include <vector>

#include "General/Math/FxTypes.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/JellyFishGadgetAnswer.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/JellyFishGame.h"

class Car;
class Curriculum;
class JellyFish;

class JellyFishGadgetManager : public GadgetManager, public JellyFishGame {
public:
    static constexpr int kDefaultCoinAward = 2;
    static constexpr fx32 kLeaderInterval = 245760;  // 60.0 s
    static constexpr fx32 kLightningTime = 8192;     // 2.0 s
    static constexpr int kSpinDirection = 8, kSpinTurns = 4;
    // Draws above this (of 0 to 99) carry a wrong answer.
    static constexpr uint32_t kLastRightDraw = 66;

    JellyFishGadgetManager() = default;

    void init() override;
    void update(long dt) override;
    void render() override {}
    void showHint() override;
    int checkToChangeLevel() override;
    void checkBadge() override;
    void reset() override;

    void registerJellyFish(JellyFish* jellyFish) override { mJellyFishes.push_back(jellyFish); }
    int getRightNumberToWin() const { return mRightNumberToWin; }
    // Fills a just-caught jellyfish's answer; advance moves the curriculum
    // on after a right answer (the player's catches only).
    void generateAnswerForOneJellyFish(JellyFishGadgetAnswer& answer, bool advance) override;
    // The kart keeps the jellyfish's answer.
    void processAnswer(Car* kart, JellyFish* jellyFish) override;
    // The announcer's lines about the standings.
    void updateSound(fx32 dt);

    const std::vector<JellyFish*>& jellyFishes() const { return mJellyFishes; }
    Curriculum* getCurriculum() const { return mCurriculum; }
    int getCoinAward() const { return mCoinAward; }
    bool isLeaderLineDue() const { return mLeaderLineDue; }
    fx32 getLeaderTimer() const { return mLeaderTimer; }

private:
    void clearAnnouncer();
    void rewardPowerUp(Car* kart, bool player);

    int mRightNumberToWin = 0;
    std::vector<JellyFish*> mJellyFishes;
    Curriculum* mCurriculum = nullptr;
    bool mQuestionStarted = false;
    bool mOneAwayAnnounced = false;
    bool mTenAnnounced = false;
    bool mLeaderLineDue = false;
    fx32 mLeaderTimer = 0;
    int mCoinAward = kDefaultCoinAward;
};
