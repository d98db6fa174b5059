// What a word-part bubble tells the word-builder race's word game when the
// player's kart bursts it: show the gates' answers for the bubble's group,
// and remember that group as the last one collected from.
#pragma once

class WordPartGame {
public:
    virtual ~WordPartGame() = default;
    virtual void showHudForAnswer(int groupId, bool show) = 0;
    virtual void setLastCollectedGroup(int groupId) = 0;
};
