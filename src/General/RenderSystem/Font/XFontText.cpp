// Measuring text, the box word wrap and the word and line lists of the
// bitmap fonts.
#include <algorithm>
#include <cstring>

#include "General/RenderSystem/Font/XFontManager.h"

namespace {

// Backslash ends a word as space and NUL do, because the box wrap treats it as a forced line
// break.
bool endsWord(char c) { return c == ' ' || c == '\\' || c == '\0'; }
bool endsLine(const std::string& s) { return !s.empty() && (s.back() == '\r' || s.back() == '\n'); }

}  // namespace

int XFontManager::getFontHeight(int f) const {
    const XFont* ft = font(f);
    return ft != nullptr ? ft->lineHeight : 0;
}

// Each byte adds its advance plus the font spacing. A space uses spaceAdvance, and a tab uses four
// of them with one spacing. A byte with no glyph adds nothing. Example: spacing 1, spaceAdvance 3
// and 5-pixel glyphs give "a b" = 6 + 4 + 6 = 16.
int XFontManager::getStringWidth(int f, const char* text) const {
    const XFont* ft = font(f);
    if (ft == nullptr || text == nullptr) return 0;
    int w = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (*p == ' ') w += ft->spaceAdvance() + ft->spacing;
        else if (*p == '\t') w += 4 * ft->spaceAdvance() + ft->spacing;
        else if (ft->glyph(*p).present) w += ft->glyph(*p).advance + ft->spacing;
    }
    return w;
}

// Unlike getStringWidth, a space is measured with spaceOrThird and a tab gets no special case, so
// it counts only if the font has a glyph for it.
int XFontManager::getStringlength(int f, const char* text) const {
    const XFont* ft = font(f);
    if (ft == nullptr || text == nullptr) return 0;
    int w = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (*p == ' ') w += ft->spaceOrThird() + ft->spacing;
        else if (ft->glyph(*p).present) w += ft->glyph(*p).advance + ft->spacing;
    }
    return w;
}

// Unlike the string measures, a byte with no glyph is charged a space's width rather than 0.
int XFontManager::getCharacterWidth(int f, unsigned char c) const {
    const XFont* ft = font(f);
    if (ft == nullptr) return 0;
    if (c == '\t') return 4 * ft->spaceAdvance() + ft->spacing;
    if (c != ' ' && ft->glyph(c).present) return ft->glyph(c).advance + ft->spacing;
    return ft->spaceAdvance() + ft->spacing;
}

// Measures one word as the box wrap sees it: at most one leading space, then glyphs up to the next
// space, backslash or NUL. The space before a word therefore counts toward that word.
int XFontManager::getWordlength(int f, const char* text) const {
    const XFont* ft = font(f);
    if (ft == nullptr || text == nullptr) return 0;
    int w = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    if (*p == ' ') {
        w += ft->spaceOrThird() + ft->spacing;
        ++p;
    }
    for (; !endsWord(static_cast<char>(*p)); ++p)
        if (ft->glyph(*p).present) w += ft->glyph(*p).advance + ft->spacing;
    return w;
}

// Each outer pass builds one line. The inner loop takes the next word while it fits strictly (used
// + w < width), or when the line is still empty. Example: width 20, used 12 and an 8-pixel word
// gives 20 < 20, which is false, so the word starts the next line.
void XFontManager::wrapLines(int f, const char* text, int width, std::vector<std::string>& lines) const {
    if (text == nullptr || font(f) == nullptr) return;
    const char* p = text;
    while (*p != '\0') {
        // A line grows without bound: a long word stands alone on its line.
        std::string line;
        int used = 0;
        for (;;) {
            const char c = *p;
            const bool word = c != '\\' && c != '\0';
            const int w = word ? getWordlength(f, p) : 0;
            // A backslash or NUL stops the line at once, so "a\\\\b" gives "a", "" and "b".
            if (!((used + w < width && word) || (used == 0 && w >= width && word))) break;
            if (c == ' ') line.push_back(*p++);
            while (!endsWord(*p)) line.push_back(*p++);
            used += w;
        }
        lines.push_back(line);
        // Drops the space or backslash at which the line broke, so the next line starts at its
        // word. A trailing backslash adds no empty line.
        if (*p == ' ' || *p == '\\') ++p;
    }
}

int XFontManager::getTextHeight(int f, const char* text, int width) const {
    std::vector<std::string> lines;
    wrapLines(f, text, width, lines);
    // An empty text or an unloaded font has no lines, so the height is 0.
    return static_cast<int>(lines.size()) * getFontHeight(f);
}

// Follows its own wrap rule, which need not match wrapLines: a word breaks only when used + w >
// width, the first word never breaks, and a wrapped word keeps its leading space in the width.
// Example: width 20 and words of 12 and 10 give lines of 12 and 10, and the result is 12.
int XFontManager::getMaxSectionLengthInString(int f, const char* text, int width) const {
    if (text == nullptr || font(f) == nullptr) return 0;
    int widest = 0, used = 0;
    bool first = true;
    for (const char* p = text; *p != '\0';) {
        if (*p == '\\') {
            widest = std::max(widest, used);
            used = 0;
            ++p;
            continue;
        }
        const int w = getWordlength(f, p);
        if (!first && used + w > width) {
            widest = std::max(widest, used);
            used = w;
        } else {
            used += w;
        }
        first = false;
        if (*p == ' ') ++p;
        while (!endsWord(*p)) ++p;
    }
    return std::max(widest, used);
}

