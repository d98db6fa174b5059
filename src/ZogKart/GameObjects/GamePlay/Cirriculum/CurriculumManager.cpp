// The curriculum manager: loading, set-up of the levels and the start levels,
// the developer levels and the custom word list.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"

#include <cstdio>

#include "General/Base/Singleton.h"
#include "General/Debug/Assert.h"
#include "Platform/LTM.h"
#include "Platform/Milestones.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumLoader.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/WnCyo.h"
#include "ZogKart/GameObjects/PlayerProfile/LevelRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"

namespace {

// quick, up and down are the CA counts given to setRequestCANum, where -1 disables quick moves.
// startFromRecord means the starting CA count is read from the level record, otherwise it starts
// at 0.
struct LevelRules {
    int quick, up, down;
    bool quickTrack, twoRounds, startFromRecord;
};

// By gadget 1 to 5.
constexpr LevelRules kRules[5] = {
    {3, 5, 3, true, true, true},    {3, 5, 3, true, false, false}, {-1, 6, -1, false, true, true},
    {-1, 8, 5, false, false, false}, {5, 8, 5, true, true, true},
};

// Pairs a gadget with a milestone; initMilestones gives it to that gadget's curriculum and skips
// it when the file has no such gadget.
struct GadgetMilestone {
    int gadget;
    Milestone milestone;
};

constexpr GadgetMilestone kMilestones[] = {
    {2, {44, 1, 8, "M_LLRB30001"}},
    {5, {45, 1, 4, "M_REBP007KG"}},
    {5, {46, 1, 8, "M_REBP008KG"}},
    {5, {47, 2, 4, "M_REGK004PK"}},
};

// A grade with this value starts at level 1, grade 0 at level 2, and any other grade at level 3.
constexpr int kGradeNone = 255;

}  // namespace

// The order matters: the curricula must be loaded before the set-up. The grade, record and
// milestone steps after that move the curricula through determineLevel, which only raises. A
// changed grade is the exception and sets the start directly.
CurriculumManager::CurriculumManager() {
    load();
    BadWordFilter::sCreate();
    initialTutorial();
    initLevelVariables();
    initMilestones();
    initLevelFromPlayerGrade();
    readAcheivedMilestones();
    for (Curriculum* c : mCurricula) {
        raiseToRecord(c);
        c->checkAchivedMilestones(mAchievedMilestones);
    }
}

// The level record is not owned and is not deleted.
CurriculumManager::~CurriculumManager() {
    for (Curriculum* c : mCurricula) delete c;
    delete mTutorial;
    delete mCyoCurriculum;
    BadWordFilter::sDestroy();
    mAchievedMilestones.clear();
}

// The message is static so that its text outlives the assert that reads it.
CurriculumManager* CurriculumManager::sStartUp() {
    CurriculumManager* m = Singleton<CurriculumManager, Tag_Singleton_Manual>::create();
    if (!m->loadFault().empty()) {
        static std::string stop;
        stop = std::string("!!! \"") + CurriculumXml::DATASET_PATH + ": " + m->loadFault() + "\"";
        QZK_ASSERT_MSG(false, stop.c_str());
    }
    return m;
}

// On failure mCurricula stays empty, so find returns null for every gadget.
void CurriculumManager::load() {
    mLevelRecord = getRecord<LevelRecord>();
    if (!loadCurriculumFile(CurriculumXml::DATASET_PATH, mCurricula, mLoadFault))
        std::printf("[CurriculumManager] The curriculum is not usable: %s\n", mLoadFault.c_str());
}

// Fetched again on every call; mutable lets const methods refresh it.
LevelRecord* CurriculumManager::levelRecord() const {
    // A profile replaced since the load is followed, never read through
    // the record it freed.
    mLevelRecord = getRecord<LevelRecord>();
    return mLevelRecord;
}

Curriculum* CurriculumManager::find(int gadget) const {
    for (Curriculum* c : mCurricula)
        if (c->getType() == gadget) return c;
    return nullptr;
}

