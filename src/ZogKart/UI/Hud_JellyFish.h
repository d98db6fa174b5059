// Hud_JellyFish: the heads-up display of the jellyfish race. Besides what
// every race display shows, it shows one portrait per kart with the kart's
// count of right jellyfish answers and a little bottle beside it, blinks a
// kart's portrait when it catches one, and plays the player's catch effect:
// three bubbles rise one after another to a cloud showing the caught
// jellyfish's word; the answer makes the word pulse with a right or wrong
// mark, and a right one sends the jellyfish model flying into the player's
// bottle, which swells, and raises the rainbow.
#pragma once
#include <string>

#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/JellyFishGadgetAnswer.h"
#include "ZogKart/UI/HudFlyEffect.h"
#include "ZogKart/UI/HudManager.h"

class Hud_JellyFish : public HudManager {
public:
    // The catch effect: the three bubbles appear a tenth of a second apart,
    // then the cloud and the word wait for the answer; the answer's pulse,
    // then its end.
    enum CatchState {
        kIdle = 0,
        kFirstBubble = 1,
        kSecondBubble = 2,
        kThirdBubble = 3,
        kWaiting = 4,
        kAnswering = 5,
        kEnding = 6,
    };
    // A portrait's blink: seconds left, its alpha and the alpha's rate a second.
    struct FlashState {
        fx32 timer = 0;
        float alpha = 1.0f;
        float rate = 4.0f;
    };
    static constexpr fx32 kFlightSpeed = 200 * 4096;  // pixels a second
    static constexpr int kDriverTypes = 7;
    // The portrait sheet's row of each driver type.
    static constexpr int kPortraitRow[kDriverTypes] = {3, 2, 4, 1, 0, 5, 6};

    Hud_JellyFish();
    ~Hud_JellyFish() override = default;

    // The display's parts, the pictures and places of "jellyfishhud", the
    // portraits' blink and the flying jellyfish's figure.
    void init(TextureManager* tm) override;
    void unInit() override;
    // The catch effect stopped and its pictures hidden.
    void reset() override;
    void update(fx32 dt) override;
    void render() override;

    void initHud(const SResource* positions, const SResource* pictures);

    // The player's kart caught a jellyfish carrying word; the screen point
    // is not used (the bubbles rise at fixed places).
    void startJellyFishCatchEffect(const std::string& word, ANSWER_TYPE type, const Vector2Fx& screenPoint) override;
    // right 1: from the jellyfish's screen point the model flies into the
    // player's bottle; 0: the wrong mark.
    void startJellyFishAnsweringEffect(int right, const Vector2Fx& from) override;
    void disableJellyFishCatchEffect() override;
    // The kart's portrait and count blink for two seconds.
    void flashPlayerIcon(int carIndex) override;

    // The bottle resized from scale from to scale to about its centre.
    void recalBottleHudObjectByScale(float from, float to);
    // The flight of the answering effect into the player's count.
    void startJellyFishFlyEffect(const Vector2Fx& from);
    void updatePlayerIconFlash(fx32 dt);
    // The word of the catch effect while it shows.
    void renderJellyFishCatchEffect();
    void drawJellyFishString();
    // Moves a picture left and up by half its size.
    static void recalPositionBySize(HudObject* object);

    // Read by tests.
    int catchState() const { return mCatchState; }
    fx32 catchTimer() const { return mCatchTimer; }
    const std::string& word() const { return mWord; }
    ANSWER_TYPE answerType() const { return mAnswerType; }
    float wordScale() const { return mWordScale; }
    float bottleScale() const { return mBottleScale; }
    float modelScale() const { return mModelScale; }
    bool isFlying() const { return !mFlight.isFinished(); }
    Vector2Fx flightPoint() const { return mFlight.getCurrentPos(); }
    const FlashState& flashState(int carIndex) const { return mFlash[carIndex]; }
    HudObject* portrait(int carIndex) const { return mPortraits[carIndex]; }
    HudObject* bottle() const { return mBottle; }
    HudObject* correctMark() const { return mCorrectMark; }
    HudObject* wrongMark() const { return mWrongMark; }
    HudObject* littleCloud() const { return mLittleCloud; }
    HudObject* bigCloud() const { return mBigCloud; }
    HudObject* bubble(int i) const { return mBubbles[i]; }
    const Animation& model() const { return mModel; }

    Pos mCountPos[kMaxKarts];
    Pos mAnswerPos;

private:
    static constexpr int kBubbles = 3;

    // The karts the display shows: those the race has or is set to have.
    static int kartCount();
    // Portraits to their drivers' rows and one under another.
    void placePortraits();
    void updateCatchEffect(fx32 dt);
    // The word's pulse between 1.0 and 1.5.
    void updateWordScale(fx32 dt);
    void endAnswering(fx32 dt);
    void hideCatchPictures();
    // The little cloud for words under 5 letters, else the big one.
    HudObject* cloudForWord() const;
    void drawCounts();
    void renderModel();

    FlashState mFlash[kMaxKarts];
    HudObject* mPortraits[kMaxKarts] = {};
    Animation mModel;
    HudFlyEffect mFlight;
    float mModelScale = 1.0f;
    float mModelShrinkRate = 0.0f;
    HudObject* mBottle = nullptr;
    HudObject* mCorrectMark = nullptr;
    HudObject* mWrongMark = nullptr;
    HudObject* mLittleCloud = nullptr;
    HudObject* mBigCloud = nullptr;
    HudObject* mBubbles[kBubbles] = {};
    std::string mWord;
    ANSWER_TYPE mAnswerType = 0;
    float mWordScale = 1.0f;
    float mWordScaleRate = 0.0f;
    int mAnsweredRight = 1;
    int mCatchState = kIdle;
    fx32 mCatchTimer = 0;
    float mBottleScale = 1.0f;
    bool mFirstFrame = true;
    NTTexture* mHudTexture = nullptr;
};
