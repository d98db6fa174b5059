// The target-word display's pictures: the layout read at init, the rank
// picture stepped to the player's place every frame, and the frame's draw.
#include "ZogKart/UI/Hud_TargetWord.h"

#include <GLES/gl.h>

#include "General/Base/ScreenSize.h"
#include "General/Debug/Trace.h"
#include "General/RenderSystem/XFontManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Race/Race.h"
#include "ZogKart/UI/HudClientArrays.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/PowerUpItemShow.h"

namespace {

const SResource* child(const SResource* node, const char* name) {
    return node != nullptr ? node->getResource(MemberName(name)) : nullptr;
}

// The sheet of "textures"[0]; one that did not load is traced by file id.
NTTexture* loadSheet(TextureManager* tm, const SResource* pictures) {
    const int fileId = pictures != nullptr ? static_cast<int32_t>(pictures->getFileId(MemberName("textures"), 0)) : -1;
    NTTexture* sheet = tm != nullptr && fileId >= 0 ? tm->createTexture(fileId, nullptr, 0) : nullptr;
    if (sheet == nullptr || sheet->mWidth < 1 || sheet->mHeight < 1)
        TRACE("Target-word display: the sheet (file %d) did not load.\n", fileId);
    return sheet;
}

}  // namespace

void Hud_TargetWord::init(TextureManager* tm) {
    HudManager::init(tm);
    LoadingHook::LoadingUpdate();
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* hud = child(root, "hud");
    initHud(child(hud, "targetwordhud"), child(hud, "resource"));
    LoadingHook::LoadingUpdate();
}

void Hud_TargetWord::initHud(const SResource* positions, const SResource* pictures) {
    NTTexture* sheet = loadSheet(mTextureManager, pictures);
    LoadingHook::LoadingUpdate();
    if (mRoulette != nullptr) {
        mRoulette->init(mTextureManager, child(positions, "powerup"));
        mRender.registerHudObject(mRoulette->getIcon());
        mRoulette->hide();
    }
    LoadingHook::LoadingUpdate();
    createHudObjectAndAddToRender(child(positions, "powerupbackgroud"), child(pictures, "powerupbackground"), sheet);
    createHudObjectAndAddToRender(child(positions, "coin"), child(pictures, "coin"), sheet);
    initMinimapPicture(positions, pictures, sheet);
    LoadingHook::LoadingUpdate();
    createHudObjectAndAddToRender(child(positions, "lapbackground"), child(pictures, "lapbackground"), sheet);
    delete mRank;
    mRank = createHudObject(child(positions, "rank"), child(pictures, "rank1"), sheet);
    mRender.registerHudObject(mRank);
    const int sheetWidth = sheet != nullptr ? sheet->mWidth : 0;
    const int sheetHeight = sheet != nullptr ? sheet->mHeight : 0;
    mRankStepU = gDivFx32(mRank->mWidth, sheetWidth * 4096);
    mRankStepV = gDivFx32(mRank->mHeight, sheetHeight * 4096);
    delete mRankTemplate;
    mRankTemplate = new HudObject(*mRank);
    LoadingHook::LoadingUpdate();
    makeHudPosition(mCoinPos, child(positions, "coinnum"));
    makeHudPosition(mTimePos, child(positions, "time"));
    makeHudPosition(mLapPos, child(positions, "lap"));
    makeHudPosition(mWordPos, child(positions, "word"));
    LoadingHook::LoadingUpdate();
}

void Hud_TargetWord::unInit() {
    HudManager::unInit();
    delete mRank;
    mRank = nullptr;
    delete mRankTemplate;
    mRankTemplate = nullptr;
}

void Hud_TargetWord::update(fx32 dt) {
    HudManager::update(dt);
    updatePlayerRank();
    updateWordEffect(dt);
}

// The array index of the first kart no computer drives (the race keeps the
// array in rank order); the car count when there is none.
int Hud_TargetWord::playerPlace() {
    const Race* race = currentRace();
    if (race == nullptr) return 0;
    const int karts = race->getCarNum();
    for (int i = 0; i < karts; ++i) {
        const Car* car = race->getCarByIndex(i);
        if (car != nullptr && car->mType != Car::TYPE_CPU && car->mType != Car::TYPE_REMOTE_CPU) return i;
    }
    return karts;
}

// Frames three to a column, first place at the top left.
void Hud_TargetWord::updatePlayerRank() {
    if (mRank == nullptr || mRankTemplate == nullptr) return;
    const int place = playerPlace();
    const fx32 du = (place / 3) * mRankStepU, dv = (place % 3) * mRankStepV;
    mRank->mLeftU = mRankTemplate->mLeftU + du;
    mRank->mRightU = mRankTemplate->mRightU + du;
    mRank->mTopV = mRankTemplate->mTopV + dv;
    mRank->mBottomV = mRankTemplate->mBottomV + dv;
}

// The current colour and the client arrays the texts change are given back
// as they were found.
void Hud_TargetWord::render() {
    GLfloat color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glGetFloatv(GL_CURRENT_COLOR, color);
    HudClientArrays arrays;
    arrays.save();
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    HudManager::render();
    XFontManager::begin(0, 0, kScreenWidth, kScreenHeight);
    drawGeneralString(true);
    drawLap();
    drawWord();
    XFontManager::end();
    glColor4f(color[0], color[1], color[2], color[3]);
    arrays.restore();
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}
