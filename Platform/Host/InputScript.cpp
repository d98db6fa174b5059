// Reading and writing of the desktop host's input script.
#include "Platform/Host/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace {

// A word of the script as it can be shown in a message: bytes outside
// printable ASCII become \xNN, and a long word is cut.
std::string shown(const std::string& word) {
    // Words longer than 40 bytes keep their first 40 and end in "...", and each non-printable byte
    // widens to four characters, so a 50-byte word shows as 40 bytes and then "...".
    const size_t kMax = 40;
    std::string out;
    for (size_t i = 0; i < word.size() && i < kMax; ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            // A NUL becomes the four characters \x00; hex has room for those four plus the
            // terminator.
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (word.size() > kMax) out += "...";
    return out;
}

// The offset of the first byte that no text file holds (a NUL or a control
// character other than tab, line and page ends), or npos for text.
size_t firstBinaryByte(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // Tab, LF, CR, form feed and vertical tab pass. DEL counts as binary like the other
        // controls. Bytes from 0x80 up pass, so UTF-8 text is accepted.
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') || c == 0x7f) return i;
    }
    return std::string::npos;
}

// Parses all of s as one integer in [min, max]. It returns false, leaving out untouched, for empty
// text, trailing characters, a long long overflow or a value outside the range.
bool toLong(const std::string& s, long min, long max, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // Base 0 takes decimal, 0x-prefixed hex and leading-0 octal, so "0x10" and "020" both give 16,
    // while "08" stops after the 0 and is refused.
    long long v = std::strtoll(s.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = static_cast<long>(v);
    return true;
}

// w holds at least one word, because parseInputScript skips empty lines. It fills e from FRAME
// KIND ARGS; on failure the reason goes in why, and e may be half filled.
bool parseLine(const std::vector<std::string>& w, ScriptEvent& e, std::string& why) {
    long v = 0;
    if (!toLong(w[0], 0, 100000000L, v)) {
        why = "bad frame number '" + shown(w[0]) + "'";
        return false;
    }
    e.frame = v;
    // A lone frame number passes the range check and fails here.
    if (w.size() < 2) {
        why = "missing event after the frame number";
        return false;
    }
    const std::string& kind = w[1];
    if (kind == "button") {
        // Each kind demands an exact word count, so extra words after a valid event make the line
        // bad.
        if (w.size() != 3 || !toLong(w[2], 0, 0xffffffffL, v)) {
            why = "expected: FRAME button MASK (0..0xffffffff)";
            return false;
        }
        e.kind = ScriptEvent::Button;
        e.mask = static_cast<uint32_t>(v);
        return true;
    }
    if (kind == "touch") {
        long x = 0, y = 0;
        if (w.size() != 5 || !toLong(w[2], 0, 0xffff, v) || !toLong(w[3], -32768, 32767, x) ||
            !toLong(w[4], -32768, 32767, y)) {
            why = "expected: FRAME touch STATE X Y (state 0..0xffff, x and y 16-bit)";
            return false;
        }
        e.kind = ScriptEvent::Touch;
        e.state = static_cast<uint16_t>(v);
        e.x = static_cast<int16_t>(x);
        e.y = static_cast<int16_t>(y);
        return true;
    }
    // suspend and resume take no arguments, so "5 suspend 1" falls through to the unknown-event
    // message.
    if ((kind == "suspend" || kind == "resume") && w.size() == 2) {
        e.kind = kind == "suspend" ? ScriptEvent::Suspend : ScriptEvent::Resume;
        return true;
    }
    why = "unknown event '" + shown(kind) + "' (button, touch, suspend, resume)";
    return false;
}

}  // namespace

// Lines are numbered from 1, counting blank and comment-only ones, so the number in error matches
// the file.
bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
    events.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // '#' starts a comment anywhere in the line, so "10 button 0x10 # A" reads as "10 button
        // 0x10".
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        ScriptEvent e;
        std::string why;
        if (!parseLine(w, e, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            // Cleared again so that a failing call never leaves behind the events of earlier
            // lines.
            events.clear();
            return false;
        }
        events.push_back(e);
    }
    // stable_sort keeps the file order of events in one frame: a button line and then a touch
    // line, both at frame 7, come back in that order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

std::string formatInputScript(const std::vector<ScriptEvent>& events) {
    std::string text;
    char line[80];
    for (const ScriptEvent& e : events) {
        switch (e.kind) {
            // The mask is written in hex, which toLong's base 0 reads back.
            case ScriptEvent::Button: std::snprintf(line, sizeof line, "%ld button 0x%x\n", e.frame, e.mask); break;
            case ScriptEvent::Touch:
                std::snprintf(line, sizeof line, "%ld touch %u %d %d\n", e.frame, static_cast<unsigned>(e.state), e.x,
                              e.y);
                break;
            case ScriptEvent::Suspend: std::snprintf(line, sizeof line, "%ld suspend\n", e.frame); break;
            case ScriptEvent::Resume: std::snprintf(line, sizeof line, "%ld resume\n", e.frame); break;
        }
        text += line;
    }
    return text;
}

// events is emptied first, so every failure returns with none.
bool loadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
    events.clear();
    struct stat st;
    // A path that stat cannot see falls through to the open, whose failure gives the "cannot open"
    // message.
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = path + (S_ISDIR(st.st_mode) ? " is a folder, not an input script" : " is not a regular file");
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open input script " + path;
        return false;
    }
    std::stringstream buffer;
    buffer << f.rdbuf();
    // Only a read error of the file counts here; an empty file yields empty text, which parses as
    // a valid script with no events.
    if (f.bad()) {
        error = "cannot read input script " + path;
        return false;
    }
    const std::string text = buffer.str();
    // The whole file is checked before parsing, so a binary file is reported by byte and offset
    // rather than as a bad line; a NUL at offset 12 gives "byte 0x00 at offset 12".
    const size_t binary = firstBinaryByte(text);
    if (binary != std::string::npos) {
        char where[96];
        std::snprintf(where, sizeof where, " is not a text file (byte 0x%02x at offset %zu)",
                      static_cast<unsigned char>(text[binary]), binary);
        error = path + where;
        return false;
    }
    // Parse errors are prefixed with the path, giving "PATH: line N: ...".
    if (!parseInputScript(text, events, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
