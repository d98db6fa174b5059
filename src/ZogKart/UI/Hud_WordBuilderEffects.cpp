// The word-builder display's answer effects: where a blank and the piece
// filling it sit in a gate text, the piece's flights in and out, the word
// scale's swing and the step of the answer display for its state.
#include "General/Debug/Assert.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/WordBuilderGadgetManager.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/Hud_WordBuilder.h"

namespace {

// Measures text in pixels with the shared font manager. The blank and piece centres below are
// built from these widths.
int textWidthInHudWordBuilderEffects(int font, const std::string& text) {
    return XFontManager::instance()->getStringlength(font, text.c_str());
}

// The text before its first '_' and the run from its first to its last
// '_' (a text without one: all of it, and nothing).
void splitAtBlank(const std::string& text, std::string& before, std::string& blank) {
    const std::string::size_type first = text.find('_');
    if (first == std::string::npos) {
        before = text;
        blank.clear();
        return;
    }
    before = text.substr(0, first);
    // The blank runs from the first '_' to the last one, so any characters in between are kept in
    // it. For example, "ca__t" gives before "ca" and blank "__", and "a_b_c" gives before "a" and
    // blank "_b_".
    blank = text.substr(first, text.rfind('_') - first + 1);
}

}  // namespace

// Puts the piece in place of the run from the first '_' to the last one. For example, "c__t" with
// "ar" gives "cart". A text with no '_' gets the piece between two copies of itself, so "ab" with
// "x" gives "abxab".
std::string rimAndRebuildWord(const std::string& text, const std::string& piece) {
    const std::string::size_type first = text.find('_');
    if (first == std::string::npos) return text + piece + text;
    return text.substr(0, first) + piece + text.substr(text.rfind('_') + 1);
}

Vector2Fx Hud_WordBuilder::blankCentre(const std::string& text, Pos pos) const {
    std::string before, blank;
    splitAtBlank(text, before, blank);
    // The text is drawn centred on pos.x, so its left edge is pos.x minus half its width. Adding
    // the width before the blank and half the blank's width lands on the blank's middle. For
    // example, width 100, before 30, blank 20 at x 160 gives 160 - 50 + 30 + 10 = 150. Both
    // coordinates are then multiplied by 4096 into fixed point, which drawing undoes with >> 12.
    const int x = pos.x - textWidthInHudWordBuilderEffects(mWordFont, text) / 2 +
                  textWidthInHudWordBuilderEffects(mWordFont, before) +
                  textWidthInHudWordBuilderEffects(mWordFont, blank) / 2;
    return {x * 4096, pos.y * 4096};
}

Vector2Fx Hud_WordBuilder::pieceCentre(const std::string& text, Pos pos) const {
    std::string before, blank;
    splitAtBlank(text, before, blank);
    // This is worked out like blankCentre, but with half the piece's width instead of half the
    // blank's. The piece's middle therefore sits half a piece to the right of the blank's left
    // edge, whatever the blank's length.
    const int x = pos.x - textWidthInHudWordBuilderEffects(mWordFont, text) / 2 +
                  textWidthInHudWordBuilderEffects(mWordFont, before) +
                  textWidthInHudWordBuilderEffects(mWordFont, mPiece) / 2;
    return {x * 4096, pos.y * 4096};
}

void Hud_WordBuilder::startWordCollectEffect(const Vector2Fx& from) {
    // The state is set first, and updateAnswerDisplay then steps the flights. On level 2 one copy
    // of the piece flies into the blank of each gate text; on level 1 and higher a single copy
    // flies to the collected-word position. Any other answer type asserts, and the state stays
    // kFlyingIn with no flight started.
    mShowState = kFlyingIn;
    if (mAnswerType == WBAT_LEVEL_2) {
        mFirstFlight.start(from, blankCentre(mLeftText, mLeftTextPos), kCollectSpeed);
        mSecondFlight.start(from, blankCentre(mRightText, mRightTextPos), kCollectSpeed);
    } else if (mAnswerType == WBAT_LEVEL_1 || mAnswerType == WBAT_HIGHER) {
        mFirstFlight.start(from, {mCollectedWordPos.x * 4096, mCollectedWordPos.y * 4096}, kCollectSpeed);
    } else {
        QZK_ASSERT_MSG(false, "false");
    }
}

