// XFontManager: the game's 29 bitmap fonts. Loads their glyph tables and page
// textures from the fonts archive, measures and word-wraps text, and draws it
// as one textured quad per glyph through the 2D batch renderer. Fonts 20 to
// 28 are bordered variants that draw another font's glyphs with a border
// font's metrics.
#pragma once
#include <string>
#include <vector>

#include "General/Base/Singleton.h"
#include "General/Base/XSimpleArray.h"
#include "General/Math/Math3D.h"
#include "General/RenderSystem/Font/XFont.h"

struct waf_archive;
struct waf_file;
class GLTexture;

// One row of the font table: a name nothing reads, the font file and the
// page texture's name.
struct FontInitParam {
    const char* name;
    const char* fontFile;
    const char* pageTexture;
};

// {font index, border font index, plain font index} of the bordered fonts.
struct BorderFontRow {
    int font;
    int border;
    int plain;
};
extern const BorderFontRow BORDER_FONT[9];

class XFontManager : public Singleton<XFontManager, Tag_Singleton_Manual> {
public:
    // Any user makes the manager when it is missing.
    static constexpr bool kRecreatedOnUse = true;
    static constexpr int kFontCount = 29;
    static constexpr int kFirstBorderFont = 20;
    static const char* const sPath;

    // Alignment flags of draw().
    static constexpr unsigned kAlignRight = 1;
    static constexpr unsigned kAlignBottom = 2;
    static constexpr unsigned kAlignCenter = 4;
    static constexpr unsigned kAlignMiddle = 8;

    XFontManager();
    ~XFontManager();
    XFontManager(const XFontManager&) = delete;
    XFontManager& operator=(const XFontManager&) = delete;

    // Unloads, then loads the first min(count, 29) fonts of table from the
    // archive; a bordered font takes its plain font's row.
    void initialize(waf_archive* arc, const FontInitParam* table, unsigned int count);
    // A fresh empty record at index, filled from the archive's font file;
    // false (and a console line) when the file cannot be opened.
    bool createFont(int index, const char* file);
    void unloadAll();
    static int read_u8(waf_file* file);

    // The screen frame of text drawing: texturing and blending on, an
    // orthographic projection of the rectangle, identity model-view.
    static void begin(int left, int top, int right, int bottom);
    static void end();

    void drawString(int font, int x, int y, const char* text, int clipTop, int clipBottom, bool);
    void drawString(int font, int x, int y, const char* text, bool b);
    void drawBorderString(int plainFont, int borderFont, int x, int y, const char* text, int clipTop,
                          int clipBottom);
    void drawStringCenter(int font, int x, int y, const char* text);
    void drawStringRight(int font, int x, int y, const char* text);
    void drawStringInBox(int font, int x, int y, const char* text, int width);
    void drawStringCenterInBox(int font, int x, int y, const char* text, int width, int lineGap);
    void drawStringInScrollBox(int font, int x, int y, const char* text, int width, int height, int scroll);
    void drawSingleLine(int font, int x, int y, const char* text, int maxChars);
    void drawMultiLine(int font, int x, int y, const char* text, int maxChars);
    void draw(int font, const char* text, int left, int top, int right, int bottom, unsigned int flags);
    void drawStringInRandomBox(int, Math3D::vec2, Math3D::vec2, Math3D::vec2, Math3D::vec2) {}
    void registerMenuTextures() {}

    // Measures in pixels; 0 for a font outside 0..28 or not loaded.
    int getFontHeight(int font) const;
    int getStringWidth(int font, const char* text) const;
    int getStringlength(int font, const char* text) const;
    int getCharacterWidth(int font, unsigned char c) const;
    int getWordlength(int font, const char* text) const;
    int getTextHeight(int font, const char* text, int width) const;
    int getMaxSectionLengthInString(int font, const char* text, int width) const;
    bool doesCharExistInFont(int font, char c) const;

    static int breakToWordListA(const char* text, std::vector<std::string>& words);
    static int breakToWordListA(const char* text, char* buffer, unsigned int size);
    int makeTextLineList(int font, int width, const std::vector<std::string>& words, std::vector<std::string>& lines,
                         bool hyphenate) const;
    int makeTextLineList(int font, int width, const char* text, std::vector<std::string>& lines) const;

    // Splits text into the lines of the box wrap at width (each line as it
    // would be drawn).
    void wrapLines(int font, const char* text, int width, std::vector<std::string>& lines) const;

    const XFont* font(int index) const;
    GLTexture* pageTexture(int index) const;
    int fontCount() const { return mFontCount; }
    waf_archive* archive() const { return mArchive; }

private:
    // The glyph source, metric source and page of one drawing call.
    struct Pen {
        const XFont* glyphs;
        const XFont* metrics;
        GLTexture* page;
        bool kern;
    };
    void drawWithPen(const Pen& pen, int x, int y, const char* text, int clipTop, int clipBottom);
    void drawLines(int font, int x, int y, const char* text, int maxChars, bool breakLines);

    waf_archive* mArchive = nullptr;
    int mFontCount = 0;
    XFont* mFonts[kFontCount] = {};
    XSimpleArray<GLTexture*, kFontCount> mTextures;
};
