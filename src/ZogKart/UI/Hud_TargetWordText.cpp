// The target-word display's texts: the word with its collected letters in
// yellow, and the collected letter's flight into its place and its pulse
// there.
#include <GLES/gl.h>

#include "General/Debug/Assert.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "RacingEngine/Common/RacingMath.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/TargetWordView.h"
#include "ZogKart/UI/Hud_TargetWord.h"

namespace {

// Font 4 draws the shadow, the yellow prefix and the moving letter. Font 5 draws the dark word and
// is the one measured to place letters.
constexpr int kLetterFontInHudTargetWordText = 4;
constexpr int kWordFontInHudTargetWordText = 5;
// The pulse swings between 1.0 and 1.5 at kPulseRate of 2.2 a second, so one half swing takes
// about 0.23 s, for kPulseTime in all.
constexpr float kPulseLow = 1.0f;
constexpr float kPulseHigh = 1.5f;
constexpr fx32 kPulseTime = 4096;  // 1.0 s

int textWidthInHudTargetWordText(int font, const std::string& text) {
    return XFontManager::instance()->getStringlength(font, text.c_str());
}

int lineHeightInHudTargetWordText(int font) { return XFontManager::instance()->getFontHeight(font); }

}  // namespace

// The collected count is the game's next letter index minus one. For example, "CAT" with next
// index 3 gives 2, so the prefix is "CA". With leaveOutFlying while an effect runs, the count
// drops to 1, giving "C", so the moving letter is not yellow in the word as well. The count is
// then clamped to 0 through the answer's length. With no game, both strings are empty.
void Hud_TargetWord::wordAndPrefix(std::string& answer, std::string& prefix, bool leaveOutFlying) const {
    answer = mWordGame != nullptr ? mWordGame->getCurrentAnswer() : std::string();
    int collected = mWordGame != nullptr ? mWordGame->getNextLetterIndexInAnswer() - 1 : 0;
    if (leaveOutFlying && mEffectState != kIdle) --collected;
    if (collected < 0) collected = 0;
    if (collected > static_cast<int>(answer.size())) collected = static_cast<int>(answer.size());
    prefix = answer.substr(0, static_cast<size_t>(collected));
}

// The word is centred on mWordPos by its font-5 width, and the letter sits after the prefix. For
// example, x 240, word width 60 and prefix width 20 give 240 - 30 + 20 = 230. y is the line's top;
// both are shifted to fx32 with 12 fraction bits.
Vector2Fx Hud_TargetWord::letterPlace(const std::string& answer, const std::string& prefix) const {
    const int x = mWordPos.x - textWidthInHudTargetWordText(kWordFontInHudTargetWordText, answer) / 2 +
                  textWidthInHudTargetWordText(kWordFontInHudTargetWordText, prefix);
    const int y = mWordPos.y - lineHeightInHudTargetWordText(kWordFontInHudTargetWordText) / 2;
    return {x * 4096, y * 4096};
}

// The target is the end of the current prefix, taken with leaveOutFlying false.
void Hud_TargetWord::startWordCollectEffect(const Vector2Fx& from, const std::string& letter) {
    mEffectState = kFlying;
    mEffectX = from.x;
    mEffectY = from.y;
    mEffectLetter = letter;
    std::string answer, prefix;
    wordAndPrefix(answer, prefix, false);
    const Vector2Fx target = letterPlace(answer, prefix);
    // The flight time is distance over speed. For example, 150 pixels at 300 a second gives 0.5 s,
    // or 2048.
    mEffectTimer = gDivFx32(from.distance(target), kLetterSpeed);
    mEffectDirection = Vector2Fx(target.x - from.x, target.y - from.y);
    // A zero vector is left unnormalised; its timer is then zero, so the next update lands the
    // letter at once.
    if (mEffectDirection.x != 0 || mEffectDirection.y != 0) mEffectDirection.normalize();
}

