// The current race scene, its message queue, and its race's karts as the
// collision pass below the race walks them.
#include "RacingEngine/Race/Scene/Scene.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/MessageBase.h"
#include "RacingEngine/Race/Scene/MessageHandler.h"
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
