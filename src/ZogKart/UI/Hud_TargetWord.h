// Hud_TargetWord: the heads-up display of the target-word race. Besides what
// every race display shows, it shows the lap, the player's place as a frame
// of the rank picture and the word to spell with the letters collected so
// far in yellow over it; a collected letter flies from its bubble on the
// screen into its place in the word at 300 pixels a second, then pulses
// there for a second.
#pragma once
#include <string>

#include "RacingEngine/Common/Vector2Fx.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/TargetWordHud.h"
#include "ZogKart/UI/HudManager.h"
#include "ZogKart/UI/HudRankPicture.h"

class TargetWordView;

class Hud_TargetWord : public HudManager, public TargetWordHud {
public:
    enum EffectState { kIdle = 0, kFlying = 1, kPulsing = 2 };
    static constexpr fx32 kLetterSpeed = 300 * 4096;  // pixels a second
    static constexpr float kPulseRate = 2.2f;         // scale units a second

    Hud_TargetWord() = default;
    ~Hud_TargetWord() override = default;

    // The display's parts, then the pictures and places of "targetwordhud".
    void init(TextureManager* tm) override;
    void unInit() override;
    void update(fx32 dt) override;
    void render() override;

    void initHud(const SResource* positions, const SResource* pictures);
    // The letter's flight from the screen point from to its place in the word.
    void startWordCollectEffect(const Vector2Fx& from, const std::string& letter) override;
    void updatePlayerRank();
    void updateWordEffect(fx32 dt);

    // The race's word game; none: no word is shown.
    void setWordGame(TargetWordView* game) { mWordGame = game; }

    HudObject* rankPicture() const { return mRank.picture(); }
    int effectState() const { return mEffectState; }
    Vector2Fx effectPosition() const { return {mEffectX, mEffectY}; }
    fx32 effectTimer() const { return mEffectTimer; }
    float effectScale() const { return mEffectScale; }
    const std::string& effectLetter() const { return mEffectLetter; }

    Pos mLapPos;
    Pos mWordPos;

private:
    // The answer and its letters already collected; the flying letter left
    // out while it flies or pulses when leaveOutFlying.
    void wordAndPrefix(std::string& answer, std::string& prefix, bool leaveOutFlying) const;
    // The top-left pixel, fx32, of the prefix's end in the drawn word.
    Vector2Fx letterPlace(const std::string& answer, const std::string& prefix) const;
    void drawWord();

    HudRankPicture mRank;
    fx32 mEffectX = 0;
    fx32 mEffectY = 0;
    Vector2Fx mEffectDirection;
    fx32 mEffectTimer = 0;
    std::string mEffectLetter;
    int mEffectState = kIdle;
    float mEffectScale = 1.0f;
    float mEffectScaleRate = 0.0f;
    TargetWordView* mWordGame = nullptr;
};
