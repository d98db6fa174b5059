// TutorialPowerupScene: the main game state's power-up tutorial overlay,
// shown over the frozen race the first time a power-up is won. It shows the
// display's B button picture and plays one voice line, swallowing every key
// meanwhile, then hands over to the display's repeating power-up hint and
// records the tutorial as played.
#pragma once
#include "General/BaseFramework/IScene.h"
#include "ZogKart/GameObjects/PowerUp/PowerupTutorial.h"
#include "ZogKart/Race/TutorialOverlays.h"

class AudioDevice;
class GameState;
class HudManager;

class TutorialPowerupScene : public IScene, public TutorialOverlay {
public:
    // The hint's own line and button picture (the B button).
    static constexpr const char* VoicePowerupTutorial = InGameTutorial::PowerupTutorial::VoicePressButton;
    static constexpr int kButtonB = InGameTutorial::PowerupTutorial::kPowerUpButton;

    explicit TutorialPowerupScene(GameState* owner) : mOwner(owner) {}

    Kind overlayKind() const override { return KIND_POWERUP; }

    // Shows the button and starts the line, stopping every queued sequence.
    void EnterScene(RDataStreamShell& params) override;
    void ExitScene() override;
    // Once the line has ended (or never started): the button hidden, the
    // hint started, the overlay popped. The display moves on every frame.
    bool Update(Fixed step) override;
    // Every message is swallowed.
    bool InputMsgHandler(const InputMessage&) override { return true; }

    int getSequenceId() const { return mSequenceId; }

private:
    GameState* mOwner;
    AudioDevice* mAudio = nullptr;
    HudManager* mHud = nullptr;
    int mSequenceId = 0;
    bool mClosed = false;
};
