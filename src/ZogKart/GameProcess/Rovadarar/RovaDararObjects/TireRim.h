// TireRim: the rim picture with its five lug-nut letters over the garage
// round's conveyor. A right answer shows its letter at the top space, the
// letter is drilled tight (60 degrees down to 0) and the rim turns one
// space (or a full spin after the last), carrying the shown letters round
// its centre.
#pragma once
#include <string>

#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

namespace XGUI {
class UIContainer;
class UIControl;
class UIStatic;
}  // namespace XGUI

class TireRim {
public:
    static constexpr int kLetterCount = 5;
    enum RimState : int { RIM_IDLE = 0, RIM_TURNING = 1, RIM_DRILLING = 3, RIM_TURN_JUST_FINISH = 4 };

    // The page's "LugNutSpaces": child 0 the rim picture, children 1 to 5 the
    // letters. Not owned.
    explicit TireRim(XGUI::UIContainer* lugNutSpaces);
    virtual ~TireRim();
    TireRim(const TireRim&) = delete;
    TireRim& operator=(const TireRim&) = delete;

    virtual void ReInit();
    virtual void Turn(Fixed dt);
    virtual void Update(Fixed dt);
    virtual void OnAnswerCorrect(int index, std::string text);
    virtual void ApplyLugNutAnimation(int index, Fixed angle);

    void SetLugNutRadius(int radius) { mLugNutRadius = radius; }
    Math3D::vec2 GetIndicatePosition() const;
    void StartDrill(Fixed time, int index);
    void StartTurn(Fixed updates, Fixed angle);
    bool IsTurnJustFinish() const { return mRimState == RIM_TURN_JUST_FINISH; }
    void ResetAngle();
    void HideLetter();
    void EndTurn();
    void Drill(Fixed dt);
    void ApplyAnimation();

    // State views for the flows and tests.
    int GetRimState() const { return mRimState; }
    Fixed GetCurrentAngle() const { return mCurrentAngle; }
    Fixed GetTargetAngle() const { return mTargetAngle; }
    Fixed GetStep() const { return mStep; }
    Fixed GetLetterAngle(int index) const { return mLetterAngles[index % kLetterCount]; }
    XGUI::UIStatic* GetLetter(int index) const { return mLetters[index % kLetterCount]; }
    int GetLastLetterIndex() const { return mLastLetterIndex; }
    // False when the page lacks the container, the rim picture or a letter;
    // such a rim keeps its state but moves no control.
    bool IsUsable() const { return mUsable; }

private:
    void finishTurn();
    void turnLetters(Fixed angle, bool downwards);
    Math3D::vec2 rimCentre() const;

    XGUI::UIControl* mRim = nullptr;
    XGUI::UIStatic* mLetters[kLetterCount] = {};
    Fixed mLetterAngles[kLetterCount];
    int mRimState = RIM_IDLE;
    Fixed mCurrentAngle;
    Fixed mTargetAngle;
    Fixed mStep;
    int mDrillIndex = 0;
    Fixed mDrillTime;
    Fixed mDrillElapsed;
    int mLastLetterIndex = 0;
    int mLugNutRadius = 0;
    bool mUsable = false;
};
