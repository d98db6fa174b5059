// The word-builder race: its word game and display, the tutorial direction
// arrow and the tutorial overlays it pushes.
#include "ZogKart/Race/WordBuilderRace.h"

#include <GLES/gl.h>

#include "General/Base/Singleton.h"
#include "General/BaseFramework/GameState.h"
#include "General/Debug/Trace.h"
#include "General/Math/GLFixed.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/DynamicObject.h"
#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/Race/RaceHud.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/WordBuilderGadgetManager.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "ZogKart/Race/SilentHud.h"
#include "ZogKart/Race/TutorialOverlays.h"

namespace {

// The default display maker ignores both arguments and returns a display that draws nothing; init
// stores the result in mHudManager, and sMakeHud starts out pointing here.
RaceHud* makeSilentHudInWordBuilderRace(WordBuilderRace&, TextureManager*) { return new SilentHud; }

// This is an unchecked downcast: callers pass the race's own gadget manager, which init creates as
// a WordBuilderGadgetManager when none exists.
WordBuilderGadgetManager* game(GadgetManager* manager) { return static_cast<WordBuilderGadgetManager*>(manager); }

// A missing tutorial record counts as not played, so once-only word-builder requests still show
// and the power-up overlay still launches.
bool isPlayed(TutorialRecord::TutorialID id) {
    const TutorialRecord* record = getRecord<TutorialRecord>();
    return record != nullptr && record->isPlayed(id);
}

}  // namespace

WordBuilderRace::HudMaker WordBuilderRace::sMakeHud = &makeSilentHudInWordBuilderRace;

WordBuilderRace::WordBuilderRace() : QZRace(RT_WORD_BUILDER) { SetRaceFacts(&mRaceFacts); }

// The arrow is released first. The race facts are withdrawn only while they are still this race's
// own, so facts that another race installed later stay in place.
WordBuilderRace::~WordBuilderRace() {
    releaseTutorialDirection();
    if (GetRaceFacts() == &mRaceFacts) SetRaceFacts(nullptr);
}

// The gadget manager and the display are each made only when absent, but the manager's init runs
// on every call. The arrow model is reloaded last, and the result is True even when the arrow
// could not be loaded.
Boolean WordBuilderRace::init(Scene* scene, TextureManager* textureManager) {
    QZRace::init(scene, textureManager);
    if (mGadgetManager == nullptr) mGadgetManager = new WordBuilderGadgetManager;
    mGadgetManager->init();
    // The display gets the scene's texture manager, not the textureManager argument; it gets null
    // when there is no scene.
    if (mHudManager == nullptr) mHudManager = sMakeHud(*this, gScene != nullptr ? gScene->mTextureManager : nullptr);
    initTutorialButtonRes();
    return True;
}

void WordBuilderRace::release() {
    releaseTutorialDirection();
    QZRace::release();
}

// Only the shown flag drops here; the loaded model, the blob and the last position stay until
// release.
void WordBuilderRace::reset() {
    QZRace::reset();
    mArrowShown = false;
}

void WordBuilderRace::NotifyRaceReadyStageBegin() {
    QZRace::NotifyRaceReadyStageBegin();
    if (mGadgetManager != nullptr) game(mGadgetManager)->initWordBuildTrackObjects();
}

// This calls MultiPlayerRace's handler directly instead of going through QZRace, then speaks
// kGoVoice.
void WordBuilderRace::NotifyRaceGoStageBegin() {
    MultiPlayerRace::NotifyRaceGoStageBegin();
    Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->playVoice(kGoVoice);
}

// ActivateTutorial runs after the gadget update, so a request made during this frame's update is
// pushed in the same frame.
void WordBuilderRace::UpdateRaceGoStage(fx32 dt) {
    QZRace::UpdateRaceGoStage(dt);
    if (mGadgetManager != nullptr) mGadgetManager->update(dt);
    ActivateTutorial();
}

