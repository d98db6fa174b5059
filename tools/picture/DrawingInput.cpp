// Drawing a picture from its readable description (see DrawingInput.h).
#include "tools/picture/DrawingInput.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "tools/common/ToolIO.h"

namespace qzk_picture {

namespace {

// 5 x 7 block letters: seven rows of five cells per glyph, '/' between rows.
const std::map<char, const char*>& glyphs() {
    // Every glyph has seven rows of five cells, 35 in all; only capitals are listed, and text maps
    // letters to upper case.
    static const std::map<char, const char*> table = {
        {'A', " ### /#   #/#   #/#####/#   #/#   #/#   #"},  {'B', "#### /#   #/#   #/#### /#   #/#   #/#### "},
        {'C', " ### /#   #/#    /#    /#    /#   #/ ### "},  {'D', "#### /#   #/#   #/#   #/#   #/#   #/#### "},
        {'E', "#####/#    /#    /#### /#    /#    /#####"},  {'F', "#####/#    /#    /#### /#    /#    /#    "},
        {'G', " ### /#   #/#    /# ###/#   #/#   #/ ####"},  {'H', "#   #/#   #/#   #/#####/#   #/#   #/#   #"},
        {'I', " ### /  #  /  #  /  #  /  #  /  #  / ### "},  {'J', "  ###/   # /   # /   # /   # /#  # / ##  "},
        {'K', "#   #/#  # /# #  /##   /# #  /#  # /#   #"},  {'L', "#    /#    /#    /#    /#    /#    /#####"},
        {'M', "#   #/## ##/# # #/#   #/#   #/#   #/#   #"},  {'N', "#   #/##  #/# # #/#  ##/#   #/#   #/#   #"},
        {'O', " ### /#   #/#   #/#   #/#   #/#   #/ ### "},  {'P', "#### /#   #/#   #/#### /#    /#    /#    "},
        {'Q', " ### /#   #/#   #/#   #/# # #/#  # / ## #"},  {'R', "#### /#   #/#   #/#### /# #  /#  # /#   #"},
        {'S', " ####/#    /#    / ### /    #/    #/#### "},  {'T', "#####/  #  /  #  /  #  /  #  /  #  /  #  "},
        {'U', "#   #/#   #/#   #/#   #/#   #/#   #/ ### "},  {'V', "#   #/#   #/#   #/#   #/#   #/ # # /  #  "},
        {'W', "#   #/#   #/#   #/# # #/# # #/# # #/ # # "},  {'X', "#   #/#   #/ # # /  #  / # # /#   #/#   #"},
        {'Y', "#   #/#   #/ # # /  #  /  #  /  #  /  #  "},  {'Z', "#####/    #/   # /  #  / #   /#    /#####"},
        {'0', " ### /#   #/#  ##/# # #/##  #/#   #/ ### "},  {'1', "  #  / ##  /  #  /  #  /  #  /  #  / ### "},
        {'2', " ### /#   #/    #/   # /  #  / #   /#####"},  {'3', "#####/   # /  #  /   # /    #/#   #/ ### "},
        {'4', "   # /  ## / # # /#  # /#####/   # /   # "},  {'5', "#####/#    /#### /    #/    #/#   #/ ### "},
        {'6', "  ## / #   /#    /#### /#   #/#   #/ ### "},  {'7', "#####/    #/   # /  #  / #   / #   / #   "},
        {'8', " ### /#   #/#   #/ ### /#   #/#   #/ ### "},  {'9', " ### /#   #/#   #/ ####/    #/   # / ##  "},
        {'!', "  #  /  #  /  #  /  #  /  #  /     /  #  "},  {'?', " ### /#   #/    #/   # /  #  /     /  #  "},
        {'.', "     /     /     /     /     / ##  / ##  "},  {',', "     /     /     /     / ##  /  #  / #   "},
        {'\'', "  #  /  #  / #   /     /     /     /     "}, {'-', "     /     /     / ### /     /     /     "},
        {':', "     / ##  / ##  /     / ##  / ##  /     "},  {' ', "     /     /     /     /     /     /     "},
    };
    return table;
}

// Red, green, blue and alpha on the 0 to 255 scale, kept as doubles so blending and gradients
// round only once.
struct Colour {
    double c[4];
};

// Python's round(): halves go to the even neighbour (the default rounding mode).
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Draws into the picture's RGBA bytes, four per pixel, row by row; the picture must already have
// its size.
class Canvas {
public:
    Canvas(Picture& picture) : mPicture(picture) {}

