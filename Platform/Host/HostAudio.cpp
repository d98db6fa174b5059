// The window's sound through SDL2's audio output. The output takes samples
// from a queue that the play fills after each frame; when the play is slow
// (a long load) the output waits for them, so that the sound keeps its lead
// over the picture and goes on where it stopped, as the picture does.
#include "Platform/Host/HostAudio.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include <SDL2/SDL.h>

#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"

namespace {

const int kChannels = 2;
// Sound queued before the output starts: the output's lead over the picture.
const size_t kLeadSamples = HostAudio::kRate / 10 * kChannels;
// How long finish waits for the queue to shrink at all before giving up.
const auto kPatience = std::chrono::seconds(2);

}  // namespace

HostAudio::~HostAudio() { close(); }

void HostAudio::close() {
    if (mDevice == 0) return;
    {
        std::lock_guard<std::mutex> g(mLock);
        mFinishing = true;
    }
    mMade.notify_all();
    SDL_CloseAudioDevice(mDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mDevice = 0;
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
    want.callback = &HostAudio::fill;
    want.userdata = this;
    // SDL converts to whatever the output takes; the callback gets the mix as made.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (mDevice == 0) {
        error = std::string("no sound: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Platform::Audio::enableMix(kRate);
    return true;
}

void HostAudio::fill(void* self, uint8_t* stream, int length) {
    HostAudio& a = *static_cast<HostAudio*>(self);
    const size_t wanted = static_cast<size_t>(length) / sizeof(int16_t);
    std::unique_lock<std::mutex> g(a.mLock);
    a.mMade.wait(g, [&] { return a.mQueue.size() >= wanted || a.mFinishing; });
    const size_t n = std::min(wanted, a.mQueue.size());
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    std::copy(a.mQueue.begin(), a.mQueue.begin() + static_cast<std::ptrdiff_t>(n), out);
    a.mQueue.erase(a.mQueue.begin(), a.mQueue.begin() + static_cast<std::ptrdiff_t>(n));
    std::fill(out + n, out + wanted, int16_t{0});
}

void HostAudio::pump() {
    if (mDevice == 0) return;
    mSamples.clear();
    // The next frame never lags the clock: until the first sound the mix
    // gives nothing, and its silence since the clock's start is not queued,
    // so the output starts with the frame in which the game first plays,
    // behind the picture by its lead only.
    const uint64_t clockFrame = Platform::Clock::nowMicroseconds() * static_cast<uint64_t>(kRate) / 1000000u;
    mNextFrame = std::max(Platform::Audio::renderMixSince(mNextFrame, mSamples), clockFrame);
    size_t queued;
    {
        std::lock_guard<std::mutex> g(mLock);
        mQueue.insert(mQueue.end(), mSamples.begin(), mSamples.end());
        queued = mQueue.size();
    }
    mMade.notify_all();
    if (!mStarted && queued >= kLeadSamples) {
        SDL_PauseAudioDevice(mDevice, 0);
        mStarted = true;
    }
}

void HostAudio::finish() {
    if (mDevice == 0) return;
    pump();
    if (!mStarted) SDL_PauseAudioDevice(mDevice, 0);
    mStarted = true;
    {
        std::lock_guard<std::mutex> g(mLock);
        mFinishing = true;  // the last piece is taken as it is
    }
    mMade.notify_all();
    // Waits while the queue keeps shrinking; an output that stopped taking
    // sound is not waited for.
    size_t left = SIZE_MAX;
    auto lastProgress = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - lastProgress < kPatience) {
        size_t now;
        {
            std::lock_guard<std::mutex> g(mLock);
            now = mQueue.size();
        }
        if (now == 0) break;
        if (now < left) lastProgress = std::chrono::steady_clock::now();
        left = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The last piece taken is still on its way out.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    close();
}
