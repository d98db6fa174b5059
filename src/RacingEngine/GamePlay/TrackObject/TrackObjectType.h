// ETrackObjectType: the "type" member of a placed object, which the
// track-object factory maps to a kind; ITrackObjectFilter: what a race
// installs to keep or skip objects by type before they are made.
#pragma once

enum ETrackObjectType : int {
    TOT_MANGO = 0,
    TOT_CRATE = 1,
    TOT_BOOST_AREA = 2,
    TOT_RAMP = 3,
    TOT_VENDOR_CART = 4,
    TOT_PICNIC_TABLE = 5,
    TOT_SLIDING_CRATE = 6,
    TOT_SHARK = 7,
    TOT_FALLING_OBJECT_AREA = 8,
    TOT_PUSH_AREA = 9,
    TOT_BOUNDING_VOLUME = 10,
    // 11 to 14 name no kind.
    TOT_HIPPO_BELLY = 15,
    TOT_AI_PATH_CROCODILES = 16,
    TOT_BOUNDING_CYLINDER = 17,
    TOT_GIRAFFE = 18,
    // 19 names no kind.
    TOT_SOUND_PLAYER = 20,
    TOT_ONE_WAY_LINE = 21,
    // 22 names no kind.
    TOT_TARGET_WORD_LETTER_BUBBLE = 23,
    TOT_COIN = 24,
    TOT_EXTRA_COIN = 25,
    TOT_EXTRA_COIN_BOX = 26,
    TOT_JELLY_FISH = 27,
    TOT_STATIC_OBSTACLE = 28,
    TOT_WORD_BUILDER_GATE = 29,
    TOT_WORD_BUILDER_LETTER_BUBBLE = 30,
    TOT_WORD_BUILDER_ANSWER_TESTER = 31,
    TOT_CANE = 32,
    TOT_JELLY_FISH_TRIGGER = 33,
    TOT_CARROUSEL = 34,
    TOT_TRAIN = 35,
    TOT_TUTORIAL_FINISH_LINE = 36,
    TOT_TRIGGER = 37,
    TOT_WATER_VOLUME = 38,
    TOT_COUNT = 39,
};

class ITrackObjectFilter {
public:
    virtual ~ITrackObjectFilter() = default;
    // True keeps an object of type, false skips its entry.
    virtual bool filter(ETrackObjectType type) = 0;
};
