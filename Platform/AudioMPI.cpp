// Stand-in audio service: channels on the process-wide clock, files measured
// with libsndfile, and the event log read by tests.
#include "Platform/AudioMPI.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include <sndfile.h>

#include "Platform/AtomicFile.h"
#include "Platform/AudioMix.h"
#include "Platform/AudioOutputs.h"
#include "Platform/Control/Clock.h"
#include "Platform/SoundFile.h"

namespace {

using namespace Ossivant::Vesk;
using Platform::Audio::LogEntry;
using Platform::Audio::Op;

struct Channel {
    const CAudioMPI* owner = nullptr;
    std::string resolved;
    uint64_t lengthUs = 0;
    uint64_t plays = 0;  // 0: for ever
    uint64_t startUs = 0;
    uint64_t pausedTotalUs = 0;
    uint64_t pausedAtUs = 0;
    bool paused = false;
    uint8_t volume = 0;
    int8_t pan = 0;
    size_t mixIndex = SIZE_MAX;  // its record in the mix, when mixing
};

struct State {
    std::map<tAudioID, Channel> channels;
    tAudioID lastId = 0;
    std::vector<LogEntry> log;
    unsigned failStarts = 0;
    Platform::AudioMix mix;
    std::string logFile;  // set by the host; wins over QZK_AUDIO_LOG
    std::string mixFile;  // set by the host; wins over QZK_AUDIO_MIX
    bool outputFailed = false;  // the log or the mix could not be written
    bool outputsHeld = false;   // the files wait for writeOutputs
    std::set<std::string> refused;  // files named as refused for what they are
};

State& stateInAudioMPI() {
    static State s;
    return s;
}

uint64_t now() { return Platform::Clock::nowMicroseconds(); }

const int kListeningRate = 22050;

// The file set through the controls, else the one named by the environment
// variable name (QZK_AUDIO_MIX, QZK_AUDIO_LOG); null when neither is given.
const char* outputPath(const std::string& set, const char* name) {
    if (!set.empty()) return set.c_str();
    const char* p = std::getenv(name);
    return (p != nullptr && *p != '\0') ? p : nullptr;
}
const char* mixPath() { return outputPath(stateInAudioMPI().mixFile, "QZK_AUDIO_MIX"); }
const char* logPath() { return outputPath(stateInAudioMPI().logFile, "QZK_AUDIO_LOG"); }

// The event log as text, one entry a line: time in microseconds, operation,
// channel id, path, result and the channel's volume (0..100, as the game
// gave it), so that a person or a test can read what a run played and how
// loud.
void writeLog(const char* path) {
    FILE* file = fopenAtomic(path, "w");
    bool ok = file != nullptr;
    if (ok) {
        for (const LogEntry& e : Platform::Audio::log())
            std::fprintf(file, "%llu %s %u %s %u %u\n", static_cast<unsigned long long>(e.timeUs),
                         Platform::Audio::opName(e.op), e.id, e.path.c_str(), e.result,
                         static_cast<unsigned>(e.volume));
        ok = fcloseAtomic(file) == 0;
    }
    if (ok) return;
    const int why = errno;
    std::fprintf(stderr, "audio: cannot write the audio log %s: %s\n", Platform::writeDestinationName(path).c_str(),
                 Platform::whyNotWritten(why).c_str());
    stateInAudioMPI().outputFailed = true;
}

// Names a file that is no regular file, or larger than any sound, the first
// time a channel asks for it: the title's missing-name report does not list
// a file that is there.
void nameRefusal(const std::string& path, const std::string& why) {
    if (!stateInAudioMPI().refused.insert(path).second) return;
    std::printf("audio: the sound file %s cannot be played: %s.\n", path.c_str(), why.c_str());
    std::fflush(stdout);
}

void recordInAudioMPI(Op op, tAudioID id, const std::string& path, const Channel* c, uint32_t payload, uint32_t flags,
                      uint32_t result, uint64_t at) {
    LogEntry e;
    e.timeUs = at;
    e.op = op;
    e.id = id;
    e.path = path;
    if (c != nullptr) {
        e.volume = c->volume;
        e.pan = c->pan;
    }
    e.payload = payload;
    e.flags = flags;
    e.result = result;
    stateInAudioMPI().log.push_back(std::move(e));
}

// The moment a running channel ends by itself; UINT64_MAX when it never does.
uint64_t endTime(const Channel& c) {
    if (c.plays == 0 || c.paused) return UINT64_MAX;
    return c.startUs + c.pausedTotalUs + c.lengthUs * c.plays;
}

// Ends, in order of their end time, every channel whose plays are over by t.
void sweep(uint64_t t) {
    State& s = stateInAudioMPI();
    std::multimap<uint64_t, tAudioID> due;
    for (const auto& [id, c] : s.channels) {
        uint64_t end = endTime(c);
        if (end <= t) due.emplace(end, id);
    }
    for (const auto& [end, id] : due) {
        Channel& c = s.channels[id];
        recordInAudioMPI(Op::End, id, std::string(), &c, 0, 0, 0, end);
        s.mix.change(c.mixIndex, end, Platform::AudioMix::Kind::End, 0);
        s.channels.erase(id);
    }
}

// The mix's file; a run longer than the mix keeps says where the file stops.
void writeMixFile(const char* path) {
    State& s = stateInAudioMPI();
    sweep(now());
    if (!s.mix.hasPlayed()) {
        std::fprintf(stderr, "audio: nothing was played, so no audio mix is written to %s\n", path);
        return;
    }
    errno = 0;
    if (!s.mix.write(path, now())) {
        const int why = errno;
        std::fprintf(stderr, "audio: cannot write the audio mix %s: %s\n", Platform::writeDestinationName(path).c_str(),
                     why != 0 ? Platform::whyNotWritten(why).c_str() : "the mix cannot be encoded");
        s.outputFailed = true;
        return;
    }
    if (const uint64_t runUs = s.mix.cutAt(now()))
        std::fprintf(stderr, "audio: the audio mix %s stops at its limit of %llu s; the run went on to %llu s\n", path,
                     static_cast<unsigned long long>(Platform::AudioMix::kLongestMixUs / 1000000u),
                     static_cast<unsigned long long>(runUs / 1000000u));
}

Channel* find(tAudioID id) {
    sweep(now());
    auto it = stateInAudioMPI().channels.find(id);
    return it == stateInAudioMPI().channels.end() ? nullptr : &it->second;
}

std::string folderOfInAudioMPI(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + '/';
}

uint64_t playsOf(tAudioPayload payload, tAudioOptionsFlags flags) {
    if ((flags & kAudioOptionLooped) == 0 || payload == 0) return 1;
    if (payload == kAudioLoopForever) return 0;
    return static_cast<uint64_t>(payload) + 1;
}

tAudioID nextId() {
    State& s = stateInAudioMPI();
    ++s.lastId;
    if (s.lastId == kNoAudioID || s.lastId == 0) s.lastId = 1;
    return s.lastId;
}

// Logs a call on a channel; the result says whether the id was known.
tErrType logCall(Op op, tAudioID id, const Channel* c) {
    tErrType r = c != nullptr ? kNoErr : kAudioUnknownIDErr;
    recordInAudioMPI(op, id, std::string(), c, 0, 0, static_cast<uint32_t>(r), now());
    return r;
}

}  // namespace

