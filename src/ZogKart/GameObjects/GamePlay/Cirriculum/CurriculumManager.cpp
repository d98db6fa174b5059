// The curriculum manager's life cycle.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"

CurriculumManager::CurriculumManager() = default;
CurriculumManager::~CurriculumManager() = default;
