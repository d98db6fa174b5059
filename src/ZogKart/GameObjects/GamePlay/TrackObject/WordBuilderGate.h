// WordBuilderGate: the shortcut gate of the word-builder race (class 38).
// A solid model across a shortcut that a right answer opens: it rises,
// stays open for a while, waits until no kart of its section stands in it
// and sinks again; karts drive through it while it is not fully closed.
#pragma once
#include <cstdint>

#include "RacingEngine/Physics/Shapes/VORPolygon.h"
#include "RacingEngine/Track/TrackObject.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderGateRes.h"

class WordBuilderGate : public TrackObject {
public:
    enum EState : int32_t { Closed = 0, Opening = 1, Opened = 2, WaitingToClose = 3, Closing = 4 };

    static constexpr fx32 kMaxSpeedAfterHit = 10 * 4096;
    static constexpr fx32 kVisibilityRadius = 10 * 4096;

    // A gate made without a texture manager shares an empty resource.
    explicit WordBuilderGate(WordBuilderGateRes* resource);
    ~WordBuilderGate() override;

    // Placement, group, model id, angle (from "roateangle" in radians),
    // footprint; refused (traced) when the section is outside the track.
    Boolean init(const SResource* entry, TextureManager*) override;
    // Registered as a big object (once), closed, at rest.
    void reset() override;
    void update(fx32 dt) override;
    void render() override;
    // The gate stands where it was put.
    void updatePosition(fx32) override {}
    void updateVisibility() override;
    // Karts only and only while closed: the kart's step against the footprint.
    CollideResult collide(CollideObject* other) override;
    void onCollide(CollideInfo& info) override;
    ECollideObjectType getClass() const override { return ECO_WordBuilderGate; }

    // Starts opening from the current height, from any state.
    void open();
    // No kart of the race stands in the gate's section within the closing
    // distance on both x and z.
    bool checkCanClose() const;
    int getGroupId() const { return mGroupId; }
    EState getState() const { return mState; }
    // The footprint's corners at the position's height.
    const VORPolygon& getFootprint() const { return mPolygon; }

    // The sine-table index of an angle in fx32 degrees, the angle first
    // brought into one turn (negative angles too).
    static uint16_t angleToTableIndex(fx32 degrees);

    WordBuilderGateRes& mRes;
    fx32 mSide = 0;
    fx32 mForward = 0;
    EState mState = Closed;
    fx32 mTimer = 0;
    Vector3Fx mOffset;
    int32_t mGroupId = 0;
    fx32 mAngle = 0;
    uint32_t mGateModelId = 0;
    fx32 mHalfWidth = 20480;
    fx32 mHalfLength = 2048;

private:
    void buildFootprint();
    fx32 openHeight() const;

    VORPolygon mPolygon;
    bool mRegistered = false;
};