// The arrow is drawn after the track objects and the word game's arrows, and only while shown.
void WordBuilderRace::render() {
    MultiPlayerRace::render();
    if (mGadgetManager != nullptr) mGadgetManager->render();
    if (mArrowShown) renderTutorialDirection();
}

void WordBuilderRace::initTutorialButtonRes() {
    // Any earlier arrow is dropped first, so a repeated init, or a failed load, leaves no stale
    // model behind.
    releaseTutorialDirection();
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* node = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "tutorialdirection");
    if (node == nullptr) {
        TRACE("Tutorial direction: no \"tracks\"/\"trackobjectconfig\"/\"tutorialdirection\", no arrow.\n");
        return;
    }
    auto model = std::make_unique<ModelData>();
    // On a failed load the function returns with mArrowModel still null, and showTutorialDirection
    // then does nothing. mArrowBlob is kept beside the model and cleared with it.
    if (!gLoadModelFile(node->getFileId(MemberName("model")), "Tutorial direction", mArrowBlob, *model)) return;
    TextureManager* textures = gScene != nullptr ? gScene->mTextureManager : nullptr;
    const SResource* textureList = srChild(node, "textures");
    // Null display lists are skipped. Each remaining list takes its textures from the node's
    // "textures" list.
    for (int k = 0; k < model->getNumDisplayLists(); ++k) {
        DisplayList* list = model->getDisplayList(k);
        if (list == nullptr) continue;
        list->loadAllTextures(textureList, textures, 0);
        list->make_extraColorBuffer();
    }
    // The model is installed only after every list has been prepared.
    mArrowModel = std::move(model);
}

void WordBuilderRace::releaseTutorialDirection() {
    if (mArrowModel != nullptr) mArrowModel->release();
    mArrowModel.reset();
    mArrowBlob.clear();
    mArrowShown = false;
}

// The same colour is written to every display list. A negative speed starts the swing towards
// minus Z, and the timer restarts from 0.
void WordBuilderRace::showTutorialDirection(const Vector3Fx& pos, const MtxFx33& orientation, unsigned int colour) {
    if (mArrowModel == nullptr) return;
    mArrowPosition = pos;
    mArrowOrientation = orientation;
    for (int k = 0; k < mArrowModel->getNumDisplayLists(); ++k)
        if (DisplayList* list = mArrowModel->getDisplayList(k)) list->set_color(colour);
    mArrowShown = true;
    mArrowSpeed = -kArrowSpeed;
    mArrowTimer = 0;
}

// The reversal comes before the frame's step; each component of the step
// is dt x (speed x row 2) with the race's rounding multiply, inner first,
// so an odd component drifts by one raw unit per swing out and back.
void WordBuilderRace::updateTutorialDirection(fx32 dt) {
    if (!mArrowShown) return;
    mArrowTimer += dt;
    // The timer resets to 0 instead of keeping the overshoot, so each half swing lasts the whole
    // frames that first reach 0.5 s. At dt 137 raw (about 1/30 s), the 15th frame reaches 2055 and
    // reverses before its step.
    if (mArrowTimer >= kArrowTurnTime) {
        mArrowSpeed = -mArrowSpeed;
        mArrowTimer = 0;
    }
    // Row 2 of the orientation is the arrow's own Z axis.
    const fx32* z = mArrowOrientation.m[2];
    // Worked example: with speed 8192 and z component 4096, the inner product is 8192, and dt 137
    // gives a step of 274 raw.
    mArrowPosition.x += gMulFx32(dt, gMulFx32(mArrowSpeed, z[0]));
    mArrowPosition.y += gMulFx32(dt, gMulFx32(mArrowSpeed, z[1]));
    mArrowPosition.z += gMulFx32(dt, gMulFx32(mArrowSpeed, z[2]));
}

