// One position of the launch quiz's light tower: the circle image round the
// bubble (also its touch area), the light image and the letter label of the
// quiz page. It shows a candidate letter, answers a tap while its letter is
// up, shows the right-answer and wrong-answer looks and owns the wrong sign.
// Any of the three controls may be missing from the page: that part of the
// bubble then does nothing (the grid reports the missing name).
#pragma once
#include <string>

#include "General/Math/Fixed.h"
#include "General/XGUI/UITypes.h"

class UISparkAnimation;
class WASignalAnimation;

namespace XGUI {
class UIImage;
class UIStatic;
}  // namespace XGUI

class LightBubble {
public:
    static constexpr const char* NORMALLIGHTTEXTURE =
        "UITextureOutOfPage/staging_light/staging_light_launch_color3.tga";
    static constexpr const char* CORRECTLIGHTTEXTURE = "UITextureOutOfPage/staging_light/staging_light_lighten.tga";
    static constexpr const char* CORRECTCIRCLETEXTURE =
        "UITextureOutOfPage/staging_light/staging_light_launch_color6.tga";
    static constexpr const char* WRONGCIRCLETEXTURE =
        "UITextureOutOfPage/staging_light/staging_light_launch_color1.tga";

    enum BubbleState { STATE_IDLE = 0, STATE_ANSWERABLE = 1, STATE_RIGHT_SHOWN = 2, STATE_ANSWERED_WRONG = 3 };

    LightBubble(XGUI::UIImage* circle, XGUI::UIImage* light, XGUI::UIStatic* letter);
    ~LightBubble();
    LightBubble(const LightBubble&) = delete;
    LightBubble& operator=(const LightBubble&) = delete;

    void SetIsCorrect(int correct) { mIsCorrect = correct; }
    int IsCorrect() const { return mIsCorrect; }
    void setText(char c);
    std::string getText() const;
    // The letter is shown on the normal light and the bubble answers taps.
    void StartShowChar();
    bool IsValid() const { return mBubbleState == STATE_ANSWERABLE && mEnabled == 1; }
    // In the answerable state, whether the circle image holds the point.
    bool IsClick(const XGUI::UIPoint& p) const;
    void OnAnswer();
    // The right answer revealed: lit, light and letter blinking 1.5 s.
    void ShowCA();
    void Disable() { mEnabled = 0; }
    void Show();
    void Hide();
    void StartSparkTheWholeBubble();
    bool IsWholeSparkJustFinish() const;
    bool IsSparkJustFinish() const;
    void Update(Fixed dt);
    void Render() const;
    // The centre of the circle image's box in whole pixels; (0, 0) without
    // a circle image.
    XGUI::UIPoint GetCircleCenterPos() const;

    int state() const { return mBubbleState; }
    bool enabled() const { return mEnabled != 0; }
    const WASignalAnimation& wrongSign() const { return *mWrongSign; }

private:
    XGUI::UIImage* mCircleImage;
    XGUI::UIImage* mLightImage;
    XGUI::UIStatic* mLetterLabel;
    UISparkAnimation* mLightSpark;
    UISparkAnimation* mCircleSpark;
    UISparkAnimation* mLetterSpark;
    WASignalAnimation* mWrongSign;
    int mBubbleState = STATE_IDLE;
    int mIsCorrect = 0;
    int mEnabled = 1;
};
