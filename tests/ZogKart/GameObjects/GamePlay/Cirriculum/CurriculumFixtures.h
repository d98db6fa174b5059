// Small curriculum documents for the tests: a valid one of five gadgets of
// four levels (one sub-level each unless a test gives its own level body),
// and the pieces to write sub-levels and answer sets.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace curriculum_test {

// <Answer ID=".." Content=".."/> for each word, ids from 1.
inline std::string answers(const std::vector<std::string>& words) {
    std::string out;
    int id = 0;
    for (const std::string& w : words)
        out += "<Answer ID=\"" + std::to_string(++id) + "\" Content=\"" + w + "\" Type=\"0\"/>";
    return out;
}

inline std::string answerSet(const std::string& isCorrect, int type, const std::vector<std::string>& words,
                             int choicePart = 0, const std::string& content = "") {
    std::string attrs = "ID=\"1\" IsCorrect=\"" + isCorrect + "\" Type=\"" + std::to_string(type) +
                        "\" ChoicePart=\"" + std::to_string(choicePart) + "\"";
    if (!content.empty()) attrs += " Content=\"" + content + "\"";
    return "<AnswerSet " + attrs + ">" + answers(words) + "</AnswerSet>";
}

inline std::string subLevel(const std::string& sets, const std::string& msg = "", int tutorialType = 0,
                            const std::string& tutorialId = "") {
    return "<Sublevel DisplayMsg=\"" + msg + "\" TutorialType=\"" + std::to_string(tutorialType) +
           "\" TutorialContent=\"" + tutorialId + "\">" + sets + "</Sublevel>";
}

// A plain sub-level of lower-case letters.
inline std::string letterSubLevel() { return subLevel(answerSet("True", 2, {"a", "b"})); }

// Five gadgets of four levels; bodies[{gadget, level}] replaces the default
// level body (one letter sub-level).
inline std::string document(const std::map<std::pair<int, int>, std::string>& bodies = {}) {
    std::string out = "<Curriculum>";
    for (int g = 1; g <= 5; ++g) {
        out += "<Gadget ID=\"" + std::to_string(g) + "\" Type=\"0\">";
        for (int l = 1; l <= 4; ++l) {
            auto it = bodies.find({g, l});
            out += "<Level ID=\"" + std::to_string(l) + "\" Type=\"0\">" +
                   (it != bodies.end() ? it->second : letterSubLevel()) + "</Level>";
        }
        out += "</Gadget>";
    }
    return out + "</Curriculum>";
}

}  // namespace curriculum_test
