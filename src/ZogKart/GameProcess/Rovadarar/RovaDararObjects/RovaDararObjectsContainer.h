// RovaDararObjectsContainer: what the garage round's flows share: the
// curriculum that asks the questions, the play objects over the round
// page's controls (conveyor, tire rim, wrench, jellyfish), the question and
// answer labels, the host's voice lines and the round's counters. One lives
// from the start of a round to its end; a restart makes a fresh one.
//
// A control that the page lacks is traced; the object over it stays inert.
#pragma once
#include <string>

#include "General/Math/Fixed.h"
#include "ZogKart/GameObjects/SoundPlayer.h"

class Converyor;
class Curriculum;
class JellyFishInRovaDarar;
class TireRim;
class UISparkAnimation;
class Wrench;
namespace XGUI {
class UIControl;
class UIDialog;
class UIImageButton;
class UIStatic;
}  // namespace XGUI

class RovaDararObjectsContainer {
public:
    // The rim's lug-nut radius, pixels.
    static constexpr int kLugNutRadius = 72;
    // A custom word longer than this widens the question board.
    static constexpr size_t kBoardWordLength = 8;

    // Builds the round over the page's controls (page may be null).
    explicit RovaDararObjectsContainer(XGUI::UIDialog* page);
    ~RovaDararObjectsContainer();
    RovaDararObjectsContainer(const RovaDararObjectsContainer&) = delete;
    RovaDararObjectsContainer& operator=(const RovaDararObjectsContainer&) = delete;

    void Init();
    // Conveyor, wrench, jellyfish, rim, voice lines, then the hint spark.
    void Update(Fixed dt);
    // The jellyfish, half see-through with nearest filtering.
    void Render();
    void UpdateSoundPlayer(Fixed dt);
    // False without a tapped nut; otherwise the curriculum's judgement.
    bool IsClicedCorrect();
    // Coins earned, the coin label, the coin bank and "imp_coin".
    void AddCoin(int n);
    // Custom-word mode only: blinks the hint letter or shows it steadily.
    void showHintLetter(bool show);
    void scaleHintLetter(Fixed dt);

    Curriculum* GetCurriculum() const { return mCurriculum; }
    Converyor* GetConveyor() const { return mConveyor; }
    JellyFishInRovaDarar* GetJellyFish() const { return mJellyFish; }
    TireRim* GetTireRim() const { return mTireRim; }
    Wrench* GetWrench() const { return mWrench; }
    SoundPlayer& GetSoundPlayer() { return mSoundPlayer; }
    XGUI::UIStatic* GetQuestionLabel() const { return mQuestionLabel; }
    XGUI::UIStatic* GetAnswerLabel(int index) const { return mAnswerLabels[index & 1]; }
    XGUI::UIStatic* GetCoinLabel() const { return mCoinLabel; }
    XGUI::UIImageButton* GetFlyNut() const { return mFlyNut; }

    XGUI::UIControl* GetTappedNut() const { return mTappedNut; }
    void SetTappedNut(XGUI::UIControl* nut) { mTappedNut = nut; }
    int GetQuestionIndex() const { return mQuestionIndex; }
    void SetQuestionIndex(int index) { mQuestionIndex = index; }
    int GetCoinsEarned() const { return mCoinsEarned; }
    int GetWrongTries() const { return mWrongTries; }
    void SetWrongTries(int n) { mWrongTries = n; }
    int GetFirstTryCount() const { return mFirstTryCount; }
    void SetFirstTryCount(int n) { mFirstTryCount = n; }
    bool IsCyoMode() const { return mCyoMode; }
    bool IsHintLetterShown() const { return mHintLetterShown; }
    bool IsHintAllowed() const { return mHintAllowed; }
    void SetHintAllowed(bool allowed) { mHintAllowed = allowed; }

private:
    XGUI::UIControl* control(const char* name) const;
    void chooseCurriculum();
    void setUpLabels();
    void widenBoard();

    XGUI::UIDialog* mPage;
    XGUI::UIStatic* mCoinLabel = nullptr;
    XGUI::UIControl* mTappedNut = nullptr;
    Curriculum* mCurriculum = nullptr;
    Converyor* mConveyor = nullptr;
    JellyFishInRovaDarar* mJellyFish = nullptr;
    XGUI::UIStatic* mQuestionLabel = nullptr;
    XGUI::UIStatic* mHintLetterLabel = nullptr;
    XGUI::UIStatic* mAnswerLabels[2] = {};
    TireRim* mTireRim = nullptr;
    Wrench* mWrench = nullptr;
    int mQuestionIndex = 0;
    int mCoinsEarned = 0;
    int mWrongTries = 0;
    int mFirstTryCount = 0;
    XGUI::UIImageButton* mFlyNut = nullptr;
    SoundPlayer mSoundPlayer;
    bool mCyoMode = false;
    XGUI::UIControl* mDecorations[2] = {};
    UISparkAnimation* mHintSpark = nullptr;
    bool mHintLetterShown = false;
    bool mHintAllowed = false;
};
