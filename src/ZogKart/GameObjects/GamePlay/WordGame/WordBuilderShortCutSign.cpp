// WordBuilderGadgetManager: the trail of green arrows from a right shortcut
// tester along the track to its open gate, built once, shown arrow by arrow
// and drawn until its time runs out.
#include <GLES/gl.h>

#include "General/Debug/Trace.h"
#include "General/Math/FxMtx.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderAnswerTester.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderGate.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/WordBuilderGadgetManager.h"

namespace {

// 1.0 in the fx32 fixed point, where 20480 is 5.0.
constexpr fx32 kOne = 4096;

// One arrow: 2 wide, 3 long, pointing along +z, a little above the road.
const VecFx32 kArrow[3] = {{-kOne, WordBuilderGadgetManager::kArrowLift, -kOne},
                           {kOne, WordBuilderGadgetManager::kArrowLift, -kOne},
                           {0, WordBuilderGadgetManager::kArrowLift, 2 * kOne}};

Vector3Fx unit(Vector3Fx v) {
    v.normalize();
    return v;
}

// The angle whose cosine is c (clamped to [-1, 1]).
Angle arcCos(fx32 c) {
    Angle a;
    a.setAngleByIndex(gAcosIdx(c));
    return a;
}

// Without race data the race counts as forward.
bool backwardsRaceInWordBuilderShortCutSign() {
    return GameLogicData::sm_instance != nullptr && GameLogicData::sm_instance->getRaceSettings().mReverse != 0;
}

// Returns -1 when the walker is on no section, so that value never equals a gate's section.
int sectionOf(const CarOnTrack& walker) { return walker.mLane.mSection != nullptr ? walker.mLane.mSection->mId : -1; }

}  // namespace

// A walker starts at the tester's place and repeatedly steers toward the gate and steps kArrowStep
// along the track, laying one arrow per step. Each arrow continues from the previous arrow's
// direction, and the shown count starts from zero.
void WordBuilderGadgetManager::buildShortCutSign(WordBuilderAnswerTester* tester) {
    if (tester == nullptr || tester->getWordBuilderType() != REWARD_SHORTCUT || gTrackInfo == nullptr) return;
    const auto found = mShortCutGateMap.find(tester->getGroupId());
    if (found == mShortCutGateMap.end()) {
        TRACE("Word builder: shortcut group %d has no gate; no sign\n", tester->getGroupId());
        return;
    }
    const WordBuilderGate* gate = found->second;
    const int gateSection = gate->mTrackSectionIndex;
    const bool reversed = backwardsRaceInWordBuilderShortCutSign();
    CarOnTrack walker;
    walker.init(gTrackInfo->getTrackSection(tester->mTrackSectionIndex), tester->mForward, tester->mSide);
    Vector3Fx arrowDirection = unit(walker.mLane.mLaneDirection);
    int c = tester->mTrackSectionIndex;
    fx32 side = tester->mSide;
    mTriangleCount = 0;
    mShownCount = 0;
    for (;;) {
        // h is the heading, flipped in a backward race. u points from the walker's ground position
        // to the gate, and the angle between them is signed by which side of the walker the gate
        // lies.
        Vector3Fx h = walker.mLane.mLaneDirection;
        if (reversed) h = -h;
        h = unit(h);
        const Vector3Fx u = unit(gate->mPosition - walker.mLane.mGroundPosition);
        Angle a = arcCos(h.dotProduct(u));
        if (gate->mSide - side < 0) a = -a;
        walker.updateCarOnTrack(kArrowStep, a, True, True);
        const int C = sectionOf(walker);
        side = walker.mLane.mSideDistance;
        // The trail stops once the walker leaves the gate's section after being in it, or passes
        // the gate's forward distance inside that section.
        if ((c == gateSection && C != gateSection) ||
            (C == gateSection && walker.mLane.mForwardDistance > gate->mForward))
            break;
        // f is the turn from the last arrow's direction to the gate direction, and the sign of the
        // cross product's y picks its sense.
        Angle f = arcCos(u.dotProduct(arrowDirection));
        if (u.crossProduct(arrowDirection).y > 0) f = -f;
        buildShortCutTriangleVertex(mTriangleCount, f, arrowDirection, walker);
        // The cap of kMaxArrows is the row count of mTriangles.
        if (++mTriangleCount >= kMaxArrows) break;
        c = C;
    }
    mSignTimer = kSignTime;
}

// Flattens the direction onto the ground plane (up × d × up) and turns it about the ground normal.
// It then places the arrow in the side, up and forward basis at the walker's ground point. The
// direction is updated in place for the next arrow.
void WordBuilderGadgetManager::buildShortCutTriangleVertex(int index, const Angle& turn, Vector3Fx& direction,
                                                           const CarOnTrack& at) {
    const Vector3Fx up = unit(at.mLane.mGroundNormal);
    direction = up.crossProduct(direction).crossProduct(up);
    Matrix33Fx rotation;
    rotation.defRotate(up, turn);
    direction = unit(direction * rotation);
    const Vector3Fx side = unit(up.crossProduct(direction));
    MtxFx33 basis = {{{side.x, side.y, side.z}, {up.x, up.y, up.z}, {direction.x, direction.y, direction.z}}};
    const Vector3Fx& p = at.mLane.mGroundPosition;
    for (int v = 0; v < 3; ++v) {
        VecFx32 out;
        MTX_MultVec33(&kArrow[v], &basis, &out);
        // Shifting by 4 turns the 4096-per-unit values into the 16.16 values that GL_FIXED reads,
        // so 4096 becomes 65536.
        mTriangles[index][v * 3 + 0] = (out.x + p.x) << 4;
        mTriangles[index][v * 3 + 1] = (out.y + p.y) << 4;
        mTriangles[index][v * 3 + 2] = (out.z + p.z) << 4;
    }
}

// Culling is off so each arrow draws whatever its winding. The arrows are flat green and
// untextured, and texture, culling and white color are restored afterwards.
void WordBuilderGadgetManager::render() {
    if (mSignTimer <= 0 || mShownCount <= 0) return;
    glDisable(GL_CULL_FACE);
    GLPort::tglDisableClientState_ColorArray();
    GLPort::tglDisableClientState_NormalArray();
    GLPort::tglDisableClientState_TextureCoordArray();
    GLPort::tglEnableClientState_VertexArray();
    glDisable(GL_TEXTURE_2D);
    glColor4ub(0, 255, 0, 255);
    // A vertex buffer left bound would turn the pointer into an offset
    // into that buffer.
    GLPort::tglBindVertexBuffer(0);
    glVertexPointer(3, GL_FIXED, 0, mTriangles);
    // Only the first mShownCount arrows are drawn, with three vertices each.
    glDrawArrays(GL_TRIANGLES, 0, mShownCount * 3);
    GLPort::tglBindVertexBuffer(0);
    GLPort::tglBindIndexBuffer(0);
    glColor4ub(255, 255, 255, 255);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
}
