// The plain developer menu line: font 1, white when active, grey otherwise.
#include "ZogKart/GameProcess/ArtViewerState/DeveloperMenuItem.h"

#include <GLES/gl.h>

#include "General/RenderSystem/Font/XFontManager.h"

namespace {
// Grey level of the line's text: full white while the line is selected, half grey otherwise.
constexpr GLubyte kActive = 255;
constexpr GLubyte kInactive = 128;
}  // namespace

DeveloperMenuItem::DeveloperMenuItem(const std::string& text, int32_t command, bool allowAccess)
    : mText(text), mCommand(command), mAllowAccess(allowAccess) {}

DeveloperMenuItem::~DeveloperMenuItem() = default;

void DeveloperMenuItem::Render() {
    // Colour comes from mActive alone; mBrightness is not read here.
    const GLubyte c = mActive ? kActive : kInactive;
    glColor4ub(c, c, c, 255);
    XFontManager::instance()->drawString(kFont, mX, mY, mText.c_str(), false);
}

int DeveloperMenuItem::GetHeight() { return XFontManager::instance()->getFontHeight(kFont); }

void DeveloperMenuItem::ProcessKey(int) {}

// Deleting through this one function lets the menus free items of any subclass through the virtual
// destructor.
void DeveloperMenuItem::Cleanse(DeveloperMenuItem* item) { delete item; }

void DeveloperMenuItem::SetActive(bool active) {
    // Brightness returns to full on every call, whether the line is turned on or off.
    mBrightness = 255;
    mActive = active;
}
