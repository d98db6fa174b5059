// A curriculum's loading, position, questions, answers, checks, counting and
// sounds.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"

#include <tinyxml.h>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumSound.h"
#include "ZogKart/GameObjects/PlayerProfile/LevelRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"

namespace {

// Callers keep hi at least lo; for example clampTo(7, 1, 4) gives 4 and clampTo(0, 1, 4) gives 1.
int clampTo(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// The sound player is owned by the curriculum, but the level record belongs to the player profile
// and is only pointed at.
Curriculum::Curriculum() : mLevelRecord(getRecord<LevelRecord>()), mSound(new CurriculumSound()) {}

// The levels, milestones, sound player and thresholds are owned and freed here; mLevelRecord is
// left alone because the profile owns it.
Curriculum::~Curriculum() {
    for (Level* l : mLevels) delete l;
    for (MilestoneEntry* m : mMilestones) delete m;
    delete mSound;
    delete mRequestCANum;
}

bool Curriculum::load(const TiXmlElement* element) {
    using namespace CurriculumXml;
    int id = 0;
    // A missing or non-numeric "ID" leaves id at 0, which becomes the gadget type as it stands.
    element->QueryIntAttribute(ID, &id);
    mType = static_cast<GADGET_TYPE>(id);
    for (const TiXmlElement* l = element->FirstChildElement(LEVEL); l != nullptr; l = l->NextSiblingElement(LEVEL)) {
        Level* level = new Level();
        level->load(l);
        mLevels.push_back(level);
    }
    // Only the quick count restarts on load; mCACount keeps its value.
    mQuickCACount = 0;
    mLevelRecord = getRecord<LevelRecord>();
    // The record is fitted to the loaded levels before it is read, so the level and sub-level set
    // below are already within the data.
    if (LevelRecord* r = selectRecord()) {
        fitRecordToData();
        // The level must be set first: setSubLevelId acts on the level that setLevelId selects.
        setLevelId(r->getLevelId());
        setSubLevelId(r->getSubLevelId());
    }
    return true;
}

LevelRecord* Curriculum::record() {
    // A profile replaced since the load is followed, never read through
    // the record it freed.
    mLevelRecord = getRecord<LevelRecord>();
    return mLevelRecord;
}

// Gadgets outside GADGET_STAGING_LIGHT to GADGET_GARAGE have no record entry; otherwise the gadget
// number minus one selects the entry.
LevelRecord* Curriculum::selectRecord() {
    LevelRecord* r = record();
    if (r == nullptr || mType < GADGET_STAGING_LIGHT || mType > GADGET_GARAGE) return nullptr;
    r->setCurriculum(mType - 1);
    return r;
}

// With four levels, a record at level 6, sub-level 0 becomes level 4, sub-level 1; the record is
// written only when a value changed. A level with no sub-levels still clamps the sub-level to 1.
void Curriculum::fitRecordToData() {
    LevelRecord* r = selectRecord();
    if (r == nullptr || mLevels.empty()) return;
    const int level = clampTo(r->getLevelId(), 1, getLevelNum());
    const int subNum = mLevels[static_cast<size_t>(level - 1)]->getSubLevelNum();
    const int sub = clampTo(r->getSubLevelId(), 1, subNum < 1 ? 1 : subNum);
    if (level != r->getLevelId() || sub != r->getSubLevelId()) {
        r->setLevel(level);
        r->setSubLevel(sub);
    }
}

void Curriculum::storePosition() {
    LevelRecord* r = selectRecord();
    if (r == nullptr) return;
    r->setLevel(mLevelId);
    r->setSubLevel(getSubLevelId());
    // The right-answer and play-round counters restart so that counting begins afresh at the
    // stored position.
    r->resetCA();
    r->resetPlayRound();
}

// Null when there are no levels or mCurLevel has left the range; every caller below turns null
// into a default.
Level* Curriculum::curLevel() const {
    if (mCurLevel < 0 || mCurLevel >= getLevelNum()) return nullptr;
    return mLevels[static_cast<size_t>(mCurLevel)];
}

SubLevel* Curriculum::answerSubLevel() const {
    Level* l = curLevel();
    return l != nullptr ? l->getAnswerSubLevel() : nullptr;
}

// mLevelId is 1-based and mCurLevel the 0-based index of the same level; with no levels both keep
// their values.
void Curriculum::setLevelId(int n) {
    if (mLevels.empty()) return;
    mLevelId = clampTo(n, 1, getLevelNum());
    mCurLevel = mLevelId - 1;
}

int Curriculum::getSubLevelId() const {
    Level* l = curLevel();
    return l != nullptr ? l->getSubLevelId() : 1;
}

void Curriculum::setSubLevelId(int n) {
    if (Level* l = curLevel()) l->setSubLevelId(n);
}

int Curriculum::getSubLevelNum() const {
    Level* l = curLevel();
    return l != nullptr ? l->getSubLevelNum() : 0;
}

bool Curriculum::isLevelComplete() const {
    Level* l = curLevel();
    return l == nullptr || l->isComplete();
}

int Curriculum::getCurLetterIndex() const {
    SubLevel* s = answerSubLevel();
    return s != nullptr ? s->getCurLetterIndex() : -1;
}

bool Curriculum::isAnswerComplete() const {
    SubLevel* s = answerSubLevel();
    return s != nullptr && s->isAnswerComplete();
}

int Curriculum::getAnswerId() const {
    SubLevel* s = answerSubLevel();
    return s != nullptr ? s->getAnswerId() : -1;
}

int Curriculum::getWrongAnswerType() const {
    SubLevel* s = answerSubLevel();
    return s != nullptr ? s->getWrongAnswerType() : 0;
}

// Always tests the first level's sub-level, which is the current one only because mCurLevel is 0.
bool Curriculum::upperCaseLetters() const {
    return mType == GADGET_WORD_BUILDER && mCurLevel == 0 && !mLevels.empty() && mLevels[0]->getSubLevelId() >= 5;
}

void Curriculum::getQuestion(std::string& out) {
    // On the garage gadget's first two levels the question is a single blank "_" instead of the
    // sub-level's question.
    if (mType == GADGET_GARAGE && mCurLevel <= 1) {
        out.assign(1, '_');
        return;
    }
    if (SubLevel* s = answerSubLevel()) s->getQuestion(out);
}

int Curriculum::getQuestionId() {
    Level* l = curLevel();
    return l != nullptr ? l->getQuestionId() : 0;
}

void Curriculum::getAnswer(std::string& out, bool correct) {
    SubLevel* s = answerSubLevel();
    if (s == nullptr) return;
    s->getAnswer(out, correct);
    // Subtracting 32 turns an ASCII lower-case first letter upper-case, so 'b' (98) becomes 'B'
    // (66); isAnswerCorrect adds 32 back before comparing with the data.
    if (upperCaseLetters() && !out.empty()) out[0] = static_cast<char>(out[0] - 32);
}

void Curriculum::getCAWord(std::string& out) {
    if (SubLevel* s = answerSubLevel()) out = s->getWholeAnswer();
}

void Curriculum::getWAWord(std::string& out, const std::string& wrongAnswer) {
    SubLevel* s = answerSubLevel();
    if (s == nullptr) return;
    std::string q;
    s->getQuestion(q);
    const size_t p = q.find('_');
    if (p != std::string::npos) {
        const bool oneLetter = s->getAnswerSetNum() > 0 && s->getAnswerSet(0)->getType() == ANSWER_SET_MISSING_LETTER;
        // A missing-letter set fills one character, so "c_t" with "o" gives "cot"; other kinds
        // replace two characters from the blank on.
        q.replace(p, oneLetter ? 1 : 2, wrongAnswer);
    }
    out = q;
}

bool Curriculum::isAnswerCorrect(const std::string& answer, bool recordMiss) {
    std::string test = answer;
    // Only the lowered first letter is compared, so the rest of the answer is dropped.
    if (upperCaseLetters() && !answer.empty()) test = std::string(1, static_cast<char>(answer[0] + 32));
    SubLevel* s = answerSubLevel();
    const bool right = s != nullptr && s->isCurrentAnswerCorrect(test);
    // A miss is reported to the in-a-row record only when the caller asks for it.
    if (!right && recordMiss) checkcaInARowRecord(false, false);
    return right;
}

void Curriculum::setAnswerComplete() {
    addCurCACount(1);
    if (SubLevel* s = answerSubLevel()) s->setAnswerComplete();
}

void Curriculum::setAnswerComplete(int index) {
    addCurCACount(1);
    if (SubLevel* s = answerSubLevel()) s->setAnswerComplete(index);
}

// Unlike the other two forms, this one counts a right answer only when complete is true, yet it
// marks the sub-level's answer complete either way.
void Curriculum::setAnswerComplete(bool complete) {
    if (complete) addCurCACount(1);
    if (SubLevel* s = answerSubLevel()) s->setAnswerComplete();
}

void Curriculum::nextAnswer() {
    if (Level* l = curLevel()) l->nextAnswer();
}

void Curriculum::playCurQuestionSound() {
    std::string word;
    getCAWord(word);
    mSound->playQuestionSound(mType, mLevelId, getSubLevelId(), word);
}

void Curriculum::playQuestionSound(const std::string& text) {
    mSound->playQuestionSound(mType, mLevelId, getSubLevelId(), text);
}

void Curriculum::playCASound(const std::string& text, bool complete) {
    mSound->playCorrectAnswerSound(mType, mLevelId, getSubLevelId(), text, complete);
}

void Curriculum::playWASound(const std::string& text) { mSound->playWrongAnswerSound(mType, text); }
std::string Curriculum::getCurQuestionSoundCue() { return mSound->getCurQuestionCue(); }
bool Curriculum::isPlayingQuestionSound() { return mSound->isPlayingQuestionSound(); }
bool Curriculum::isPlayingHintSound() { return mSound->isPlayingQuestionSound(); }
bool Curriculum::isPlayingCASound() { return mSound->isPlayingCASound(); }
bool Curriculum::isMastered() { return false; }

void Curriculum::lastQuestion(bool last) {
    // False leaves the prompt state as it was.
    if (last) mSound->setPromptState(2);
}

void Curriculum::setRequestCANum(int quick, int up, int down) {
    // Earlier thresholds are replaced and freed; the destructor frees the last ones.
    delete mRequestCANum;
    mRequestCANum = new RequestCANum{quick, up, down};
}

// Levels are added empty until the 1-based level exists, so level 3 with one level held appends
// two; a level below 1 is ignored.
void Curriculum::addAnswer(int level, int subLevel, ANSWER_SET_TYPE type, const std::string& text, bool correct) {
    if (level < 1) return;
    while (getLevelNum() < level) mLevels.push_back(new Level());
    mLevels[static_cast<size_t>(level - 1)]->addAnswer(subLevel, type, text, correct);
}

std::string Curriculum::getLevel() const {
    static const char* const names[4] = {"Pre-Kindergarten", "Kingdergarten", "1st Grade", "2nd Grade"};
    // Indexed by the 1-based mLevelId; any other value gives an empty string.
    return mLevelId >= 1 && mLevelId <= 4 ? names[mLevelId - 1] : "";
}
