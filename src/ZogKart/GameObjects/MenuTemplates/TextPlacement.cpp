// The pages' rules for placing a label or picture by the text written in it.
#include "ZogKart/GameObjects/MenuTemplates/TextPlacement.h"

#include "General/RenderSystem/Font/XFontManager.h"
#include "General/XGUI/UIStatic.h"

namespace {

// The pixels added to a widened label and the leftmost x it may take.
const int kNameMargin = 10;
// The gap in pixels between the coin icon and the first character of the count.
const int kCoinIconGap = 5;

// The width of text in the label's font.
int textWidth(const XGUI::UIStatic& label, const char* text) {
    // The width is measured in the label's own font, so it changes if the label's font id changes.
    return XFontManager::instance()->getStringWidth(static_cast<int>(label.getFontId()), text);
}

}  // namespace

namespace text_placement {

void LiftToWrappedBottom(XGUI::UIStatic* label, int top, const char* text) {
    if (label == nullptr || text == nullptr) return;
    // The label is set to top first, so a text that fits undoes the lift of an earlier, longer
    // text.
    label->SetPos(label->GetPosX(), top);
    if (textWidth(*label, text) > label->GetWidth()) {
        const int font = static_cast<int>(label->getFontId());
        // The lift is the wrapped height less the label's height. A 20-pixel label with text that
        // wraps to 60 is lifted 40 pixels to top-40, so the text ends at top+20, the box's bottom.
        const int lift = XFontManager::instance()->getTextHeight(font, text, label->GetWidth()) - label->GetHeight();
        label->SetPos(label->GetPosX(), top - lift);
    }
    label->UpdateRects();
}

void WidenLeftForText(XGUI::UIStatic* label, const char* text) {
    if (label == nullptr || text == nullptr) return;
    const int width = textWidth(*label, text);
    const int oldWidth = label->GetWidth();
    if (width <= oldWidth) return;
    // x 200, width 100, text 150: the overflow is 50, left becomes 160 and the width 160. From x
    // 30 the left would be -10 and is clamped to 10.
    int left = label->GetPosX() - (width - oldWidth) + kNameMargin;
    if (left < kNameMargin) left = kNameMargin;
    label->SetSize(width + kNameMargin, label->GetHeight());
    label->SetPos(left, label->GetPosY());
    label->UpdateRects();
}

void PlaceCoinIcon(XGUI::UIControl* icon, const XGUI::UIStatic* count) {
    if (icon == nullptr || count == nullptr) return;
    // Placed against where the count's text starts, not against the label's box, so the icon
    // follows the text's alignment.
    icon->SetPos(count->GetTextStartPosX() - icon->GetWidth() - kCoinIconGap, icon->GetPosY());
    icon->UpdateRects();
}

}  // namespace text_placement
