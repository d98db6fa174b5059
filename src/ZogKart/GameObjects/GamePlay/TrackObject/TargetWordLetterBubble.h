// TargetWordLetterBubble: the letter bubble of the target-word race
// (class 19); its type shares one letter-bubble resource. It reports the
// kart that bursts it to its race's word game, and when it comes back it
// shows the letter due at that moment.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/LetterBubble.h"

class TargetWordGame;

class TargetWordLetterBubble : public LetterBubble {
public:
    TargetWordLetterBubble(Scene* scene, LetterBubbleResource* resource) : LetterBubble(scene, resource) {}
    ECollideObjectType getClass() const override { return ECO_TargetWordLetterBubble; }

    // The placement, then the word game of the registered race (made by the
    // race mode before the track objects).
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // A whole bubble reports the kart to the word game, then bursts.
    void onCollide(CollideInfo& info) override;
    // Whole again, then its group shows the due letter.
    void reset() override;

    TargetWordGame* mManager = nullptr;  // not owned
};
