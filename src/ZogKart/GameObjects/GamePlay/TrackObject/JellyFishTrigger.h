// JellyFishTrigger: a track section that, while the player's kart is in
// it, releases (type 0) or freezes (type 1) the jellyfish of one id
// (class 42). Triggers of any other type are refused when placed.
#pragma once
#include <cstdint>

#include "RacingEngine/Track/TrackObject.h"

class JellyFishTrigger : public TrackObject {
public:
    enum TriggerType : int32_t { Release = 0, Freeze = 1 };

    CollideResult collide(CollideObject* other) override;
    void onCollide(CollideInfo&) override { onTrigger(); }
    ECollideObjectType getClass() const override { return ECO_JellyFishTrigger; }
    // "tracksectionindex", "triggertojellyfishid" and "triggertype"; False
    // (traced) for a section outside the track or another type.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Into the collision sub-space of its section.
    void reset() override;
    // Releases or freezes every jellyfish of the race with the target id.
    void onTrigger();

    int getTargetId() const { return mTargetId; }
    int getTriggerType() const { return mTriggerType; }

private:
    int32_t mTargetId = 0;
    int32_t mTriggerType = Release;
};
