// The owner of the curricula: loads the curriculum file into one curriculum
// per gadget, creates the word filter, and answers which gadget is current
// and at which level the level record holds it. One object, reached through
// Singleton<CurriculumManager, Tag_Singleton_Manual>.
#pragma once
#include <string>
#include <vector>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumDefs.h"

class Curriculum;

class CurriculumManager {
public:
    // Loads the curriculum file (a file that fails the check leaves every
    // gadget without curriculum) and creates the word filter.
    CurriculumManager();
    ~CurriculumManager();
    CurriculumManager(const CurriculumManager&) = delete;
    CurriculumManager& operator=(const CurriculumManager&) = delete;

    // The curriculum of gadget g (null when there is none); g becomes current.
    Curriculum* GetCurriculum(GADGET_TYPE g);
    // The level record's level and sub-level of g, as in "2.3"; empty without
    // a profile or for a gadget outside 1 to 5.
    std::string GetLevelStr(GADGET_TYPE g) const;
    // Whether a custom word list is ready to play; the custom word lists are
    // not part of the game yet, so there is none.
    bool initCyo() { return mCyoReady; }
    void startCyo() {}

    int getCurriculumNum() const { return static_cast<int>(mCurricula.size()); }
    // Why the curriculum file was not loaded; empty when it was.
    const std::string& loadFault() const { return mLoadFault; }

    GADGET_TYPE mCurGadget = GADGET_NONE;

private:
    void load();

    std::vector<Curriculum*> mCurricula;
    bool mCyoReady = false;
    std::string mLoadFault;
};
