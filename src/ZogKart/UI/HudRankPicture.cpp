// The rank picture's frame for the player's place.
#include "ZogKart/UI/HudRankPicture.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/UI/HudManager.h"
#include "ZogKart/UI/HudObject.h"

// Calls release first, so a second create frees the earlier picture and template before making new
// ones.
void HudRankPicture::create(HudManager& hud, const SResource* position, const SResource* frame, NTTexture* sheet) {
    release();
    mRank = hud.createHudObject(position, frame, sheet);
    hud.renderer().registerHudObject(mRank);
    // The sheet's size in pixels, or 0 when there is no sheet.
    const int sheetWidth = sheet != nullptr ? sheet->mWidth : 0;
    const int sheetHeight = sheet != nullptr ? sheet->mHeight : 0;
    // One frame's width as a share of the sheet's width, in 4096ths. The frame size is fx32
    // pixels, so the sheet's pixels are scaled by 4096 to match. For example, a 64-pixel frame on
    // a 256-pixel sheet gives 1024, which is a quarter.
    mRankStepU = gDivFx32(mRank->mWidth, sheetWidth * 4096);
    mRankStepV = gDivFx32(mRank->mHeight, sheetHeight * 4096);
    // The copy keeps the first frame's coordinates, and update offsets from it, so repeated
    // updates never add up.
    mRankTemplate = new HudObject(*mRank);
}

void HudRankPicture::release() {
    delete mRank;
    mRank = nullptr;
    delete mRankTemplate;
    mRankTemplate = nullptr;
}

int HudRankPicture::playerPlace() {
    const Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    if (race == nullptr) return 0;
    const int karts = race->getLoadedCarNum();
    // Null cars and both computer types are skipped.
    for (int i = 0; i < karts; ++i) {
        const Car* car = race->getCarByIndex(i);
        if (car != nullptr && car->mType != Car::TYPE_CPU && car->mType != Car::TYPE_REMOTE_CPU) return i;
    }
    return karts;
}

void HudRankPicture::update(int place) {
    if (mRank == nullptr || mRankTemplate == nullptr) return;
    // The column is place / 3 and the row is place % 3. For example, place 4 gives column 1 and
    // row 1, so both coordinates move by one step.
    const fx32 du = (place / 3) * mRankStepU, dv = (place % 3) * mRankStepV;
    mRank->mLeftU = mRankTemplate->mLeftU + du;
    mRank->mRightU = mRankTemplate->mRightU + du;
    mRank->mTopV = mRankTemplate->mTopV + dv;
    mRank->mBottomV = mRankTemplate->mBottomV + dv;
}