    // Overwrites every pixel with the colour, no blending.
    void fill(const Colour& c) {
        for (uint32_t i = 0; i < mPicture.width * mPicture.height; ++i) set(i, c);
    }
    // Overwrites one pixel, given by its row-major index, rounding each channel.
    void set(uint32_t index, const Colour& c) {
        for (int k = 0; k < 4; ++k) mPicture.rgba[4 * index + k] = static_cast<uint8_t>(roundEven(c.c[k]));
    }
    // "Source over": a see-through colour on a see-through background keeps
    // its own colour.
    void put(long x, long y, const Colour& c) {
        // Points outside the picture are skipped, so shapes may reach past the edges.
        if (x < 0 || y < 0 || x >= long(mPicture.width) || y >= long(mPicture.height)) return;
        uint8_t* p = &mPicture.rgba[4 * (size_t(y) * mPicture.width + size_t(x))];
        // Blends with alpha: half-transparent red (a = 0.5) over opaque white gives out = 1 and a
        // colour of 255, 128, 128, since 127.5 rounds to the even 128.
        const double a = c.c[3] / 255.0, da = p[3] / 255.0;
        const double out = a + da * (1 - a);
        // When both alphas are 0 the colour channels are left as they are and alpha stays 0.
        if (out > 0)
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(roundEven((c.c[k] * a + p[k] * da * (1 - a)) / out));
        p[3] = static_cast<uint8_t>(roundEven(out * 255));
    }
    // Each character is drawn scale x scale pixels per cell and the pen moves 6 cells: five for
    // the glyph and one gap.
    void text(long x, long y, long scale, const Colour& c, const std::string& s) {
        for (char ch : s) {
            auto found = glyphs().find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
            // A character with no glyph is drawn as '?'.
            std::string g = found != glyphs().end() ? found->second : glyphs().at('?');
            std::string cells;
            for (char cell : g)
                if (cell != '/') cells += cell;
            for (long r = 0; r < 7; ++r)
                for (long k = 0; k < 5; ++k)
                    if (cells[size_t(r * 5 + k)] == '#')
                        for (long dy = 0; dy < scale; ++dy)
                            for (long dx = 0; dx < scale; ++dx) put(x + k * scale + dx, y + r * scale + dy, c);
            x += 6 * scale;
        }
    }

private:
    Picture& mPicture;
};

// Reads a description line by line, keeping the current line number for messages and whether the
// picture statement has been seen.
class Reader {
public:
    Reader(const std::string& name, Picture& picture) : mName(name), mPicture(picture), mCanvas(picture) {}

