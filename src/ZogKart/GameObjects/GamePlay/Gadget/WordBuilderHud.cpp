// The registered race's display as a word-builder display.
#include "ZogKart/GameObjects/GamePlay/Gadget/WordBuilderHud.h"

#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"

WordBuilderHud* WordBuilderHud::current() {
    GadgetRace* race = GadgetRace::current();
    return race != nullptr ? dynamic_cast<WordBuilderHud*>(race->getGadgetHud()) : nullptr;
}
