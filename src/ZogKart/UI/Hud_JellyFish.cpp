// The jellyfish display's pictures: the layout read at init (portraits,
// counts' places, bottles, marks, clouds and bubbles), the portraits given
// their drivers' rows on the first update, their blink, and the bottle's
// resizing about its centre.
#include "ZogKart/UI/Hud_JellyFish.h"

#include <algorithm>

#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/UI/HudLayout.h"
#include "ZogKart/UI/HudObject.h"

namespace {

constexpr int kModelAction = 1;
constexpr float kFlashRate = 4.0f;
constexpr fx32 kFlashTime = 8192;  // 2.0 s
constexpr int kPortraitGap = 4;    // pixels between portraits and between counts
// The bubbles' sizes: 0.3, 0.4 and 0.6 of the big bubble.
constexpr fx32 kBubbleScale[3] = {1229, 1638, 2458};

// Returns null when node is null, so a chain of lookups ends in null at the first missing level.
const SResource* childInHudJellyFish(const SResource* node, const char* name) {
    return node != nullptr ? node->getResource(MemberName(name)) : nullptr;
}

int intOfInHudJellyFish(const SResource* node, const char* name) { return HudLayoutPixel(node, name); }

}  // namespace

Hud_JellyFish::Hud_JellyFish() = default;

// The race's car count capped at kMaxKarts, so the per-kart arrays are never overrun. It is 0
// without a race.
int Hud_JellyFish::kartCount() {
    const Race* race = currentRace();
    const int karts = race != nullptr ? race->getCarNum() : 0;
    return std::min(karts, static_cast<int>(kMaxKarts));
}

void Hud_JellyFish::init(TextureManager* tm) {
    HudManager::init(tm);
    initHud(HudLayoutNode("jellyfishhud"), HudLayoutNode("resource"));
    // Every portrait starts not blinking, with timer 0 and full alpha.
    for (FlashState& flash : mFlash) flash = FlashState{0, 1.0f, kFlashRate};
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* figure = childInHudJellyFish(
        childInHudJellyFish(childInHudJellyFish(childInHudJellyFish(root, "tracks"), "trackobjectconfig"), "jellyfish"),
        "animation");
    // The scene's texture manager is used when it exists, and otherwise the display's.
    TextureManager* sceneTextures =
        gScene != nullptr && gScene->mTextureManager != nullptr ? gScene->mTextureManager : tm;
    // Without a figure the model is left uninitialised, but changeAction is still called.
    if (figure == nullptr) TRACE("Jellyfish display: no jellyfish figure to fly.\n");
    else mModel.init(sceneTextures, figure, True);
    mModel.changeAction(kModelAction, Animation::kModeLoop, 1);
}

