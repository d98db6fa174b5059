// The target-word display's pictures: the layout read at init, the rank
// picture stepped to the player's place every frame, and the frame's draw.
#include "ZogKart/UI/Hud_TargetWord.h"

#include <GLES/gl.h>

#include "General/Base/ScreenSize.h"
#include "General/Debug/Trace.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Race/Race.h"
#include "ZogKart/UI/HudDrawPass.h"
#include "ZogKart/UI/HudLayout.h"
#include "ZogKart/UI/HudObject.h"

namespace {

// A null node gives null, so a chain of lookups such as root, "hud", "targetwordhud" passes a
// missing level down as null instead of dereferencing it.
const SResource* child(const SResource* node, const char* name) {
    return node != nullptr ? node->getResource(MemberName(name)) : nullptr;
}

}  // namespace

// The base parts come first, then the layout found under the resource root's "hud" node, with
// positions from "targetwordhud" and pictures from "resource"; LoadingHook::LoadingUpdate is
// called between the steps.
void Hud_TargetWord::init(TextureManager* tm) {
    HudManager::init(tm);
    LoadingHook::LoadingUpdate();
    // With no resources loaded the root is null, and every later lookup yields null too.
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* hud = child(root, "hud");
    initHud(child(hud, "targetwordhud"), child(hud, "resource"));
    LoadingHook::LoadingUpdate();
}

// Sheet 0 of the pictures holds every picture made here. The common pictures come first, then the
// lap background, the rank picture and the four text positions.
void Hud_TargetWord::initHud(const SResource* positions, const SResource* pictures) {
    NTTexture* sheet = HudLayoutSheet(mTextureManager, pictures, 0, "Target-word");
    LoadingHook::LoadingUpdate();
    initCommonPictures(positions, pictures, sheet);
    LoadingHook::LoadingUpdate();
    createHudObjectAndAddToRender(child(positions, "lapbackground"), child(pictures, "lapbackground"), sheet);
    // The rank picture is built from its "rank1" frame; updatePlayerRank steps it to the player's
    // place each frame.
    mRank.create(*this, child(positions, "rank"), child(pictures, "rank1"), sheet);
    LoadingHook::LoadingUpdate();
    makeHudPosition(mCoinPos, child(positions, "coinnum"));
    makeHudPosition(mTimePos, child(positions, "time"));
    makeHudPosition(mLapPos, child(positions, "lap"));
    makeHudPosition(mWordPos, child(positions, "word"));
    LoadingHook::LoadingUpdate();
}

void Hud_TargetWord::unInit() {
    HudManager::unInit();
    mRank.release();
}

// The base update runs first, then the rank, then the letter's flight or pulse in
// updateWordEffect.
void Hud_TargetWord::update(fx32 dt) {
    HudManager::update(dt);
    updatePlayerRank();
    updateWordEffect(dt);
}

void Hud_TargetWord::updatePlayerRank() { mRank.update(HudRankPicture::playerPlace()); }

// The HudDrawPass is held for the whole draw. The base pictures are drawn before the texts so the
// texts lie on top; all texts go between one XFontManager begin and end covering the full screen.
void Hud_TargetWord::render() {
    HudDrawPass pass;
    HudManager::render();
    XFontManager::begin(0, 0, kScreenWidth, kScreenHeight);
    drawGeneralString(true);
    drawLap(mLapPos);
    drawWord();
    XFontManager::end();
}
