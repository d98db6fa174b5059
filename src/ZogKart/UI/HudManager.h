// HudManager: the heads-up display of one race and the base of the race
// modes' displays. It keeps the batch of flat pictures, reads the layout of
// the engine resource tree ("hud"), places one minimap icon per kart, draws
// the coin and race-time texts, owns the power-up reel and answers its stop,
// the rainbow reward, the lightning overlay, the tutorial button sprite and
// the in-race power-up hint. The race mode creates it and calls init; the
// race updates and draws it each racing frame and un-initialises it before
// deleting it.
#pragma once
#include <cstdint>
#include <list>
#include <string>

#include "General/Math/FxTypes.h"
#include "RacingEngine/Race/RaceHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/UI/HudMinimap.h"
#include "ZogKart/UI/HudRainbow.h"
#include "ZogKart/UI/HudRender.h"

class AnimatedModel2D;
class CoinMan;
class HudObject;
class LightningStrike;
class PowerUpItemShow;
class Race;
class SResource;
class TextureManager;
struct NTTexture;

namespace InGameTutorial {
class PowerupTutorial;
}

class HudManager : public RaceHud, public GadgetHud {
public:
    // The animations of the "ButtonTutorial" sprite: the button a hint shows.
    enum TutorialButton {
        TB_ACCELERATE = 0,  // the A button
        TB_POWERUP = 1,     // the B button
        TB_HINT = 2,        // the hint key
        TB_STEER = 3,       // the direction pad
        TB_BRAKE = 4,       // the shoulder buttons
    };
    // A screen position in pixels.
    struct Pos {
        int x = 0;
        int y = 0;
    };
    static constexpr int kMaxKarts = 6;

    // Where the display's texts go: the font manager by default; a test may
    // record them instead. The colour is R, G, B, A.
    using TextDrawer = void (*)(int font, int x, int y, const char* text, const uint8_t colour[4]);
    static TextDrawer sTextDrawer;

    // Takes the player's coin account from the profile (none: no coins shown).
    HudManager();
    ~HudManager() override;
    HudManager(const HudManager&) = delete;
    HudManager& operator=(const HudManager&) = delete;

    // The renderer, the reel, the track's minimap bounds, the rainbow, the
    // lightning overlay, the tutorial button and the power-up hint.
    virtual void init(TextureManager* tm);
    // Deletes everything init and the mode's pictures made.
    void unInit() override;
    // The rainbow off, the reel stopped without handing anything out.
    void reset() override;
    void update(fx32 dt) override;
    void render() override;

    // A picture at the position node's "x", "y" showing the picture node's
    // rectangle of texture; neither owned nor registered.
    HudObject* createHudObject(const SResource* position, const SResource* picture, NTTexture* texture);
    // The same, owned and registered.
    HudObject* createHudObjectAndAddToRender(const SResource* position, const SResource* picture, NTTexture* texture);
    // count owned, registered pictures in columns of perColumn, each the
    // next rectangle of the sheet; stored into out when given.
    void createGroupHudObjectAndAddToRender(const SResource* position, const SResource* picture, NTTexture* texture,
                                            int count, int perColumn, HudObject** out);
    static void makeHudPosition(Pos& out, const SResource* node);
    // "m:ss" of the whole seconds of time.
    static void makeTimeToString(std::string& out, fx32 time);
    // The bounds from the node's "minx", "miny", "maxx", "maxy".
    void initMinimap(const SResource* node);
    // The minimap picture at the mode's "minimap" position with the track's
    // rectangle (its right half on a reversed track), then the kart icons.
    void initMinimapPicture(const SResource* positions, const SResource* pictures, NTTexture* texture);
    // The pictures every race display shows, on sheet: the power-up slot at
    // "powerup" (its icon registered, hidden), its background, the coin and
    // the minimap with its kart icons.
    void initCommonPictures(const SResource* positions, const SResource* pictures, NTTexture* sheet);
    // One icon per kart from "playerinminimap", the player's registered last.
    void initMinimapIcon(const SResource* resourceNode, NTTexture* texture);
    // The coin count and, withTime, the race time.
    void drawGeneralString(bool withTime);
    // The player's lap (counted from 1) in white at the position.
    void drawLap(const Pos& at);

