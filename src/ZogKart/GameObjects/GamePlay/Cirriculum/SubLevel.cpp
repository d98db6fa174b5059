// Sub-levels: loading, building in code, shuffling and moving to the next
// question.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/SubLevel.h"

#include <tinyxml.h>

namespace {
// Shared by every sub-level. Each load takes the next value, so after resetQuestionIds the first
// sub-level loaded gets id 1.
int gQuestionIdCounter = 0;
}

// The sub-level owns its answer sets, and copying is deleted, so each set is deleted exactly once.
SubLevel::~SubLevel() {
    for (AnswerSet* s : mAnswerSets) delete s;
}

void SubLevel::resetQuestionIds() { gQuestionIdCounter = 0; }

bool SubLevel::load(const TiXmlElement* element) {
    using namespace CurriculumXml;
    const char* msg = element->Attribute(DISPLAY_MSG);
    // A missing message attribute gives an empty message.
    mDisplayMsg = msg != nullptr ? msg : "";
    // A missing attribute leaves the default tutorial type of 0 in place.
    element->QueryIntAttribute(TUTORIAL_TYPE, &mTutorialType);
    const char* tutorial = element->Attribute(TUTORIAL_ID);
    mTutorialId = tutorial != nullptr ? tutorial : "";
    for (const TiXmlElement* s = element->FirstChildElement(ANSWER_SET); s != nullptr;
         s = s->NextSiblingElement(ANSWER_SET)) {
        AnswerSet* set = new AnswerSet();
        set->load(s);
        mAnswerSets.push_back(set);
    }
    // The id is taken after the sets are read, and every load advances the counter, even one with
    // no sets.
    mId = ++gQuestionIdCounter;
    return true;
}

void SubLevel::addAnswer(ANSWER_SET_TYPE type, const std::string& text, bool correct) {
    // The first call fixes the first set's kind and flag, and later calls cannot change them. A
    // first call with correct false makes the set but adds no text.
    if (mAnswerSets.empty()) mAnswerSets.push_back(new AnswerSet(type, correct));
    if (correct) {
        first()->addAnswer(text);
        // The first right answer is made current at once, so the right choice is not empty
        // afterwards.
        if (mChoice.empty()) nextAnswer();
    }
    if (type == ANSWER_SET_UPPER_CASE) {
        mDisplayMsg = "Tap all the uppercase letters in each row.";
        // The generated set is added only when the first set is the only one, so repeated calls
        // add it once.
        if (mAnswerSets.size() == 1) mAnswerSets.push_back(new AnswerSet(ANSWER_SET_GENERATED_LETTERS, false));
    }
}

int SubLevel::getCurLetterIndex() const { return first() != nullptr ? first()->getCurLetterIndex() : -1; }
bool SubLevel::isAnswerComplete() const { return first() != nullptr && first()->isAnswerComplete(); }
int SubLevel::getAnswerId() const { return first() != nullptr ? first()->getCurIndex() : -1; }

int SubLevel::getWrongAnswerType() const {
    // 0 when there is no second set.
    return mAnswerSets.size() > 1 ? mAnswerSets[1]->getAnswerType() : 0;
}

void SubLevel::setAnswerComplete(char c) {
    if (first() != nullptr) first()->setAnswerComplete(c);
}

void SubLevel::setAnswerComplete(int i) {
    if (first() != nullptr) first()->setAnswerComplete(i);
}

void SubLevel::setAnswerComplete() {
    AnswerSet* set = first();
    if (set == nullptr) return;
    // A spelled word stays incomplete until the end of its letters is reached.
    if (set->getType() == ANSWER_SET_SPELLED_WORD && !set->isAnswerEndReached()) return;
    set->setAnswerComplete(true);
}

void SubLevel::shuffle() {
    // The cached whole answer and choice come from the first set before it was shuffled, so both
    // are taken again after shuffling.
    for (AnswerSet* s : mAnswerSets) s->shuffle();
    if (first() == nullptr) return;
    first()->getWholeAnswer(mWholeAnswer);
    first()->getChoicePart(mChoice);
}

void SubLevel::reset() {
    if (first() == nullptr) return;
    first()->reset();
    first()->nextAnswer();
    // This also takes the choice again and forgets the wrong answers handed out before the reset.
    nextAnswer();
}

void SubLevel::nextAnswer() {
    AnswerSet* set = first();
    if (set == nullptr) return;
    // A spelled word keeps its word until its end is reached. The choice part is read again either
    // way.
    if (set->getType() != ANSWER_SET_SPELLED_WORD || set->isAnswerEndReached()) set->nextAnswer();
    set->getChoicePart(mChoice);
    // Cleared so that repeat checks compare only within one question.
    mUsedWrongAnswers.clear();
}
