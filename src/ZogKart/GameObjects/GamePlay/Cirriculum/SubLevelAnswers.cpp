// A sub-level's question text, right and wrong answers and the answer check.
// Every draw that may be refused is bounded: after kMaxDraws refusals the
// rule takes a candidate unlike the right choice, else a generated letter
// unlike it, so data with too few answers cannot stall an activity.
#include <algorithm>

#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/SubLevel.h"

namespace {

// r is expected to be 0 to 25. For example, letter(2, true) is 'C'.
char letter(uint32_t r, bool upper) { return static_cast<char>((upper ? 'A' : 'a') + r); }

}  // namespace

void SubLevel::getQuestion(std::string& out) const {
    std::string display;
    if (first() != nullptr) first()->getDisplayPart(display);
    // A one-character display part gives way to the message. With message "Find ", display "b"
    // gives "Find " and display "cat" gives "Find cat". An empty message gives the display part
    // alone.
    if (!mDisplayMsg.empty() && display.size() == 1)
        out = mDisplayMsg;
    else
        out = mDisplayMsg + display;
}

void SubLevel::getAnswer(std::string& out, bool correct) {
    if (correct)
        out = mChoice;
    else
        getWrongAnswer(out);
}

std::string SubLevel::generateDifferentLetter(bool upper) const {
    // There are three stages: up to kMaxDraws random letters, then the first letter in alphabet
    // order that the choice lacks, then a last line reached only when the choice holds all 26
    // letters of that case.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        char c = letter(Random::sGetUInt32(26), upper);
        if (mChoice.find(c) == std::string::npos) return std::string(1, c);
    }
    for (uint32_t r = 0; r < 26; ++r)
        if (mChoice.find(letter(r, upper)) == std::string::npos) return std::string(1, letter(r, upper));
    return std::string(1, mChoice == std::string(1, letter(0, upper)) ? letter(1, upper) : letter(0, upper));
}

std::string SubLevel::generateLowerCaseLetter(int index) {
    uint32_t r = static_cast<uint32_t>(index);
    // r starts equal to index, so at least one draw is made. For an index outside 0 to 25, the
    // cast value never equals a draw below 26, so the first draw is taken.
    for (int draw = 0; draw < kMaxDraws && r == static_cast<uint32_t>(index); ++draw) r = Random::sGetUInt32(26);
    // After 32 draws that all equal the index, the next letter is taken, wrapping around: index 25
    // becomes 0, 'a'.
    if (r == static_cast<uint32_t>(index)) r = (r + 1) % 26;
    return std::string(1, letter(r, false));
}

std::string SubLevel::generateUpperCaseLetter(int index) {
    std::string s = generateLowerCaseLetter(index);
    // In ASCII, subtracting 32 turns 'a' to 'z' into 'A' to 'Z'.
    s[0] = static_cast<char>(s[0] - 32);
    return s;
}

std::string SubLevel::generateDifferentLetter(char c, bool upper) {
    // For example, 'C' with upper gives index 2. 'c' with upper gives index 34, so any letter.
    return upper ? generateUpperCaseLetter(c - 'A') : generateLowerCaseLetter(c - 'a');
}

bool SubLevel::drawUpperOrLower(std::string& out, bool upper) {
    AnswerSet* w = second();
    const int kind = w != nullptr ? w->getType() : ANSWER_SET_NONE;
    switch (kind) {
        case ANSWER_SET_LETTERS:
            // A letters set whose answer type is other-first-letters draws from the first set
            // instead. Otherwise the second set's current part is taken and the set moves on, so
            // the next draw differs.
            if (w->getAnswerType() == ANSWER_SET_OTHER_FIRST_LETTERS) return first()->getDifferentLetter(out, true);
            w->getChoicePart(out);
            w->nextAnswer();
            return true;
        case ANSWER_SET_OTHER_WORDS:
            return first()->getDifferentLetter(out, true);
        case ANSWER_SET_GENERATED_LETTERS:
            // Generated letters come in the other case. An upper-case question, which addAnswer
            // gives a generated set, gets lower-case wrong letters.
            out = generateDifferentLetter(!upper);
            return true;
        case ANSWER_SET_OTHER_FIRST_LETTERS:
            return first()->getDifferentLetter(out, false);
        default:
            // With no second set, or a set of another kind, the wrong answer is a letter of the
            // same case that the choice lacks.
            out = generateDifferentLetter(upper);
            return true;
    }
}

