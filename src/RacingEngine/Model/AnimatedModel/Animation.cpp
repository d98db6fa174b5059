// Animation: loading a figure through the banks, changing actions and the
// frame update.
#include "RacingEngine/Model/AnimatedModel/Animation.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Model/AnimatedModel/AnimBanks.h"

using anim::ActionBank;
using anim::AnimModelBank;
using anim::SkeletonBank;

bool Animation::init(TextureManager* textures, const SResource* figure, Boolean player) {
    if (figure == nullptr) {
        TRACE("Warning: a figure without its resource is refused\n");
        return false;
    }
    // The player flag picks only the model and material names; the skeleton and the action lists
    // are the same for both.
    const bool p = bool(player);
    const SResource* material = figure->getResource(MemberName(p ? "playermaterial" : "aimaterial"));
    return init(textures, figure->getFileId(MemberName(p ? "playermodel" : "aimodel")),
                figure->getFileId(MemberName("skeleton")), material, figure->getFileIdArray(MemberName("animation")),
                figure->getInt32Array(MemberName("animation_table")));
}

bool Animation::init(TextureManager* textures, const char* name, const char* group, Boolean player) {
    // Each lookup gives null when the link before it is missing, and the resource overload then
    // refuses the null figure with its warning.
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* g = root != nullptr && group != nullptr ? root->getResource(MemberName(group)) : nullptr;
    const SResource* figure = g != nullptr && name != nullptr ? g->getResource(MemberName(name)) : nullptr;
    return init(textures, figure, player);
}

void Animation::initSkeleton(const anim::SkeletonTemplate* skeleton) { mSkeleton.init(skeleton); }

anim::AnimInfo Animation::secondInfo() {
    anim::AnimInfo info;
    // Starts ended, so the second info reads as finished until a changeAction resets it.
    info.mFlags = anim::AnimInfo::kTypeNormal | anim::AnimInfo::kEnded;
    return info;
}

bool Animation::init(TextureManager* textures, FileId model, FileId skeleton, const SResource* material,
                     const SArray<FileId>& actions, const SArray<int32_t>& ids) {
    // A count mismatch only warns: pairs are formed up to the shorter array, e.g. 5 files and 4
    // ids give 4 actions.
    if (actions.getLength() != ids.getLength())
        TRACE("Warning: a figure has %d action files for %d action ids\n", int(actions.getLength()),
              int(ids.getLength()));
    std::vector<std::pair<int, FileId>> kit;
    for (int i = 0; i < actions.getLength() && i < ids.getLength(); ++i) kit.emplace_back(ids[i], actions[i]);
    return init(textures, model, skeleton, material, kit);
}

bool Animation::init(TextureManager* textures, FileId model, FileId skeleton, const SResource* material,
                     const std::vector<std::pair<int, FileId>>& kit) {
    mKit.initSpace(int(kit.size()));
    // Model and current action are cleared before loading, so a refusal below leaves neither from
    // the previous figure.
    mModel = nullptr;
    mAction = nullptr;
    mSkeleton.freeSpace();
    // The skeleton loads first because the model and every action are checked against its
    // transform count.
    if (!loadSkeleton(skeleton)) return false;
    loadModel(textures, model, material);
    for (const auto& [id, file] : kit) addAction(id, file);
    return true;
}

bool Animation::loadSkeleton(FileId skeleton) {
    SkeletonBank* bank = SkeletonBank::sSkeBankInstance;
    const anim::SkeletonTemplate* s = bank != nullptr ? bank->load(skeleton) : nullptr;
    if (s == nullptr) {
        TRACE("Warning: a figure without its skeleton (file %d) is refused\n", int32_t(skeleton));
        return false;
    }
    mSkeleton.init(s);
    return true;
}