namespace Ossivant {
namespace Vesk {

CAudioMPI::CAudioMPI(const IEventListener*) {
    if (mixPath() != nullptr && !stateInAudioMPI().mix.enabled()) stateInAudioMPI().mix.enable(kListeningRate);
}

CAudioMPI::~CAudioMPI() {
    State& s = stateInAudioMPI();
    sweep(now());
    std::vector<tAudioID> mine;
    for (const auto& [id, c] : s.channels)
        if (c.owner == this) mine.push_back(id);
    for (tAudioID id : mine) StopAudio(id, true);
    if (!s.outputsHeld) Platform::Audio::writeOutputs();
}

tErrType CAudioMPI::SetAudioResourcePath(const Glib::ustring& path) {
    mResourcePath = folderOfInAudioMPI(path.raw());
    return kNoErr;
}

Glib::ustring CAudioMPI::GetAudioResourcePath() const { return Glib::ustring(mResourcePath); }

tAudioID CAudioMPI::StartAudio(const Glib::ustring& path, tAudioVolume volume, tAudioPriority,
                               tAudioPan pan, const IEventListener*, tAudioPayload payload,
                               tAudioOptionsFlags flags) {
    State& s = stateInAudioMPI();
    uint64_t t = now();
    sweep(t);
    Channel c;
    c.owner = this;
    c.resolved = (!path.raw().empty() && path.raw()[0] == '/') ? path.raw() : mResourcePath + path.raw();
    c.volume = volume;
    c.pan = pan;
    c.plays = playsOf(payload, flags);
    c.startUs = t;
    std::string why;
    bool refused = false;
    c.lengthUs = Platform::Audio::fileLengthUs(c.resolved, why, refused);
    if (refused) nameRefusal(c.resolved, why);
    tAudioID id = kNoAudioID;
    if (s.failStarts > 0) {
        --s.failStarts;
    } else if (c.lengthUs > 0) {
        id = nextId();
        c.mixIndex = s.mix.startChannel(c.resolved, t, c.lengthUs, c.plays, volume, pan);
        s.channels[id] = c;
    }
    recordInAudioMPI(Op::Start, id, path.raw(), &c, payload, flags, id, t);
    return id;
}

tErrType CAudioMPI::PauseAudio(tAudioID id) {
    Channel* c = find(id);
    if (c != nullptr && !c->paused) {
        c->paused = true;
        c->pausedAtUs = now();
        stateInAudioMPI().mix.change(c->mixIndex, c->pausedAtUs, Platform::AudioMix::Kind::Pause, 0);
    }
    return logCall(Op::Pause, id, c);
}

tErrType CAudioMPI::ResumeAudio(tAudioID id) {
    Channel* c = find(id);
    if (c != nullptr && c->paused) {
        uint64_t t = now();
        c->paused = false;
        c->pausedTotalUs += t - c->pausedAtUs;
        stateInAudioMPI().mix.change(c->mixIndex, t, Platform::AudioMix::Kind::Resume, 0);
    }
    return logCall(Op::Resume, id, c);
}

tErrType CAudioMPI::StopAudio(tAudioID id, bool) {
    Channel* c = find(id);
    tErrType r = logCall(Op::Stop, id, c);
    if (c != nullptr) {
        stateInAudioMPI().mix.change(c->mixIndex, now(), Platform::AudioMix::Kind::End, 0);
        stateInAudioMPI().channels.erase(id);
    }
    return r;
}

tErrType CAudioMPI::SetAudioVolume(tAudioID id, tAudioVolume volume) {
    Channel* c = find(id);
    if (c == nullptr) return logCall(Op::Volume, id, c);
    if (c->volume == volume) return kNoErr;
    c->volume = volume;
    stateInAudioMPI().mix.change(c->mixIndex, now(), Platform::AudioMix::Kind::Volume, volume);
    return logCall(Op::Volume, id, c);
}

tErrType CAudioMPI::SetAudioPan(tAudioID id, tAudioPan pan) {
    Channel* c = find(id);
    if (c == nullptr) return logCall(Op::Pan, id, c);
    if (c->pan == pan) return kNoErr;
    c->pan = pan;
    stateInAudioMPI().mix.change(c->mixIndex, now(), Platform::AudioMix::Kind::Pan, pan);
    return logCall(Op::Pan, id, c);
}

bool CAudioMPI::IsAudioPlaying(tAudioID id) { return find(id) != nullptr; }

}  // namespace Vesk
}  // namespace Ossivant

