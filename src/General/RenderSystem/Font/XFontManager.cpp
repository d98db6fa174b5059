// Loading the bitmap fonts and drawing text with them.
#include "General/RenderSystem/Font/XFontManager.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdint>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/External/waf/WafMember.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/RenderSystem/Image/PictureBytes.h"

// Each row links a font index to the pair drawBorderString draws it with. borderRow looks rows up
// by their font field, and initialize builds those indices from the row of their plain font.
const BorderFontRow BORDER_FONT[9] = {{20, 11, 2},  {21, 12, 8},  {22, 13, 1}, {23, 14, 1}, {24, 15, 9},
                                      {25, 16, 10}, {26, 17, 10}, {27, 18, 1}, {28, 19, 9}};

const char* const XFontManager::sPath = "Data/Fonts";

namespace {

// The font indices whose 's', 'k' and 'T' get pen adjustments: kKernFont for plain drawing, and
// kBorderKernFont when it is the plain font of a border pair.
constexpr int kKernFont = 12;
constexpr int kBorderKernFont = 8;

// A linear search in which the first matching row wins; null when the index has no row.
const BorderFontRow* borderRow(int font) {
    for (const BorderFontRow& row : BORDER_FONT)
        if (row.font == font) return &row;
    return nullptr;
}

// A texel position in 20.12 of the texture size, rounded toward zero.
GLfixed texel(int position, unsigned size) {
    // The 64-bit product cannot overflow; size must be nonzero. Texel 64 of a 256-wide page gives
    // 1024, a quarter in 20.12.
    return static_cast<GLfixed>(static_cast<int64_t>(position) * 4096 / static_cast<int64_t>(size));
}

// Writes one glyph quad: screen corners in whole pixels, texture rows and
// columns in texels; corners from (x0, y0) around in the given order.
void writeGlyph(GLTexture* page, int x0, int y0, int x1, int y1, int u0, int v0, int u1, int v1, bool clockwise) {
    const GLfixed l = x0 << 16, t = y0 << 16, r = x1 << 16, b = y1 << 16;
    // Shifting the 20.12 texture positions left by 4 gives 16.16: 1024 becomes 16384, still a
    // quarter.
    const GLfixed tl = texel(u0, page->width()) << 4, tr = texel(u1, page->width()) << 4;
    const GLfixed tt = texel(v0, page->height()) << 4, tb = texel(v1, page->height()) << 4;
    // The quad goes into whichever batch the caller selected; the caller also opens and closes the
    // frame.
    AnimatedModel2DRender* batch = AnimatedModel2DRender::instance();
    // With clockwise the corners run top-left, top-right, bottom-right, bottom-left; otherwise
    // top-left, bottom-left, bottom-right, top-right. The uv list follows the same order.
    if (clockwise) {
        const GLfixed xy[8] = {l, t, r, t, r, b, l, b};
        const GLfixed uv[8] = {tl, tt, tr, tt, tr, tb, tl, tb};
        batch->writeQuad(xy, uv);
    } else {
        const GLfixed xy[8] = {l, t, l, b, r, b, r, t};
        const GLfixed uv[8] = {tl, tt, tl, tb, tr, tb, tr, tt};
        batch->writeQuad(xy, uv);
    }
}

}  // namespace

XFontManager::XFontManager() = default;

// Destruction deletes every font and releases every page texture.
XFontManager::~XFontManager() { unloadAll(); }

void XFontManager::initialize(waf_archive* arc, const FontInitParam* table, unsigned int count) {
    QZK_ASSERT_MSG(arc != nullptr, "arc != __null");
    mArchive = arc;
    // Any fonts and pages already loaded are dropped before the table is read.
    unloadAll();
    const unsigned n = std::min<unsigned>(count, kFontCount);
    for (unsigned i = 0; i < n; ++i) {
        const BorderFontRow* border = borderRow(static_cast<int>(i));
        // Each index reads its own table row, unless it has a border row, in which case it reads
        // the row of its plain font. table must therefore hold that row too.
        const FontInitParam& row = table[border != nullptr ? border->plain : i];
        createFont(static_cast<int>(i), row.fontFile);
        // One page is pushed per index, in index order, so mTextures[i] belongs to font i. A font
        // that fails to load still counts and keeps an empty XFont.
        mTextures.push_back(GLTextureManager::instance()->LoadTextureNoExpand(arc, row.pageTexture, nullptr));
        ++mFontCount;
    }
}

