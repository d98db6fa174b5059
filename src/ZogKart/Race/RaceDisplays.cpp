// The race modes' heads-up displays behind their creation hooks.
#include "ZogKart/Race/RaceDisplays.h"

#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/TargetWordView.h"
#include "ZogKart/Race/JellyFishRace.h"
#include "ZogKart/Race/TargetWordRace.h"
#include "ZogKart/Race/WordBuilderRace.h"
#include "ZogKart/UI/HudManager.h"
#include "ZogKart/UI/Hud_JellyFish.h"
#include "ZogKart/UI/Hud_TargetWord.h"
#include "ZogKart/UI/Hud_WordBuilder.h"

namespace RaceDisplays {

namespace {

// Hooks found installed when Register ran, restored by Withdraw; null while none is saved.
TargetWordRace::HudMaker gSavedTargetWordHud = nullptr;
WordBuilderRace::HudMaker gSavedWordBuilderHud = nullptr;
JellyFishRace::HudMaker gSavedJellyFishHud = nullptr;

}  // namespace

// The word game goes through dynamic_cast, so the display gets null when the race has no game or
// its game is no TargetWordView.
RaceHud* MakeTargetWordHud(TargetWordRace& race, TextureManager* textures) {
    Hud_TargetWord* hud = new Hud_TargetWord();
    hud->init(textures);
    hud->setWordGame(dynamic_cast<TargetWordView*>(race.getGadgetManager()));
    return hud;
}

RaceHud* MakeWordBuilderHud(WordBuilderRace&, TextureManager* textures) {
    Hud_WordBuilder* hud = new Hud_WordBuilder();
    hud->init(textures);
    return hud;
}

RaceHud* MakeJellyFishHud(JellyFishRace&, TextureManager* textures) {
    Hud_JellyFish* hud = new Hud_JellyFish();
    hud->init(textures);
    return hud;
}

// Each hook is replaced only when it is not already ours, so a second Register keeps the first
// saved hook instead of saving our own maker for Withdraw to restore.
void Register() {
    if (JellyFishRace::sMakeHud != &MakeJellyFishHud) {
        gSavedJellyFishHud = JellyFishRace::sMakeHud;
        JellyFishRace::sMakeHud = &MakeJellyFishHud;
    }
    if (WordBuilderRace::sMakeHud != &MakeWordBuilderHud) {
        gSavedWordBuilderHud = WordBuilderRace::sMakeHud;
        WordBuilderRace::sMakeHud = &MakeWordBuilderHud;
    }
    if (TargetWordRace::sMakeHud == &MakeTargetWordHud) return;
    gSavedTargetWordHud = TargetWordRace::sMakeHud;
    TargetWordRace::sMakeHud = &MakeTargetWordHud;
}

// A hook is restored only while ours is still installed; if another replaced it since, that one
// stays and the saved hook is kept.
void Withdraw() {
    if (JellyFishRace::sMakeHud == &MakeJellyFishHud) {
        JellyFishRace::sMakeHud = gSavedJellyFishHud;
        gSavedJellyFishHud = nullptr;
    }
    if (WordBuilderRace::sMakeHud == &MakeWordBuilderHud) {
        WordBuilderRace::sMakeHud = gSavedWordBuilderHud;
        gSavedWordBuilderHud = nullptr;
    }
    if (TargetWordRace::sMakeHud != &MakeTargetWordHud) return;
    TargetWordRace::sMakeHud = gSavedTargetWordHud;
    gSavedTargetWordHud = nullptr;
}

}  // namespace RaceDisplays