void Hud_JellyFish::initHud(const SResource* positions, const SResource* pictures) {
    NTTexture* sheetA = HudLayoutSheet(mTextureManager, pictures, 0, "Jellyfish");
    mHudTexture = sheetA;
    initCommonPictures(positions, pictures, sheetA);
    const int karts = kartCount();
    // All portraits are created at one place, and placePortraits moves them apart on the first
    // update.
    for (int i = 0; i < karts; ++i)
        mPortraits[i] = createHudObjectAndAddToRender(childInHudJellyFish(positions, "playericon"),
                                                      childInHudJellyFish(pictures, "playericon"), sheetA);

    makeHudPosition(mCoinPos, childInHudJellyFish(positions, "coinnum"));
    makeHudPosition(mTimePos, childInHudJellyFish(positions, "time"));
    const SResource* counts = childInHudJellyFish(positions, "numofjellyfish");
    // The vertical step between counts, in pixels. For example, an offset of 20 gives 24, so count
    // i sits at 24i pixels below count 0.
    const int step = intOfInHudJellyFish(positions, "jellyfishnumyoffset") + kPortraitGap;
    mCountPos[0] = Pos{intOfInHudJellyFish(counts, "x") + 15, intOfInHudJellyFish(counts, "y") + 9};
    for (int i = 1; i < karts; ++i) mCountPos[i] = Pos{mCountPos[0].x, mCountPos[0].y + i * step};

    NTTexture* sheetB = HudLayoutSheet(mTextureManager, pictures, 1, "Jellyfish");
    mBottle = createHudObjectAndAddToRender(counts, childInHudJellyFish(pictures, "littlebottle"), sheetB);
    // Raised by 4 pixels, in fx32.
    mBottle->mY -= 4 * 4096;
    // Kart 0 uses mBottle, and the other karts get copies spaced by the step. The copies join
    // mObjects so the manager's unInit deletes them. recalBottleHudObjectByScale resizes only
    // mBottle.
    for (int i = 1; i < karts; ++i) {
        HudObject* copy = new HudObject(*mBottle);
        copy->mY += i * step * 4096;
        mObjects.push_back(copy);
        mRender.registerHudObject(copy);
    }

    makeHudPosition(mAnswerPos, childInHudJellyFish(positions, "answershowpos"));
    const SResource* answerAt = childInHudJellyFish(positions, "answershowpos");
    HudObject** centred[] = {&mCorrectMark, &mWrongMark, &mLittleCloud, &mBigCloud};
    const char* names[] = {"correctedmark", "wrongmark", "littlecloud", "bigcloud"};
    for (int i = 0; i < 4; ++i) {
        HudObject* picture = createHudObjectAndAddToRender(answerAt, childInHudJellyFish(pictures, names[i]), sheetB);
        // Hidden until the catch effect shows it, and centred on the answer place.
        picture->mVisible = 0;
        recalPositionBySize(picture);
        *centred[i] = picture;
    }
    for (int i = 0; i < kBubbles; ++i) {
        HudObject* bubble = createHudObjectAndAddToRender(answerAt, childInHudJellyFish(pictures, "bigbubble"), sheetB);
        bubble->mVisible = 0;
        // The bubbles are only scaled here; startJellyFishCatchEffect sets where they go.
        bubble->mWidth = gMulFx32(bubble->mWidth, kBubbleScale[i]);
        bubble->mHeight = gMulFx32(bubble->mHeight, kBubbleScale[i]);
        mBubbles[i] = bubble;
    }
}

// The pictures belong to the manager's list, which unInit deletes.
void Hud_JellyFish::unInit() {
    HudManager::unInit();
    // Cleared so that later update or resize calls find null rather than deleted pictures.
    std::fill(std::begin(mPortraits), std::end(mPortraits), nullptr);
    mBottle = mCorrectMark = mWrongMark = mLittleCloud = mBigCloud = nullptr;
    std::fill(std::begin(mBubbles), std::end(mBubbles), nullptr);
    mHudTexture = nullptr;
}

void Hud_JellyFish::reset() {
    mCatchState = kIdle;
    mCatchTimer = 0;
    hideCatchPictures();
    HudManager::reset();
}

void Hud_JellyFish::update(fx32 dt) {
    // placePortraits adds offsets, so calling it a second time would move the portraits again.
    if (mFirstFrame) {
        mFirstFrame = false;
        placePortraits();
    }
    HudManager::update(dt);
    updatePlayerIconFlash(dt);
    updateCatchEffect(dt);
    // The model advances and shrinks only during the flight. For example, with a one-second flight
    // the rate is 45, so after 0.5 s the scale is 27.5.
    if (mFlight.isFinished()) return;
    mFlight.update(dt);
    mModel.update(dt, True);
    mModelScale -= gFx32ToFloat(dt) * mModelShrinkRate;
}

