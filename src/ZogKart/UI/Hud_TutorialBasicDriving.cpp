// The driving lesson's display: set-up from the "tutorialhud" layout, the
// button hint's animation and the time drawn over the race.
#include "ZogKart/UI/Hud_TutorialBasicDriving.h"

#include <GLES/gl.h>

#include <string>

#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Race/Race.h"
#include "ZogKart/UI/HudClientArrays.h"
#include "ZogKart/UI/HudLayout.h"

namespace {

// Font 0 draws the race time.
constexpr int kTimeFont = 0;

// A name is looked up under "tutorialhud"; if that layout node is missing, the result is null.
const SResource* layoutNode(const char* name) {
    const SResource* mode = HudLayoutNode("tutorialhud");
    return mode != nullptr ? mode->getResource(MemberName(name)) : nullptr;
}

}  // namespace

// Only what this display uses is set up here: the renderer, the texture manager, the time position
// and the button hint. The base init is not called.
void Hud_TutorialBasicDriving::init(TextureManager* tm) {
    mRender.init();
    mTextureManager = tm;
    makeHudPosition(mTimePos, layoutNode("time"));
    createTutorialButton();
}

void Hud_TutorialBasicDriving::unInit() { HudManager::unInit(); }

void Hud_TutorialBasicDriving::update(fx32 dt) {
    // Without a button hint nothing updates; Fixed::fromRaw passes the raw fx32 bits through
    // unchanged.
    if (mButtonTutorial != nullptr) mButtonTutorial->update(Fixed::fromRaw(dt));
}

// The client arrays are saved and then restored at the end. Culling and depth testing are switched
// off and alpha blending is set for the sprite and text. Afterwards culling and depth are switched
// back on whatever they were before, and the colour is reset to white so later draws are not
// tinted.
void Hud_TutorialBasicDriving::render() {
    HudClientArrays arrays;
    arrays.save();
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    mRender.beginRender();
    if (mButtonTutorial != nullptr) renderButtonTutorial();
    const Race* race = currentRace();
    std::string time;
    // With no race, the time shown is zero.
    makeTimeToString(time, race != nullptr ? race->mRaceTime : 0);
    sTextDrawer(kTimeFont, mTimePos.x, mTimePos.y, time.c_str(), kTimeColour);
    mRender.endRender();
    glColor4ub(255, 255, 255, 255);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    arrays.restore();
}