void Hud_TargetWord::updateWordEffect(fx32 dt) {
    switch (mEffectState) {
        case kIdle: return;
        case kFlying: {
            // This is the frame's distance in pixels. For example, dt of 137 (about 1/30 s) gives
            // about 10 pixels.
            const fx32 step = gMulFx32(dt, kLetterSpeed);
            mEffectX = fxa::add32(mEffectX, gMulFx32(step, mEffectDirection.x));
            mEffectY = fxa::add32(mEffectY, gMulFx32(step, mEffectDirection.y));
            mEffectTimer -= dt;
            // Once the timer is used up, the letter is snapped to its place, recomputed from the
            // current word, so rounding in the summed steps cannot leave it off its slot. The
            // pulse then starts at the low scale, rising, and the game is told through
            // refreshCorrectAnswerIndex.
            if (mEffectTimer > 0) return;
            mEffectTimer = 0;
            mEffectScale = kPulseLow;
            mEffectScaleRate = kPulseRate;
            mEffectState = kPulsing;
            std::string answer, prefix;
            wordAndPrefix(answer, prefix, false);
            const Vector2Fx place = letterPlace(answer, prefix);
            mEffectX = place.x;
            mEffectY = place.y;
            if (mWordGame != nullptr) mWordGame->refreshCorrectAnswerIndex();
            return;
        }
        case kPulsing:
            // Scale moves by rate times seconds and reflects off either bound by its overshoot.
            // For example, 1.48 plus 2.2 × 0.05 gives 1.59, which becomes 1.41 with the rate
            // reversed.
            mEffectScale += mEffectScaleRate * (static_cast<float>(dt) / 4096.0f);
            if (mEffectScale < kPulseLow) {
                mEffectScale = kPulseLow + (kPulseLow - mEffectScale);
                mEffectScaleRate = kPulseRate;
            } else if (mEffectScale >= kPulseHigh) {
                mEffectScale = kPulseHigh - (mEffectScale - kPulseHigh);
                mEffectScaleRate = -kPulseRate;
            }
            // The timer now counts up from zero. After kPulseTime everything resets and the letter
            // is cleared, so drawWord stops drawing it and the prefix includes it again.
            mEffectTimer += dt;
            if (mEffectTimer < kPulseTime) return;
            mEffectScale = 1.0f;
            mEffectState = kIdle;
            mEffectScaleRate = 0.0f;
            mEffectTimer = 0;
            mEffectLetter.clear();
            return;
        default: QZK_ASSERT_MSG(false, "false");
    }
}

// The word's shadow, the word, the collected letters in yellow, then the
// flying letter, or the landed one scaled about its middle.
void Hud_TargetWord::drawWord() {
    // With no game, or once the game reports it is done, nothing is drawn.
    if (mWordGame == nullptr || mWordGame->isDone()) return;
    std::string answer, prefix;
    // leaveOutFlying is true so the letter in flight or pulsing is not also yellow in the prefix.
    wordAndPrefix(answer, prefix, true);
    const int x = mWordPos.x - textWidthInHudTargetWordText(kWordFontInHudTargetWordText, answer) / 2;
    const int y = mWordPos.y - lineHeightInHudTargetWordText(kWordFontInHudTargetWordText) / 2;
    // The word opacity (0 to 1) scales to a 0 to 255 alpha for the dark word and the yellow
    // letters; the shadow keeps a fixed 80.
    const uint8_t alpha = static_cast<uint8_t>(static_cast<int>(255 * mWordGame->getWordOpacity()) & 0xFF);
    const uint8_t shadow[4] = {0, 0, 0, 80};
    const uint8_t dark[4] = {0, 0, 0, alpha};
    const uint8_t yellow[4] = {255, 255, 0, alpha};
    // Shadow, dark word and yellow prefix share one origin, so each prefix letter covers its dark
    // copy.
    sTextDrawer(kLetterFontInHudTargetWordText, x, y, answer.c_str(), shadow);
    sTextDrawer(kWordFontInHudTargetWordText, x, y, answer.c_str(), dark);
    if (!prefix.empty()) sTextDrawer(kLetterFontInHudTargetWordText, x, y, prefix.c_str(), yellow);
    if (mEffectState == kFlying) {
        // Shifting right by 12 turns fx32 into whole pixels, dropping the fraction.
        sTextDrawer(kLetterFontInHudTargetWordText, mEffectX >> 12, mEffectY >> 12, mEffectLetter.c_str(), yellow);
    } else if (mEffectState == kPulsing) {
        // Translating to the letter's middle, scaling and translating back makes it grow about its
        // centre, not its top-left. The draw point cx - width/2 puts it back on its place.
        const int width = textWidthInHudTargetWordText(kLetterFontInHudTargetWordText, mEffectLetter),
                  height = lineHeightInHudTargetWordText(kLetterFontInHudTargetWordText);
        const int cx = (mEffectX >> 12) + width / 2, cy = (mEffectY >> 12) + height / 2;
        glPushMatrix();
        glTranslatef(static_cast<float>(cx), static_cast<float>(cy), 0.0f);
        glScalef(mEffectScale, mEffectScale, 1.0f);
        glTranslatef(static_cast<float>(-cx), static_cast<float>(-cy), 0.0f);
        sTextDrawer(kLetterFontInHudTargetWordText, cx - width / 2, cy - height / 2, mEffectLetter.c_str(), yellow);
        glPopMatrix();
    }
}
