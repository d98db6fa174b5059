// The line-by-line reading shared by the tools' text formats: an error that
// names the line, and numbers read word by word.
#pragma once
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace qzk_tool {

struct LineParser {
    std::string& error;
    int line = 0;

    // Sets the error ("line N: message"); false, for returning at once.
    bool fail(const std::string& message) {
        error = "line " + std::to_string(line) + ": " + message;
        return false;
    }

    // The next word as a finite number; what names it in the error.
    bool number(std::istringstream& in, double& v, const char* what) {
        std::string word;
        if (!(in >> word)) return fail(std::string("missing ") + what);
        char* end = nullptr;
        v = std::strtod(word.c_str(), &end);
        if (end == word.c_str() || *end != '\0' || !std::isfinite(v))
            return fail(std::string("bad ") + what + " '" + word + "'");
        return true;
    }
};

}  // namespace qzk_tool
