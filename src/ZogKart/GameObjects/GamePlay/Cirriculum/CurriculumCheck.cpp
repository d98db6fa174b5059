// The curriculum document check: every attribute that the loaders read,
// five gadgets with IDs 1 to 5 in order, four levels each, sub-levels with a
// non-empty first set of right answers, the sets that the wrong-answer rules
// of kinds 8 to 10 need, two right answers where a letter set's wrong answers
// come from another of them, and no empty answer word.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumCheck.h"

#include <tinyxml.h>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumDefs.h"

namespace {

using namespace CurriculumXml;

// The document must hold exactly five gadgets, and each gadget exactly four levels.
constexpr int kGadgetNum = 5;
constexpr int kLevelNum = 4;

// where holds the position path and fault the first failure; every check returns false on its
// first fault and the walk stops, so only one fault is ever reported.
struct Checker {
    std::string where;
    std::string fault;

    bool fail(const std::string& what) {
        // The message carries its position, for example "gadget 2, level 3: no sub-levels".
        fault = where.empty() ? what : where + ": " + what;
        return false;
    }
    bool text(const TiXmlElement* e, const char* name) {
        if (e->Attribute(name) == nullptr) return fail(std::string("no attribute \"") + name + "\"");
        return true;
    }
    bool integer(const TiXmlElement* e, const char* name, int& value) {
        // TinyXML's result separates a missing attribute from one that is not a number, so each
        // gets its own message.
        int r = e->QueryIntAttribute(name, &value);
        if (r == TIXML_NO_ATTRIBUTE) return fail(std::string("no attribute \"") + name + "\"");
        if (r != TIXML_SUCCESS) return fail(std::string("attribute \"") + name + "\" is not a number");
        return true;
    }
    // Appends to the parent's position: at("gadget 1", "level", 2) gives "gadget 1, level 2", and
    // an empty base gives "gadget 1".
    void at(const std::string& base, const char* what, int n) { where = base + (base.empty() ? "" : ", ") + what + " " + std::to_string(n); }

    bool answer(const TiXmlElement* e, bool wrongTyped) {
        int v = 0;
        if (!integer(e, ID, v) || !text(e, CONTENT)) return false;
        std::string word = e->Attribute(CONTENT);
        if (word.empty()) return fail("empty answer word");
        // In a wrong set of kind 3 or 10, only one-letter answers must carry a numeric "STYPE".
        if (wrongTyped && word.size() == 1 && !integer(e, STYPE, v)) return false;
        return true;
    }

    // Checks the set and gives its kind, "ChoicePart", answer count and flag,
    // and whether one of its answers is of kind 6.
    bool answerSet(const TiXmlElement* e, int& kind, int& choicePart, int& answers, bool& correct,
                   bool& firstLetterAnswer) {
        int v = 0;
        if (!integer(e, ID, v) || !text(e, IS_CORRECT) || !integer(e, STYPE, kind) ||
            !integer(e, CHOICE_PART, choicePart))
            return false;
        // ANSWER_SET_UPPER_CASE to ANSWER_SET_WHOLE_WORDS are kinds 1 to 10.
        if (kind < ANSWER_SET_UPPER_CASE || kind > ANSWER_SET_WHOLE_WORDS)
            return fail("kind " + std::to_string(kind) + " is not 1 to 10");
        // Kinds 8 and 9 blank a key out of the word, so the set must carry "Content".
        if ((kind == ANSWER_SET_MISSING_LETTER || kind == ANSWER_SET_LETTER_PAIR) && !text(e, CONTENT)) return false;
        // Only the exact text "True" marks a set right; "true" counts as wrong.
        correct = std::string(e->Attribute(IS_CORRECT)) == "True";
        bool wrongTyped = !correct && (kind == ANSWER_SET_LETTERS || kind == ANSWER_SET_WHOLE_WORDS);
        // The set's position is saved so each answer's position is built from it, and restored
        // afterwards so later faults name the set.
        std::string base = where;
        answers = 0;
        firstLetterAnswer = false;
        for (const TiXmlElement* a = e->FirstChildElement(ANSWER); a != nullptr; a = a->NextSiblingElement(ANSWER)) {
            at(base, "answer", ++answers);
            if (!answer(a, wrongTyped)) return false;
            int answerKind = 0;
            // An answer without a numeric "STYPE" passes here; only a kind 6 answer sets the flag.
            if (a->QueryIntAttribute(STYPE, &answerKind) == TIXML_SUCCESS &&
                answerKind == ANSWER_SET_OTHER_FIRST_LETTERS)
                firstLetterAnswer = true;
        }
        where = base;
        return true;
    }

