// The main game scene: the race's set-up, frame, input and tear-down, and
// the operations through which flows and pages move the race on.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/MainGameRaceScene.h"

#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/Base/Sys.h"
#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/Math/Math3DRandom.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Setup/MenuInfo.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceFlows/RaceFlows.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceTrackSettings.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/ResultScreenAfterQuickRace.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGamePauseMenu.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MenuLevelUp.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightLauncherGadget.h"
#include "ZogKart/Race/JellyFishRace.h"
#include "ZogKart/Race/QZRace.h"
#include "ZogKart/Race/QZRacingScene.h"
#include "ZogKart/Race/TargetWordRace.h"
#include "ZogKart/Race/WordBuilderRace.h"

namespace {

// The race mode of a race world: the target-word, jellyfish or word-builder
// race; any other world type stops the program.
QZRace* makeRaceMode(int worldType) {
    // A world type other than these three stops the program at the assertion.
    switch (worldType) {
        case RWT_TARGET_WORD: return new TargetWordRace;
        case RWT_JELLYFISH: return new JellyFishRace;
        case RWT_WORD_BUILDER: return new WordBuilderRace;
        default: QZK_ASSERT_MSG(false, "!!! \"Unsupported race world type.\"");
    }
}

// Null when no audio device exists, so the music calls do nothing without one.
AudioDevice* audio() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

}  // namespace

// The order is ready, racing, finished. RestartRace uses front() and AddPlayerBoostAndBegingRace
// uses index 1 on that order.
MainGameScene::MainGameScene() {
    mFlows.push_back(new ReadyRaceFlow(*this));
    mFlows.push_back(new InRacingRaceFlow(*this));
    mFlows.push_back(new FinishedRaceFlow(*this));
    for (RaceFlow* flow : mFlows) QZK_ASSERT_MSG(flow != nullptr, "NewFlow");
}

MainGameScene::~MainGameScene() {
    tearDownRace();
    for (RaceFlow* flow : mFlows) delete flow;
}

bool MainGameScene::ConfigRaceSetting() {
    GameLogicData* logic = GameLogicData::sm_instance;
    // bindTables runs here, so tables left unbound at start-up are bound on the first race.
    if (mGameState == nullptr || logic == nullptr || !logic->bindTables()) {
        // The tables come from the resource tree of "Data/main.waf": a damaged
        // archive was traced as it was read, at the start.
        TRACE(
            "Error! MainGameScene: no game logic data to set a race up: the resource tree of \"Data/main.waf\" "
            "was not read; no race, back to the front end.\n");
        return false;
    }
    MenuInfo info = *mGameState->GetMenuInfo();
    // A tournament race takes its track from the cup and the state's race index. The state is
    // given that track too, so later pages see the race actually run.
    if (info.mPlayMode == MenuInfo::kPlayModeTournament) {
        info.mTrackId = RaceSettings::getTournamentTrackID(info.mCup, mGameState->GetTournamentTrackIndex());
        mGameState->SetTrack(info.mTrackId);
    }
    // The track's row is looked up before the resource check.
    const RaceTrackSetting& row = raceTrackSettingOf(info.mTrackId);
    if (logic->getTrackRes(info.mTrackId) == nullptr) {
        TRACE("Error! MainGameScene: track %d has no resource; no race.\n", int(info.mTrackId));
        return false;
    }
    // The race mode comes from the row's world type. The row's reverse flag is written into the
    // menu information before init, so the race settings carry the direction.
    mCurrentRace = makeRaceMode(row.worldType);
    info.mReverse = row.reverse ? True : False;
    logic->getRaceSettings().init(info);
    QZK_ASSERT_MSG(mCurrentRace != nullptr, "mCurrentRace");
    // The state and the fade target are handed over before load.
    mCurrentRace->SetGameState(mGameState);
    mCurrentRace->setScreenFade(this);
    mCurrentRace->load(nullptr);
    mCurrentRace->mTrackId = info.mTrackId;
    return true;
}

