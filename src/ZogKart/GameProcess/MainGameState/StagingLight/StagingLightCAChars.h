// The row of answered letters under the launch quiz's tower: the labels of
// the page container "cachars", one per column, each holding its column's
// right letter from the start (hidden) and shown blinking, in the colour of
// the outcome, once the column is resolved.
#pragma once
#include <string>

#include "General/Math/Fixed.h"

class UISparkAnimation;

namespace XGUI {
class UIContainer;
class UIStatic;
}  // namespace XGUI

class StagingLightCAChars {
public:
    static constexpr int kColumns = 4;
    static constexpr const char* NOTANSWERCOLOR = "FFD711FF";
    static constexpr const char* CORRECTANSWERCOLOR = "18FF44FF";
    static constexpr const char* WRONGANSWERCOLOR = "FE4F4DFF";

    enum Mode { MODE_NOT_ANSWERED = 0, MODE_RIGHT = 1, MODE_WRONG = 2 };

    // A null container leaves every column without label.
    explicit StagingLightCAChars(XGUI::UIContainer* container);
    ~StagingLightCAChars();
    StagingLightCAChars(const StagingLightCAChars&) = delete;
    StagingLightCAChars& operator=(const StagingLightCAChars&) = delete;

    void SetCAChar(int column, const std::string& text);
    void StartSpark(int column, Fixed duration, Fixed period, int mode);
    void Update(Fixed dt);
    void Render();

    XGUI::UIStatic* label(int column) const { return validColumn(column) ? mLetters[column] : nullptr; }
    bool hasSpark(int column) const { return validColumn(column) && mLetterSparks[column] != nullptr; }

private:
    static bool validColumn(int column) { return column >= 0 && column < kColumns; }

    XGUI::UIContainer* mContainer;
    UISparkAnimation* mLetterSparks[kColumns] = {};
    XGUI::UIStatic* mLetters[kColumns] = {};
};
