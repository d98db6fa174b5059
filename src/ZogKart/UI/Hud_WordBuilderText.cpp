// The word-builder display's frame: the common pictures and texts (the time
// and lap only while the answer display is idle), the gate texts with the
// piece flying into or out of them, the collected piece pulsing, the
// tutorial's highlight behind a pulsing gate text, and the answered word in
// green or red.
#include <GLES/gl.h>

#include "General/Base/ScreenSize.h"
#include "General/Debug/Assert.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "ZogKart/UI/HudDrawPass.h"
#include "ZogKart/UI/Hud_WordBuilder.h"

namespace {

// These are RGBA bytes. Pink is for the gate texts, yellow for the piece, and green or red for the
// answered word. The tutorial mask is half transparent.
constexpr uint8_t kPink[4] = {255, 153, 153, 255};
constexpr uint8_t kYellowInHudWordBuilderText[4] = {255, 255, 51, 255};
constexpr uint8_t kRed[4] = {255, 0, 0, 255};
constexpr uint8_t kGreen[4] = {0, 255, 0, 255};
constexpr uint8_t kMaskAlpha = 128;

// Builds a Pos from the fixed coordinates of the tutorial masks.
HudManager::Pos at(int x, int y) {
    HudManager::Pos p;
    p.x = x;
    p.y = y;
    return p;
}

}  // namespace

void Hud_WordBuilder::render() {
    // The draw pass lives for the whole frame. The base display is drawn first and the texts after
    // it, between the font manager's begin and end. The time and lap are shown only while the
    // answer display is idle, and the answer display is drawn last, on top.
    HudDrawPass pass;
    HudManager::render();
    XFontManager::begin(0, 0, kScreenWidth, kScreenHeight);
    if (mShowState == kIdle) {
        drawGeneralString(true);
        drawLap(mLapPos);
    } else {
        drawGeneralString(false);
    }
    renderWordAnswer();
    XFontManager::end();
}

// x, y is the text's middle: the text is shifted left by half its measured width and up by half
// the font height. Flight positions are turned from fixed point into pixels with >> 12 before they
// are passed in.
void Hud_WordBuilder::drawCentred(const std::string& text, int x, int y, const uint8_t colour[4]) {
    XFontManager* fonts = XFontManager::instance();
    const int width = fonts->getStringlength(mWordFont, text.c_str());
    sTextDrawer(mWordFont, x - width / 2, y - fonts->getFontHeight(mWordFont) / 2, text.c_str(), colour);
}

// The matrix is translated to (cx, cy), scaled and translated back, so the text grows about that
// point. When cx, cy equal x, y, the text grows about its own centre. Push and pop leave the
// matrix as it was for later draws.
void Hud_WordBuilder::drawScaled(const std::string& text, int x, int y, float scale, int cx, int cy,
                                 const uint8_t colour[4]) {
    glPushMatrix();
    glTranslatef(static_cast<float>(cx), static_cast<float>(cy), 0.0f);
    glScalef(scale, scale, 1.0f);
    glTranslatef(static_cast<float>(-cx), static_cast<float>(-cy), 0.0f);
    drawCentred(text, x, y, colour);
    glPopMatrix();
}

// Draws an untextured kMaskWidth by kMaskHeight quad with one corner at p. Each client-state
// change is copied into GLPort::GGLState so its cached flags match GL. Texturing and a white
// colour are restored afterwards for the texts drawn next.
void Hud_WordBuilder::renderMaskForTutorial(Pos p, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const GLfloat x = static_cast<GLfloat>(p.x), y = static_cast<GLfloat>(p.y);
    const GLfloat w = static_cast<GLfloat>(kMaskWidth), h = static_cast<GLfloat>(kMaskHeight);
    const GLfloat quad[8] = {x, y, x, y + h, x + w, y + h, x + w, y};
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    GLPort::GGLState.texCoordArray = 0;
    glDisableClientState(GL_COLOR_ARRAY);
    GLPort::GGLState.colorArray = 0;
    glEnableClientState(GL_VERTEX_ARRAY);
    GLPort::GGLState.vertexArray = 1;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLPort::GGLState.vertexBuffer = 0;
    glColor4ub(r, g, b, a);
    glVertexPointer(2, GL_FLOAT, 0, quad);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glColor4ub(255, 255, 255, 255);
    glEnable(GL_TEXTURE_2D);
}

// The answer testers' screen points are kept but not drawn.
void Hud_WordBuilder::renderArrow() {}