    // The first word picks the statement; blank lines and comment-only lines do nothing.
    bool line(const std::string& raw, int number, std::string& error) {
        mNumber = number;
        std::string text = raw;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::istringstream words(text);
        std::string op;
        words >> op;
        // A text keeps its '#'; any other statement ends at one.
        if (op != "text" && op != "ctext") {
            // Drops everything from '#': "rect 0 0 4 4 FF0000 # red" keeps only the rectangle.
            text = text.substr(0, text.find('#'));
            words = std::istringstream(text);
            op.clear();
            words >> op;
        }
        if (op.empty()) return true;
        if (op == "picture") return picture(words, error);
        // Every drawing statement needs the picture, so the picture statement must come first.
        if (!mStarted) return fail("\"" + op + "\" before the picture statement", error);
        if (op == "gradient") return gradient(words, error);
        if (op == "rect") return rect(words, error);
        if (op == "disc" || op == "ring") return circle(op == "ring", words, error);
        if (op == "text" || op == "ctext") return textLine(op == "ctext", words, error);
        return fail("unknown statement \"" + op + "\"", error);
    }
    // The line number is cleared so the message names only the description.
    bool finish(std::string& error) {
        mNumber = 0;
        return mStarted || fail("no picture statement", error);
    }

private:
    // Builds "name:line: what", or "name: what" with no line, and always returns false, so callers
    // can return it directly.
    bool fail(const std::string& what, std::string& error) const {
        error = mName;
        if (mNumber > 0) error += ':' + std::to_string(mNumber);
        error += ": ";
        error += what;
        return false;
    }
    // Decimal whole numbers from -65536 to 65536; errno is cleared first so an out-of-range strtol
    // is caught.
    bool number(std::istream& in, long& out, std::string& error) const {
        std::string word;
        if (!(in >> word)) return fail("a number is missing", error);
        char* end = nullptr;
        errno = 0;
        out = std::strtol(word.c_str(), &end, 10);
        if (*end != '\0' || errno != 0 || out < -65536 || out > 65536) return fail("not a number: " + word, error);
        return true;
    }
    // Six or eight hex digits; with six, alpha is 255: "FF800080" gives 255, 128, 0 with alpha
    // 128.
    bool colour(std::istream& in, Colour& out, std::string& error) const {
        std::string word;
        if (!(in >> word)) return fail("a colour is missing", error);
        if (word.size() != 6 && word.size() != 8) return fail("not a colour RRGGBB or RRGGBBAA: " + word, error);
        for (char ch : word)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return fail("not a colour: " + word, error);
        out.c[3] = 255;
        for (size_t k = 0; k < word.size() / 2; ++k) out.c[k] = std::strtol(word.substr(2 * k, 2).c_str(), nullptr, 16);
        return true;
    }
    // True when nothing is left on the line; any extra word is an error.
    bool end(std::istream& in, std::string& error) const {
        std::string rest;
        return !(in >> rest) || fail("more than the statement takes: " + rest, error);
    }
    // One per description: sets the size, 1 to 4096 a side, and fills the whole picture with its
    // colour, alpha included.
    bool picture(std::istream& in, std::string& error) {
        if (mStarted) return fail("a second picture statement: one picture a description", error);
        std::string name;
        long w = 0, h = 0;
        Colour c;
        if (!(in >> name)) return fail("the picture has no name", error);
        if (!number(in, w, error) || !number(in, h, error) || !colour(in, c, error) || !end(in, error)) return false;
        if (w < 1 || h < 1 || w > 4096 || h > 4096) return fail("the picture's size must be 1 to 4096 a side", error);
        mPicture.width = uint32_t(w);
        mPicture.height = uint32_t(h);
        // The bytes are sized before the fill, since the canvas writes into them.
        mPicture.rgba.assign(size_t(w) * size_t(h) * 4, 0);
        mCanvas.fill(c);
        mStarted = true;
        return true;
    }
    // Interpolates all four channels from the top row to the bottom row and overwrites, no
    // blending: with three rows, t is 0, 0.5 and 1.
    bool gradient(std::istream& in, std::string& error) {
        Colour top, bottom;
        if (!colour(in, top, error) || !colour(in, bottom, error) || !end(in, error)) return false;
        const uint32_t h = mPicture.height;
        for (uint32_t y = 0; y < h; ++y) {
            // A one-row picture gets t = 0, only the top colour.
            const double t = double(y) / double(h > 1 ? h - 1 : 1);
            Colour c;
            for (int k = 0; k < 4; ++k) c.c[k] = top.c[k] * (1 - t) + bottom.c[k] * t;
            for (uint32_t x = 0; x < mPicture.width; ++x) mCanvas.set(y * mPicture.width + x, c);
        }
        return true;
    }
    // Blends the colour over the rectangle from x, y, w by h pixels; a zero or negative width or
    // height draws nothing.
    bool rect(std::istream& in, std::string& error) {
        long x = 0, y = 0, w = 0, h = 0;
        Colour c;
        if (!number(in, x, error) || !number(in, y, error) || !number(in, w, error) || !number(in, h, error) ||
            !colour(in, c, error) || !end(in, error))
            return false;
        // Only the cells inside the picture: a rectangle far larger than it
        // costs no time.
        const long x0 = std::max(x, 0L), y0 = std::max(y, 0L);
        const long x1 = std::min(x + w, long(mPicture.width)), y1 = std::min(y + h, long(mPicture.height));
        for (long yy = y0; yy < y1; ++yy)
            for (long xx = x0; xx < x1; ++xx) mCanvas.put(xx, yy, c);
        return true;
    }
    // Covers the pixels whose squared distance from the centre lies between inner and r squared; a
    // ring of radius 5 and width 2 takes distances squared from 9 to 25.
    bool circle(bool ring, std::istream& in, std::string& error) {
        long cx = 0, cy = 0, r = 0, width = 0;
        Colour c;
        if (!number(in, cx, error) || !number(in, cy, error) || !number(in, r, error)) return false;
        if (ring && !number(in, width, error)) return false;
        if (!colour(in, c, error) || !end(in, error)) return false;
        // A disc sets width to r + 1 so r - width is negative and inner is 0, filling the whole
        // circle.
        if (!ring) width = r + 1;
        const long inner = r - width > 0 ? (r - width) * (r - width) : 0;
        if (r < 0) return fail("the radius must not be negative", error);
        // Only the bounding square, clipped to the picture, is scanned.
        const long y0 = std::max(cy - r, 0L), y1 = std::min(cy + r, long(mPicture.height) - 1);
        const long x0 = std::max(cx - r, 0L), x1 = std::min(cx + r, long(mPicture.width) - 1);
        for (long yy = y0; yy <= y1; ++yy)
            for (long xx = x0; xx <= x1; ++xx) {
                const long d2 = (xx - cx) * (xx - cx) + (yy - cy) * (yy - cy);
                if (d2 <= r * r && d2 >= inner) mCanvas.put(xx, yy, c);
            }
        return true;
    }
    // ctext takes no x; everything after the colour, spaces and '#' included, is the text.
    bool textLine(bool centred, std::istream& in, std::string& error) {
        long x = 0, y = 0, scale = 0;
        Colour c;
        if (!centred && !number(in, x, error)) return false;
        if (!number(in, y, error) || !number(in, scale, error) || !colour(in, c, error)) return false;
        if (scale < 1 || scale > 64) return fail("the text's scale must be 1 to 64", error);
        std::string s;
        std::getline(in >> std::ws, s);
        if (s.empty()) return fail("the text is missing", error);
        if (centred) {
            // Floor division, as the authoring script centres.
            const long free = long(mPicture.width) - (long(s.size()) * 6 - 1) * scale;
            // A text wider than the picture rounds down: free -5 gives x = -3.
            x = free >= 0 ? free / 2 : -((-free + 1) / 2);
        }
        mCanvas.text(x, y, scale, c, s);
        return true;
    }

    std::string mName;
    Picture& mPicture;
    Canvas mCanvas;
    bool mStarted = false;
    int mNumber = 0;
};

}  // namespace

// Clears the picture first, numbers the lines from 1 and stops at the first line that fails.
bool drawDescription(const std::string& text, const std::string& name, Picture& picture, std::string& error) {
    picture = Picture();
    Reader reader(name, picture);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
        if (!reader.line(line, number, error)) return false;
    return reader.finish(error);
}

// The path serves as the name in every message.
bool readDrawing(const std::string& path, Picture& picture, std::string& error) {
    std::string text;
    if (!qzk_tool::readFile(path, text)) {
        error = path + ": cannot read the drawing description";
        return false;
    }
    return drawDescription(text, path, picture, error);
}

}  // namespace qzk_picture
