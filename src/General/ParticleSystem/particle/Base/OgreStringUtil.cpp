// The particle scripts' string helpers.
#include "General/ParticleSystem/particle/Base/OgreStringUtil.h"

namespace Ogre {

// Default-constructed, so empty; a single shared instance for every caller.
const String StringUtil::BLANK;

void StringUtil::trim(String& s, bool left, bool right) {
    static const String delims = " \t\r";
    // The right end is cut first: "  ab \t" becomes "  ab", and the left cut then gives "ab". An
    // all-blank string has no last non-blank character, so it is emptied here and the left cut has
    // nothing left to remove.
    if (right) {
        const size_t last = s.find_last_not_of(delims);
        s.erase(last == String::npos ? 0 : last + 1);
    }
    if (left) s.erase(0, s.find_first_not_of(delims));
}

StringVector StringUtil::split(const String& s, const String& delims, uint32_t maxSplits) {
    StringVector words;
    // With a limit, at most maxSplits + 1 words can come out; without one, 10 is only a starting
    // capacity.
    words.reserve(maxSplits ? maxSplits + 1 : 10);
    uint32_t splits = 0;
    size_t start = 0;
    size_t pos;
    // Each new start skips a whole run of delimiters, so with "," the input "a,,b" gives "a" and
    // "b". A leading delimiter gives a pass with no word. After a trailing one, the search starts
    // at npos, finds nothing and ends, so no empty word appears.
    do {
        pos = s.find_first_of(delims, start);
        if (pos == start) {
            // A delimiter right at the start of a word: nothing to take.
        } else if (pos == String::npos || (maxSplits && splits == maxSplits)) {
            words.push_back(s.substr(start));
            break;
        } else {
            words.push_back(s.substr(start, pos - start));
        }
        start = pos == String::npos ? String::npos : s.find_first_not_of(delims, pos + 1);
        // Every pass counts, including a pass with no word. With maxSplits 1, "a b c" yields "a"
        // and "b c", while a leading delimiter uses up the only split.
        ++splits;
    } while (pos != String::npos);
    return words;
}

StringVector StringUtil::tokenise(const String& s, const String& singleDelims, const String& doubleDelims,
                                  uint32_t maxSplits) {
    StringVector words;
    words.reserve(maxSplits ? maxSplits + 1 : 10);
    const String delims = singleDelims + doubleDelims;
    uint32_t splits = 0;
    size_t start = 0;
    size_t pos;
    char quote = 0;
    do {
        // Inside a quote, only the same quote character ends the word, so delimiters within it are
        // kept: a "b c" d yields a, b c and d. An empty pair of quotes yields no word.
        pos = quote != 0 ? s.find(quote, start) : s.find_first_of(delims, start);
        if (pos == start) {
            // Only a quote character opens a quote; other delimiters are stepped over.
            if (doubleDelims.find(s[pos]) != String::npos) quote = s[pos];
            start = pos + 1;
        } else if (pos == String::npos || (maxSplits && splits == maxSplits)) {
            // The last word, or the rest of an unclosed quote.
            words.push_back(s.substr(start));
            break;
        } else {
            quote = 0;
            words.push_back(s.substr(start, pos - start));
            start = pos + 1;
        }
        // Runs of single delimiters are skipped only outside a quote, so blanks right after an
        // opening quote stay in the word.
        if (quote == 0) start = s.find_first_not_of(singleDelims, start);
        ++splits;
    } while (pos != String::npos && start != String::npos && start < s.size());
    return words;
}

void StringUtil::toLowerCase(String&) {}

void StringUtil::toUpperCase(String&) {}

bool StringUtil::startsWith(const String& s, const String& pattern, bool) {
    if (pattern.empty() || pattern.size() > s.size()) return false;
    return s.compare(0, pattern.size(), pattern) == 0;
}

bool StringUtil::endsWith(const String& s, const String& pattern, bool) {
    if (pattern.empty() || pattern.size() > s.size()) return false;
    return s.compare(s.size() - pattern.size(), pattern.size(), pattern) == 0;
}

String StringUtil::standardisePath(const String& path) {
    String result = path;
    for (char& c : result) {
        if (c == '\\') c = '/';
    }
    // An empty path becomes "/", and "a\\b" becomes "a/b/".
    if (result.empty() || result.back() != '/') result += '/';
    return result;
}

void StringUtil::splitFilename(const String& qualified, String& outBase, String& outPath) {
    String path = qualified;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    // The split is at the last slash of the converted copy: "dir\\sub/f.txt" gives base "f.txt"
    // and path "dir/sub/", with the slash kept. With no slash, the base is the input unchanged.
    const size_t slash = path.find_last_of('/');
    if (slash == String::npos) {
        outPath.clear();
        outBase = qualified;
    } else {
        outBase = path.substr(slash + 1);
        outPath = path.substr(0, slash + 1);
    }
}

void StringUtil::splitBaseFilename(const String& name, String& outBase, String& outExt) {
    // Only the last dot splits: "a.tar.gz" gives base "a.tar" and extension "gz".
    const size_t dot = name.find_last_of('.');
    if (dot == String::npos) {
        outExt.clear();
        outBase = name;
    } else {
        outExt = name.substr(dot + 1);
        outBase = name.substr(0, dot);
    }
}

void StringUtil::splitFullFilename(const String& qualified, String& outBase, String& outExt, String& outPath) {
    String fileName;
    // The path is removed first, so dots in directory names never count as the extension.
    splitFilename(qualified, fileName, outPath);
    splitBaseFilename(fileName, outBase, outExt);
}

bool StringUtil::match(const String& s, const String& pattern, bool) {
    auto sc = s.begin();
    auto pc = pattern.begin();
    auto star = pattern.end();
    // One star is remembered. On a mismatch after it, the pattern returns to the star, which skips
    // text up to the next match of the character after it. For "abcbd" against "a*bd", the star
    // stops at the first b, fails at c against d, returns and stops at the second b, and then b
    // and d match.
    while (sc != s.end() && pc != pattern.end()) {
        if (*pc == '*') {
            star = pc;
            ++pc;
            if (pc == pattern.end()) {
                sc = s.end();
            } else {
                while (sc != s.end() && *sc != *pc) ++sc;
            }
        } else if (*pc == *sc) {
            ++pc;
            ++sc;
        } else if (star != pattern.end()) {
            pc = star;
            star = pattern.end();
        } else {
            return false;
        }
    }
    return pc == pattern.end() && sc == s.end();
}

// Each pass replaces the first occurrence from the start of the current
// text. Where a replacement is not shorter than what it replaces, the search
// goes on after the inserted text instead: restarting could then find its
// own output again and never end.
String StringUtil::replaceAll(const String& source, const String& what, const String& with) {
    // An empty pattern would match at every position, so the source is returned unchanged.
    if (what.empty()) return source;
    String result = source;
    // Replacing "aa" by "a" in "aaaa" restarts each time, giving "aaa", then "aa", then "a".
    // Replacing "a" by "aa" in "ab" goes on after the insert, giving "aab" and stopping.
    const bool restart = with.size() < what.size();
    size_t from = 0;
    for (size_t pos = result.find(what); pos != String::npos; pos = result.find(what, from)) {
        result.replace(pos, what.size(), with);
        from = restart ? 0 : pos + with.size();
    }
    return result;
}

}  // namespace Ogre
