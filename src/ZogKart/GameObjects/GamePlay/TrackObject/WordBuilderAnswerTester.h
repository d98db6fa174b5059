// WordBuilderAnswerTester: the answer tester of the word-builder race
// (class 40): an invisible sphere beside the road that carries one
// candidate answer of its group. A kart that drives through it carrying a
// word part has the answer judged by the race's word game.
#pragma once
#include <cstdint>
#include <string>

#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"
#include "RacingEngine/Track/TrackObject.h"

class Car;
class WordBuilderAnswerGame;

class WordBuilderAnswerTesterRes : public TOCommonRes {
public:
    static constexpr fx32 kRadius = 14336;  // 3.5
    void init(TextureManager*) override { mRadius = kRadius; }
    fx32 mRadius = kRadius;
};

class WordBuilderAnswerTester : public TrackObject {
public:
    // The sphere's centre above the tester's position.
    static constexpr fx32 kCentreHeight = 6144;  // 1.5

    explicit WordBuilderAnswerTester(WordBuilderAnswerTesterRes* resource);

    // Section, side and forward distance, group and type ("wordbuildertype"
    // counts 1 to 3); refused (traced) for a section outside the track or
    // a type outside 1 to 3.
    Boolean init(const SResource* entry, TextureManager*) override;
    // Filed again in its section's collision sub-space.
    void reset() override;
    void update(fx32) override { updateVisibility(); }
    void updateVisibility() override;
    // A kart of its section whose move of this frame meets the sphere.
    CollideResult collide(CollideObject* other) override;
    // A carried word part is judged; the kart's part is cleared either way.
    void onCollide(CollideInfo& info) override;
    ECollideObjectType getClass() const override { return ECO_WordBuilderAnswerTester; }

    void setAnswer(const std::string& answer) { mAnswer = answer; }
    const std::string& getAnswer() const { return mAnswer; }
    int getGroupId() const { return mGroupId; }
    // 0 power-up, 1 boost, 2 shortcut.
    int getWordBuilderType() const { return mWordBuilderType; }
    // In a backwards race the positive side is the left.
    bool isOnTheTrackLeft() const;
    // Visible, its answer shown, not at the kart's own place and ahead of
    // the kart's direction of travel.
    bool testNeedRenderAnswer(const Car* kart) const;

    WordBuilderAnswerTesterRes& mRes;
    fx32 mForward = 0;
    fx32 mSide = 0;
    int32_t mGroupId = 0;
    int32_t mWordBuilderType = 0;
    int32_t mAnswerId = -1;
    std::string mAnswer;
    bool mAnswerShown = false;
    WordBuilderAnswerGame* mManager = nullptr;
};