namespace Platform {
namespace Audio {

const char* opName(Op op) {
    switch (op) {
        case Op::Start: return "Start";
        case Op::Pause: return "Pause";
        case Op::Resume: return "Resume";
        case Op::Stop: return "Stop";
        case Op::Volume: return "Volume";
        case Op::Pan: return "Pan";
        case Op::End: return "End";
    }
    return "?";
}

const std::vector<LogEntry>& log() {
    sweep(now());
    return stateInAudioMPI().log;
}

std::vector<LogEntry> events(Op op) {
    std::vector<LogEntry> out;
    for (const LogEntry& e : log())
        if (e.op == op) out.push_back(e);
    return out;
}

void clearLog() { stateInAudioMPI().log.clear(); }

void failNextStarts(unsigned n) { stateInAudioMPI().failStarts = n; }

size_t activeChannelCount() {
    sweep(now());
    return stateInAudioMPI().channels.size();
}

uint64_t positionUs(uint32_t id) {
    const Channel* c = find(id);
    if (c == nullptr) return 0;
    uint64_t t = c->paused ? c->pausedAtUs : now();
    uint64_t played = t - c->startUs - c->pausedTotalUs;
    return played % c->lengthUs;
}

bool isPaused(uint32_t id) {
    const Channel* c = find(id);
    return c != nullptr && c->paused;
}

// About twelve days: times a play count, it stays far inside 64 bits.
const uint64_t kLongestFileUs = uint64_t{1} << 40;

uint64_t fileLengthUs(const std::string& path) {
    std::string why;
    bool refused = false;
    return fileLengthUs(path, why, refused);
}

uint64_t fileLengthUs(const std::string& path, std::string& why, bool& refused) {
    SF_INFO info{};
    SNDFILE* f = openSoundFile(path, info, why, refused);
    if (f == nullptr) return 0;
    sf_close(f);
    if (info.frames <= 0 || info.samplerate <= 0) return 0;
    // Whole seconds and the rest apart, and no longer than the longest
    // length a channel keeps: a huge frame count in a damaged header must
    // not wrap the length, or a channel's end, round to a short one.
    const uint64_t frames = static_cast<uint64_t>(info.frames), rate = static_cast<uint64_t>(info.samplerate);
    const uint64_t seconds = frames / rate;
    if (seconds >= kLongestFileUs / 1000000u) return kLongestFileUs;
    return seconds * 1000000u + (frames % rate) * 1000000u / rate;
}

void enableMix(int sampleRate) { stateInAudioMPI().mix.enable(sampleRate); }

bool writeMix(const std::string& path) {
    sweep(now());
    return stateInAudioMPI().mix.write(path, now());
}

uint64_t renderMixSince(uint64_t first, std::vector<int16_t>& out) {
    sweep(now());
    return stateInAudioMPI().mix.renderPcm(first, now(), out);
}

int mixRate() { return stateInAudioMPI().mix.rate(); }

void setOutputFiles(const std::string& logFile, const std::string& mixFile) {
    stateInAudioMPI().logFile = logFile;
    stateInAudioMPI().mixFile = mixFile;
    stateInAudioMPI().outputFailed = false;
}

void holdOutputs(bool held) { stateInAudioMPI().outputsHeld = held; }

bool writeOutputs() {
    const bool failedBefore = stateInAudioMPI().outputFailed;
    stateInAudioMPI().outputFailed = false;
    if (const char* mix = mixPath()) writeMixFile(mix);
    if (const char* log = logPath()) writeLog(log);
    const bool failed = stateInAudioMPI().outputFailed;
    stateInAudioMPI().outputFailed = failed || failedBefore;
    return !failed;
}

bool outputFailed() { return stateInAudioMPI().outputFailed; }

void reset() {
    State& s = stateInAudioMPI();
    s.channels.clear();
    s.log.clear();
    s.failStarts = 0;
    s.mix = AudioMix();
    s.outputsHeld = false;
    s.refused.clear();
}

}  // namespace Audio
}  // namespace Platform
