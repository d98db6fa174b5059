// Scene: the race scene as the units below the game see it: its race, its
// track, its texture manager, its billboard and quad services, its general
// collision world, its race-over flag and its message queue. gScene names
// the current race scene, null outside a race.
#pragma once
#include <vector>

#include "General/Math/Boolean.h"

class BillboardService;
class CollisionManager;
class MessageBase;
class QuadRenderService;
class Race;
class TextureManager;
class Track;

class Scene {
public:
    Scene() = default;
    // Queued messages that were never delivered are deleted.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Race* getRace() const { return mRace; }
    // The general collision world; stops with "mCollideWorld" when the
    // scene has none.
    CollisionManager* GetCollideWorld() const;

    // Appends a clone of message to the queue (the poster keeps its own).
    void PostSceneMessage(const MessageBase& message);
    // Delivers the queued messages in posting order to their receivers and
    // deletes them; messages posted meanwhile wait for the next tick.
    void TickMessage();
    int getQueuedMessageCount() const { return static_cast<int>(mMessages.size()); }

    Race* mRace = nullptr;
    Track* mTrack = nullptr;
    TextureManager* mTextureManager = nullptr;
    BillboardService* mBillboardService = nullptr;
    QuadRenderService* mQuadRenderService = nullptr;
    CollisionManager* mCollideWorld = nullptr;
    Boolean mRaceOver = False;
    Boolean mTimeLimitRunning = False;

private:
    std::vector<MessageBase*> mMessages;
};

extern Scene* gScene;