// Row d of the sheet for driver type d's portrait (by the row table); a
// kart the race lacks, or of an unknown driver, keeps the first row.
void Hud_JellyFish::placePortraits() {
    const Race* race = currentRace();
    const int sheetHeight = mHudTexture != nullptr ? mHudTexture->mHeight : 0;
    for (int i = 0; i < kMaxKarts; ++i) {
        HudObject* portrait = mPortraits[i];
        // Slots beyond kartCount are null and are skipped.
        if (portrait == nullptr) continue;
        const Car* kart = race != nullptr ? race->getCar(i) : nullptr;
        const int driver = kart != nullptr ? static_cast<int>(kart->getDriverType()) : -1;
        if (driver >= 0 && driver < kDriverTypes) {
            // The driver's row times the portrait height, as a share of the sheet height. For
            // example, driver 0 maps to row 3, and a 32-pixel portrait on a 256-pixel sheet moves
            // by 3 × 32 / 256 = 0.375, which is 1536.
            const fx32 dv = gDivFx32(kPortraitRow[driver] * portrait->mHeight, sheetHeight * 4096);
            portrait->mTopV += dv;
            portrait->mBottomV += dv;
        }
        // Portraits are stacked downwards. For example, a 32-pixel portrait for kart 2 moves down
        // 2 × 36 = 72 pixels.
        portrait->mY += i * (portrait->mHeight + kPortraitGap * 4096);
    }
}

void Hud_JellyFish::flashPlayerIcon(int carIndex) {
    if (carIndex < 0 || carIndex >= kMaxKarts) return;
    // Alpha starts at 0, so the blink begins transparent.
    mFlash[carIndex] = FlashState{kFlashTime, 0.0f, kFlashRate};
}

// Alpha runs 0 -> 1 -> 0 in half a second while the timer lasts, reflected
// at both ends; a portrait not blinking is opaque.
void Hud_JellyFish::updatePlayerIconFlash(fx32 dt) {
    const float seconds = gFx32ToFloat(dt);
    for (int i = 0; i < kMaxKarts; ++i) {
        FlashState& flash = mFlash[i];
        if (flash.timer <= 0) {
            flash.alpha = 1.0f;
        } else {
            // At a rate of 4 a second, alpha takes 0.25 s each way. An overshoot folds back; for
            // example, 0.9 plus 0.2 gives 1.1, which becomes 0.9.
            flash.alpha += seconds * flash.rate;
            if (flash.alpha > 1.0f) {
                flash.alpha = 1.0f - (flash.alpha - 1.0f);
                flash.rate = -kFlashRate;
            }
            // The timer drops between the two reflections. When it runs out, the next update sets
            // the alpha to opaque.
            flash.timer -= dt;
            if (flash.alpha < 0.0f) {
                flash.alpha = -flash.alpha;
                flash.rate = kFlashRate;
            }
        }
        if (HudObject* portrait = mPortraits[i]) {
            uint8_t r = 0, g = 0, b = 0, a = 0;
            portrait->getColor(r, g, b, a);
            // The alpha is truncated, so 0.5 gives 127.
            portrait->setColor(r, g, b, static_cast<uint8_t>(static_cast<int>(flash.alpha * 255.0f)));
        }
    }
}

// The size at scale to from the size at scale from (fx32 divisions), the
// centre kept.
void Hud_JellyFish::recalBottleHudObjectByScale(float from, float to) {
    if (mBottle == nullptr) return;
    const fx32 fromFx = gFloatToFx32(from), toFx = gFloatToFx32(to);
    // Divides out the old scale and applies the new one. For example, a 40-pixel width at 1.0
    // going to 1.2 becomes 48, and x moves 4 pixels left.
    const fx32 width = gMulFx32(gDivFx32(mBottle->mWidth, fromFx), toFx);
    const fx32 height = gMulFx32(gDivFx32(mBottle->mHeight, fromFx), toFx);
    // The centre is read before the size changes.
    const fx32 cx = mBottle->mX + mBottle->mWidth / 2, cy = mBottle->mY + mBottle->mHeight / 2;
    mBottle->mWidth = width;
    mBottle->mHeight = height;
    mBottle->mX = cx - width / 2;
    mBottle->mY = cy - height / 2;
}

void Hud_JellyFish::recalPositionBySize(HudObject* object) {
    if (object == nullptr) return;
    // The picture's stored place becomes its centre.
    object->mX -= object->mWidth / 2;
    object->mY -= object->mHeight / 2;
}
