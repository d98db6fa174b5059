// Answer sets: loading, shuffling, moving through the answers and the
// choice and display parts of each kind.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/AnswerSet.h"

#include <tinyxml.h>

#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/ShuffleClock.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/SubLevel.h"

AnswerSet::~AnswerSet() {
    for (Answer* a : mAnswers) delete a;
}

// IsCorrect must read exactly True. A missing Type makes the kind 0, while a missing ChoicePart
// keeps the old value. Content is read only for missing-letter and letter-pair sets and becomes
// each answer's key pattern; every other kind gives empty keys. shuffle then makes the first
// answer current, and without answers mCurIndex stays -1.
bool AnswerSet::load(const TiXmlElement* element) {
    using namespace CurriculumXml;
    const char* isCorrect = element->Attribute(IS_CORRECT);
    mIsCorrect = isCorrect != nullptr && std::string(isCorrect) == "True";
    int type = 0;
    element->QueryIntAttribute(STYPE, &type);
    mType = static_cast<ANSWER_SET_TYPE>(type);
    element->QueryIntAttribute(CHOICE_PART, &mChoicePart);
    mContent.clear();
    if (mType == ANSWER_SET_MISSING_LETTER || mType == ANSWER_SET_LETTER_PAIR) {
        const char* content = element->Attribute(CONTENT);
        if (content != nullptr) mContent = content;
    }
    bool wrongTyped = !mIsCorrect && (mType == ANSWER_SET_LETTERS || mType == ANSWER_SET_WHOLE_WORDS);
    for (const TiXmlElement* a = element->FirstChildElement(ANSWER); a != nullptr; a = a->NextSiblingElement(ANSWER)) {
        Answer* answer = new Answer();
        answer->load(a, wrongTyped, mContent);
        mAnswers.push_back(answer);
    }
    mCurIndex = -1;
    shuffle();
    return true;
}

void AnswerSet::addAnswer(const std::string& text) {
    mAnswers.push_back(new Answer(text));
    // The first answer added to an empty set becomes current; otherwise the current answer stays.
    if (mCurIndex < 0 || mCurIndex >= getAnswerNum()) mCurIndex = 0;
    mCurAnswer = mAnswers[static_cast<size_t>(mCurIndex)];
}

int AnswerSet::getAnswerType() const {
    if (mCurAnswer != nullptr) return mCurAnswer->getType();
    // An empty generated-letters set reports the spelled-word kind; every other empty set reports
    // 0.
    if (mAnswers.empty()) return mType == ANSWER_SET_GENERATED_LETTERS ? ANSWER_SET_SPELLED_WORD : 0;
    return 0;
}

void AnswerSet::setAnswerComplete(bool b) {
    if (mCurAnswer != nullptr) mCurAnswer->setComplete(b);
}

void AnswerSet::setAnswerComplete(int i) {
    if (i >= 0 && i < getAnswerNum()) mAnswers[static_cast<size_t>(i)]->setComplete(true);
}

// Only the first answer whose word starts with c is marked.
void AnswerSet::setAnswerComplete(char c) {
    for (Answer* a : mAnswers) {
        if (!a->getWord().empty() && a->getWord()[0] == c) {
            a->setComplete(true);
            return;
        }
    }
}

void AnswerSet::reset() {
    for (Answer* a : mAnswers) a->reset();
}

// Stepping past the last answer wraps to 0 and clears every answer's marks. Example with three
// answers: 0, 1, 2, then 0 with a reset.
void AnswerSet::nextAnswer() {
    if (mAnswers.empty()) return;
    ++mCurIndex;
    if (mCurIndex >= getAnswerNum() || mCurIndex < 0) {
        mCurIndex = 0;
        reset();
    }
    mCurAnswer = mAnswers[static_cast<size_t>(mCurIndex)];
}

void AnswerSet::shuffle() {
    Random::sSeed(ShuffleClock::seconds());
    const uint32_t n = static_cast<uint32_t>(mAnswers.size());
    // The early return matters, because with n at 0 the value n - 1 would wrap to the largest
    // unsigned number.
    if (n == 0) return;
    // Each position from the last down to 1 is swapped with one drawn from the whole range 0 to
    // n-1. A single answer skips the loop.
    for (uint32_t i = n - 1; i >= 1; --i) {
        uint32_t j = Random::sGetUInt32(n);
        std::swap(mAnswers[i], mAnswers[j]);
    }
    reset();
    mCurIndex = 0;
    mCurAnswer = mAnswers[0];
}

char AnswerSet::switchLetterCase(char c) const {
    int code = static_cast<unsigned char>(c);
    // Upper-case sets add 32 and all others subtract it, so 'A' (65) becomes 'a' (97) and 'a'
    // becomes 'A'. Non-letters shift too, and the byte cast wraps, so ' ' (32) becomes 0.
    code += mType == ANSWER_SET_UPPER_CASE ? 32 : -32;
    return static_cast<char>(static_cast<uint8_t>(code));
}