void MainGameScene::EnterScene(RDataStreamShell&) {
    // Each entry clears a pending front-end request and starts the fade layer off in opaque white,
    // before any set-up can fail.
    mFrontEndWanted = false;
    mFullScreenFadeOn = 0;
    mFullScreenFadeColor = kFadeWhite;
    if (!ConfigRaceSetting()) {
        tearDownRace();
        ReturnToFrontEnd();
        return;
    }
    mWorldScene = new QZRacingScene;
    QZK_ASSERT_MSG(mWorldScene != nullptr, "mWorldScene");
    QZK_ASSERT_MSG(mCurrentRace != nullptr, "mCurrentRace");
    mWorldScene->mRace = mCurrentRace;
    mWorldScene->Initialize();
    QZK_ASSERT_MSG(gScene == nullptr, "gScene == 0");
    gScene = mWorldScene;
    for (RaceFlow* flow : mFlows) AddNewState(*flow);
    TransTo(&ReadyRaceFlow::mTypeInfo);
    // Seeding comes after the flows are set, on every successful entry.
    seedRandomGenerators();
}

void MainGameScene::seedRandomGenerators() {
    // Whole seconds, truncated: 1234.9 becomes 1234. Both generators get the same seed.
    const auto seconds = static_cast<uint32_t>(sys::getGlobalTime());
    Math3D::Random_Seed(static_cast<int>(seconds));
    Random::sSeed(seconds);
}

void MainGameScene::ExitScene() {
    // A pending front-end request is dropped so that it is not asked for again after the scene is
    // left.
    mFrontEndWanted = false;
    XStateMachine::ExitState();
    tearDownRace();
}

void MainGameScene::tearDownRace() {
    // Taken before the delete, so the music is stopped only when a race existed.
    // StopBackgroundMusic finds the track through the race settings, not through the deleted race.
    const bool hadRace = mCurrentRace != nullptr;
    if (mWorldScene != nullptr) {
        mWorldScene->Destroy();
        if (gScene == mWorldScene) gScene = nullptr;
        delete mWorldScene;
        mWorldScene = nullptr;
    }
    delete mCurrentRace;
    mCurrentRace = nullptr;
    if (hadRace) StopBackgroundMusic();
}

bool MainGameScene::Update(Fixed dt) {
    // A refused request is retried before the current flow runs.
    if (mFrontEndWanted) ReturnToFrontEnd();
    UpdateState(dt);
    return true;
}

bool MainGameScene::InputMsgHandler(const InputMessage& msg) {
    if (msg.type != IMT_KEY_DOWN) return false;
    if (msg.keys == BUTTON_PAUSE) openPauseMenu();
    // The hint goes to the race mode only while there is a race.
    if (msg.keys == BUTTON_HINT && mCurrentRace != nullptr) mCurrentRace->showHint();
    return false;
}

void MainGameScene::openPauseMenu() {
    if (mGameState == nullptr || mCurrentRace == nullptr) return;
    auto* menu = dynamic_cast<InGamePauseMenu*>(mGameState->GetStaticScene(EMGS_PAUSE));
    if (menu == nullptr) return;
    mCurrentRace->setDriverPlayAnimAtCountDown();
    mCurrentRace->mHudHidden = 1;
    if (!mGameState->PushScene(EMGS_PAUSE, RA_RENDER, nullptr, nullptr)) return;
    menu->mOpenedFrom = InGamePauseMenu::kOverRace;
}

void MainGameScene::RestartRace() {
    if (mWorldScene == nullptr) return;
    TransTo(&ReadyRaceFlow::mTypeInfo);
    static_cast<ReadyRaceFlow*>(mFlows.front())->Restart();
}

// Both of these only move to the ready flow.
void MainGameScene::BeginRace() { TransTo(&ReadyRaceFlow::mTypeInfo); }

void MainGameScene::PushInTrackPreviewScreen() { TransTo(&ReadyRaceFlow::mTypeInfo); }

void MainGameScene::PushInStagingLightGadget() {
    if (mGameState == nullptr) return;
    // The quiz is given this scene before the push, so it can call AddPlayerBoostAndBegingRace
    // when it ends.
    if (auto* quiz =
            dynamic_cast<StagingLight::StagingLightLauncherGadget*>(mGameState->GetStaticScene(EMGS_STAGING_LIGHT)))
        quiz->SetMainGameScene(this);
    mGameState->PushScene(EMGS_STAGING_LIGHT, RA_RENDER, nullptr, nullptr);
}

void MainGameScene::AddPlayerBoostAndBegingRace(int boostLevel) {
    // mFlows[1] is the InRacingRaceFlow, by the constructor's order.
    TransTo(&InRacingRaceFlow::mTypeInfo);
    static_cast<InRacingRaceFlow*>(mFlows[1])->SetBoostAdded(boostLevel);
    if (mCurrentRace != nullptr) mCurrentRace->allowedShowHint(true);
}

