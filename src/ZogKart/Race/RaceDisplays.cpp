// The race modes' heads-up displays behind their creation hooks.
#include "ZogKart/Race/RaceDisplays.h"

#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/Race/TargetWordRace.h"
#include "ZogKart/UI/Hud_TargetWord.h"
#include "ZogKart/UI/TargetWordView.h"

namespace RaceDisplays {

namespace {

TargetWordRace::HudMaker gSavedTargetWordHud = nullptr;

}  // namespace

RaceHud* MakeTargetWordHud(TargetWordRace& race, TextureManager* textures) {
    Hud_TargetWord* hud = new Hud_TargetWord();
    hud->init(textures);
    hud->setWordGame(dynamic_cast<TargetWordView*>(race.getGadgetManager()));
    return hud;
}

void Register() {
    if (TargetWordRace::sMakeHud == &MakeTargetWordHud) return;
    gSavedTargetWordHud = TargetWordRace::sMakeHud;
    TargetWordRace::sMakeHud = &MakeTargetWordHud;
}

void Withdraw() {
    if (TargetWordRace::sMakeHud != &MakeTargetWordHud) return;
    TargetWordRace::sMakeHud = gSavedTargetWordHud;
    gSavedTargetWordHud = nullptr;
}

}  // namespace RaceDisplays
