// Hud_WordBuilder: the heads-up display of the word-builder (letter gates)
// race. Besides what every race display shows, it shows the lap and the
// player's place, and the answer display: the two gate texts at the top of
// the screen with their blanks, the collected word piece flying into the
// blank (or blanks) and pulsing there, and the chosen gate's word turning
// green and pulsing (right) or red (wrong) for two seconds. The word-builder
// tutorial points at a gate text with the left and right pulses.
#pragma once
#include <string>

#include "RacingEngine/Common/Vector2Fx.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/WordBuilderHud.h"
#include "ZogKart/UI/HudFlyEffect.h"
#include "ZogKart/UI/HudManager.h"
#include "ZogKart/UI/HudRankPicture.h"
#include "ZogKart/UI/HudScaleEffect.h"

struct NTTexture;

// The gate text up to its first '_', the piece, then the text after its
// last '_'; a text without '_' gives text + piece + text.
std::string rimAndRebuildWord(const std::string& text, const std::string& piece);

class Hud_WordBuilder : public HudManager, public WordBuilderHud {
public:
    // The answer display's states.
    enum ShowState { kIdle = 0, kFlyingIn = 1, kCollected = 2, kFlyingToGate = 3, kAnswered = 4 };
    static constexpr int kWordFont = 6;
    static constexpr fx32 kCollectSpeed = 300 * 4096;  // pixels a second
    static constexpr fx32 kAnswerSpeed = 200 * 4096;   // pixels a second
    static constexpr fx32 kAnswerTime = 8192;          // 2.0 s
    static constexpr float kScaleLow = 1.0f;
    static constexpr float kScaleHigh = 1.5f;
    static constexpr float kScaleRate = 1.8f;
    // The tutorial's highlight behind a gate text, in pixels.
    static constexpr int kMaskWidth = 94;
    static constexpr int kMaskHeight = 33;

    Hud_WordBuilder() = default;
    ~Hud_WordBuilder() override = default;

    // The display's parts, then the pictures and places of "wordbuilderhud".
    void init(TextureManager* tm) override;
    void initHud(const SResource* positions, const SResource* pictures);
    void unInit() override;
    // The answer display idle, its blanks hidden, the pulses enabled.
    void reset() override;
    void update(fx32 dt) override;
    void render() override;

    // What the word game shows when the next gates come up.
    void setWordAnswer(const std::string& left, const std::string& right, const std::string& piece,
                       WordBuilderAnswerType type) override;
    void showWordBuilderGateAnswer(bool show) override;
    // The collected piece flies from the screen point into its blank(s).
    void startWordCollectEffect(const Vector2Fx& from) override;
    // side 1: the gate on the left was driven through; right 1: the answer was right.
    void startWordAnsweringEffect(int side, int right) override;

    // The tutorial's pointers at the gate texts.
    void startLeftCollectWordScaleEffect();
    void startRightCollectWordScaleEffect();
    void stopLeftCollectWordScaleEffect();
    void stopRightCollectWordScaleEffect();
    void enableCollectWordScaleEffect(bool enable);
    void stopCollectWordScaleEffect();

    // A translucent untextured 94 x 33 quad with its top left at p.
    void renderMaskForTutorial(Pos p, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void renderArrow();
    void renderWordAnswer();
    void renderWordAnswerInCollectedState();
    // The answer testers' screen points (nothing draws them).
    void updateArrow(fx32 dt);
    // The word scale's swing and both pulses.
    void updateWordScale(fx32 dt);
    void updatePlayerRank();

    // The blank's centre in a gate text at pos, and the piece's centre when
    // it fills that blank; fx32 pixels.
    Vector2Fx blankCentre(const std::string& text, Pos pos) const;
    Vector2Fx pieceCentre(const std::string& text, Pos pos) const;

    // Read by tests and the tutorial.
    int showState() const { return mShowState; }
    fx32 showTimer() const { return mShowTimer; }
    float wordScale() const { return mWordScale; }
    bool isPulseEnabled() const { return mPulseEnabled; }
    const HudScaleEffect& leftPulse() const { return mLeftPulse; }
    const HudScaleEffect& rightPulse() const { return mRightPulse; }
    const HudFlyEffect& firstFlight() const { return mFirstFlight; }
    const HudFlyEffect& secondFlight() const { return mSecondFlight; }
    HudObject* leftBlank() const { return mLeftBlank; }
    HudObject* rightBlank() const { return mRightBlank; }
    HudObject* bigBlank() const { return mBigBlank; }
    HudObject* lapBackground() const { return mLapBackground; }
    HudObject* rankPicture() const { return mRank.picture(); }
    NTTexture* blankTexture() const { return mBlankTexture; }
    Vector2Fx leftArrowPoint() const { return mLeftArrow; }
    Vector2Fx rightArrowPoint() const { return mRightArrow; }

    Pos mLeftTextPos;
    Pos mRightTextPos;
    Pos mCollectedWordPos;
    Pos mLapPos;

private:
    // One step of the answer display for its show state.
    void updateAnswerDisplay(fx32 dt);
    void setBlanksVisible(bool visible);
    // The chosen gate's text and position, and the other's.
    const std::string& chosenText() const { return mChosenSide == 1 ? mLeftText : mRightText; }
    const std::string& otherText() const { return mChosenSide == 1 ? mRightText : mLeftText; }
    Pos chosenPos() const { return mChosenSide == 1 ? mLeftTextPos : mRightTextPos; }
    Pos otherPos() const { return mChosenSide == 1 ? mRightTextPos : mLeftTextPos; }
    void renderAnswered();
    void drawCentred(const std::string& text, int x, int y, const uint8_t colour[4]);
    // The text centred at (x, y), scaled by scale about (cx, cy).
    void drawScaled(const std::string& text, int x, int y, float scale, int cx, int cy, const uint8_t colour[4]);

    HudObject* mLeftBlank = nullptr;
    HudObject* mRightBlank = nullptr;
    HudObject* mBigBlank = nullptr;
    HudObject* mLapBackground = nullptr;
    HudRankPicture mRank;
    int mWordFont = kWordFont;
    HudFlyEffect mFirstFlight;
    HudFlyEffect mSecondFlight;
    std::string mLeftText;
    std::string mRightText;
    WordBuilderAnswerType mAnswerType = WBAT_LEVEL_1;
    std::string mPiece;
    float mWordScale = 1.0f;
    float mWordScaleRate = 0.0f;
    bool mPulseEnabled = true;
    int mChosenSide = 1;
    int mAnsweredRight = 0;
    int mShowState = kIdle;
    fx32 mShowTimer = 0;
    NTTexture* mBlankTexture = nullptr;
    HudScaleEffect mLeftPulse;
    HudScaleEffect mRightPulse;
    Vector2Fx mLeftArrow;
    Vector2Fx mRightArrow;
};
