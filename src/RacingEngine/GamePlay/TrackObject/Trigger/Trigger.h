// Trigger: an invisible oriented box on the track (class 49), an entity of
// the race scene's collision world. Each update it reads the karts whose
// boxes the world finds overlapping its own, confirms each with the kart's
// exact test and tells it that it entered (0), is still inside (1) or left
// (2). The two kinds that the factory chooses by the entry's "function"
// differ only in class.
#pragma once
#include <list>

#include "General/Collision/Opcode/Ice/IceOBB.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TriggerMsgHandle.h"
#include "RacingEngine/Track/TrackObject.h"

class CollisionManager;

class Trigger : public TrackObject, public TypeInfoSupport<Trigger, TriggerMsgHandle, Tag_Concrete_Class> {
public:
    // Enabled and visible, with an empty list; it joins the scene's world
    // only once init has read a valid box.
    Trigger();
    // Leaves the world; no exit messages are sent.
    ~Trigger() override;
    Trigger(const Trigger&) = delete;
    Trigger& operator=(const Trigger&) = delete;

    // The box from "volumewidth", "volumeheight", "volumelength", "worldpos"
    // (at least 3 values) and "transform" (exactly 16), then registration
    // with the scene's collision world. False (traced) for bad arrays or
    // without a scene or world.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // The message pass: exit check over the inside list, then enter and
    // inside messages over the touched list.
    void update(fx32 dt) override;
    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return ECO_Trigger; }

    void GetBoundVolume(OPC::AABB* box) override;
    const OPC::AABB* GetBoundVolume() const override;

    OPC::OBB mBox;
    CollisionManager* mCollisionWorld = nullptr;
    std::list<TriggerMsgHandle*> mInside;

private:
    void exitCheck();
    void enterCheck();
};

class TriggerCameraFix : public Trigger {};
class TriggerAudioPlaySound : public Trigger {};
