// CarRenderInfoMgr: handing out and loading the slots.
#include "RacingEngine/Display/CarPart/CarRenderInfoMgr.h"

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Resources.h"

void CarRenderInfoMgr::init(TextureManager* textureManager) {
    // exit runs first, so calling init again destroys the loaded infos and hands slots out from 0
    // once more.
    QZK_ASSERT_MSG(textureManager != nullptr, "textureManager != __null");
    exit();
    mTextureManager = textureManager;
    for (auto& info : mInfos) info = std::make_unique<CarRenderInfo>();
}

CarRenderInfo* CarRenderInfoMgr::createCarRenderInfo(const SCarPart* part, Boolean isAI, Boolean collect) {
    if (mCount >= kMaxInfos) {
        TRACE("Car render info refused: all %d slots are taken.\n", kMaxInfos);
        return nullptr;
    }
    // Slots are handed out in order; exit leaves them null, so a slot is created here when this
    // runs after exit without init.
    std::unique_ptr<CarRenderInfo>& slot = mInfos[size_t(mCount)];
    if (slot == nullptr) slot = std::make_unique<CarRenderInfo>();
    CarRenderInfo* info = slot.get();
    // A null part keeps the slot's previous mPart, and load then traces and leaves the look empty.
    if (part != nullptr) info->mPart = *part;
    info->mIsAI = isAI;
    info->mMenu = collect;
    info->mCollectTextureIds = collect;
    // Without a texture manager (never initialised) nothing is loaded.
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* cars = root != nullptr ? root->getResource(MemberName("cars")) : nullptr;
    if (mTextureManager != nullptr) info->load(cars, part, mTextureManager, isAI);
    // The slot counts as used even when load was skipped or left it empty.
    ++mCount;
    return info;
}

void CarRenderInfoMgr::exit() {
    for (auto& info : mInfos) info.reset();
    mCount = 0;
    mTextureManager = nullptr;
}
