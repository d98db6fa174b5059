// The curriculum manager: a manual singleton that the game manager creates
// after the player's save is loaded and deletes at exit. The curriculum and
// its helpers are not loaded here yet; the object marks the place they take.
#pragma once
#include "General/Base/Singleton.h"

class CurriculumManager : public Singleton<CurriculumManager, Tag_Singleton_Manual> {
public:
    CurriculumManager();
    ~CurriculumManager();
    CurriculumManager(const CurriculumManager&) = delete;
    CurriculumManager& operator=(const CurriculumManager&) = delete;
};
