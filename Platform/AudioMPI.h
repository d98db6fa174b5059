// Stand-in for the device's audio service: channels that play WAV and Ogg
// Vorbis files. Each file is decoded with libsndfile to learn its length;
// the channels then run on the process-wide clock (Platform/Control/Clock.h), the same
// one the kernel stand-in reads, with no thread of their own. Everything the
// service is asked, and every channel that ends by itself, goes into an event
// log that tests read through the controls below.
//
// Channel behaviour:
// - Ids are unsigned, counted from 1 for the whole run and never reused;
//   kNoAudioID (0xFFFFFFFF) is never given to a started channel.
// - A relative path is found below the folder given to SetAudioResourcePath
//   (the working directory while none is given); an absolute path is used as
//   it stands.
// - A missing file, a file libsndfile cannot decode or a file without
//   frames is refused: StartAudio returns kNoAudioID.
// - The channel plays at once. A paused channel keeps its position and still
//   counts as playing; resuming goes on from that position.
// - Loop payload and flags: payload 0 plays once; flags with bit 1 (value 2)
//   and payload 0x40000000 loops for ever; flags with bit 1 and payload n
//   plays n + 1 times; without bit 1 the file plays once whatever the payload.
// - A channel ends by itself after its plays; from that moment IsAudioPlaying
//   is false and the log holds an End event at the exact moment it ended.
// - With a mix file set (setOutputFiles below, the host's --audio-mix, or
//   the environment variable QZK_AUDIO_MIX), everything played is mixed and
//   written there (22050 Hz stereo WAV) whenever a service object is
//   destroyed, so that a person can listen to a run.
// - With a log file set (setOutputFiles, --audio-log or QZK_AUDIO_LOG), the
//   event log is written there as text at the same moments
//   ("TIME_US OP ID PATH RESULT" a line).
// - The host holds both files back through a run and writes them after the
//   game's exit (AudioOutputs.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glibmm/ustring.h>

#include "Platform/EventMPI.h"

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Ossivant {
namespace Vesk {

typedef uint32_t tAudioID;
typedef uint8_t tAudioVolume;       // 0..100
typedef int8_t tAudioPan;           // -100..100
typedef uint32_t tAudioPriority;
typedef uint32_t tAudioPayload;
typedef uint32_t tAudioOptionsFlags;

const tAudioID kNoAudioID = 0xFFFFFFFFu;
const tAudioPayload kAudioLoopForever = 0x40000000u;
const tAudioOptionsFlags kAudioOptionLooped = 2u;
const tErrType kAudioUnknownIDErr = 2;

class CAudioMPI {
public:
    explicit CAudioMPI(const IEventListener* listener = nullptr);
    // Stops every channel this object started.
    ~CAudioMPI();
    CAudioMPI(const CAudioMPI&) = delete;
    CAudioMPI& operator=(const CAudioMPI&) = delete;

    tErrType SetAudioResourcePath(const Glib::ustring& path);
    Glib::ustring GetAudioResourcePath() const;

    tAudioID StartAudio(const Glib::ustring& path, tAudioVolume volume, tAudioPriority priority,
                        tAudioPan pan, const IEventListener* listener = nullptr,
                        tAudioPayload payload = 0, tAudioOptionsFlags flags = 0);
    tErrType PauseAudio(tAudioID id);
    tErrType ResumeAudio(tAudioID id);
    tErrType StopAudio(tAudioID id, bool suppressDoneMessage);
    tErrType SetAudioVolume(tAudioID id, tAudioVolume volume);
    tErrType SetAudioPan(tAudioID id, tAudioPan pan);
    // True from the start until the channel ends by itself or is stopped.
    bool IsAudioPlaying(tAudioID id);

private:
    std::string mResourcePath;
};

}  // namespace Vesk
}  // namespace Ossivant

// Controls of the stand-in, for the host and tests.
namespace Platform {
namespace Audio {

enum class Op { Start, Pause, Resume, Stop, Volume, Pan, End };

// One entry of the event log. `path` is the path as the caller gave it;
// `result` is the channel id (or kNoAudioID) for Start and the error code
// (0 = success) for the others. Volume and Pan entries are written only when
// the value changes.
struct LogEntry {
    uint64_t timeUs = 0;
    Op op = Op::Start;
    uint32_t id = 0;
    std::string path;
    uint8_t volume = 0;
    int8_t pan = 0;
    uint32_t payload = 0;
    uint32_t flags = 0;
    uint32_t result = 0;
};

const char* opName(Op op);
// The log up to now; channels that have ended by now have their End entry.
const std::vector<LogEntry>& log();
// The entries of one operation, in order.
std::vector<LogEntry> events(Op op);
void clearLog();

// The next n starts fail (return kNoAudioID) whatever the file.
void failNextStarts(unsigned n);
// Channels started and not yet ended or stopped (paused ones included).
size_t activeChannelCount();
// Position in microseconds of a running or paused channel; 0 for no channel.
uint64_t positionUs(uint32_t id);
bool isPaused(uint32_t id);
// The largest sound file played: ten minutes (the longest the mix keeps) of
// 16-bit stereo at 48 kHz, uncompressed, is 115,200,000 bytes; 128 MiB.
constexpr uint64_t kLargestSoundFile = uint64_t{128} << 20;
// Length of one play of a file in microseconds, 0 when it cannot be decoded
// (only a regular file of at most kLargestSoundFile bytes is opened); a
// header claiming more than about twelve days gives that. A channel that
// starts on a file refused for what it is or its size names it once.
uint64_t fileLengthUs(const std::string& path);
// The same, with why set when it is 0: refused tells a file there but no
// regular file within the bound ("it is a FIFO, not a regular file").
uint64_t fileLengthUs(const std::string& path, std::string& why, bool& refused);

// Mix output: while enabled, what the channels play is kept, and writeMix
// renders it (stereo, 16-bit, at sampleRate) to a WAV file. Returns false
// when nothing could be written.
void enableMix(int sampleRate);
bool writeMix(const std::string& path);
// The mix while it is made, for listening to a run as it plays: appends the
// interleaved 16-bit stereo samples of its frames from first (frame 0 sounds
// at the clock's time 0) up to the clock's now, the same samples writeMix
// stores; returns the frame after the last one appended (first while nothing
// has played). mixRate is the
// sample rate (0 while the mix is off).
uint64_t renderMixSince(uint64_t first, std::vector<int16_t>& out);
int mixRate();

// The event log's and the mix's files, written whenever a service object is
// destroyed; an empty path leaves that output to its environment variable.
void setOutputFiles(const std::string& logFile, const std::string& mixFile);

// Forgets every channel, the log, injected failures and the mix, and no
// longer holds the output files back; ids keep counting.
void reset();

}  // namespace Audio
}  // namespace Platform

#pragma GCC visibility pop
