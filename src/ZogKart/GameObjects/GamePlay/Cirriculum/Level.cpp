// Levels: loading, building in code and moving between sub-levels.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Level.h"

#include <tinyxml.h>

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Random.h"

// The level owns its sub-levels and deletes each one.
Level::~Level() {
    for (SubLevel* s : mSubLevels) delete s;
}

// Builds one sub-level per SUB_LEVEL child in document order and points both the current and the
// answer index at the first; always returns true.
bool Level::load(const TiXmlElement* element) {
    using namespace CurriculumXml;
    for (const TiXmlElement* s = element->FirstChildElement(SUB_LEVEL); s != nullptr;
         s = s->NextSiblingElement(SUB_LEVEL)) {
        SubLevel* sub = new SubLevel();
        sub->load(s);
        mSubLevels.push_back(sub);
    }
    mCurSubLevel = 0;
    mAnswerSubLevel = 0;
    mSubLevelNum = static_cast<int>(mSubLevels.size());
    return true;
}

// Sub-levels are numbered from 1; a number past the end appends just one new sub-level, so with 2
// sub-levels, asking for 5 writes into a new third.
void Level::addAnswer(int subLevel, ANSWER_SET_TYPE type, const std::string& text, bool correct) {
    if (subLevel < 1) return;
    SubLevel* target;
    if (mSubLevelNum < subLevel) {
        target = new SubLevel();
        mSubLevels.push_back(target);
        mSubLevelNum = static_cast<int>(mSubLevels.size());
    } else {
        target = mSubLevels[static_cast<size_t>(subLevel - 1)];
    }
    target->addAnswer(type, text, correct);
}

// Clamps to 1 to count and turns it into an index: with 3 sub-levels, 7 gives index 2; the chosen
// sub-level is shuffled each time.
void Level::setSubLevelId(int n) {
    if (mSubLevelNum == 0) return;
    if (n < 1) n = 1;
    if (n > mSubLevelNum) n = mSubLevelNum;
    mCurSubLevel = n - 1;
    mAnswerSubLevel = mCurSubLevel;
    mSubLevels[static_cast<size_t>(mCurSubLevel)]->shuffle();
}

// Adds 2 because ids count from 1; on the last sub-level the clamp keeps it there and shuffles it
// again.
void Level::nextSubLevel() { setSubLevelId(mCurSubLevel + 2); }

void Level::reset() {
    for (SubLevel* s : mSubLevels) s->reset();
}

void Level::nextAnswer() {
    if (mSubLevelNum > 0) mSubLevels[static_cast<size_t>(mCurSubLevel)]->nextAnswer();
}

// Differs from the current sub-level after nextAnswerFromOtherSubLevel; null when out of range.
SubLevel* Level::getAnswerSubLevel() const {
    if (mAnswerSubLevel < 0 || mAnswerSubLevel >= mSubLevelNum) return nullptr;
    return mSubLevels[static_cast<size_t>(mAnswerSubLevel)];
}

int Level::getTutorialType() const {
    SubLevel* s = getAnswerSubLevel();
    return s != nullptr ? s->getTutorialType() : 0;
}

std::string Level::getTutorialId() const {
    SubLevel* s = getAnswerSubLevel();
    return s != nullptr ? s->getTutorialId() : std::string();
}

int Level::getQuestionId() const {
    SubLevel* s = getAnswerSubLevel();
    return s != nullptr ? s->getId() : 0;
}

// Draws among the first four sub-levels at most, and the draw may land on the current one.
void Level::nextAnswerFromOtherSubLevel() {
    if (mSubLevelNum == 0) return;
    const uint32_t n = static_cast<uint32_t>(mSubLevelNum < 4 ? mSubLevelNum : 4);
    mAnswerSubLevel = static_cast<int>(Random::sGetUInt32(n));
    mSubLevels[static_cast<size_t>(mAnswerSubLevel)]->nextAnswer();
}

// Needs at least two sub-levels; each of up to kMaxDraws draws skips the current sub-level,
// advances the drawn one and accepts its answer unless it equals the current answer or "wi__".
bool Level::getOtherCorrectAnswer(std::string& out) {
    if (mSubLevelNum < 2) return false;
    std::string current;
    mSubLevels[static_cast<size_t>(mCurSubLevel)]->getCorrectAnswer(current);
    for (int draw = 0; draw < SubLevel::kMaxDraws; ++draw) {
        int s = static_cast<int>(Random::sGetUInt32(static_cast<uint32_t>(mSubLevelNum)));
        if (s == mCurSubLevel) continue;
        SubLevel* other = mSubLevels[static_cast<size_t>(s)];
        other->nextAnswer();
        std::string choice;
        other->getCorrectAnswer(choice);
        TRACE("%s", other->getWholeAnswer().c_str());
        if (choice != current && choice != "wi__") {
            out = choice;
            return true;
        }
    }
    // Every draw failed, and out is left unchanged.
    return false;
}