    void showPowerUp(EWeaponType type) override;
    // Asks the race mode for its power-up tutorial; the weapon is not read.
    void OnPowerupAcquired(PowerupAcquiredEventArgs& args) override;

    // The rainbow over the player's kart.
    void initRainbow(const SResource* resourceNode);
    void showRainbow() override;
    void updateRainbow(fx32 dt);
    void renderRainbow();
    // The player's kart 1.5 units up, projected through the race camera:
    // the middle of the rainbow's bottom edge. False without a kart.
    bool calcRainbowShowPos(fx32& sx, fx32& sy) const;

    void showTutorialButton(TutorialButton b);
    void hideTutorialButton();
    // Only while animation b plays.
    void hideTutorialButton(TutorialButton b);
    // The same for the race, which names the button by number.
    void showTutorialButton(int b) override { showTutorialButton(static_cast<TutorialButton>(b)); }
    // A negative number hides whichever hint shows.
    void hideTutorialButton(int b) override {
        if (b < 0) hideTutorialButton();
        else hideTutorialButton(static_cast<TutorialButton>(b));
    }
    void ActiveSecondaryPowerupTutorial();
    void PauseSecondaryPowerupTutorial();
    void ResumeSecondaryPowerupTutorial();

    // Read by tests and the mode displays.
    HudRender& renderer() { return mRender; }
    PowerUpItemShow* roulette() const { return mRoulette; }
    HudObject* kartIcon(int index) const { return mCarIcons[index]; }
    HudObject* minimapPicture() const { return mMinimap; }
    const MinimapBounds& minimapBounds() const { return mBounds; }
    const HudRainbow& rainbow() const { return mRainbow; }
    AnimatedModel2D* tutorialButton() const { return mButtonTutorial; }
    bool isButtonShown() const { return mButtonShown; }
    bool isHintActive() const { return mHintActive; }
    InGameTutorial::PowerupTutorial* powerupHint() const { return mPowerupTutorial; }
    LightningStrike* lightning() const { return mLightning; }
    size_t ownedCount() const { return mObjects.size(); }
    TextureManager* textureManager() const { return mTextureManager; }

    Pos mCoinPos;
    Pos mTimePos;

protected:
    // Game pad bits the display reads.
    static constexpr uint32_t kAccelerateButton = 0x10;
    static constexpr uint32_t kPowerUpButton = 0x20;
    static constexpr uint32_t kBrakeButtons = 0x40 | 0x80;
    static constexpr uint32_t kSteerButtons = 0x04 | 0x08;
    // The game pad's buttons held this frame.
    static uint32_t heldButtons();

    void updateMiniMap();
    // Stops the sprite while animation b plays; true when it did.
    bool stopButtonAnimation(TutorialButton b);
    void updateButtonTutorial(fx32 dt);
    void checkTutorialButtonShow();
    void renderButtonTutorial();
    // The race of the current race scene, or null.
    static Race* currentRace();
    // The player's kart carries the lightning's struck look.
    static bool playerStruck();
    void createTutorialButton();
    void readMinimapBounds();

    HudRender mRender;
    TextureManager* mTextureManager = nullptr;
    std::list<HudObject*> mObjects;
    PowerUpItemShow* mRoulette = nullptr;
    HudObject* mCarIcons[kMaxKarts] = {};
    MinimapBounds mBounds;
    HudObject* mMinimap = nullptr;
    CoinMan* mCoinMan = nullptr;
    HudRainbow mRainbow;
    LightningStrike* mLightning = nullptr;
    InGameTutorial::PowerupTutorial* mPowerupTutorial = nullptr;
    bool mHintActive = false;
    AnimatedModel2D* mButtonTutorial = nullptr;
    bool mButtonShown = false;
};