// Only the first occurrence is blanked. Examples: "rain" with key "ai", whole, gives "r__n"; "cat"
// with key "a", not whole, gives "c_t". An empty key, or one not in the word, leaves the word
// unchanged.
std::string blankKey(const std::string& word, const std::string& key, bool wholeKey) {
    if (key.empty()) return word;
    size_t at = wholeKey ? word.find(key) : word.find(key[0]);
    if (at == std::string::npos) return word;
    std::string out = word;
    size_t n = wholeKey ? key.size() : 1;
    out.replace(at, n, std::string(n, '_'));
    return out;
}

void AnswerSet::getChoicePart(std::string& out) {
    if (mCurAnswer == nullptr) return;
    switch (mType) {
        case ANSWER_SET_UPPER_CASE:
        case ANSWER_SET_LOWER_CASE:
        case ANSWER_SET_LETTERS:
        case ANSWER_SET_SPELLED_WORD:
            // These kinds advance the current answer's hand-out, so each call gives the next
            // letter.
            out = mCurAnswer->getNextLetter();
            break;
        case ANSWER_SET_MISSING_LETTER:
            out = mCurAnswer->getKey();
            break;
        case ANSWER_SET_LETTER_PAIR:
            // Example for "rain" with key "ai": ChoicePart 1 offers "ai" and displays "r__n"; any
            // other value offers "r__n" and displays "ai".
            out = mChoicePart == 1 ? mCurAnswer->getKey() : blankKey(mCurAnswer->getWord(), mCurAnswer->getKey(), true);
            break;
        case ANSWER_SET_WHOLE_WORDS:
            out = mCurAnswer->getWord();
            break;
        default:
            break;
    }
}

void AnswerSet::getDisplayPart(std::string& out) const {
    if (mCurAnswer == nullptr) return;
    switch (mType) {
        case ANSWER_SET_UPPER_CASE:
        case ANSWER_SET_LOWER_CASE:
        case ANSWER_SET_SPELLED_WORD:
            out = mCurAnswer->getWord();
            break;
        case ANSWER_SET_MISSING_LETTER:
            out = blankKey(mCurAnswer->getWord(), mCurAnswer->getKey(), false);
            break;
        case ANSWER_SET_LETTER_PAIR:
            out = mChoicePart == 1 ? blankKey(mCurAnswer->getWord(), mCurAnswer->getKey(), true) : mCurAnswer->getKey();
            break;
        default:
            break;
    }
}

int AnswerSet::getCurLetterIndex() const {
    if (mCurAnswer == nullptr) return -1;
    switch (mType) {
        case ANSWER_SET_UPPER_CASE:
        case ANSWER_SET_LOWER_CASE:
        case ANSWER_SET_WHOLE_WORDS:
            return 0;
        case ANSWER_SET_SPELLED_WORD:
            return mCurAnswer->getCurLetterIndex();
        case ANSWER_SET_MISSING_LETTER:
        case ANSWER_SET_LETTER_PAIR: {
            const std::string& key = mCurAnswer->getKey();
            if (key.empty()) return -1;
            // Example: "cat" with key "a" gives 1, and "rain" with key "ai" gives 1. A key not
            // found in the word gives -1.
            size_t at = mType == ANSWER_SET_MISSING_LETTER ? mCurAnswer->getWord().find(key[0])
                                                           : mCurAnswer->getWord().find(key);
            return at == std::string::npos ? -1 : static_cast<int>(at);
        }
        default:
            return -1;
    }
}

void AnswerSet::getWholeAnswer(std::string& out) const {
    if (mCurAnswer != nullptr) out = mCurAnswer->getWord();
}

bool AnswerSet::getDifferentLetter(std::string& out, bool whole) const {
    const int n = getAnswerNum();
    if (n < 2) return false;
    int j = mCurIndex;
    // Up to SubLevel::kMaxDraws draws look for an index other than the current one; if every draw
    // matches, the next index is taken. Example with four answers and current 3: (3 + 1) % 4 gives
    // 0.
    for (int draw = 0; draw < SubLevel::kMaxDraws && j == mCurIndex; ++draw)
        j = static_cast<int>(Random::sGetUInt32(static_cast<uint32_t>(n)));
    if (j == mCurIndex) j = (mCurIndex + 1) % n;
    const std::string& word = mAnswers[static_cast<size_t>(j)]->getWord();
    if (whole) {
        // The text is appended to out rather than replacing it. A letter is the other answer's
        // first character with its case switched.
        out += word;
    } else {
        if (word.empty()) return false;
        out += switchLetterCase(word[0]);
    }
    return true;
}