    bool subLevel(const TiXmlElement* e) {
        int v = 0;
        if (!text(e, DISPLAY_MSG) || !integer(e, TUTORIAL_TYPE, v) || !text(e, TUTORIAL_ID)) return false;
        std::string base = where;
        int sets = 0, firstKind = 0, firstChoice = 0, firstAnswers = 0, secondKind = 0;
        bool secondHasFirstLetterAnswer = false;
        for (const TiXmlElement* s = e->FirstChildElement(ANSWER_SET); s != nullptr;
             s = s->NextSiblingElement(ANSWER_SET)) {
            at(base, "answer set", ++sets);
            int kind = 0, choice = 0, answers = 0;
            bool correct = false, firstLetterAnswer = false;
            if (!answerSet(s, kind, choice, answers, correct, firstLetterAnswer)) return false;
            // Only the first two sets' kinds are kept for the rules below; later sets are checked
            // one by one and counted.
            if (sets == 1) {
                if (answers == 0) return fail("the first set has no answers");
                if (!correct) return fail("the first set is not marked \"True\"");
                firstKind = kind;
                firstChoice = choice;
                firstAnswers = answers;
            } else if (sets == 2) {
                secondKind = kind;
                secondHasFirstLetterAnswer = firstLetterAnswer;
            }
        }
        where = base;
        if (sets == 0) return fail("no answer set");
        // For example, a first set of kind 9 with "ChoicePart" 1 in a sub-level of four sets fails
        // with "needs five answer sets, has 4".
        if (firstKind == ANSWER_SET_LETTER_PAIR && firstChoice == 1 && sets < 5)
            return fail("kind 9 with \"ChoicePart\" 1 needs five answer sets, has " + std::to_string(sets));
        if ((firstKind == ANSWER_SET_LETTER_PAIR || firstKind == ANSWER_SET_WHOLE_WORDS) && sets < 2)
            return fail("kind " + std::to_string(firstKind) + " needs a second answer set");
        // These wrong answers are drawn from another right answer of the first
        // set than the current one, so the set needs two: a second set of
        // kind 4 or 6, or of kind 3 once one of its answers is of kind 6.
        const bool letters = firstKind == ANSWER_SET_UPPER_CASE || firstKind == ANSWER_SET_LOWER_CASE;
        const bool fromFirstSet = secondKind == ANSWER_SET_OTHER_WORDS ||
                                  secondKind == ANSWER_SET_OTHER_FIRST_LETTERS ||
                                  (secondKind == ANSWER_SET_LETTERS && secondHasFirstLetterAnswer);
        // For example, a first set of kind 1 with one answer and a second set of kind 4 fails.
        if (letters && fromFirstSet && firstAnswers < 2)
            return fail("kind " + std::to_string(firstKind) + " with a second set of kind " +
                        std::to_string(secondKind) + " needs two right answers, has " + std::to_string(firstAnswers));
        return true;
    }

    bool level(const TiXmlElement* e) {
        int v = 0;
        // The values are discarded; only presence and number form are checked.
        if (!integer(e, ID, v) || !integer(e, STYPE, v)) return false;
        std::string base = where;
        int subs = 0;
        for (const TiXmlElement* s = e->FirstChildElement(SUB_LEVEL); s != nullptr; s = s->NextSiblingElement(SUB_LEVEL)) {
            at(base, "sub-level", ++subs);
            if (!subLevel(s)) return false;
        }
        where = base;
        if (subs == 0) return fail("no sub-levels");
        return true;
    }

    bool gadget(const TiXmlElement* e, int expectedId) {
        int id = 0, v = 0;
        if (!integer(e, ID, id) || !integer(e, STYPE, v)) return false;
        // IDs must follow the order of the gadgets: the first is 1 and the fifth is 5.
        if (id != expectedId) return fail("ID " + std::to_string(id) + " where " + std::to_string(expectedId) + " belongs");
        std::string base = where;
        int levels = 0;
        for (const TiXmlElement* l = e->FirstChildElement(LEVEL); l != nullptr; l = l->NextSiblingElement(LEVEL)) {
            at(base, "level", ++levels);
            if (!level(l)) return false;
        }
        where = base;
        if (levels != kLevelNum) return fail(std::to_string(levels) + " levels, not " + std::to_string(kLevelNum));
        return true;
    }

    bool document(const TiXmlDocument& d) {
        const TiXmlElement* root = d.RootElement();
        if (root == nullptr) return fail("no root element");
        int gadgets = 0;
        for (const TiXmlElement* g = root->FirstChildElement(GADGET); g != nullptr; g = g->NextSiblingElement(GADGET)) {
            ++gadgets;
            // The walk stops at a sixth gadget without checking it, and the count below then
            // reports "more than 5 gadgets, not 5".
            if (gadgets > kGadgetNum) break;
            at("", "gadget", gadgets);
            if (!gadget(g, gadgets)) return false;
        }
        where.clear();
        if (gadgets != kGadgetNum)
            return fail((gadgets > kGadgetNum ? std::string("more than ") + std::to_string(kGadgetNum) : std::to_string(gadgets)) +
                        " gadgets, not " + std::to_string(kGadgetNum));
        return true;
    }
};

}  // namespace

bool checkCurriculumDocument(const TiXmlDocument& document, std::string& fault) {
    Checker c;
    bool ok = c.document(document);
    // fault is empty on success and otherwise holds the first fault found.
    fault = ok ? std::string() : c.fault;
    return ok;
}
