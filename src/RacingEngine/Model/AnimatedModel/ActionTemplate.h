// anim::ActionTemplate: an action file (bone count, key-frame count, offset
// of the per-bone table) over its bytes, checked at load: at least one bone
// and one key frame, the table and every animated bone's matrices inside
// the file. A table entry of 0 leaves its bone unanimated. Posing a
// skeleton instance from a play position is interpolate().
//
// The table may also be read per frame (perBone false; no game file uses
// this form): one entry per key frame, each locating the bone count's
// matrices of that frame, handed out whole by animateSimple(). Such an
// action animates no bone through the per-bone operations.
#pragma once
#include <cstdint>
#include <memory>

#include "General/Math/Boolean.h"
#include "General/Math/FxMtx.h"
#include "General/Math/FxVec.h"
#include "RacingEngine/Model/AnimatedModel/FileImage.h"

namespace anim {

class SkeletonInstance;
struct AnimInfo;

class ActionTemplate {
public:
    static constexpr int kHeaderSize = 8;

    // The checked action, or null with *error naming the fault; perBone
    // picks the table's form.
    static std::unique_ptr<ActionTemplate> create(FileImage image, const char** error, bool perBone = true);
    ActionTemplate(const ActionTemplate&) = delete;
    ActionTemplate& operator=(const ActionTemplate&) = delete;

    int getNumBone() const { return mNumBone; }
    int getNumFrame() const { return mNumFrame; }
    // Key frames minus one.
    int getLength() const { return mNumFrame - 1; }
    // Bone b's matrices of frames 0..count-1, null when unanimated; b must
    // lie below the bone count.
    const MtxFx44* getBoneFrames(int b) const;
    const std::string& getName() const { return mImage.name(); }

    // Poses the instance at the info's two frames (each clamped into
    // 0..frames-1) and fraction: every bone's local transform (the rest
    // transform when unanimated; rotations slerped, translations lerped)
    // concatenated with its parent's world transform. The bone counts of
    // the action and the instance must agree (the figure checks at load).
    void interpolate(SkeletonInstance* instance, const AnimInfo* info, Boolean) const;
    // Unless the info has ended: every animated bone's matrix of the info's
    // frame (clamped into 0..frames-1) as the instance's matrix, without
    // parents and without interpolation. Instance and action bone counts
    // must agree.
    void animateSingle(SkeletonInstance* instance, const AnimInfo* info) const;
    // A placeholder of the playback interface; does nothing.
    void animate() const {}
    // The translation row of the first bone's first matrix; zero when the
    // first bone is unanimated.
    VecFx32 getRefPoint() const;
    // Per-frame form, unless the info has ended: matrices := the bone
    // matrices of the info's frame (clamped into 0..frames-1; null when its
    // entry is 0) and count := the action's bone count. Otherwise both are
    // left as they were.
    void animateSimple(const AnimInfo* info, const MtxFx44*& matrices, const int*& count) const;
    bool isPerBone() const { return mPerBone; }

private:
    ActionTemplate(FileImage image, bool perBone) : mImage(std::move(image)), mPerBone(perBone) {}
    const char* check();
    // The table entry at index as a matrix pointer; null for 0.
    const MtxFx44* entry(int index) const;

    FileImage mImage;
    int mNumBone = 0;
    int mNumFrame = 0;
    int32_t mTable = 0;
    bool mPerBone = true;
};

}  // namespace anim
