// The jellyfish display's frame: the batch, coins and time, each kart's
// count in its portrait's blink, the caught jellyfish's word (yellow while
// it waits, green or yellow and pulsing after the answer, mirrored for the
// mirrored-letter answers) and the flying jellyfish's figure.
#include <GLES/gl.h>

#include <cstdio>

#include "General/Base/ScreenSize.h"
#include "General/Debug/Assert.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "ZogKart/UI/HudDrawPass.h"
#include "ZogKart/UI/Hud_JellyFish.h"

namespace {

constexpr int kCountFont = 6;
constexpr int kWordFont = 6;
constexpr int kLetterFont = 7;  // the answer types of letters
constexpr int kMirroredType = 6;
constexpr int kLastType = 7;
constexpr uint8_t kPlayerCount[3] = {255, 153, 153};
constexpr uint8_t kOtherCount[3] = {255, 190, 11};
constexpr uint8_t kWaitingWord[4] = {255, 255, 51, 255};
constexpr uint8_t kRightWord[4] = {0, 255, 0, 255};
constexpr uint8_t kWrongWord[4] = {255, 255, 0, 255};
constexpr fx32 kModelFrame = 123;  // the figure's step each drawn frame

int textWidth(int font, const char* text) { return XFontManager::instance()->getStringlength(font, text); }

int lineHeight(int font) { return XFontManager::instance()->getFontHeight(font); }

// The text centred both ways on (x, y).
void drawCentred(int font, int x, int y, const char* text, const uint8_t colour[4]) {
    HudManager::sTextDrawer(font, x - textWidth(font, text) / 2, y - lineHeight(font) / 2, text, colour);
}

}  // namespace

void Hud_JellyFish::render() {
    HudDrawPass pass;
    HudManager::render();
    XFontManager::begin(0, 0, kScreenWidth, kScreenHeight);
    drawGeneralString(true);
    drawCounts();
    XFontManager::end();
    glColor4ub(255, 255, 255, 255);
    renderJellyFishCatchEffect();
    if (!mFlight.isFinished()) renderModel();
}

void Hud_JellyFish::drawCounts() {
    const Race* race = currentRace();
    if (race == nullptr) return;
    for (int i = 0; i < kMaxKarts; ++i) {
        const Car* kart = race->getCar(i);
        if (kart == nullptr) continue;
        char count[16];
        std::snprintf(count, sizeof count, "%d", kart->getJellyFishRightAnswerNum());
        const uint8_t* rgb = kart == race->mPlayerCar ? kPlayerCount : kOtherCount;
        const uint8_t colour[4] = {rgb[0], rgb[1], rgb[2],
                                   static_cast<uint8_t>(static_cast<int>(255 * mFlash[i].alpha))};
        drawCentred(kCountFont, mCountPos[i].x, mCountPos[i].y, count, colour);
    }
}

void Hud_JellyFish::renderJellyFishCatchEffect() {
    switch (mCatchState) {
        case kIdle:
        case kFirstBubble:
        case kSecondBubble:
        case kThirdBubble: return;
        case kWaiting:
        case kAnswering:
        case kEnding: drawJellyFishString(); return;
        default: QZK_ASSERT_MSG(false, "false");
    }
}

// Drawn about the answer position, so that the pulse and the mirror keep
// the word centred there.
void Hud_JellyFish::drawJellyFishString() {
    if (mAnswerType < 0 || mAnswerType > kLastType) return;
    XFontManager::begin(0, 0, kScreenWidth, kScreenHeight);
    const uint8_t* colour = kWaitingWord;
    glPushMatrix();
    glTranslatef(static_cast<float>(mAnswerPos.x), static_cast<float>(mAnswerPos.y), 0.0f);
    if (mCatchState != kWaiting) {
        colour = mAnsweredRight != 0 ? kRightWord : kWrongWord;
        glScalef(mWordScale, mWordScale, 1.0f);
    }
    const bool letters = mAnswerType >= 1 && mAnswerType <= 5;
    if (mAnswerType == kMirroredType) glScalef(-1.0f, 1.0f, 1.0f);
    drawCentred(letters ? kLetterFont : kWordFont, 0, 0, mWord.c_str(), colour);
    glPopMatrix();
    XFontManager::end();
    glColor4ub(255, 255, 255, 255);
}

// The figure stands up towards the viewer (its up axis along the screen's
// depth) at the flight's point, scaled to pixels.
void Hud_JellyFish::renderModel() {
    glEnable(GL_TEXTURE_2D);
    mRender.beginRender();
    glPushMatrix();
    const Vector2Fx at = mFlight.getCurrentPos();
    glTranslatef(static_cast<float>(at.x) / 4096.0f, static_cast<float>(at.y) / 4096.0f, 0.0f);
    glScalef(mModelScale, mModelScale, mModelScale);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    mModel.update(kModelFrame, True);
    mModel.render(nullptr, 31, 4096, false);
    glPopMatrix();
    mRender.endRender();
}
