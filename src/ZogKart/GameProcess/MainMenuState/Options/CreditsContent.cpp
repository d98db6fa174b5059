// The credits: reading the groups, scrolling and drawing them.
#include "ZogKart/GameProcess/MainMenuState/Options/CreditsContent.h"

#include <tinyxml.h>

#include <GLES/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "General/Debug/Trace.h"
#include "General/External/waf/WafMember.h"
#include "General/External/waf/WafXml.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/RenderStateStack.h"
#include "General/XGUI/UIArchive.h"

namespace {

// Whole units of the fixed constants: the low 12 bits of each raw value are dropped.
const int kWidth = CreditsContent::WIDTH >> 12;
const int kStartY = CreditsContent::START_POS_Y >> 12;
const int kEndY = CreditsContent::END_POS_Y >> 12;
// The gaps around a heading and around a group's title and names.
const int kHeadingGap = 5;
const int kGroupGap = 2;

// The four components go to glColor4x unchanged, so each is a GL fixed value where 0x10000 is
// full.
void setColour(const int32_t (&c)[4]) { glColor4x(c[0], c[1], c[2], c[3]); }

}  // namespace

// A group whose first name is the word "name" is drawn as a heading: only its title, in the
// heading font and colour.
bool CreditsContent::Group::isHeading() const { return count > 0 && std::strcmp(name(0), "name") == 0; }

CreditsContent::CreditsContent() : mTopY(Fixed::fromRaw(START_POS_Y)) {}

CreditsContent::~CreditsContent() { unload(); }

bool CreditsContent::load(const std::string& file) {
    unload();
    waf_archive* archive = XGUI::GetUIArchive();
    // A null archive is treated like a member that cannot be opened.
    waf_file* member = archive != nullptr ? waf_open_asked(archive, file.c_str(), "credits file") : nullptr;
    if (member == nullptr) {
        TRACE("CreditsContent: cannot open \"%s\"", file.c_str());
        return false;
    }
    TiXmlDocument doc;
    const bool parsed = waf_load_xml(doc, member);
    // The member is closed before the parse result is checked, so it is closed on both paths.
    waf_close(member);
    if (!parsed) {
        TRACE("CreditsContent: \"%s\" is no XML document (%s)", file.c_str(), doc.ErrorDesc());
        return false;
    }
    return loadRoot(doc.RootElement(), file.c_str());
}

bool CreditsContent::loadRoot(const TiXmlElement* root, const char* file) {
    // Clears here as well, because loadRoot can be called without load.
    unload();
    if (root == nullptr || std::strcmp(root->Value(), "Credits") != 0) {
        TRACE("CreditsContent: \"%s\" has no \"Credits\" root", file);
        return false;
    }
    // TinyXML leaves an int untouched when its attribute is absent or not a number, so these
    // default to 0.
    mTitleFont = mNameFont = mVelocity = 0;
    root->QueryIntAttribute("TeamFontID", &mTitleFont);
    root->QueryIntAttribute("NameFontID", &mNameFont);
    root->QueryIntAttribute("VelocityWENU", &mVelocity);
    for (const TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
        // Elements past MAX_GROUPS are dropped; the groups already read stay.
        if (mGroupCount == MAX_GROUPS) {
            TRACE("Oh, too much credit team, need enlarge credit buffer in CreditContent.\n");
            break;
        }
        // A rejected group takes no slot, so the next element reuses it.
        if (readGroup(e, mGroups[mGroupCount], file)) ++mGroupCount;
    }
    return true;
}

