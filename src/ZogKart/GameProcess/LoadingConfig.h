// The loading screen's configuration: for each kind of load a splash
// picture and the tips (picture, position, spoken line) one of which is
// shown, read once at start-up from the text "LoadingConfig".
#pragma once
#include <list>
#include <string>

// Index into the nine loading blocks.
typedef int LoadingType;

struct TipResource {
    std::string image;
    int x = 0;
    int y = 0;
    std::string voice;  // the cue spoken with the tip; empty for none
};

struct LoadingResource {
    std::string splash;
    std::list<TipResource> tips;
};

constexpr int kLoadingBlockCount = 9;
extern LoadingResource _LoadingResources[kLoadingBlockCount];

// True, with x and y set, only when text holds exactly two runs of digits.
bool ParseLocation(const std::string& text, int& x, int& y);
// One tip line "image@[x,y]^voice" (the voice part optional).
bool ParseTipResource(TipResource& tip, const std::string& line);
// Fills at most limit blocks from text; the number of blocks read (one more
// when the text ends inside a block). A tip line that does not parse stops
// the program.
int ParseLoadingConfig(const char* text, LoadingResource* blocks, int limit);
