// The curriculum selector's keys and drawing.
#include "ZogKart/GameProcess/ArtViewerState/CurricularSelectItem.h"

#include <GLES/gl.h>

#include "General/Base/ScreenSize.h"
#include "General/RenderSystem/Font/XFontManager.h"

namespace {
constexpr int kKeyUp = 1, kKeyDown = 2, kKeyRight = 4, kKeyLeft = 8;
constexpr int kColumns = 3;
constexpr int kValues = 10;

// Keeps the result in 0 to count-1 for negative values too: wrap(-1, 3) is (-1 + 3) % 3 = 2.
int wrap(int value, int count) { return (value % count + count) % count; }
}  // namespace

// The values start as 0.0.1 and the selection starts on column 2, the last value.
CurricularSelectItem::CurricularSelectItem() : DeveloperMenuItem("", kCommand, true), mValues{0, 0, 1} {}

int CurricularSelectItem::GetHeight() { return 3 * XFontManager::instance()->getFontHeight(kFont); }

// Key codes are matched exactly, so a key code holding two directions at once changes nothing.
void CurricularSelectItem::ProcessKey(int key) {
    switch (key) {
        case kKeyLeft: mColumn = wrap(mColumn - 1, kColumns); break;
        case kKeyRight: mColumn = wrap(mColumn + 1, kColumns); break;
        // Each value stays in 0 to 9, so it is always one digit; Render relies on that.
        case kKeyUp: mValues[mColumn] = wrap(mValues[mColumn] - 1, kValues); break;
        case kKeyDown: mValues[mColumn] = wrap(mValues[mColumn] + 1, kValues); break;
        default: break;
    }
}

std::string CurricularSelectItem::ValueText() const {
    std::string text;
    for (size_t i = 0; i < mValues.size(); ++i) {
        if (i > 0) text += '.';
        text += std::to_string(mValues[i]);
    }
    return text;
}

void CurricularSelectItem::Render() {
    XFontManager* fonts = XFontManager::instance();
    const std::string text = ValueText();
    // The text is centred: with the "0.0.1" start, x is half of the screen width less the text's
    // width.
    const int x = (kScreenWidth - fonts->getStringWidth(kFont, text.c_str())) / 2;
    const int y = mY + fonts->getFontHeight(kFont);
    glColor4ub(255, 255, 255, 255);
    fonts->drawString(kFont, x, y, text.c_str(), false);
    // The selected digit again, in purple, over its white copy.
    const std::string before = text.substr(0, static_cast<size_t>(2 * mColumn));
    const std::string digit = std::to_string(mValues[mColumn]);
    glColor4ub(160, 32, 240, 255);
    fonts->drawString(kFont, x + fonts->getStringWidth(kFont, before.c_str()), y, digit.c_str(), false);
    // The colour is left grey for whatever is drawn next.
    glColor4ub(128, 128, 128, 255);
}
