// The curriculum manager: loading and the queries of the learning log.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"

#include <cstdio>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumLoader.h"
#include "ZogKart/GameObjects/PlayerProfile/LevelRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"

CurriculumManager::CurriculumManager() {
    load();
    BadWordFilter::sCreate();
}

CurriculumManager::~CurriculumManager() {
    for (Curriculum* c : mCurricula) delete c;
    BadWordFilter::sDestroy();
}

void CurriculumManager::load() {
    if (!loadCurriculumFile(CurriculumXml::DATASET_PATH, mCurricula, mLoadFault))
        std::printf("[CurriculumManager] The curriculum is not usable: %s\n", mLoadFault.c_str());
}

Curriculum* CurriculumManager::GetCurriculum(GADGET_TYPE g) {
    mCurGadget = g;
    for (Curriculum* c : mCurricula)
        if (c->getType() == g) return c;
    return nullptr;
}

std::string CurriculumManager::GetLevelStr(GADGET_TYPE g) const {
    LevelRecord* record = getRecord<LevelRecord>();
    if (record == nullptr || g < GADGET_STAGING_LIGHT || g > GADGET_GARAGE) return std::string();
    const CAInfoData& entry = record->entry(g - 1);
    return std::to_string(entry.level) + "." + std::to_string(entry.subLevel);
}
