// Converyor: the belt of five lug nuts under the garage round's tire rim. It
// fills the nuts with curriculum answers (one right, the rest wrong, no
// repeats, no filtered words spelt by neighbours), turns them to the right
// and wraps a nut that has left the screen back to the left end, refills
// the belt for a new question, blinks the nuts and reports which nut was
// tapped.
#pragma once
#include <string>

#include "General/Math/Fixed.h"

class Curriculum;
class UISparkAnimation;
namespace XGUI {
class UIContainer;
class UIControl;
class UIImageButton;
}  // namespace XGUI

class Converyor {
public:
    static constexpr int kSlotCount = 5;
    // Wrong-answer draws per nut before the last draw is taken as it is.
    static constexpr int kMaxWrongDraws = 64;

    enum TurnState : int { TURN_IDLE = 0, TURN_TURNING = 2, TURN_MOVING_OUT = 3, TURN_SPARKING = 4 };

    // The page's "LugNuts" container (children shadow 0, nut 0, shadow 1, ...)
    // and its two belt pictures; none is owned.
    Converyor(XGUI::UIContainer* lugNuts, XGUI::UIControl* belt1, XGUI::UIControl* belt2);
    ~Converyor();
    Converyor(const Converyor&) = delete;
    Converyor& operator=(const Converyor&) = delete;

    void SetLugNutsNum(int count) { mLugNutsNum = count; }
    // Fills and places the five nuts for the first question of a round.
    void Init(Curriculum* curriculum);
    std::string GetCorrectAnswer();

    void sparkAllLugnut();
    bool isLugnutSparking() const { return mTurnState == TURN_SPARKING; }
    void StartTurn(int questionIndex);
    void Update(Fixed dt);
    void Turn(Fixed dt);

    XGUI::UIImageButton* GetClickedLugNut();
    void grayOutWrongLugnut(XGUI::UIImageButton* nut);
    void enableLugnut(XGUI::UIImageButton* nut);
    void adjustShadow(XGUI::UIImageButton* nut, bool raised);

    void SetFlyControl(XGUI::UIControl* control) { mFlyControl = control; }
    XGUI::UIControl* GetFlyControl() const { return mFlyControl; }
    void HideFlyControl();

    void StartMoveOut();
    void PauseTurn();
    void UnPause();

    XGUI::UIControl* GetCorrectAnswerVisible();
    XGUI::UIControl* GetCorrectAnswerShadow();
    // A nut on the visible belt for the jellyfish to shield, or null.
    XGUI::UIControl* GenerateShieldControl();

    Fixed GetTurnSpeed() const { return mTurnSpeed; }
    void SetTurnSpeed(Fixed speed) { mTurnSpeed = speed; }

    void SortIndex();
    void updateSparking(Fixed dt);
    void ReInitBeltPos(XGUI::UIControl* control);
    void EndTurn() {}
    void Load() {}
    void MoveOut(Fixed) {}

    // State views for the flows and tests.
    int GetTurnState() const { return mTurnState; }
    bool IsPaused() const { return mPaused; }
    int GetSlotOrder(int beltPosition) const { return mSlotOrder[beltPosition]; }
    XGUI::UIImageButton* GetLugNut(int slot) const { return mNuts[slot]; }
    XGUI::UIControl* GetShadow(int slot) const { return mShadows[slot]; }
    const std::string& GetRimLetters() const { return mRimLetters; }
    int GetAnswerPosition() const { return mAnswerPosition; }
    int GetRefillCount() const { return mRefillCount; }
    // False when the page lacks the container or one of the ten nut and
    // shadow controls; such a belt stays still and answers no taps.
    bool IsUsable() const { return mUsable; }

    // True when text or text reversed is a filtered word.
    static bool checkWALetterForBadWord(const std::string& text);

private:
    bool lookUpSlots();
    std::string checkCALetterForBadWord();
    std::string drawInitWrongAnswer(int slot);
    std::string drawRefillWrongAnswer();
    void placeSlot(int slot, const std::string& text);
    void ReInitLugNutPos(int slot);
    void SetNextAnswer(int slot);
    void ReInit(int slot);
    void wrap();
    void moveBelt(XGUI::UIControl* belt, int step);
    void placeShadow(int slot, int nutX);
    void setWhite(XGUI::UIImageButton* nut);
    int slotOf(const XGUI::UIControl* nut) const;
    int correctVisibleSlot();

    XGUI::UIContainer* mLugNuts = nullptr;
    XGUI::UIControl* mBelt1 = nullptr;
    XGUI::UIControl* mBelt2 = nullptr;
    Curriculum* mCurriculum = nullptr;
    XGUI::UIImageButton* mNuts[kSlotCount] = {};
    XGUI::UIControl* mShadows[kSlotCount] = {};
    UISparkAnimation* mNutSparks[kSlotCount] = {};
    UISparkAnimation* mShadowSparks[kSlotCount] = {};
    int mSlotOrder[kSlotCount] = {0, 1, 2, 3, 4};
    Fixed mTurnSpeed;
    int mTurnState = TURN_IDLE;
    bool mPaused = false;
    bool mUsable = false;
    XGUI::UIControl* mFlyControl = nullptr;
    int mAnswerPosition = 0;
    int mRefillCount = 0;
    std::string mRimLetters;
    int mLugNutsNum = 0;
};