void MainGameScene::TurnToResultScreen() {
    // The result page is told whether this is a jellyfish race (1 or 0) before it is pushed.
    // RA_UPDATE_RENDER keeps the race updating under it.
    if (mCurrentRace != nullptr) mCurrentRace->allowedShowHint(false);
    auto* result =
        mGameState != nullptr
            ? dynamic_cast<XGUI::ResultScreenAfterQuickRace*>(mGameState->GetStaticScene(EMGS_RESULT_AFTER_QUICK_RACE))
            : nullptr;
    if (result != nullptr)
        result->SetIsJellyFishRace(mCurrentRace != nullptr && mCurrentRace->getRaceType() == RT_JELLYFISH ? 1 : 0);
    if (mGameState != nullptr) mGameState->PushScene(EMGS_RESULT_AFTER_QUICK_RACE, RA_UPDATE_RENDER, nullptr, nullptr);
}

void MainGameScene::showLevelUpPop() {
    // Without a race the event is LEVEL_EVENT_NONE, and so is any event other than a level or
    // sub-level up. Without the popup, the result page follows directly.
    const int event = mCurrentRace != nullptr ? mCurrentRace->checkToChangeLevel() : LEVEL_EVENT_NONE;
    auto* popup =
        mGameState != nullptr ? dynamic_cast<XGUI::MenuLevelUp*>(mGameState->GetStaticScene(EMGS_LEVEL_UP)) : nullptr;
    if ((event != LEVEL_EVENT_LEVEL_UP && event != LEVEL_EVENT_SUBLEVEL_UP) || popup == nullptr) {
        TurnToResultScreen();
        return;
    }
    using Curricula = Singleton<CurriculumManager, Tag_Singleton_Manual>;
    // Without a curriculum manager the gadget is GADGET_NONE. The popup takes the gadget minus one
    // as its title index.
    const GADGET_TYPE gadget = Curricula::exists() ? Curricula::instance()->mCurGadget : GADGET_NONE;
    popup->SetGadgetTitle(gadget - 1);
    // The garage's title moves the garage game on as the notice closes; the
    // race, frozen under it, still goes on to its result page then.
    popup->GetMainGameRef(this);
    mGameState->PushScene(EMGS_LEVEL_UP, gadget == GADGET_GARAGE ? RA_RENDER : RA_UPDATE_RENDER, nullptr, nullptr);
}

int MainGameScene::currentTrack() const {
    // -1 when there is no game logic data.
    return GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getRaceSettings().mTrackId : -1;
}

const char* MainGameScene::CheckShouldUseMicromodMusic(int track) const { return ::CheckShouldUseMicromodMusic(track); }

void MainGameScene::PlayBackgroundMusic() {
    // An empty cue means no music, and a cue already playing is not restarted.
    const std::string cue = CheckShouldUseMicromodMusic(currentTrack());
    if (cue.empty() || audio() == nullptr || audio()->IsSoundCuePlaying(cue)) return;
    audio()->PlaySoundCue(cue);
}

void MainGameScene::StopBackgroundMusic() {
    // Stopped only when the track has a cue and a device exists.
    const std::string cue = CheckShouldUseMicromodMusic(currentTrack());
    if (!cue.empty() && audio() != nullptr) audio()->StopSoundCueImmediately(cue);
}

void MainGameScene::setFullScreenFadeOn(bool on) { mFullScreenFadeOn = on ? 1 : 0; }

void MainGameScene::setFullScreenFadeColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Packed with red in the low byte: (255, 0, 0, 128) gives 0x800000FF. Opaque white is
    // 0xFFFFFFFF.
    mFullScreenFadeColor = uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

// Only the player's driver is updated, and only when there is a race scene, a race, a player car
// and a driver.
void MainGameScene::UpdatePlayer(long dt) {
    if (mWorldScene == nullptr || mCurrentRace == nullptr || mCurrentRace->mPlayerCar == nullptr) return;
    if (CarDriver* driver = mCurrentRace->mPlayerCar->mDriver) driver->update(static_cast<fx32>(dt));
}

// Return scene 0: the main menu page alone.
void MainGameScene::ReturnToFrontEnd() {
    // Refused while the switch into the main game state is still going on
    // (the race is set up as the state enters): asked again at each update.
    mFrontEndWanted = !FrontEndReturn::Return(0);
}

// The same exit as a refused set-up: trace, tear-down, then the front end, retried at each update
// if refused.
void MainGameScene::AbandonRace() {
    TRACE("Error! MainGameScene: the race cannot be loaded; no race, back to the front end.\n");
    tearDownRace();
    ReturnToFrontEnd();
}
