// CarRenderInfoMgr: the render information of the karts of one race (or
// menu), one slot per kart in the order the karts ask for them; the manager
// owns them.
#pragma once
#include <memory>
#include <vector>

#include "General/Math/Boolean.h"
#include "RacingEngine/Display/CarPart/CarRenderInfo.h"

class CarRenderInfoMgr {
public:
    // The next slot, set up for part.
    CarRenderInfo* createCarRenderInfo(const SCarPart* part, Boolean isAI, Boolean menu);
    int getCount() const { return static_cast<int>(mInfos.size()); }
    CarRenderInfo* get(int i) const { return mInfos[static_cast<size_t>(i)].get(); }

private:
    std::vector<std::unique_ptr<CarRenderInfo>> mInfos;
};
