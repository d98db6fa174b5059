// The element nesting of an XML text, measured before a parser sees it.
#include "General/Base/XmlNesting.h"

#include <algorithm>
#include <cstring>

int xmlNestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    size_t i = 0;
    // Moves i just past the next occurrence of end at or after i. When there is none, i goes to
    // the text's end, so an unterminated comment ends the scan.
    auto skipPast = [&](const char* end) {
        size_t at = text.find(end, i);
        i = at == std::string::npos ? text.size() : at + std::strlen(end);
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        // Comments and CDATA are tested before the general "<!" case, because both also begin with
        // "<!".
        if (text.compare(i, 4, "<!--") == 0) {
            skipPast("-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            skipPast("]]>");
        } else if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
            skipPast(">");
        } else {
            // A quoted ">" does not end the tag. last keeps the final non-blank character outside
            // quotes, so "<a/>" and "<a />" count as self-closing and add no depth.
            bool closing = i + 1 < text.size() && text[i + 1] == '/';
            char quote = 0, last = 0;
            for (++i; i < text.size(); ++i) {
                char c = text[i];
                if (quote != 0) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                    last = c;
                }
            }
            ++i;
            if (closing) {
                // Stray closing tags can drive depth below zero; only the maximum is reported, so
                // "<a><b/></a>" gives 1.
                --depth;
            } else if (last != '/') {
                deepest = std::max(deepest, ++depth);
            }
        }
    }
    return deepest;
}
