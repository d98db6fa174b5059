// The window's sound: what the audio stand-in's channels play, mixed, goes
// to SDL2's audio output as the play goes on, a little behind the picture so
// that the output does not run dry between frames.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

class HostAudio {
public:
    // Sample rate of the mix played (stereo, 16-bit).
    static const int kRate = 22050;

    HostAudio() = default;
    ~HostAudio();
    HostAudio(const HostAudio&) = delete;
    HostAudio& operator=(const HostAudio&) = delete;

    // Opens the default output and starts the stand-in's mix; false with a
    // message when there is no output (the play then goes on silent).
    bool open(std::string& error);
    // Queues the mix made since the last call; the output starts once a
    // little of it is waiting.
    void pump();
    // Lets what is queued play out, then closes the output.
    void finish();

private:
    static void fill(void* self, uint8_t* stream, int length);
    void close();

    uint32_t mDevice = 0;
    bool mStarted = false;
    uint64_t mNextFrame = 0;  // the mix's first frame not yet queued
    std::vector<int16_t> mSamples;
    // Samples made and not yet taken by the output, shared with SDL's thread.
    std::mutex mLock;
    std::condition_variable mMade;
    std::deque<int16_t> mQueue;
    bool mFinishing = false;
};
