// What the race-end tables show of a finished race: the karts in place
// order with their race times, the player's row and time, the time text and
// the drivers' bubble pictures. The karts behind the player have not
// finished when the race ends, so their times are made up from the
// player's: each 1 to 5 whole seconds (rand) after the row above.
#pragma once
#include <cstdint>

#include "General/Math/Fixed.h"

class Car;

namespace XGUI {
class UIControl;
class UIDialog;
class UIImage;
class UIStatic;
}  // namespace XGUI

namespace RaceResultRows {

constexpr int kRowNum = 6;
// Place texts by place 1..6.
extern const char* const RANK[kRowNum];
// The main character's bubble, from the page's own folder.
constexpr const char* ZOGICON = "bubble_zog.tga";
// Bubble pictures by driver type 0..6 (type 5 is ZOGICON).
constexpr int kDriverNum = 7;
extern const char* const DRIVER_ICON[kDriverNum];

struct Table {
    Car* cars[kRowNum] = {};  // row 0 = place 1; null where no kart holds it
    fx32 times[kRowNum] = {};
    int playerRow = 0;
    fx32 playerTime = 0;
};

// The race of the race scene in place order, each kart's time the sum of
// laps 1..lapNum (at most the three recorded laps), the karts behind the
// player's with made-up times.
Table Read(int lapNum);
// "%d:%02d" of the whole seconds of time (fx32, truncated), into buffer
// (kTimeTextSize characters).
void ConvertToTimeStr(long time, char* buffer);
// The driver's picture on image; a type outside 0..6 keeps the page's.
void SetPlayerIcon(XGUI::UIImage* image, int driverType);
// The kart's jellyfish count as the label's text (nothing without either).
void ShowFishCount(XGUI::UIStatic* label, const Car* car);
// The page's control of a row: pattern (as "time%i") with the row's place
// (row + 1); null without the page or the control.
XGUI::UIControl* RowControl(XGUI::UIDialog* page, const char* pattern, int row);
// That control when it is a T, else null.
template <class T>
T* RowControlAs(XGUI::UIDialog* page, const char* pattern, int row) {
    return dynamic_cast<T*>(RowControl(page, pattern, row));
}

}  // namespace RaceResultRows