void Animation::loadModel(TextureManager* textures, FileId model, const SResource* material) {
    AnimModelBank* bank = AnimModelBank::sAniMdlBankInstance;
    anim::AnimModel* m = bank != nullptr ? bank->load(model, material, textures) : nullptr;
    if (m == nullptr) return;
    // Every referenced bone needs a transform: e.g. a highest index of 20 against 20 transforms
    // refuses the model, which then stays undrawn.
    if (m->getMaxBoneIndex() >= mSkeleton.getNumTransform()) {
        TRACE("Warning: the model %s names a bone its skeleton lacks and is not drawn\n", m->getName().c_str());
        return;
    }
    mModel = m;
}

void Animation::addAction(int actionId, FileId file) {
    ActionBank* bank = ActionBank::sActBankInstance;
    const anim::ActionTemplate* a = bank != nullptr ? bank->load(file) : nullptr;
    if (a == nullptr) return;
    if (a->getNumBone() != mSkeleton.getNumTransform()) {
        TRACE("Warning: the action %s covers %d bones of a skeleton of %d and is left out\n", a->getName().c_str(),
              a->getNumBone(), mSkeleton.getNumTransform());
        return;
    }
    // The file id is the kit's value; a duplicate action id keeps the first file.
    if (!mKit.insert(actionId, int32_t(file)))
        TRACE("Warning: the figure lists action %d twice; the first file plays\n", actionId);
}

anim::ActionTemplate* Animation::actionOf(int actionId) const {
    ActionBank* bank = ActionBank::sActBankInstance;
    if (bank == nullptr || !isLoaded()) return nullptr;
    const int32_t* file = mKit.find(actionId);
    if (file == nullptr) return nullptr;
    // The bank is searched by the file id cut to 16 bits on each change, and the bone count is
    // checked again, so an entry the bank no longer fits yields no action.
    anim::ActionTemplate* a = bank->find(int16_t(*file));
    return a != nullptr && a->getNumBone() == mSkeleton.getNumTransform() ? a : nullptr;
}

void Animation::changeAction(int actionId, int mode, int force) {
    // Without force, asking for the playing id leaves position and mode untouched.
    if (force == 0 && actionId == mInfo.mActionId) return;
    mAction = actionOf(actionId);
    if (mAction == nullptr) {
        TRACE("Warning: the figure has no action %d\n", actionId);
        // Length 0 and kEnded; update then returns early with no action, so the last pose stays.
        mInfo.reset(actionId, 0);
        mInfo2.reset(actionId, 0);
        mInfo.mFlags |= anim::AnimInfo::kEnded;
        mFinished = true;
        return;
    }
    // The length is the last key frame's index times 4096; e.g. 10 key frames give 36864.
    mInfo.reset(actionId, (mAction->getNumFrame() - 1) * 4096);
    mInfo2.reset(actionId, mInfo.mLength);
    // A new action is posed at its first update, even one that ends there.
    mFinished = false;
    // The mode values equal AnimInfo's type bits; any other mode keeps reset's normal type.
    if (mode == kModeLoop) mInfo.setTypeLoop();
    if (mode == kModeBounce) mInfo.setTypeBounce();
}

void Animation::pose() { mAction->interpolate(&mSkeleton, &mInfo, Boolean()); }

void Animation::update(fx32 dt, Boolean) {
    if (mAction == nullptr) return;
    mInfo.update(dt);
    if (!mFinished) {
        // An unfinished action is posed before the check, so the update in which it ends or is
        // held still poses once.
        pose();
        mFinished = mInfo.mHold != 0 || mInfo.isEnded();
    } else {
        // A finished action poses again only after its hold and ended flags are cleared, e.g. by
        // setGoBackState or by clearing mHold.
        mFinished = mInfo.mHold != 0 || mInfo.isEnded();
        if (!mFinished) pose();
    }
    mLastFrame = mInfo.mFrame;
}

void Animation::render(const RenderContext* context, int param, fx32 alpha, bool dark) const {
    // Drawing needs both a fitting model and a loaded skeleton.
    if (mModel != nullptr && isLoaded()) mModel->render(mSkeleton, context, param, alpha, dark);
}