bool CreditsContent::readGroup(const TiXmlElement* element, Group& group, const char* file) {
    const char* title = element->Attribute("TeamName");
    if (title == nullptr) {
        TRACE("CreditsContent: \"%s\": a group <%s> without \"TeamName\" is skipped", file, element->Value());
        return false;
    }
    int number = 0;
    element->QueryIntAttribute("Number", &number);
    // For example, a Number of -3 becomes 0, and one above MAX_NAMES becomes MAX_NAMES.
    if (number < 0 || number > MAX_NAMES) {
        TRACE("CreditsContent: \"%s\": group \"%.40s\" has Number %d, held to 0..%d", file, title, number, MAX_NAMES);
        number = std::clamp(number, 0, MAX_NAMES);
    }
    group.title = title;
    // One zeroed block of NAME_SIZE bytes per name; replacing names frees the earlier block.
    group.names.reset(number > 0 ? new char[size_t(number) * NAME_SIZE]() : nullptr);
    group.count = 0;
    char key[16];
    for (int i = 0; i < number; ++i) {
        std::snprintf(key, sizeof key, "Name%d", i);
        const char* name = element->Attribute(key);
        if (name == nullptr) {
            TRACE("CreditsContent: \"%s\": group \"%.40s\" ends at its missing \"%s\"", file, title, key);
            // Names stop at the first gap: Name0 and Name1 present with Name2 missing gives count
            // 2 even if Number is 3.
            break;
        }
        if (std::strlen(name) >= size_t(NAME_SIZE))
            TRACE("CreditsContent: \"%s\": name \"%.20s...\" cut to %d characters", file, name, NAME_SIZE - 1);
        // snprintf keeps at most NAME_SIZE - 1 characters and always ends the slot with a zero.
        std::snprintf(group.names.get() + i * NAME_SIZE, NAME_SIZE, "%s", name);
        group.count = i + 1;
    }
    // A group with a title but no names is still kept.
    return true;
}

void CreditsContent::unload() {
    for (int i = 0; i < mGroupCount; ++i) {
        mGroups[i].names.reset();
        mGroups[i].count = 0;
        mGroups[i].title.clear();
    }
    mGroupCount = 0;
}

void CreditsContent::enter() {
    mScrolled = Fixed();
    mTopY = Fixed::fromRaw(START_POS_Y);
    mFinished = false;
}

void CreditsContent::update(Fixed dt) {
    // mScrolled only grows, so mTopY moves up from START_POS_Y at SPEED per unit of dt.
    mScrolled = mScrolled + dt * Fixed::fromRaw(SPEED);
    mTopY = Fixed::fromRaw(START_POS_Y) - mScrolled;
}

int CreditsContent::textHeight(int font, const char* text) {
    const XFontManager* fonts = XFontManager::instance();
    // One line more than the whole widths the text fills: if kWidth were 200, a width of 350 gives
    // (200 + 350) / 200 = 2 lines.
    const int lines = (kWidth + fonts->getStringWidth(font, text)) / kWidth;
    // Spacing goes only between lines, so one line has none.
    return lines * fonts->getFontHeight(font) + (lines - 1) * INNER_LINE_SPACING;
}

void CreditsContent::drawText(int font, const char* text, int y) {
    // Only text strictly between the end and start edges is drawn; the caller still counts the
    // height, so later positions stay right.
    if (y <= kEndY || y >= kStartY) return;
    XFontManager::instance()->drawStringCenterInBox(font, POS_X >> 12, y, text, kWidth, INNER_LINE_SPACING);
}

void CreditsContent::render() {
    RenderStateStack saved;
    const int top = mTopY.raw() >> 12;
    // b is the offset from the top of the content to the next item, grown by every item whether it
    // is drawn or not.
    int b = 0;
    for (int g = 0; g < mGroupCount; ++g) {
        const Group& group = mGroups[g];
        if (group.isHeading()) {
            b += kHeadingGap;
            setColour(HEADING_COLOUR);
            drawText(HEADING_FONT, group.title.c_str(), top + b);
            b += textHeight(HEADING_FONT, group.title.c_str()) + kHeadingGap;
            continue;
        }
        b += kGroupGap;
        setColour(TITLE_COLOUR);
        drawText(mTitleFont, group.title.c_str(), top + b);
        b += textHeight(mTitleFont, group.title.c_str()) + kGroupGap;
        setColour(NAME_COLOUR);
        for (int i = 0; i < group.count; ++i) {
            drawText(mNameFont, group.name(i), top + b);
            b += textHeight(mNameFont, group.name(i));
        }
        b += kGroupGap;
    }
    // Past the window's top edge: again from the bottom (the finished flag
    // is raised and cleared by the restart in the same step).
    if (top + b <= kEndY) enter();
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
}