bool XFontManager::createFont(int index, const char* file) {
    if (index < 0 || index >= kFontCount) return false;
    // The old font is replaced by an empty one before the file opens, so a failure leaves an empty
    // font rather than the old one.
    delete mFonts[index];
    mFonts[index] = new XFont;
    waf_file* entry = (mArchive != nullptr && file != nullptr) ? waf_open_asked(mArchive, file, "font") : nullptr;
    if (entry == nullptr) {
        TRACE("ERROR : could not open file %s.\n", file != nullptr ? file : "(null)");
        return false;
    }
    PictureBytes::Buffer whole;
    const bool read = PictureBytes::readEntry(entry, whole) == 0;
    // The entry is closed whether or not the read succeeded, and parse runs only after a full
    // read.
    waf_close(entry);
    return read && mFonts[index]->parse(whole.data.get(), whole.length);
}

void XFontManager::unloadAll() {
    for (int i = 0; i < kFontCount; ++i) {
        delete mFonts[i];
        mFonts[i] = nullptr;
    }
    // The texture manager is asked for its instance only when some pages are held.
    if (!mTextures.empty()) {
        GLTextureManager* textures = GLTextureManager::instance();
        for (int i = 0; i < mTextures.size(); ++i) textures->ReleaseTexture(mTextures[i]);
    }
    mFontCount = 0;
    mTextures.clear();
}

int XFontManager::read_u8(waf_file* file) {
    unsigned char b = 0;
    waf_read(file, &b, 1);
    return b;
}

const XFont* XFontManager::font(int index) const {
    // Null outside 0 to kFontCount - 1, and for an index that was never created.
    return (index >= 0 && index < kFontCount) ? mFonts[index] : nullptr;
}

GLTexture* XFontManager::pageTexture(int index) const {
    // Only initialize fills mTextures, so before it runs every index gives null.
    return (index >= 0 && index < mTextures.size()) ? mTextures[index] : nullptr;
}

