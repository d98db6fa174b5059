// The word-builder display's pictures and life: the layout read at init,
// the gate answers it is given, the blanks shown behind them, the frame's
// update and the tutorial's pulse controls.
#include "ZogKart/UI/Hud_WordBuilder.h"

#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "ZogKart/UI/HudLayout.h"
#include "ZogKart/UI/HudObject.h"

namespace {

// A null node gives null, so a missing layout level passes down as null instead of being
// dereferenced.
const SResource* childInHudWordBuilder(const SResource* node, const char* name) {
    return node != nullptr ? node->getResource(MemberName(name)) : nullptr;
}

}  // namespace

void Hud_WordBuilder::init(TextureManager* tm) {
    HudManager::init(tm);
    LoadingHook::LoadingUpdate();
    // Positions come from the "wordbuilderhud" node and pictures from the "resource" node.
    initHud(HudLayoutNode("wordbuilderhud"), HudLayoutNode("resource"));
    LoadingHook::LoadingUpdate();
}

void Hud_WordBuilder::initHud(const SResource* positions, const SResource* pictures) {
    // Sheet 0 holds the common pictures, the lap background and the rank picture; sheet 2 below
    // holds the three blanks.
    NTTexture* sheet = HudLayoutSheet(mTextureManager, pictures, 0, "Word-builder");
    LoadingHook::LoadingUpdate();
    initCommonPictures(positions, pictures, sheet);
    LoadingHook::LoadingUpdate();
    makeHudPosition(mCoinPos, childInHudWordBuilder(positions, "coinnum"));
    makeHudPosition(mTimePos, childInHudWordBuilder(positions, "time"));
    makeHudPosition(mLapPos, childInHudWordBuilder(positions, "lap"));
    // The lap background is kept so that update can hide it whenever the answer display is not
    // idle.
    mLapBackground = createHudObjectAndAddToRender(childInHudWordBuilder(positions, "lapbackground"),
                                                   childInHudWordBuilder(pictures, "lapbackground"), sheet);
    mRank.create(*this, childInHudWordBuilder(positions, "rank"), childInHudWordBuilder(pictures, "rank1"), sheet);
    LoadingHook::LoadingUpdate();
    mBlankTexture = HudLayoutSheet(mTextureManager, pictures, 2, "Word-builder");
    // The left and right blanks serve level-2 answers; the big blank serves every other type (see
    // setBlanksVisible).
    mLeftBlank = createHudObjectAndAddToRender(childInHudWordBuilder(positions, "leftblank"),
                                               childInHudWordBuilder(pictures, "blankinwordbuilder"), mBlankTexture);
    mRightBlank = createHudObjectAndAddToRender(childInHudWordBuilder(positions, "rightblank"),
                                                childInHudWordBuilder(pictures, "rblankinwordbuilder"), mBlankTexture);
    mBigBlank = createHudObjectAndAddToRender(childInHudWordBuilder(positions, "bigblank"),
                                              childInHudWordBuilder(pictures, "blankinwordbuilder1"), mBlankTexture);
    // All blanks start hidden until showWordBuilderGateAnswer shows the set that fits the answer
    // type.
    mLeftBlank->mVisible = mRightBlank->mVisible = mBigBlank->mVisible = 0;
    makeHudPosition(mLeftTextPos, childInHudWordBuilder(positions, "leftwordshowpos"));
    makeHudPosition(mRightTextPos, childInHudWordBuilder(positions, "rightwordshowpos"));
    makeHudPosition(mCollectedWordPos, childInHudWordBuilder(positions, "collectedwordshowpos"));
    LoadingHook::LoadingUpdate();
}

void Hud_WordBuilder::unInit() {
    HudManager::unInit();
    mRank.release();
    // The pointers are cleared so that reset, setBlanksVisible and update, which test them, skip
    // the released pictures.
    mLeftBlank = mRightBlank = mBigBlank = mLapBackground = nullptr;
}

// The answer display goes back to idle and its blanks are hidden before the base reset. The
// tutorial's pulses are enabled again, undoing stopCollectWordScaleEffect.
void Hud_WordBuilder::reset() {
    mShowState = kIdle;
    // Only the left blank is tested because initHud sets all three together and unInit clears all
    // three together.
    if (mLeftBlank != nullptr) mLeftBlank->mVisible = mRightBlank->mVisible = mBigBlank->mVisible = 0;
    HudManager::reset();
    mPulseEnabled = true;
}

// The texts are only stored here; the answer type later decides which blanks setBlanksVisible
// touches.
void Hud_WordBuilder::setWordAnswer(const std::string& left, const std::string& right, const std::string& piece,
                                    WordBuilderAnswerType type) {
    mLeftText = left;
    mRightText = right;
    mPiece = piece;
    mAnswerType = type;
}

void Hud_WordBuilder::setBlanksVisible(bool visible) {
    if (mLeftBlank == nullptr) return;
    const int32_t shown = visible ? 1 : 0;
    // Only the set chosen by the type changes: level 2 sets both side blanks, any other type sets
    // the big blank. The other set keeps its visibility.
    if (mAnswerType == WBAT_LEVEL_2) mLeftBlank->mVisible = mRightBlank->mVisible = shown;
    else mBigBlank->mVisible = shown;
}

void Hud_WordBuilder::showWordBuilderGateAnswer(bool show) { setBlanksVisible(show); }

// The answer display advances before the lap background's visibility is set from its state, so a
// display that finishes this frame shows the background at once. The rank is stepped last.
void Hud_WordBuilder::update(fx32 dt) {
    HudManager::update(dt);
    updateAnswerDisplay(dt);
    if (mLapBackground != nullptr) mLapBackground->mVisible = mShowState == kIdle ? 1 : 0;
    updatePlayerRank();
}

void Hud_WordBuilder::updatePlayerRank() { mRank.update(HudRankPicture::playerPlace()); }

// Each pulse starts with the same low, high and rate as the word scale: 1.0 to 1.5 at 1.8 a
// second.
void Hud_WordBuilder::startLeftCollectWordScaleEffect() { mLeftPulse.start(kScaleLow, kScaleHigh, kScaleRate); }

void Hud_WordBuilder::startRightCollectWordScaleEffect() { mRightPulse.start(kScaleLow, kScaleHigh, kScaleRate); }

// Only this pulse's mActive flag is cleared; mPulseEnabled and the other pulse are untouched.
void Hud_WordBuilder::stopLeftCollectWordScaleEffect() { mLeftPulse.mActive = false; }

void Hud_WordBuilder::stopRightCollectWordScaleEffect() { mRightPulse.mActive = false; }

void Hud_WordBuilder::enableCollectWordScaleEffect(bool enable) { mPulseEnabled = enable; }

// This has the same effect as enableCollectWordScaleEffect(false); reset sets the flag true again.
void Hud_WordBuilder::stopCollectWordScaleEffect() { mPulseEnabled = false; }
