// The owner of the curricula: loads the curriculum file into one curriculum
// per gadget, builds the tutorial curriculum, sets each gadget's level rules
// and milestones, chooses the start levels from the child's grade, the save
// file and the device's milestones, and runs the custom word list. One
// object, reached through Singleton<CurriculumManager, Tag_Singleton_Manual>.
#pragma once
#include <string>
#include <vector>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumDefs.h"

class Curriculum;
class Cyo;
class LevelRecord;

class CurriculumManager {
public:
    // The first request for it makes it (the start-up makes that request).
    static constexpr bool kMadeOnFirstUse = true;
    // Loads the curriculum file (a file that fails the check leaves every
    // gadget without curriculum), creates the word filter and sets up the
    // levels.
    CurriculumManager();
    ~CurriculumManager();
    CurriculumManager(const CurriculumManager&) = delete;
    CurriculumManager& operator=(const CurriculumManager&) = delete;

    // Start-up's way to the manager: creates the singleton and stops the
    // program with a "!!!" line naming the file and its fault when the
    // curriculum file did not load.
    static CurriculumManager* sStartUp();

    // The curriculum of gadget g (null when there is none); g becomes
    // current, and the curriculum is raised to the saved position and the
    // device's milestones unless set by hand.
    Curriculum* GetCurriculum(GADGET_TYPE g);
    // The tutorial curriculum at that level, sub-level 1.
    Curriculum* GetTutorial(int level);
    Cyo* GetCyoCurriculum() const;
    // Prepares the custom word list; true when a word is ready.
    bool initCyo();
    void startCyo();
    void exitCyo();
    void destroyCyo();
    bool isCyoReady() const { return mCyoReady; }
    // The level record's level and sub-level of g, as in "2.3"; empty without
    // a profile or for a gadget outside 1 to 5.
    std::string GetLevelStr(GADGET_TYPE g) const;
    // Developer tools: sets a gadget's position by hand; the answer says
    // what was done or why nothing was.
    std::string setHackLevels(int gadget, int level, int subLevel);
    void checkToChangeLevel();
    void initLevelFromSavedata(int index);
    void turnOnLevelCheating();
    void initAnswerNum() {}

    int getCurriculumNum() const { return static_cast<int>(mCurricula.size()); }
    // Why the curriculum file was not loaded; empty when it was.
    const std::string& loadFault() const { return mLoadFault; }
    const std::vector<std::string>& achievedMilestones() const { return mAchievedMilestones; }

    GADGET_TYPE mCurGadget = GADGET_NONE;

private:
    void load();
    void initialTutorial();
    void initLevelVariables();
    void initMilestones();
    void initLevelFromPlayerGrade();
    void readAcheivedMilestones();
    void initLevels();
    Curriculum* find(int gadget) const;
    // mLevelRecord, taken again when the profile has changed.
    LevelRecord* levelRecord() const;
    // Raises the curriculum to its level record position.
    void raiseToRecord(Curriculum* c);

    std::vector<Curriculum*> mCurricula;
    // The player profile's level record, taken when the file loads; not owned.
    mutable LevelRecord* mLevelRecord = nullptr;
    Curriculum* mTutorial = nullptr;
    Cyo* mCyoCurriculum = nullptr;
    bool mCyoReady = false;
    std::vector<std::string> mAchievedMilestones;
    std::string mLoadFault;
};
