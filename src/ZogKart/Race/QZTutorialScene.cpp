// The driving-school race scene forwards to the racing engine's scene.
#include "ZogKart/Race/QZTutorialScene.h"

void QZTutorialScene::Initialize() { Scene::Initialize(); }
void QZTutorialScene::Destroy() { Scene::Destroy(); }
void QZTutorialScene::load() { Scene::load(); }
void QZTutorialScene::loadTrack() { Scene::loadTrack(); }
