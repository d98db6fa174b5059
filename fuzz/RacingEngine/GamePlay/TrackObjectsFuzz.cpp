// Fuzzes building the ring's track objects from a resource tree: every
// entry's type, trigger function, section index and array length comes
// from the input. Input: a 32-bit little-endian length n, then n bytes of
// "main.rdf", then "main.raf" (the seeds are the scenario kit's trees,
// every kind, refused placements, empty lists, letter groups with the
// target-word race's "wordgroupnum", carrousels, canes, trains, water
// volumes and finish lines with bad sizes, speeds, paths and outlines,
// compiled by qzk_rdfc). Each input
// builds tracks 0 and 1 with the word games registered on a ring with
// obstacle paths and a target-word race registered for the letter bubbles,
// gathers the bubbles into their groups, runs the movers' steps and the
// manager's frame passes, resets and lap notices, and releases them; and
// the groups that sit out at each level keep to the group count and never
// neighbour each other.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "General/Collision/CollisionManager.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinMan.h"
#include "RacingEngine/GamePlay/TrackObject/TrackObjectManager.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/TrackObject.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/TargetWordManager.h"
#include "tests/RacingEngine/Race/ObjectKit.h"

namespace {

// The target-word race the bubbles link to; its game has no curriculum.
class WordRace : public GadgetRace {
public:
    RaceType getRaceType() const override { return RT_TARGET_WORD; }
    GadgetManager* getGadgetManager() const override { return const_cast<TargetWordManager*>(&game); }
    GadgetHud* getGadgetHud() const override { return nullptr; }
    TargetWordManager game{RT_TARGET_WORD};
};

// The groups left out at each level of the tree's "wordgroupnum": within
// the groups, in order, never two neighbours.
void checkLeftOut(int groups) {
    for (int level = 0; level <= 6; ++level) {
        const std::vector<int> out =
            TargetWordManager::chooseLeftOutIndexes(groups, TargetWordManager::wantedGroupsAt(level));
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i] < 0 || out[i] >= groups) std::abort();
            if (i > 0 && out[i] - out[i - 1] < 2) std::abort();
        }
    }
}

struct World {
    World() {
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
        WordGameTrackObjects::Register();
        GadgetRace::setCurrent(&race);
        // Triggers join the scene's collision world.
        scene.mCollideWorld = &collisions;
        gScene = &scene;
    }
    // Obstacle paths: 1 between two half-turn points, 2 from a dive point
    // to a half-turn point, 3 of two unmarked points, 0 (the carts' and
    // crates' of the seeds) of three points round the ring.
    objkit::Ring ring{12,
                      {{1, 1, 0, 2, 180},
                       {1, 1, 0, 8, 180},
                       {2, 4, -2, 1, 360},
                       {2, 5, -2, 6, 180},
                       {3, 3, 0, 2, 0},
                       {3, 3, 2, 7, 0},
                       {0, 0, 2, 3, 0},
                       {0, 4, -2, 5, 0},
                       {0, 8, 0, 2, 0}}};
    SResources resources;
    TextureManager textures;
    CollisionManager collisions;
    Scene scene;
    WordRace race;
};

void drive(TrackObjectManager& objects) {
    for (int i = 0; i < objects.getTrackObjectNum(); ++i) objects.getTrackObject(i)->mIsVisible = True;
    objects.reset(-1);
    for (int frame = 0; frame < 3; ++frame) {
        // The movers' own steps (path followers move there).
        CollisionProcessor::sGetInstance()->updatePosition(objkit::kFrame);
        objects.update(objkit::kFrame);
        objects.render();
    }
    objects.resetLapFinished(1);
    objects.reset(ECO_Coin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    uint32_t n;
    std::memcpy(&n, data, 4);
    if (n > size - 4) return 0;
    static World* world = new World;
    SResources::sResource = &world->resources;
    if (world->resources.loadImage(data + 4, static_cast<int32_t>(n), data + 4 + n,
                                   static_cast<int32_t>(size - 4 - n))) {
        TrackObjectManager objects;
        for (int track : {0, 1}) {
            objects.init(&world->scene, static_cast<char>(track), &world->textures);
            TargetWordManager& game = world->race.game;
            game.InitBubbleGroupTank(objects);
            game.UpdateAllBubbles();
            checkLeftOut(static_cast<int>(game.groups().size()));
            drive(objects);
            game.InactivateAllBubbles();
            game.ActivateAllBubbles();
        }
        objects.release();
        objects.release();
        ExtraCoinMan::theMan()->reset();
    }
    world->resources.unload();
    SResources::sResource = nullptr;
    return 0;
}
