// CreditsContent: the game's credits read from an XML file of the
// user-interface archive and scrolled upwards through a window of the
// screen at a steady speed, starting again from the bottom once they have
// passed. Groups have a title and a list of names; a group whose first name
// is "name" is a heading, shown by its title alone.
#pragma once
#include <memory>
#include <string>

#include "General/Math/Fixed.h"

class TiXmlElement;

class CreditsContent {
public:
    static constexpr int MAX_GROUPS = 80;
    static constexpr int NAME_SIZE = 48;  // a name and its terminating zero
    static constexpr int MAX_NAMES = 256;
    // The window and the column, in 20.12 pixels.
    static constexpr int32_t START_POS_Y = 237 * 4096;
    static constexpr int32_t END_POS_Y = 47 * 4096;
    static constexpr int32_t POS_X = 160 * 4096;
    static constexpr int32_t WIDTH = 207 * 4096;
    static constexpr int32_t INNER_LINE_SPACING = 0;
    static constexpr int32_t SPEED = 30 * 4096;  // pixels per second
    // The fixed-point colours of headings, titles and names (glColor4x).
    static constexpr int32_t HEADING_COLOUR[4] = {0xC520, 0, 0x520, 0x10000};
    static constexpr int32_t TITLE_COLOUR[4] = {0x10000, 0xF850, 0x1230, 0x10000};
    static constexpr int32_t NAME_COLOUR[4] = {0x59A0, 0x1810, 0xC6A0, 0x10000};
    static constexpr int HEADING_FONT = 0;

    struct Group {
        int count = 0;
        std::string title;
        std::unique_ptr<char[]> names;  // count x NAME_SIZE bytes
        const char* name(int i) const { return names.get() + i * NAME_SIZE; }
        bool isHeading() const;
    };

    CreditsContent();
    ~CreditsContent();
    CreditsContent(const CreditsContent&) = delete;
    CreditsContent& operator=(const CreditsContent&) = delete;

    // Reads the file from the user-interface archive. A file that cannot be
    // opened or parsed, or whose root is not "Credits", loads nothing and is
    // traced with its name; false then.
    bool load(const std::string& file);
    // Reads the groups below a "Credits" root element; file names the source
    // in traces. A group without "TeamName" is skipped, a group's names end
    // at the first missing "Name%d", a name is cut to 47 characters,
    // "Number" is held to 0..256, and groups past the 80th are dropped.
    bool loadRoot(const TiXmlElement* root, const char* file);
    // Back to the bottom of the window.
    void enter();
    // Rises by dt x 30 pixels.
    void update(Fixed dt);
    // Draws the visible texts in the current GL frame (screen pixels), and
    // starts again from the bottom once the text's bottom reached y 47.
    void render();
    // Gives back the names of the loaded groups.
    void unload();
    bool getIsFinish() const { return mFinished; }

    // The height a text takes: its line count (one per 207 pixels of its
    // one-line width, rounded down, plus one) times the font's line height.
    static int textHeight(int font, const char* text);

    int groupCount() const { return mGroupCount; }
    const Group& group(int i) const { return mGroups[i]; }
    int titleFont() const { return mTitleFont; }
    int nameFont() const { return mNameFont; }
    int velocity() const { return mVelocity; }
    Fixed topY() const { return mTopY; }
    Fixed scrolled() const { return mScrolled; }

private:
    bool readGroup(const TiXmlElement* element, Group& group, const char* file);
    // Draws one text at y (whole pixels) when inside the window.
    static void drawText(int font, const char* text, int y);

    Group mGroups[MAX_GROUPS];
    int mGroupCount = 0;
    int mTitleFont = 0;
    int mNameFont = 0;
    int mVelocity = 0;
    Fixed mScrolled;
    Fixed mTopY;
    bool mFinished = false;
};
