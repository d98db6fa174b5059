// GameMessage: the names of the game world's message ids. The game defines
// no named messages, so every id has the undefined name and every name the
// id 0.
#pragma once

class GameMessage {
public:
    static const char* getGameMessageName(unsigned id);
    static unsigned getGameMessageFromName(const char* name);
};
