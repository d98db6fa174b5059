// Where a page puts a label, or the picture beside it, for a text it writes
// at run time that the page file did not size for: a long track name lifted
// or widened, the coin icon kept left of its count. The pages and the check
// that their texts fit place them by these same rules.
#pragma once

namespace XGUI {
class UIControl;
class UIStatic;
}  // namespace XGUI

namespace text_placement {

// The label at top; when text is wider than the label, lifted so that the
// text's lines, wrapped at the label's width, end where the label's box
// ends. Null is skipped.
void LiftToWrappedBottom(XGUI::UIStatic* label, int top, const char* text);

// When text is wider than the label: the label made 10 pixels wider than the
// text and moved left by the overflow less those 10, but not left of x 10.
// Null is skipped.
void WidenLeftForText(XGUI::UIStatic* label, const char* text);

// The coin icon 5 pixels left of the first character of the count's text,
// at its own height. Either null skips it.
void PlaceCoinIcon(XGUI::UIControl* icon, const XGUI::UIStatic* count);

}  // namespace text_placement
