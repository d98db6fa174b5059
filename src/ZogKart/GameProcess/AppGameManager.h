// The game's game manager: starts every service in a fixed order, owns the
// game states, steps and draws the game once per frame on behalf of the
// application object, keeps the loading screen alive during long loads and
// tears everything down with the save file written. Reached by every part
// of the game through GetTheGM().
#pragma once
#include <cstdint>
#include <list>
#include <string>

#include "General/BaseFramework/GameManager.h"
#include "General/Math/Fixed.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Logging.h"
#include "ZogKart/GameObjects/PlayerProfile/MicroMod.h"
#include "ZogKart/GameProcess/GameKartServices.h"
#include "ZogKart/GameProcess/GameStateExits.h"
#include "ZogKart/GameProcess/LoadingConfig.h"

class AnimatedModel2D;
class AnimPlayer;
class AudioDevice;
class GLTexture;
class MessagePublisherBase;
class PlayerProfile;
class XBaseGameWorld;
struct waf_archive;
template <class T>
class PlayerStatisticItem;

class AppGameManager : public GameManager {
public:
    // Made by the application's first use (its Enter, or the first GetTheGM()).
    static constexpr bool kMadeOnFirstUse = true;
    // The game state slots; every slot that holds a state owns it.
    enum EStateSlot : int {
        SLOT_MAIN_MENU = 1,
        SLOT_MAIN_GAME = 2,
        SLOT_ART_VIEW = 4,
        SLOT_DEVELOPER = 5,
        SLOT_GARAGE_ROUND = 6,
        SLOT_TUTORIAL = 7,
        STATE_SLOT_COUNT = 8,
    };
    // The longest that LoadingFinish waits for the tip's spoken line.
    static constexpr float kLongestVoiceWait = 5.0f;

    AppGameManager();
    ~AppGameManager() override;

    // Start-up: every service in order, then the first state launched.
    void Initialize() override;
    // Tear-down in order; the save file is written before the profile goes.
    void Destroy() override;
    // The frame step; a step longer than 0.5 s counts as 0.1 s. Always true.
    bool Update(const Fixed& step) override;
    void Render() override;
    // The pause and hint keys, then the base handler.
    bool InputMsgHandler(const InputMessage& msg) override;

    void Pause() { paused = 1; }
    void Resume() { paused = 0; }
    // Turns the frame-rate counter on or off (turning it on restarts it).
    void ShowFPS(int on);
    bool ErrorMsgBox(const char*, int) { return breakFlag != 0; }
    // 2 with the state when a main game state is current, else -1 (and null).
    int GetCurrentStateType(GameState** state);
    bool InitializeMessageSystem();
    bool DestroyMessageSystem();
    void InitGlobalScriptFunctions();

    GameState* GetState(int slot) const;

    // The audio device made by Initialize; asserts when there is none.
    AudioDevice& GetAudioDevice() const;
    // Music and effect volumes from the player's saved options (0..10; a
    // value outside is clamped).
    void SetVolumesFromOptions(int musicOption, int effectsOption);

    // The loading screen.
    bool LoadingLoadConfig();
    void LoadingStart(LoadingType type);
    void LoadingUpdate();
    void LoadingFinish();
    void RenderLoadingScreen();
    void LoadingScreenLoadImageRes(LoadingType type);
    void LoadingScreenReleaseImageRes();

private:
    // One step of the start-up or of the tear-down, named for the lists in
    // docs/architecture.md.
    struct LifeStep {
        const char* name;
        void (AppGameManager::*run)();
    };
    static const LifeStep kStartUp[];
    static const LifeStep kTearDown[];

    // The start-up's steps (AppGameManagerStartUp.cpp), in list order.
    void seedRandom();
    void startErrorHandler();
    void startCoreServices();
    void startRenderModules();
    void openArchives();
    void startLogging();
    void startEngineData();
    void startAudio();
    void startFonts();
    void startMessages();
    void preloadDrivers();
    void startProfile();
    void startCurriculum();
    void startLoadingScreen();
    void startLoadingAnimation();
    void createStates();
    void launchFirstState();
    void startTitleLog();
    void startDrawing();
    void startParticles();
    void applySavedOptions();
    // The tear-down's steps (AppGameManagerTearDown.cpp), in list order.
    void exitCurrentState();
    void stopMicroModAndLoadingAnimation();
    void stopMessages();
    void deleteStates();
    void stopAudio();
    void stopCurriculum();
    void stopParticles();
    void stopBadges();
    void stopRenderModules();
    void stopEngineData();
    void saveProfile();
    void closeArchives();
    void stopTextures();
    void stopLogging();
    void destroyAudio();
    void countFrame(const Fixed& step);
    void addPlayTime(const Fixed& step);
    float loadingClock() const;

    // Fields, in their fixed order.
    std::list<MessagePublisherBase*> publishers;
    GameState* states[STATE_SLOT_COUNT] = {};

public:
    // Frame-rate counter: frames and fx32 seconds of the current window, the
    // last measured rate, and whether the counter runs.
    int32_t fpsFrames = 0;
    fx32 fpsTime = 0;
    float fps = 0.0f;
    int showFps = 0;
    // While set, Update advances only the frame-rate counter's time and the
    // badge presentation.
    int paused = 0;
    // The error handler's break flag; also makes Render clear the screen.
    int breakFlag = 0;
    Logging* logging = nullptr;
    IMicroMod* micromod = nullptr;
    // Read and set directly by other parts of the game: the reason the next
    // activity exit reports, and the reason logged when the title ends.
    int mActivityExitReason = 1;
    int mTitleExitReason = 1;
    waf_archive* pvsArchive = nullptr;
    waf_archive* fontsArchive = nullptr;
    // The user-interface archive "Data/ui.waf" (pages, pictures, popup
    // textures, sprites).
    waf_archive* uiArchive = nullptr;
    waf_archive* splashArchive = nullptr;
    waf_archive* miscArchive = nullptr;
    // The profile's total play time (fx32 seconds), added to every frame.
    PlayerStatisticItem<int32_t>* playTime = nullptr;
    PlayerProfile* profile = nullptr;
    // What the karts ask of the game, registered with the states.
    GameKartServices kartServices;
    GameStateExits stateExits;  // the registered way out of the race and the garage round

private:
    AudioDevice* mAudioDevice = nullptr;

public:
    // The loading screen's fields.
    GLTexture* mSplashScreen = nullptr;
    GLTexture* mTipTexture = nullptr;
    TipResource* mTip = nullptr;
    bool mLoadingFirstUpdate = false;
    AnimatedModel2D* mLoadingAnim = nullptr;
    AnimPlayer* mLoadingAnimPlayer = nullptr;
    int mVoiceSequence = 0;
    float mLoadingLastTime = 0.0f;
};

// The game manager singleton (created on first use).
GameManager* GetTheGM();
// The first state slot holding a main game state, or null.
GameState* GetMainGameState();
bool IsInMainGameState();
// Look-ups of a main menu state, a game world and a return to the main menu
// that this game does not offer: each answers null or false and does nothing.
GameState* GetMainMenuState();
XBaseGameWorld* GetCurrentWorld();
XBaseGameWorld* GetWorld();
XBaseGameWorld* FindGameWorld();
bool GotoMainMenu();
bool IsInMainMenuState();
// The error handler given to the trace facility.
bool BreakErrorHandle(const char* text);
// "h:mm:ss" of fx32 seconds.
std::string TimeStringFromFx32(int32_t t);
