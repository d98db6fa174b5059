// The word-builder race: its word game, display and tutorial request.
#include "ZogKart/Race/WordBuilderRace.h"

#include "RacingEngine/GamePlay/RaceMode/RaceHud.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/WordBuilderGadgetManager.h"

namespace {

// The display until the heads-up display registers its own: shows nothing.
class SilentHud : public RaceHud {
public:
    void unInit() override {}
    void update(fx32) override {}
    void render() override {}
    void showPowerUp(EWeaponType) override {}
    void OnPowerupAcquired(PowerupAcquiredEventArgs&) override {}
};

RaceHud* makeSilentHud(WordBuilderRace&, TextureManager*) { return new SilentHud; }

WordBuilderGadgetManager* game(GadgetManager* manager) { return static_cast<WordBuilderGadgetManager*>(manager); }

}  // namespace

WordBuilderRace::HudMaker WordBuilderRace::sMakeHud = &makeSilentHud;

WordBuilderRace::WordBuilderRace() : QZRace(RT_WORD_BUILDER) { SetRaceFacts(&mRaceFacts); }

WordBuilderRace::~WordBuilderRace() {
    if (GetRaceFacts() == &mRaceFacts) SetRaceFacts(nullptr);
}

Boolean WordBuilderRace::init(Scene* scene, TextureManager* textureManager) {
    QZRace::init(scene, textureManager);
    if (mGadgetManager == nullptr) mGadgetManager = new WordBuilderGadgetManager;
    mGadgetManager->init();
    if (mHudManager == nullptr) mHudManager = sMakeHud(*this, gScene != nullptr ? gScene->mTextureManager : nullptr);
    return True;
}

void WordBuilderRace::NotifyRaceReadyStageBegin() {
    QZRace::NotifyRaceReadyStageBegin();
    if (mGadgetManager != nullptr) game(mGadgetManager)->initWordBuildTrackObjects();
}

void WordBuilderRace::UpdateRaceGoStage(fx32 dt) {
    QZRace::UpdateRaceGoStage(dt);
    if (mGadgetManager != nullptr) mGadgetManager->update(dt);
}

void WordBuilderRace::render() {
    MultiPlayerRace::render();
    if (mGadgetManager != nullptr) mGadgetManager->render();
}

void WordBuilderRace::startTutorial(const std::string& word, bool flag) {
    if (mTutorialPending) return;
    mTutorialPending = true;
    mTutorialWord = word;
    mTutorialFlag = flag;
}
