// anim::AnimModel::render: the matrix palette of each sub-model from the
// posed skeleton and the current model-view matrix, then its display list.
#include <GLES/gl.h>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "RacingEngine/Model/AnimatedModel/AnimModel.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonInstance.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonTemplate.h"

namespace anim {

namespace {

// The GL model-view matrix (16.16, column-major for column vectors, which is
// the row-vector layout of MtxFx44 element for element) as 20.12.
MtxFx44 currentModelView() {
    GLfixed m[16];
    glGetFixedv(GL_MODELVIEW_MATRIX, m);
    MtxFx44 out;
    for (int e = 0; e < 16; ++e) out.m[e / 4][e % 4] = m[e] >> 4;
    return out;
}

}  // namespace

void AnimModel::fillPalette(const SkeletonInstance& instance, const AnimSubModel& sub, const MtxFx44& modelView) {
    const SkeletonTemplate* skeleton = instance.getTemplate();
    for (const BoneRenderInfo& ref : sub.mBones) {
        const int b = ref.mBoneIndex;
        // Checked against the skeleton when the figure was loaded.
        if (b >= instance.getNumTransform()) continue;
        MtxFx44 boneToModel, palette;
        MTX_Concat44(&skeleton->getBone(b).mInverseBind, &instance.getTransform(b), &boneToModel);
        MTX_Concat44(&boneToModel, &modelView, &palette);
        for (int e = 0; e < 16; ++e) DisplayListForGL::GMatrixPaletten[b][e] = Fixed::fromRaw(palette.m[e / 4][e % 4]);
    }
}

void AnimModel::render(const SkeletonInstance& instance, const RenderContext*, int, fx32 alpha, bool dark) const {
    if (instance.getTemplate() == nullptr) return;
    const MtxFx44 modelView = currentModelView();
    for (int k = int(mSubModels.size()) - 1; k >= 0; --k) {
        const AnimSubModel& sub = mSubModels[size_t(k)];
        fillPalette(instance, sub, modelView);
        glPushMatrix();
        glLoadIdentity();
        if (dark) sub.mDisplayList->execute(true);
        else sub.mDisplayList->execute(alphaByte(alpha));
        glPopMatrix();
    }
}

}  // namespace anim
