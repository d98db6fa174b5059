// What the curriculum's sounds and log helpers need to know of the running
// race and its set-up, behind one narrow query interface: the race scene
// installs its answers while a race exists; without them there is no race.
#pragma once

class RaceFacts {
public:
    virtual ~RaceFacts() = default;
    // A race scene with a race exists.
    virtual bool hasRace() const = 0;
    // The race is over (ranks frozen).
    virtual bool isRaceOver() const = 0;
    // The race settings' track (0 to 7 forward, 8 to 15 backwards, 16 the
    // tutorial track) and the player's driver type (0 to 6).
    virtual int trackId() const = 0;
    virtual int playerDriverType() const = 0;
    // The player's kart holds a power-up.
    virtual bool playerHoldsPowerUp() const = 0;
    // The player's kart's count of right jellyfish answers.
    virtual int playerJellyFishRightAnswerNum() const = 0;
    // The word-builder race's reward kind: 0 power-up, 1 boost, 2 shortcut.
    virtual int wordBuilderRewardKind() const = 0;
};

// The installed facts; null while none are.
RaceFacts* GetRaceFacts();
void SetRaceFacts(RaceFacts* facts);
