// Loading an answer, its key and its letter-by-letter hand-out.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Answer.h"

#include <tinyxml.h>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumDefs.h"

// TinyXML leaves the target unchanged when an attribute is missing. A missing ID therefore keeps
// the previous id, while mType, zeroed first, stays 0. reset clears the hand-out and completion
// marks.
bool Answer::load(const TiXmlElement* element, bool wrongTyped, const std::string& keyPattern) {
    using namespace CurriculumXml;
    element->QueryIntAttribute(ID, &mId);
    const char* content = element->Attribute(CONTENT);
    mWord = content != nullptr ? content : "";
    mType = 0;
    if (wrongTyped) {
        if (mWord.size() > 1)
            mType = ANSWER_SET_SPELLED_WORD;
        else
            element->QueryIntAttribute(STYPE, &mType);
    }
    mKey = deriveKey(mWord, keyPattern);
    reset();
    return true;
}

// Examples: "a/e" gives "a" for "cat" and "e" for "bed"; "ai/ay" gives "ai" for "rain" and "ay"
// for "day".
std::string Answer::deriveKey(const std::string& word, const std::string& pattern) {
    if (pattern.empty()) return std::string();
    if (pattern.size() < 3) return pattern;
    if (pattern.size() == 3) {
        return word.find(pattern[0]) != std::string::npos ? pattern.substr(0, 1) : pattern.substr(2, 1);
    }
    std::string first = pattern.substr(0, 2);
    return word.find(first) != std::string::npos ? first : pattern.substr(3, 2);
}

// For "cat" the calls give "c", then "a", then "t"; after "t" the index is back at 0 and the end
// mark is set. A fourth call gives "c" again, and the mark stays set until reset. An index outside
// the word restarts at 0.
std::string Answer::getNextLetter() {
    if (mWord.empty()) {
        mEnd = true;
        mNextLetter = 0;
        return std::string();
    }
    if (mNextLetter < 0 || static_cast<size_t>(mNextLetter) >= mWord.size()) mNextLetter = 0;
    std::string letter(1, mWord[static_cast<size_t>(mNextLetter)]);
    ++mNextLetter;
    if (static_cast<size_t>(mNextLetter) >= mWord.size()) {
        mNextLetter = 0;
        mEnd = true;
    }
    return letter;
}

// For "cat": -1 before any letter, 0 after "c", and 2 once "t" has set the end mark.
int Answer::getCurLetterIndex() const {
    if (mEnd) return static_cast<int>(mWord.size()) - 1;
    return mNextLetter - 1;
}
