// The record rows shared by the player statistics page and the two record
// pages: the style of a row's title and value, the time text of a record,
// the placeholders of an empty record, the driver bubble and paging arrow
// pictures, and the row voice (the title's click and one voice sequence in
// place of the page's previous one).
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace XGUI {
class UIControl;
class UIDialog;
class UIImage;
class UIStatic;
}  // namespace XGUI

namespace record_rows {

constexpr unsigned kRowFont = 27;
constexpr const char* kTitleColour = "1EFDB1FF";
constexpr const char* kTitleOutline = "011474FF";
constexpr const char* kValueColour = "FFFF10FF";
constexpr const char* kValueOutline = "641A8BFF";

// An empty record's time and number.
inline constexpr const char INVALIDTIMESTR[] = "__:__:__";
inline constexpr const char INVALIDNUMBERSTR[] = "__";

// Driver bubble pictures by driver type.
inline constexpr const char* PLAYER_IMAGES[7] = {
    "UITextureOutOfPage/character_bubble_icons/bubble_hemlund",
    "UITextureOutOfPage/character_bubble_icons/bubble_dorvs",
    "UITextureOutOfPage/character_bubble_icons/bubble_tellowarp",
    "UITextureOutOfPage/character_bubble_icons/bubble_duvo",
    "UITextureOutOfPage/character_bubble_icons/bubble_grivelot",
    "bubble_zog.tga",
    "UITextureOutOfPage/character_bubble_icons/bubble_morva",
};
// The paging arrows: left, left after a step left, right, right after a step right.
inline constexpr const char* ARROW_IMAGE[4] = {"choose_direction_01", "choose_direction_0101", "choose_direction_02",
                                               "choose_direction_0202"};

// The title and value styles (font 27 with the rows' colours); null is skipped.
void StyleTitle(XGUI::UIStatic* title);
void StyleValue(XGUI::UIStatic* value);
// The label of that name on the page (traced and null when missing or not a label).
XGUI::UIStatic* FindRowLabel(const XGUI::UIDialog* page, const char* name, const char* screen);

// The time text of fx32 seconds: whole seconds (truncated toward zero) as
// "%02d:%02d:%02d" hours, minutes, seconds; hours have no bound. Written
// into out (size bytes, cut to fit).
void ConvertToTimeStr(long seconds, char* out, size_t size);

// The bubble of the driver on the picture (a driver outside 0..6 hides it);
// null is skipped.
void ShowDriver(XGUI::UIImage* picture, int driver);
// A best time of a record with its driver: the time text and the driver's
// bubble, or the empty record's time and no bubble when the time is no
// record (0 or less); null controls are skipped.
void ShowRecordTime(XGUI::UIStatic* value, XGUI::UIImage* picture, int32_t time, int driver);
// The paging arrows: each hidden at its end of the pages, else shown.
void ShowArrows(XGUI::UIControl* left, XGUI::UIControl* right, bool canLeft, bool canRight);
// The arrow pictures after a step: right lights the right arrow, else the left one.
void MarkStep(XGUI::UIControl* left, XGUI::UIControl* right, bool stepRight);

// The row voice: the title's "click" animation once, the previous sequence
// (id not -1) stopped, and the non-empty lines queued as one sequence
// without delays. The new sequence's id; previous when there is no audio.
int PlayRowVoice(XGUI::UIControl* title, int previous, std::initializer_list<const char*> lines);

}  // namespace record_rows
