// WordBuilderLetterBubble: the word-part bubble of the word-builder race
// (class 39); its type shares a letter-bubble resource of its own. The kart
// that bursts it carries its word part to the answer testers; for the
// player's kart the race's word game shows the gates' answers, the display
// flies the part into the collected word and the race offers its tutorial.
#pragma once
#include <string>

#include "RacingEngine/GamePlay/TrackObject/LetterBubble.h"

class WordPartGame;

class WordBuilderLetterBubble : public LetterBubble {
public:
    WordBuilderLetterBubble(Scene* scene, LetterBubbleResource* resource) : LetterBubble(scene, resource) {}
    ECollideObjectType getClass() const override { return ECO_WordBuilderLetterBubble; }

    // The placement, then the word game of the registered race.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // A whole bubble gives its part to the kart (and, for the player, the
    // effects above), then bursts.
    void onCollide(CollideInfo& info) override;
    // The part is shown as the bubble's text.
    void setWord(const std::string& part);

    std::string mWordPart;
    WordPartGame* mManager = nullptr;  // not owned
};
