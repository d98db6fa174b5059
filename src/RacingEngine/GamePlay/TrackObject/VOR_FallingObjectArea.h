// VOR_FallingObjectArea: a rectangle of road over which rocks or coconuts
// keep dropping (class 10). It owns an emitter whose objects fly from a
// point above the area's centre to random points of the area; it reports
// no hit of its own. The kinds' settings and the shadow model are
// program-wide, prepared by the first area and freed by release.
#pragma once
#include <cstdint>

#include "RacingEngine/GamePlay/TrackObject/FallingObjectInfo.h"
#include "RacingEngine/GamePlay/TrackObject/FallingObjectRes.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/VOR_StaticAreaTrackObject.h"

class VOR_FallingObjectEmitter;

class VOR_FallingObjectArea : public VOR_StaticAreaTrackObject {
public:
    enum Kind : int32_t { KIND_ROCK = 0, KIND_COCONUT = 1, KIND_COUNT = 2 };

    // The two kinds' records followed by the shadow model.
    struct Resources {
        FallingObjectInfo mInfo[KIND_COUNT];
        FallingObjectRes mShadow;
    };

    VOR_FallingObjectArea() { ++smAreaCount; }
    ~VOR_FallingObjectArea() override;

    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return ECO_FallingObjectArea; }
    // Placement, target box, the kind's settings and the object count, then
    // reset(). False (traced) for a section the track lacks; a kind other
    // than rock or coconut, or a zero interval multiplier, leaves the area
    // without objects (traced).
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Back in its sub-space with a new emitter and all objects made anew.
    void reset() override;
    // The emitter's step, then at most one dead object recycled.
    void update(fx32 dt) override;
    void render() override;
    // Emitter and objects deleted; the program-wide settings freed by the
    // last area alive (areas of a new list, made before the old list goes,
    // keep them).
    void release() override;

    void initRocks(const SResource* config, TextureManager* textures);
    void initCoconuts(const SResource* config, TextureManager* textures);
    void initCrocodiles(const SResource*, TextureManager*) {}
    // The program-wide records' preparation (kind ids, radius 1.0) and the
    // shadow model, without touching the prepared flag.
    static void initResources(TextureManager* textures);
    // Frees the program-wide records and model and clears the prepared
    // flag, so that the next area prepares them again.
    static void releaseResources();
    // A random point of the target box, x drawn before z.
    Vector3Fx createTargetPos() const;
    // The record of the area's kind; null for a kind with no record.
    FallingObjectInfo* kindInfo() const;

    static Resources smResources;
    static Boolean smIsParamInited;
    // Areas alive.
    static int32_t smAreaCount;

    VOR_FallingObjectEmitter* mEmitter = nullptr;
    int32_t mObjectCount = 0;
    int32_t mKind = 0;
    fx32 mMinX = 0;
    fx32 mMinZ = 0;
    fx32 mMaxX = 0;
    fx32 mMaxZ = 0;
    fx32 mTargetHeight = 0;
    fx32 mSpeed = 0;
    fx32 mMaxSpinSpeed = 0;
    fx32 mMinSpinSpeed = 0;
    fx32 mDropHeight = 0;
    fx32 mInterval = 0;

private:
    // The kind's record filled from node name of config (textures, curve
    // and effect nodes by the given names) unless it already has a texture.
    void initKind(const SResource* config, TextureManager* textures, const char* node, const char* curve,
                  const char* effect);
    // The road frame and the corners of the rectangle at the placement.
    void placeCorners(fx32 side, fx32 forward, Vector3Fx (&corners)[4]);
    // "maxnum" over the kind's interval multiplier, at most the emitter's
    // slots.
    void countObjects(int32_t maxnum);

    static TextureManager* smTextures;
};