void Hud_WordBuilder::startWordAnsweringEffect(int side, int right) {
    mChosenSide = side;
    mAnsweredRight = right;
    // The side is stored before chosenText() and chosenPos() are read for the piece centre.
    const Vector2Fx piece = pieceCentre(chosenText(), chosenPos());
    // On level 2 the piece already sits in the gate blanks, so there is no flight to the gate and
    // the display goes straight to kAnswered. A wrong answer sends the piece straight up from its
    // place to y 0.
    if (mAnswerType == WBAT_LEVEL_2) {
        mShowState = kAnswered;
        mShowTimer = 0;
        if (mAnsweredRight == 0) mFirstFlight.start(piece, {piece.x, 0}, kAnswerSpeed);
        return;
    }
    // On the other levels the piece flies from the collected-word position into the chosen text.
    // The kFlyingToGate case of updateAnswerDisplay moves on when it lands.
    mFirstFlight.start({mCollectedWordPos.x * 4096, mCollectedWordPos.y * 4096}, piece, kAnswerSpeed);
    mShowState = kFlyingToGate;
}

// The word scale swings between 1.0 and 1.5, clamped at each bound.
void Hud_WordBuilder::updateWordScale(fx32 dt) {
    // dt has 12 fractional bits; dividing by 4096 turns it into a float, so the rate is in scale
    // units per whole unit of dt.
    mWordScale += mWordScaleRate * (static_cast<float>(dt) / 4096.0f);
    // Reaching the top bound reverses the rate and falling below the bottom bound turns it up
    // again, so the scale swings back and forth. The two gate pulses are stepped on every call
    // either way.
    if (mWordScale >= kScaleHigh) {
        mWordScale = kScaleHigh;
        mWordScaleRate = -kScaleRate;
    } else if (mWordScale < kScaleLow) {
        mWordScale = kScaleLow;
        mWordScaleRate = kScaleRate;
    }
    mLeftPulse.update(dt);
    mRightPulse.update(dt);
}

void Hud_WordBuilder::updateAnswerDisplay(fx32 dt) {
    // This is a state machine: kFlyingIn becomes kCollected once every flight lands, kFlyingToGate
    // becomes kAnswered, and kAnswered becomes kIdle after kAnswerTime. kCollected, and kAnswered
    // after a right answer, keep the word swing going.
    switch (mShowState) {
        case kIdle: return;
        case kFlyingIn: {
            if (mAnswerType != WBAT_LEVEL_1 && mAnswerType != WBAT_LEVEL_2 && mAnswerType != WBAT_HIGHER) {
                QZK_ASSERT_MSG(false, "false");
                return;
            }
            mFirstFlight.update(dt);
            // Only level 2 has a second flight, and the piece counts as landed only when both
            // flights are finished.
            if (mAnswerType == WBAT_LEVEL_2) mSecondFlight.update(dt);
            const bool landed =
                mFirstFlight.isFinished() && (mAnswerType != WBAT_LEVEL_2 || mSecondFlight.isFinished());
            if (!landed) return;
            // The swing restarts from the bottom bound, rising.
            mWordScale = kScaleLow;
            mWordScaleRate = kScaleRate;
            mShowState = kCollected;
            return;
        }
        case kCollected: updateWordScale(dt); return;
        case kFlyingToGate: {
            mFirstFlight.update(dt);
            if (!mFirstFlight.isFinished()) return;
            mShowState = kAnswered;
            mShowTimer = 0;
            const Vector2Fx at = mFirstFlight.getCurrentPos();
            // After a wrong answer the same flight restarts from where it landed and goes straight
            // up to y 0. renderAnswered draws this piece in red on level 1.
            if (mAnsweredRight == 0) mFirstFlight.start(at, {at.x, 0}, kAnswerSpeed);
            return;
        }
        case kAnswered:
            if (mAnsweredRight == 0) {
                if (!mFirstFlight.isFinished()) mFirstFlight.update(dt);
            } else {
                updateWordScale(dt);
            }
            // The display shows for kAnswerTime and then goes idle with the blanks hidden. The
            // timer is zeroed so the next answer starts from 0.
            mShowTimer += dt;
            if (mShowTimer < kAnswerTime) return;
            mShowTimer = 0;
            mShowState = kIdle;
            setBlanksVisible(false);
            return;
        default: QZK_ASSERT_MSG(false, "false");
    }
}

// dt is unused. The arrow positions are written only when the current race's gadget manager is a
// WordBuilderGadgetManager; otherwise mLeftArrow and mRightArrow keep their values.
void Hud_WordBuilder::updateArrow(fx32) {
    GadgetRace* race = GadgetRace::current();
    auto* game = race != nullptr ? dynamic_cast<WordBuilderGadgetManager*>(race->getGadgetManager()) : nullptr;
    if (game != nullptr) game->calcAnswerTesterScreenPos(mLeftArrow, mRightArrow);
}