// The record's current curriculum is selected (zero-based) before its position is read;
// determineLevel then only raises.
void CurriculumManager::raiseToRecord(Curriculum* c) {
    LevelRecord* r = levelRecord();
    if (r == nullptr || c->getType() < GADGET_STAGING_LIGHT || c->getType() > GADGET_GARAGE) return;
    r->setCurriculum(c->getType() - 1);
    c->determineLevel(r->getLevelId(), r->getSubLevelId());
}

// The tutorial is built in code from four answers, not from the file, and starts at level 2.
void CurriculumManager::initialTutorial() {
    mTutorial = new Curriculum();
    mTutorial->setType(GADGET_TUTORIAL);
    mTutorial->addAnswer(1, 1, ANSWER_SET_SPELLED_WORD, "can", true);
    for (const char* letter : {"C", "A", "N"}) mTutorial->addAnswer(2, 1, ANSWER_SET_UPPER_CASE, letter, true);
    mTutorial->setLevelId(2);
}

// Example: gadget 4 gets quick -1, up 8 and down 5, no quick track and one round, and its count
// starts at 0 because its rule does not read the record.
void CurriculumManager::initLevelVariables() {
    LevelRecord* r = levelRecord();
    for (Curriculum* c : mCurricula) {
        const int g = c->getType();
        if (g < GADGET_STAGING_LIGHT || g > GADGET_GARAGE) continue;
        const LevelRules& rules = kRules[g - 1];
        c->setRequestCANum(rules.quick, rules.up, rules.down);
        c->useQuickTrack(rules.quickTrack);
        c->setTwoRounds(rules.twoRounds);
        int start = 0;
        if (rules.startFromRecord && r != nullptr) {
            r->setCurriculum(g - 1);
            start = r->getCANum();
        }
        c->setCurCACount(start);
    }
}

void CurriculumManager::initMilestones() {
    for (const GadgetMilestone& m : kMilestones)
        if (Curriculum* c = find(m.gadget)) c->addMilestone(&m.milestone);
}

// When the profile's grade differs from the stored grade, every gadget is set directly to the
// grade's start at sub-level 1, which may lower it, and the record takes the level the curriculum
// accepted. Example: grade 0 gives 2.1. An unchanged grade from 0 to 8 only raises.
void CurriculumManager::initLevelFromPlayerGrade() {
    LevelRecord* r = levelRecord();
    if (r == nullptr) return;
    const int grade = LTM::CPlayerProfile(LTM::CSystem().GetCurrentPlayerID()).GetGrade();
    if (grade != r->getPlayerProfileLevel()) {
        r->setPlayerProfileLevel(grade);
        const int start = grade == kGradeNone ? 1 : (grade == 0 ? 2 : 3);
        for (int i = 0; i < LevelRecord::kCurriculumNum; ++i) {
            int level = start;
            if (Curriculum* c = find(i + 1)) {
                c->setLevelId(start);
                c->setSubLevelId(1);
                level = c->getLevelId();
            }
            r->setCurriculum(i);
            r->setLevel(level);
            r->setSubLevel(1);
        }
        return;
    }
    if (grade == 0 || (grade >= 1 && grade <= 8))
        for (Curriculum* c : mCurricula) c->determineLevel(grade == 0 ? 2 : 3, 1);
}

void CurriculumManager::readAcheivedMilestones() {
    mAchievedMilestones.clear();
    for (const Glib::ustring& name : CMilestones::Instance()->Get()) mAchievedMilestones.push_back(name.raw());
}

// Milestones are read from the device again on every call, so one earned elsewhere counts at once.
Curriculum* CurriculumManager::GetCurriculum(GADGET_TYPE g) {
    mCurGadget = g;
    Curriculum* c = find(g);
    if (c == nullptr) return nullptr;
    if (!c->isHacked()) raiseToRecord(c);
    readAcheivedMilestones();
    c->checkAchivedMilestones(mAchievedMilestones);
    return c;
}

Curriculum* CurriculumManager::GetTutorial(int level) {
    mTutorial->setLevelId(level);
    mTutorial->setSubLevelId(1);
    return mTutorial;
}

