// The main game's race scene forwards to the racing engine's scene.
#include "ZogKart/Race/QZRacingScene.h"

void QZRacingScene::Initialize() { Scene::Initialize(); }
void QZRacingScene::Destroy() { Scene::Destroy(); }
void QZRacingScene::load() { Scene::load(); }
void QZRacingScene::loadTrack() { Scene::loadTrack(); }
