// The current race scene, its message queue, its race's karts as the
// collision pass below the race walks them, and the scene and its race as
// the karts below it see them.
#include "RacingEngine/Race/Scene/Scene.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/KartRace.h"
#include "RacingEngine/Car/Parts/MessageBase.h"
#include "RacingEngine/Car/Parts/MessageHandler.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Track/CollisionKarts.h"

Scene* gScene = nullptr;

namespace {

// The karts of the current scene's race, registered when the program loads
// this file (the one that defines gScene), so that they are there wherever a
// race scene can exist.
class CurrentSceneKarts final : public CollisionKarts {
public:
    CurrentSceneKarts() { Register(this); }
    ~CurrentSceneKarts() override { Withdraw(this); }
    CurrentSceneKarts(const CurrentSceneKarts&) = delete;
    CurrentSceneKarts& operator=(const CurrentSceneKarts&) = delete;
    int getLoadedCarNum() const override {
        return gScene != nullptr && gScene->getRace() != nullptr ? gScene->getRace()->getLoadedCarNum() : 0;
    }
    CollideObject* getCarByIndex(int i) const override { return gScene->getRace()->getCarByIndex(i); }
    const Vector3Fx& getCarPosition(int i) const override { return gScene->getRace()->getCarByIndex(i)->mPosition; }
};

CurrentSceneKarts gCurrentSceneKarts;

// The current scene and its race as the karts see them, registered beside
// the karts above for the same reason.
class CurrentSceneRace final : public KartRace {
public:
    CurrentSceneRace() { Register(this); }
    ~CurrentSceneRace() override { Withdraw(this); }
    CurrentSceneRace(const CurrentSceneRace&) = delete;
    CurrentSceneRace& operator=(const CurrentSceneRace&) = delete;
    bool hasScene() const override { return gScene != nullptr; }
    bool hasRace() const override { return race() != nullptr; }
    bool isRaceOver() const override { return race() != nullptr && race()->isRaceOver(); }
    bool isSceneRaceOver() const override { return gScene != nullptr && gScene->mRaceOver; }
    fx32 getRaceTime() const override { return race() != nullptr ? race()->mRaceTime : 0; }
    int getCarNum() const override { return race() != nullptr ? static_cast<int>(race()->mCars.size()) : 0; }
    Car* getCarByIndex(int i) const override { return race()->mCars[static_cast<std::size_t>(i)]; }
    fx32 getTargetDistance(const Car* a, const Car* b) const override { return gScene->getTargetDistance(a, b); }
    CollisionManager* GetCollideWorld() const override {
        return gScene != nullptr ? gScene->GetCollideWorld() : nullptr;
    }
    TextureManager* getTextureManager() const override { return gScene != nullptr ? gScene->mTextureManager : nullptr; }
    void PostSceneMessage(const MessageBase& message) override {
        if (gScene != nullptr) gScene->PostSceneMessage(message);
    }
    void NotifyRaceLapFinished(unsigned lap) override {
        if (race() != nullptr) gScene->NotifyRaceLapFinished(lap);
    }

private:
    static Race* race() { return gScene != nullptr ? gScene->getRace() : nullptr; }
};

CurrentSceneRace gCurrentSceneRace;

}  // namespace

Scene::~Scene() { dropMessages(); }

void Scene::dropMessages() {
    for (MessageBase* m : mSceneMessages) delete m;
    mSceneMessages.clear();
}

CollisionManager* Scene::GetCollideWorld() const {
    QZK_ASSERT_MSG(mCollideWorld != nullptr, "mCollideWorld");
    return mCollideWorld;
}

void Scene::PostSceneMessage(const MessageBase& message) { mSceneMessages.push_back(message.Clone()); }

void Scene::TickMessage(fx32) {
    std::vector<MessageBase*> due;
    due.swap(mSceneMessages);
    for (MessageBase* m : due) {
        if (m->mReceiver != nullptr) m->mReceiver->HandleMsg(*m);
        delete m;
    }
}