Cyo* CurriculumManager::GetCyoCurriculum() const { return mCyoCurriculum; }

// An existing word list is destroyed and initialized again instead of being recreated.
bool CurriculumManager::initCyo() {
    if (mCyoCurriculum != nullptr)
        mCyoCurriculum->destroy();
    else
        mCyoCurriculum = new WnCyo();
    mCyoReady = mCyoCurriculum->initialize();
    return mCyoReady;
}

void CurriculumManager::startCyo() {
    if (mCyoCurriculum != nullptr) mCyoCurriculum->start();
}

void CurriculumManager::exitCyo() {
    if (mCyoCurriculum != nullptr) mCyoCurriculum->exit();
}

void CurriculumManager::destroyCyo() {
    if (mCyoCurriculum != nullptr) mCyoCurriculum->destroy();
}

std::string CurriculumManager::GetLevelStr(GADGET_TYPE g) const {
    LevelRecord* record = levelRecord();
    if (record == nullptr || g < GADGET_STAGING_LIGHT || g > GADGET_GARAGE) return std::string();
    const CAInfoData& entry = record->entry(g - 1);
    return std::to_string(entry.level) + "." + std::to_string(entry.subLevel);
}

// Gadget 0 clears the hand-set flag and counts for all gadgets. The sub-level is checked against
// the chosen level by setting that level for a moment and restoring the old one on failure; e.g.
// level 2 with 6 sub-levels and subLevel 7 answers "…1 ~ 6". The record is moved before the
// curriculum.
std::string CurriculumManager::setHackLevels(int gadget, int level, int subLevel) {
    using namespace CurriculumXml;
    if (gadget == 0) {
        for (Curriculum* c : mCurricula) {
            c->setHacked(false);
            c->setCurCACount(0);
        }
        return TURN_OFF_CHEAT;
    }
    Curriculum* c = gadget >= 1 && gadget <= 5 ? find(gadget) : nullptr;
    if (c == nullptr) return NO_GADGET;
    if (level < 1 || level > 4 || level > c->getLevelNum()) return NO_LEVEL;
    const int oldLevel = c->getLevelId();
    c->setLevelId(level);
    const int n = c->getSubLevelNum();
    if (subLevel < 1 || subLevel > n) {
        c->setLevelId(oldLevel);
        return NO_SUBLEVEL + std::to_string(n);
    }
    if (LevelRecord* r = levelRecord()) {
        r->setCurriculum(gadget - 1);
        r->resetCA();
        r->resetPlayRound();
        r->setLevel(level);
        r->setSubLevel(subLevel);
    }
    c->setSubLevelId(subLevel);
    c->reset();
    c->setHacked(true);
    return SET_SUCCESS + std::string(GADGET_NAMES[gadget - 1]);
}

void CurriculumManager::checkToChangeLevel() {
    if (Curriculum* c = find(mCurGadget)) c->checkToChangeLevel();
}

// index is zero-based, so index 0 is gadget 1.
void CurriculumManager::initLevelFromSavedata(int index) {
    if (Curriculum* c = find(index + 1)) raiseToRecord(c);
}

// Marks every curriculum as set by hand, so GetCurriculum no longer raises it to the record, then
// applies the fixed positions; the record is not touched.
void CurriculumManager::turnOnLevelCheating() {
    for (Curriculum* c : mCurricula) {
        c->setHacked(true);
        c->setCurCACount(0);
    }
    initLevels();
}

void CurriculumManager::initLevels() {
    // Rows are {level, sub-level} by gadget 1 to 5; e.g. gadget 1 goes to 2.3.
    const int fixed[5][2] = {{2, 3}, {3, 2}, {2, 1}, {2, 1}, {2, 1}};
    for (Curriculum* c : mCurricula) {
        const int g = c->getType();
        if (g < GADGET_STAGING_LIGHT || g > GADGET_GARAGE) continue;
        c->setLevelId(fixed[g - 1][0]);
        c->setSubLevelId(fixed[g - 1][1]);
    }
}