bool XFontManager::doesCharExistInFont(int f, char c) const {
    const XFont* ft = font(f);
    // The cast makes bytes above 127 index glyphs 128..255 instead of going negative.
    return ft != nullptr && ft->glyph(static_cast<unsigned char>(c)).present != 0;
}

// Each word keeps the spaces before it. It ends before a space or tab, or just after the CR or LF
// it includes. Trailing spaces are dropped. Example: "ab  cd\nef" gives "ab", "  cd\n" and "ef".
// The return value counts only the words appended by this call.
int XFontManager::breakToWordListA(const char* text, std::vector<std::string>& words) {
    if (text == nullptr) return 0;
    int count = 0;
    for (const char* p = text; *p != '\0';) {
        const char* start = p;
        while (*p == ' ') ++p;
        if (*p == '\0') break;
        if (*p == '\t' || *p == '\r' || *p == '\n') ++p;
        while (*p != '\0' && *p != ' ' && *p != '\t') {
            const char c = *p++;
            if (c == '\r' || c == '\n') break;
        }
        words.emplace_back(start, p);
        ++count;
    }
    return count;
}

// Packs words into buffer as consecutive NUL-terminated strings. It stops at the first word whose
// text and terminator do not fit, and returns how many were stored.
int XFontManager::breakToWordListA(const char* text, char* buffer, unsigned int size) {
    if (text == nullptr || buffer == nullptr || size == 0) return 0;
    std::vector<std::string> words;
    breakToWordListA(text, words);
    size_t used = 0;
    int count = 0;
    for (const std::string& w : words) {
        if (w.size() + 1 > size - used) break;
        std::memcpy(buffer + used, w.c_str(), w.size() + 1);
        used += w.size() + 1;
        ++count;
    }
    return count;
}

// Wraps char by char and breaks only at a space that would overflow; that space is dropped. CR and
// LF each end a line, so CRLF also adds an empty line. A single word wider than width is never
// split.
int XFontManager::makeTextLineList(int f, int width, const char* text, std::vector<std::string>& lines) const {
    if (text == nullptr) return 0;
    int count = 0;
    std::string line;
    int used = 0;
    auto finish = [&]() {
        // Empty lines are stored but not counted, so the result can be less than the number of
        // lines added.
        if (line.empty()) {
            lines.emplace_back();
        } else {
            // Strips one leading space, except from the very first line in the vector.
            if (line[0] == ' ' && !lines.empty()) line.erase(0, 1);
            lines.push_back(line);
            ++count;
        }
        line.clear();
        used = 0;
    };
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        if (c == '\r' || c == '\n') {
            finish();
            continue;
        }
        const int w = getCharacterWidth(f, static_cast<unsigned char>(c));
        if (!line.empty() && c == ' ' && used + w > width) {
            finish();
            continue;
        }
        line.push_back(c);
        used += w;
    }
    if (!line.empty()) finish();
    return count;
}

// Each line starts with one word: it is split into hyphen-ended pieces when it is too wide or
// hyphenate is set, otherwise added whole. Following words are then joined onto the last line
// while the joined width stays within width. Both pieces and joined words add to count, so it is
// not the line count.
int XFontManager::makeTextLineList(int f, int width, const std::vector<std::string>& words,
                                   std::vector<std::string>& lines, bool hyphenate) const {
    if (words.empty()) return 0;
    int count = 0;
    auto addLine = [&](std::string s) {
        if (!s.empty() && s[0] == ' ' && !lines.empty()) s.erase(0, 1);
        lines.push_back(s);
        ++count;
    };
    for (size_t i = 0; i < words.size();) {
        const std::string& first = words[i++];
        if (getStringWidth(f, first.c_str()) > width || hyphenate) {
            std::string piece;
            int used = 0;
            for (char c : first) {
                const int w = getCharacterWidth(f, static_cast<unsigned char>(c));
                // Example: 3-pixel chars and width 10 split "abcdefg" into "abc-", "def-" and "g".
                // The width check does not include the hyphen that is appended afterwards.
                if (!piece.empty() && used + w > width) {
                    addLine(piece + "-");
                    piece.clear();
                    used = 0;
                }
                piece.push_back(c);
                used += w;
            }
            addLine(piece);
        } else {
            addLine(first);
        }
        // A word ending in CR or LF closes its line, so nothing is joined after it.
        if (endsLine(first)) continue;
        while (i < words.size()) {
            const std::string joined = lines.back() + words[i];
            if (getStringWidth(f, joined.c_str()) > width) break;
            lines.back() = joined;
            ++count;
            if (endsLine(words[i++])) break;
        }
    }
    return count;
}