void SubLevel::drawLetterPair(std::string& out, bool& rejected) {
    const size_t handed = mUsedWrongAnswers.size();
    // One of sets 1 to 4 is drawn. A missing set, empty content, or content equal to the choice is
    // refused.
    const uint32_t r = Random::sGetUInt32(4);
    const size_t set = 1 + r;
    std::string drawn = set < mAnswerSets.size() ? mAnswerSets[set]->getContent() : std::string();
    if (drawn.empty() || drawn == mChoice) {
        rejected = true;
        return;
    }
    if (handed < 3) {
        rejected = std::find(mUsedWrongAnswers.begin(), mUsedWrongAnswers.end(), drawn) != mUsedWrongAnswers.end();
        out = drawn;
    } else {
        // From the fourth wrong answer on, the answers repeat in a cycle of three. With 3 handed
        // out, index 0 is used; with 4, index 1; with 6, index 3, which equals the first.
        out = mUsedWrongAnswers[handed - 3];
    }
}

void SubLevel::drawWrongAnswer(std::string& out, bool& rejected) {
    AnswerSet* set = first();
    rejected = false;
    // For these three kinds, a candidate equal to the first wrong answer handed out is refused.
    const bool repeatRule = set->getType() == ANSWER_SET_UPPER_CASE || set->getType() == ANSWER_SET_LOWER_CASE ||
                            set->getType() == ANSWER_SET_SPELLED_WORD;
    switch (set->getType()) {
        case ANSWER_SET_UPPER_CASE:
        case ANSWER_SET_LOWER_CASE:
            // A rule that found no other answer to take refuses the draw.
            rejected = !drawUpperOrLower(out, set->getType() == ANSWER_SET_UPPER_CASE);
            break;
        case ANSWER_SET_SPELLED_WORD:
        case ANSWER_SET_MISSING_LETTER:
            // The wrong answer is any lower-case letter except the choice's first letter. An empty
            // choice gives index -97, so any letter.
            out = generateLowerCaseLetter((mChoice.empty() ? '\0' : mChoice[0]) - 'a');
            break;
        case ANSWER_SET_LETTER_PAIR:
            if (set->getChoicePartFlag() == 1) {
                drawLetterPair(out, rejected);
            } else if (AnswerSet* w = second(); w != nullptr && set->getCurAnswer() != nullptr) {
                for (int i = 0; i < w->getAnswerNum(); ++i)
                    if (w->getAnswer(i)->getId() == set->getCurAnswer()->getId()) {
                        out = w->getAnswer(i)->getWord();
                        break;
                    }
            }
            break;
        case ANSWER_SET_WHOLE_WORDS:
            if (AnswerSet* w = second(); w != nullptr) {
                // The second set's current part is taken, and the set then moves on so consecutive
                // questions get different wrong words.
                w->getChoicePart(out);
                w->nextAnswer();
            }
            break;
        // Other kinds leave out empty, and the draw is not refused.
        default:
            break;
    }
    // Only the first wrong answer handed out is compared, not the later ones.
    if (repeatRule && !mUsedWrongAnswers.empty() && out == mUsedWrongAnswers[0]) rejected = true;
}

void SubLevel::getWrongAnswer(std::string& out) {
    out.clear();
    if (first() == nullptr) return;
    std::string unlike;
    // The first candidate that is not refused is recorded and returned. This loop is the only
    // caller of drawWrongAnswer.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        std::string candidate;
        bool rejected = false;
        drawWrongAnswer(candidate, rejected);
        if (!rejected) {
            out = candidate;
            mUsedWrongAnswers.push_back(out);
            return;
        }
        // For example, with choice "a" and every draw repeating the used "b", unlike becomes "b"
        // and is returned after 32 draws, so the loop always ends.
        if (unlike.empty() && !candidate.empty() && candidate != mChoice) unlike = candidate;
    }
    const bool upper = first()->getType() == ANSWER_SET_UPPER_CASE;
    out = !unlike.empty() ? unlike : generateDifferentLetter(upper);
    mUsedWrongAnswers.push_back(out);
}

bool SubLevel::isCurrentAnswerCorrect(const std::string& test) {
    // The comparison is exact and case-sensitive. A wrong test changes nothing.
    if (first() == nullptr || test != mChoice) return false;
    setAnswerComplete();
    return true;
}
