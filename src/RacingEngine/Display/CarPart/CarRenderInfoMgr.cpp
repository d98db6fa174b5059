// CarRenderInfoMgr: handing out the slots.
#include "RacingEngine/Display/CarPart/CarRenderInfoMgr.h"

CarRenderInfo* CarRenderInfoMgr::createCarRenderInfo(const SCarPart* part, Boolean isAI, Boolean menu) {
    mInfos.push_back(std::make_unique<CarRenderInfo>());
    CarRenderInfo* info = mInfos.back().get();
    if (part != nullptr) info->mPart = *part;
    info->mIsAI = isAI;
    info->mMenu = menu;
    return info;
}
