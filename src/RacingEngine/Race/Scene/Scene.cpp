// The current race scene and its message queue.
#include "RacingEngine/Race/Scene/Scene.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Race/Scene/MessageBase.h"
#include "RacingEngine/Race/Scene/MessageHandler.h"

Scene* gScene = nullptr;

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
