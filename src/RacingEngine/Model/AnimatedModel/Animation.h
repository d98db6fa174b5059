// Animation: the player of one skinned figure. It owns the figure's action
// kit (action id -> action file), its skeleton instance and the play info;
// the skeleton, actions and model are shared through the banks. Each frame
// the owner calls update(dt), which advances the play info and poses the
// skeleton between two key frames, and render(), which draws the model
// through the matrix palette. Owners may write the play info's rate, hold
// and reverse flags and begin position (getAnimInfo()).
//
// A figure whose skeleton is missing or refused is refused as a whole (it
// neither plays nor draws); a refused or unfitting model is not drawn; an
// action that is refused or does not cover the skeleton's bones is left out
// of the kit. Changing to an action id that the kit lacks leaves no current
// action, ended, with the pose kept, and warns once.
#pragma once
#include <utility>
#include <vector>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/FileId.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Model/AnimatedModel/ActionKit.h"
#include "RacingEngine/Model/AnimatedModel/AnimInfo.h"
#include "RacingEngine/Model/AnimatedModel/RenderContext.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonInstance.h"

class TextureManager;

namespace anim {
class ActionTemplate;
class AnimModel;
class SkeletonTemplate;
}  // namespace anim

class Animation {
public:
    // Play modes of changeAction.
    static constexpr int kModeNormal = 0x100, kModeLoop = 0x200, kModeBounce = 0x400;

    Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Loads from the figure resource: the model "playermodel" with the
    // material "playermaterial" (player) or "aimodel" with "aimaterial",
    // the "skeleton", the action files "animation" with their ids
    // "animation_table". False when the figure is refused.
    bool init(TextureManager* textures, const SResource* figure, Boolean player);
    // The same from explicit ids; element i of actions and ids belong together.
    bool init(TextureManager* textures, FileId model, FileId skeleton, const SResource* material,
              const SArray<FileId>& actions, const SArray<int32_t>& ids);
    // The resource name inside the resource group of the engine resource
    // tree's top resource (the group is looked up first); false when either
    // is missing or the figure is refused.
    bool init(TextureManager* textures, const char* name, const char* group, Boolean player);
    // Binds the skeleton instance to skeleton only (nothing else is loaded).
    void initSkeleton(const anim::SkeletonTemplate* skeleton);
    // The same from vectors (figures made without a resource tree).
    bool init(TextureManager* textures, FileId model, FileId skeleton, const SResource* material,
              const std::vector<std::pair<int, FileId>>& kit);

    // Plays actionId from its start in mode (kModeLoop, kModeBounce, else
    // normal); with force 0 the current action id keeps its place.
    void changeAction(int actionId, int mode = kModeNormal, int force = 0);
    // Advances the play info and poses the skeleton unless the action has
    // ended or is held.
    void update(fx32 dt, Boolean highDetail = Boolean());
    // Draws the posed model (alpha 0..4096, or the darkened look); the
    // context and the int are handed on to the model, which ignores them.
    void render(const RenderContext* context, int param, fx32 alpha, bool dark) const;

    anim::AnimInfo& getAnimInfo() { return mInfo; }
    const anim::AnimInfo& getAnimInfo() const { return mInfo; }
    // Reset with the play info by changeAction, not otherwise used.
    const anim::AnimInfo& getSecondAnimInfo() const { return mInfo2; }
    const anim::SkeletonInstance& getSkeletonInstance() const { return mSkeleton; }
    const anim::ActionTemplate* getCurrentAction() const { return mAction; }
    const anim::AnimModel* getModel() const { return mModel; }
    const anim::ActionKit& getActionKit() const { return mKit; }
    bool isLoaded() const { return mSkeleton.getTemplate() != nullptr; }
    bool isFinished() const { return mFinished; }
    int getLastFrame() const { return mLastFrame; }

private:
    // The kit's action of actionId when loaded and covering the skeleton.
    anim::ActionTemplate* actionOf(int actionId) const;
    bool loadSkeleton(FileId skeleton);
    void loadModel(TextureManager* textures, FileId model, const SResource* material);
    void addAction(int actionId, FileId file);
    void pose();
    static anim::AnimInfo secondInfo();

    anim::ActionKit mKit;
    anim::SkeletonInstance mSkeleton;
    anim::AnimInfo mInfo;
    anim::AnimInfo mInfo2 = secondInfo();
    anim::AnimModel* mModel = nullptr;
    anim::ActionTemplate* mAction = nullptr;
    int mLastFrame = -1;
    bool mFinished = false;
};
