// CarRenderInfoMgr: the render information of the karts of one race (or of
// the kart menu): six slots handed out in the order the karts ask for them,
// loaded from the tree's "cars" member with the scene's texture manager; the
// manager owns them.
#pragma once
#include <array>
#include <memory>

#include "General/Math/Boolean.h"
#include "RacingEngine/Display/CarPart/CarRenderInfo.h"

class TextureManager;

class CarRenderInfoMgr {
public:
    static constexpr int kMaxInfos = 6;

    ~CarRenderInfoMgr() { exit(); }

    // Keeps the texture manager (asserted) and creates the six empty infos.
    void init(TextureManager* textureManager);
    // Loads the next free info for part (computer-driven or not; collect
    // gathers the parts' texture ids) and returns it, left empty before
    // init; a seventh is refused with a trace and gives null.
    CarRenderInfo* createCarRenderInfo(const SCarPart* part, Boolean isAI, Boolean collect);
    // Destroys the infos; the count goes back to 0.
    void exit();

    int getCount() const { return mCount; }
    CarRenderInfo* get(int i) const { return i >= 0 && i < mCount ? mInfos[size_t(i)].get() : nullptr; }

private:
    int mCount = 0;
    std::array<std::unique_ptr<CarRenderInfo>, kMaxInfos> mInfos;
    TextureManager* mTextureManager = nullptr;
};
