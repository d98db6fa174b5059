// A playlist of cues played one after the other, each after its own pause,
// without blocking the caller: the owner adds names and calls update every
// frame.
#pragma once
#include <list>
#include <string>

#include "General/Math/Fixed.h"

class SoundPlayer {
public:
    SoundPlayer() = default;

    virtual void addToPlaylist(const std::string& name, Fixed delay);
    void update(Fixed dt);
    bool isPlayFinish() const { return !mPlaying; }
    // Stops the current cue (in the device's next update) when it plays; the
    // list stays and the next update goes on with it.
    void stop();
    void clear();
    bool isPlaying(const std::string& name) const;
    size_t getPlaylistSize() const { return mPlaylist.size(); }
    const std::string& getCurrentSound() const { return mCurrentSound; }

private:
    struct Entry {
        std::string name;
        Fixed delay;
    };
    std::list<Entry> mPlaylist;
    std::string mCurrentSound;
    bool mPlaying = false;
};