void XFontManager::begin(int left, int top, int right, int bottom) {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // top goes to the upper edge and bottom to the lower one, so with top 0 and bottom the screen
    // height, y grows downward. end must follow to pop both pushed matrices.
    glOrthox(left << 16, right << 16, bottom << 16, top << 16, -1 << 16, 1 << 16);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void XFontManager::end() {
    // Pops in the same modes begin pushed, leaving modelview as the current mode; GL_TEXTURE_2D
    // stays enabled.
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void XFontManager::drawString(int f, int x, int y, const char* text, int clipTop, int clipBottom, bool) {
    // A font index with a border row is drawn as that pair; other indices use their own glyphs and
    // metrics. The bool is ignored.
    if (const BorderFontRow* border = borderRow(f)) {
        drawBorderString(border->plain, border->border, x, y, text, clipTop, clipBottom);
        return;
    }
    const XFont* glyphs = font(f);
    if (glyphs == nullptr) return;
    drawWithPen({glyphs, glyphs, pageTexture(f), f == kKernFont}, x, y, text, clipTop, clipBottom);
}

// A clipBottom of -1 means no bottom clip.
void XFontManager::drawString(int f, int x, int y, const char* text, bool b) { drawString(f, x, y, text, 0, -1, b); }

void XFontManager::drawBorderString(int plainFont, int borderFont, int x, int y, const char* text, int clipTop,
                                    int clipBottom) {
    const XFont* glyphs = font(plainFont);
    const XFont* metrics = font(borderFont);
    if (glyphs == nullptr || metrics == nullptr) return;
    drawWithPen({glyphs, metrics, pageTexture(plainFont), plainFont == kBorderKernFont}, x, y, text, clipTop,
                clipBottom);
}

void XFontManager::drawWithPen(const Pen& pen, int x, int y, const char* text, int clipTop, int clipBottom) {
    if (text == nullptr) return;
    if (clipTop < 0) clipTop = 0;
    const int s = pen.metrics->spacing;
    // The glyph font decides only whether its space advance is nonzero; the metrics font supplies
    // the step, or a third of its maximum width otherwise. Spacing is added either way, so
    // maxWidth 18, spacing 1 and no glyph space advance give 7.
    const int space = (pen.glyphs->spaceAdvance() != 0 ? pen.metrics->spaceAdvance() : pen.metrics->maxWidth / 3) + s;
    const int tab = 4 * pen.metrics->spaceAdvance() + s;
    AnimatedModel2DRender* batch = AnimatedModel2DRender::instance();
    // One frame covers the whole string; each glyph selects the page again, so all glyphs share
    // one batch.
    batch->begin();
    int penX = x, lineY = y;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const unsigned char c = *p;
        // A backslash, CR or LF returns to x one line height down, so a CR LF pair moves down two
        // lines.
        if (c == '\\' || c == '\r' || c == '\n') {
            lineY += pen.metrics->lineHeight;
            penX = x;
            continue;
        }
        if (c == ' ') {
            penX += space;
            continue;
        }
        if (c == '\t') {
            penX += tab;
            continue;
        }
        const XFontGlyph& g = pen.glyphs->glyph(c);
        // A missing glyph or page is skipped without moving the pen.
        if (!g.present || pen.page == nullptr) continue;
        if (pen.kern && c == 's') penX -= 2;
        if (pen.kern && c == 'k') penX += 1;
        // clipTop lifts each glyph by clipTop rows. A glyph whose offset lies within the clipped
        // rows stays at lineY and loses its first clipTop - yOffset rows: clipTop 5 and yOffset 2
        // skip 3 rows.
        int top = lineY + g.yOffset - clipTop, skipped = 0;
        if (g.yOffset - clipTop < 0 && g.yOffset >= 0) {
            top = lineY;
            skipped = clipTop - g.yOffset;
        }
        const int vTop = g.y + skipped;
        // Keeps rows above clipBottom, measured from the glyph offset, so yOffset 2, height 12 and
        // clipBottom 10 keep 8 rows.
        const int vBottom = g.y + (clipBottom >= 0 ? std::min<int>(g.height, clipBottom - g.yOffset) : g.height);
        // A glyph clipped away entirely still advances the pen.
        if (vBottom > vTop) {
            batch->swapTexture(pen.page->glName(), 1, Fixed());
            const int x0 = penX + g.xOffset;
            writeGlyph(pen.page, x0, top, x0 + g.width, top + (vBottom - vTop), g.x, vTop, g.x + g.width, vBottom,
                       true);
        }
        penX += g.advance + s;
        if (pen.kern && c == 'T') penX -= 3;
    }
    batch->end(0);
}

void XFontManager::drawLines(int f, int x, int y, const char* text, int maxChars, bool breakLines) {
    const XFont* ft = font(f);
    GLTexture* page = pageTexture(f);
    if (ft == nullptr || page == nullptr || text == nullptr) return;
    const int s = ft->spacing, a = ft->spaceAdvance();
    AnimatedModel2DRender* batch = AnimatedModel2DRender::instance();
    batch->begin();
    batch->swapTexture(page->glName(), 1, Fixed());
    int penX = x, lineY = y;
    // A maxChars of 0 or below draws the whole string. There is one font, no border pair, no
    // kerning and no clipping, and the page is selected once.
    for (int i = 0; text[i] != 0 && (maxChars <= 0 || i < maxChars); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (breakLines && (c == '\r' || c == '\n')) {
            lineY += ft->lineHeight;
            penX = x;
        } else if (c == ' ') {
            penX += a + s;
        } else if (c == '\t') {
            penX += 4 * a + s;
        } else if (ft->glyph(c).present) {
            const XFontGlyph& g = ft->glyph(c);
            const int x0 = penX + g.xOffset, y0 = lineY + g.yOffset;
            writeGlyph(page, x0, y0, x0 + g.width, y0 + g.height, g.x, g.y, g.x + g.width, g.y + g.height, false);
            penX += g.advance + s;
        }
    }
    batch->end(0);
}

void XFontManager::drawSingleLine(int f, int x, int y, const char* text, int maxChars) {
    drawLines(f, x, y, text, maxChars, false);
}

void XFontManager::drawMultiLine(int f, int x, int y, const char* text, int maxChars) {
    drawLines(f, x, y, text, maxChars, true);
}

void XFontManager::drawStringCenter(int f, int x, int y, const char* text) {
    const int w = getStringlength(f, text);
    // Moves the text left by half its width and up by half the font height.
    drawString(f, x - w / 2, y - getFontHeight(f) / 2, text, 0, -1, false);
}

void XFontManager::drawStringRight(int f, int x, int y, const char* text) {
    drawString(f, x + getStringlength(f, text), y, text, 0, -1, false);
}

void XFontManager::drawStringInBox(int f, int x, int y, const char* text, int width) {
    std::vector<std::string> lines;
    wrapLines(f, text, width, lines);
    int lineY = y;
    for (const std::string& line : lines) {
        drawString(f, x, lineY, line.c_str(), 0, -1, false);
        // Each wrapped line goes one font height below the last.
        lineY += getFontHeight(f);
    }
}

void XFontManager::drawStringCenterInBox(int f, int x, int y, const char* text, int width, int lineGap) {
    std::vector<std::string> lines;
    wrapLines(f, text, width, lines);
    const int h = getFontHeight(f);
    int lineY = y;
    for (const std::string& line : lines) {
        const int w = getStringlength(f, line.c_str());
        // Each line is centred on x, and the lines step by the font height plus lineGap.
        drawString(f, x - w / 2, lineY - h / 2, line.c_str(), 0, -1, false);
        lineY += h + lineGap;
    }
}

void XFontManager::drawStringInScrollBox(int f, int x, int y, const char* text, int width, int height, int scroll) {
    std::vector<std::string> lines;
    wrapLines(f, text, width, lines);
    const int h = getFontHeight(f);
    // rest is the scroll still to skip. Lines with rest of h or more are skipped, and the line the
    // scroll cuts has its top rest rows clipped. With h 16 and scroll 20 the first line is skipped
    // and the second loses 4 rows and advances 12. Later lines pass a rest of 0 or less, which
    // drawWithPen clamps to 0.
    int lineY = y, rest = scroll;
    for (const std::string& line : lines) {
        if (rest < h) {
            drawString(f, x, lineY, line.c_str(), rest, height - (lineY - y), false);
            lineY += rest > 0 ? h - rest : h;
            // Drawing stops once a line reaches the box height; clipBottom limits each line to
            // what is left of the box.
            if (lineY - y >= height) return;
        }
        rest -= h;
    }
}

void XFontManager::draw(int f, const char* text, int left, int top, int right, int bottom, unsigned int flags) {
    const int h = getFontHeight(f), w = getStringWidth(f, text);
    // Bottom wins over middle and right wins over center; with no flags the text sits at top-left.
    // A 20-high line in a box from 0 to 100 with kAlignMiddle gets y 40.
    const int y = (flags & kAlignBottom) ? bottom - h : (flags & kAlignMiddle) ? (top + bottom) / 2 - h / 2 : top;
    const int x = (flags & kAlignRight) ? right - w : (flags & kAlignCenter) ? (left + right) / 2 - w / 2 : left;
    drawSingleLine(f, x, y, text, -1);
}
