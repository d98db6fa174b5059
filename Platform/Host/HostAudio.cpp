// The window's sound through SDL2's queued audio output.
#include "Platform/Host/HostAudio.h"

#include <chrono>
#include <thread>

#include <SDL2/SDL.h>

#include "Platform/AudioMPI.h"

namespace {

const int kChannels = 2;
const uint32_t kBytesPerFrame = kChannels * sizeof(int16_t);
// Sound queued before the output starts: the output's lead over the picture.
const uint32_t kLeadFrames = HostAudio::kRate / 10;
// How long finish waits for the queue to shrink at all before giving up.
const auto kPatience = std::chrono::seconds(2);

}  // namespace

HostAudio::~HostAudio() {
    if (mDevice != 0) SDL_CloseAudioDevice(mDevice);
    if (mDevice != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool HostAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // SDL converts to whatever the output takes; the queue holds the mix as made.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mDevice == 0) {
        error = std::string("no sound: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Platform::Audio::enableMix(kRate);
    return true;
}

void HostAudio::pump() {
    if (mDevice == 0) return;
    mSamples.clear();
    mNextFrame = Platform::Audio::renderMixSince(mNextFrame, mSamples);
    if (!mSamples.empty())
        SDL_QueueAudio(mDevice, mSamples.data(), static_cast<uint32_t>(mSamples.size() * sizeof(int16_t)));
    if (!mStarted && SDL_GetQueuedAudioSize(mDevice) >= kLeadFrames * kBytesPerFrame) {
        SDL_PauseAudioDevice(mDevice, 0);
        mStarted = true;
    }
}

void HostAudio::finish() {
    if (mDevice == 0) return;
    pump();
    SDL_PauseAudioDevice(mDevice, 0);
    // Waits while the queue keeps shrinking; an output that stopped taking
    // sound is not waited for.
    uint32_t left = SDL_GetQueuedAudioSize(mDevice);
    auto lastProgress = std::chrono::steady_clock::now();
    while (left > 0 && std::chrono::steady_clock::now() - lastProgress < kPatience) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const uint32_t now = SDL_GetQueuedAudioSize(mDevice);
        if (now < left) lastProgress = std::chrono::steady_clock::now();
        left = now;
    }
    // The last piece taken from the queue is still on its way out.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    SDL_CloseAudioDevice(mDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mDevice = 0;
}