void WordBuilderRace::renderTutorialDirection() {
    if (mArrowModel == nullptr) return;
    // Column c of the GL matrix is orientation row c.
    GLfixed frame[16] = {};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) frame[r * 4 + c] = toGLFixed(mArrowOrientation.m[r][c]);
    // Only the last diagonal entry is set to 1.0 (4096 converted). The fourth row and column
    // otherwise stay zero, so this matrix adds no translation.
    frame[15] = toGLFixed(4096);
    glPushMatrix();
    glTranslatex(toGLFixed(mArrowPosition.x), toGLFixed(mArrowPosition.y), toGLFixed(mArrowPosition.z));
    glMultMatrixx(frame);
    // The translation, then the orientation, then a 15-degree turn about the model's X axis, so
    // the tilt applies in the arrow's own frame.
    glRotatex(toGLFixed(kArrowTiltDegrees * 4096), toGLFixed(4096), 0, 0);
    for (int k = 0; k < mArrowModel->getNumDisplayLists(); ++k)
        if (DisplayList* list = mArrowModel->getDisplayList(k)) list->execute();
    glPopMatrix();
}

bool WordBuilderRace::IsTutorialPresent() const {
    // Only the power-up and word-builder overlays count; any other kind on top lets requests
    // through.
    const int kind = TutorialOverlay::topOverlayKind(GetGameState());
    return kind == TutorialOverlay::KIND_POWERUP || kind == TutorialOverlay::KIND_WORD_BUILDER;
}

void WordBuilderRace::startTutorial(const std::string& text, bool once) {
    if (IsTutorialPresent()) return;
    mTutorialPending = true;
    mTutorialOnce = once;
    mTutorialText = text;
}

// Examples: level 3 gives 2 for any text; level 1 with "cat" gives 1; level 1 with "Cat" or with
// empty text gives 0.
int WordBuilderRace::tutorialMode(int levelId, const std::string& text) {
    if (levelId > 1) return 2;
    return !text.empty() && text[0] >= 'a' && text[0] <= 'z' ? 1 : 0;
}

// A once-only request after the tutorial was played stays waiting (a later
// request replaces it); without an owning state nothing can show it.
void WordBuilderRace::ActivateTutorial() {
    if (!mTutorialPending) return;
    if (mTutorialOnce && isPlayed(TutorialRecord::tiWordBuilder)) return;
    GameState* state = GetGameState();
    if (state == nullptr) return;
    // The overlay is pushed before its mode is set, because the mode is written to the state's
    // static scene for that id.
    state->PushScene(TutorialOverlay::kWordBuilderScene, RA_RENDER, nullptr, nullptr);
    using Curricula = Singleton<CurriculumManager, Tag_Singleton_Manual>;
    CurriculumManager* curricula = Curricula::exists() ? Curricula::instance() : nullptr;
    const Curriculum* curriculum = curricula != nullptr ? curricula->GetCurriculum(GADGET_WORD_BUILDER) : nullptr;
    // Without the manager or the curriculum the level is 0, so the mode depends on the text alone.
    const int level = curriculum != nullptr ? curriculum->getLevelId() : 0;
    // If the static scene is not a WordBuilderTutorialOverlay, the overlay stays pushed with no
    // mode set, and the request is still cleared.
    if (auto* overlay =
            dynamic_cast<WordBuilderTutorialOverlay*>(state->GetStaticScene(TutorialOverlay::kWordBuilderScene)))
        overlay->setMode(tutorialMode(level, mTutorialText));
    mTutorialPending = false;
}

void WordBuilderRace::LaunchPowerupTutorial() {
    // Unlike word-builder requests, nothing is queued here: a request made while an overlay is up,
    // or with no owning state, is lost.
    if (IsTutorialPresent() || isPlayed(TutorialRecord::tiPowerUp)) return;
    if (GameState* state = GetGameState())
        state->PushScene(TutorialOverlay::kPowerupScene, RA_RENDER, nullptr, nullptr);
}