void Hud_WordBuilder::renderWordAnswer() {
    // White is set before and after, so no colour chosen inside the switch carries over to later
    // draws.
    glColor4ub(255, 255, 255, 255);
    switch (mShowState) {
        case kIdle: break;
        case kFlyingIn:
        case kFlyingToGate: {
            drawCentred(mLeftText, mLeftTextPos.x, mLeftTextPos.y, kPink);
            drawCentred(mRightText, mRightTextPos.x, mRightTextPos.y, kPink);
            // On level 2 the flight to the gate draws only the two gate texts, with no piece.
            if (mShowState == kFlyingToGate && mAnswerType == WBAT_LEVEL_2) break;
            const Vector2Fx first = mFirstFlight.getCurrentPos();
            drawCentred(mPiece, first.x >> 12, first.y >> 12, kYellowInHudWordBuilderText);
            // The second piece appears only while level 2's two copies fly in, one toward each
            // gate text.
            if (mShowState == kFlyingIn && mAnswerType == WBAT_LEVEL_2) {
                const Vector2Fx second = mSecondFlight.getCurrentPos();
                drawCentred(mPiece, second.x >> 12, second.y >> 12, kYellowInHudWordBuilderText);
            }
            break;
        }
        case kCollected: renderWordAnswerInCollectedState(); break;
        case kAnswered: renderAnswered(); break;
        default: QZK_ASSERT_MSG(false, "false");
    }
    glColor4ub(255, 255, 255, 255);
}

// The chosen gate's word (the gate text for one big blank on level 1, else
// the text rebuilt with the piece): green and scaled after a right answer,
// red after a wrong one, with the piece flying up from a level-1 gate text.
void Hud_WordBuilder::renderAnswered() {
    const Pos chosen = chosenPos();
    // A level-1 gate text is shown as it is; on other levels the piece fills the blank. For
    // example, "c__t" with "ar" is shown as "cart".
    const std::string word = mAnswerType == WBAT_LEVEL_1 ? chosenText() : rimAndRebuildWord(chosenText(), mPiece);
    if (mAnsweredRight != 0) {
        drawScaled(word, chosen.x, chosen.y, mWordScale, chosen.x, chosen.y, kGreen);
    } else {
        drawCentred(word, chosen.x, chosen.y, kRed);
        // The red piece is drawn only while its upward flight is still running.
        if (mAnswerType == WBAT_LEVEL_1 && !mFirstFlight.isFinished()) {
            const Vector2Fx piece = mFirstFlight.getCurrentPos();
            drawCentred(mPiece, piece.x >> 12, piece.y >> 12, kRed);
        }
    }
    // The gate text that was not chosen stays pink.
    drawCentred(otherText(), otherPos().x, otherPos().y, kPink);
}

void Hud_WordBuilder::renderWordAnswerInCollectedState() {
    const bool twoBlanks = mAnswerType == WBAT_LEVEL_2;
    // A pulsing left text gets a blue mask behind it and a pulsing right text a purple one. Each
    // mask has its own fixed coordinates for level 2 and for the other levels.
    if (mLeftPulse.mActive) {
        renderMaskForTutorial(twoBlanks ? at(54, 11) : at(48, 12), 0, 0, 200, kMaskAlpha);
        drawScaled(mLeftText, mLeftTextPos.x, mLeftTextPos.y, mLeftPulse.mCurrent, mLeftTextPos.x, mLeftTextPos.y,
                   kPink);
    } else {
        drawCentred(mLeftText, mLeftTextPos.x, mLeftTextPos.y, kPink);
    }
    if (mRightPulse.mActive) {
        renderMaskForTutorial(twoBlanks ? at(168, 11) : at(182, 12), 200, 0, 200, kMaskAlpha);
        drawScaled(mRightText, mRightTextPos.x, mRightTextPos.y, mRightPulse.mCurrent, mRightTextPos.x, mRightTextPos.y,
                   kPink);
    } else {
        drawCentred(mRightText, mRightTextPos.x, mRightTextPos.y, kPink);
    }
    if (!twoBlanks) {
        const Pos c = mCollectedWordPos;
        // Off level 2, the piece at the collected-word position follows the left pulse, then the
        // right pulse, and otherwise the word swing. With mPulseEnabled false it is pinned at
        // scale 1.
        float scale = mLeftPulse.mActive    ? mLeftPulse.mCurrent
                      : mRightPulse.mActive ? mRightPulse.mCurrent
                                            : mWordScale;
        if (!mPulseEnabled) scale = 1.0f;
        drawScaled(mPiece, c.x, c.y, scale, c.x, c.y, kYellowInHudWordBuilderText);
        return;
    }
    // On level 2 with both gates pulsing, no piece is drawn.
    if (mLeftPulse.mActive && mRightPulse.mActive) return;
    // The piece is drawn in the blank of the right text when that pulses, otherwise in the left
    // text's blank. A pulsing piece scales about its text's position, so it moves with the text;
    // otherwise it swings about its own centre.
    const bool onRight = mRightPulse.mActive;
    const HudScaleEffect& pulse = onRight ? mRightPulse : mLeftPulse;
    const Pos text = onRight ? mRightTextPos : mLeftTextPos;
    const Vector2Fx blank = blankCentre(onRight ? mRightText : mLeftText, text);
    const int x = blank.x >> 12, y = blank.y >> 12;
    if (!mPulseEnabled) drawCentred(mPiece, x, y, kYellowInHudWordBuilderText);
    else if (pulse.mActive) drawScaled(mPiece, x, y, pulse.mCurrent, text.x, text.y, kYellowInHudWordBuilderText);
    else drawScaled(mPiece, x, y, mWordScale, x, y, kYellowInHudWordBuilderText);
}
