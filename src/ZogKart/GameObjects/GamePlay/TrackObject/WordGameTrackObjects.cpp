// The word games' creators by type.
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"

#include "RacingEngine/GamePlay/TrackObject/TrackObjectCreator.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/Cane.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/Carrousel.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFish.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFishTrigger.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/TargetWordLetterBubble.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/Train.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/TutorialFinishLine.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WaterVolume.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderAnswerTester.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderGate.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderLetterBubble.h"

namespace WordGameTrackObjects {

namespace {

// Makes a kind's shared resource; kinds whose entry has a null resource maker get none.
template <class R>
TOCommonRes* makeResource() {
    return new R();
}

template <class T>
TrackObject* make(Scene*, TOCommonRes*) {
    return new T();
}

template <class T>
TrackObject* makeInScene(Scene* scene, TOCommonRes*) {
    return new T(scene);
}

// The cast assumes the resource passed in was made by the same entry's resource maker, that is, of
// type R.
template <class T, class R>
TrackObject* makeWith(Scene*, TOCommonRes* resource) {
    return new T(static_cast<R*>(resource));
}

template <class T, class R>
TrackObject* makeInSceneWith(Scene* scene, TOCommonRes* resource) {
    return new T(scene, static_cast<R*>(resource));
}

// One track-object type and its creator, which pairs the resource maker (first) with the object
// maker.
struct Entry {
    ETrackObjectType type;
    TrackObjectCreator creator;
};

// Kinds whose objects take the scene use the InScene makers; Cane, JellyFishTrigger,
// TutorialFinishLine and WaterVolume have no resource maker.
const Entry kKinds[] = {
    {TOT_TARGET_WORD_LETTER_BUBBLE,
     {&makeResource<LetterBubbleResource>, &makeInSceneWith<TargetWordLetterBubble, LetterBubbleResource>}},
    {TOT_JELLY_FISH, {&makeResource<JellyFishResources>, &makeWith<JellyFish, JellyFishResources>}},
    {TOT_WORD_BUILDER_GATE, {&makeResource<WordBuilderGateRes>, &makeWith<WordBuilderGate, WordBuilderGateRes>}},
    {TOT_WORD_BUILDER_LETTER_BUBBLE,
     {&makeResource<LetterBubbleResource>, &makeInSceneWith<WordBuilderLetterBubble, LetterBubbleResource>}},
    {TOT_WORD_BUILDER_ANSWER_TESTER,
     {&makeResource<WordBuilderAnswerTesterRes>, &makeWith<WordBuilderAnswerTester, WordBuilderAnswerTesterRes>}},
    {TOT_CANE, {nullptr, &makeInScene<Cane>}},
    {TOT_JELLY_FISH_TRIGGER, {nullptr, &make<JellyFishTrigger>}},
    {TOT_CARROUSEL, {&makeResource<CarrouselResource>, &makeWith<Carrousel, CarrouselResource>}},
    {TOT_TRAIN, {&makeResource<TrainResource>, &makeWith<Train, TrainResource>}},
    {TOT_TUTORIAL_FINISH_LINE, {nullptr, &make<TutorialFinishLine>}},
    {TOT_WATER_VOLUME, {nullptr, &make<WaterVolume>}},
};

}  // namespace

// Registers the address of each entry's creator; kKinds has static storage, so these addresses
// stay valid until Withdraw.
void Register() {
    for (const Entry& e : kKinds) TrackObjectCreators::Register(e.type, &e.creator);
}

// Passes the same type and creator addresses that Register used, so each withdrawal matches its
// registration.
void Withdraw() {
    for (const Entry& e : kKinds) TrackObjectCreators::Withdraw(e.type, &e.creator);
}

}  // namespace WordGameTrackObjects
