// Tone files and the audio device fixture.
#include "tests/General/Audio/AudioTestSupport.h"

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "Platform/Control/Clock.h"
#include "Platform/Control/Reset.h"
#include "Platform/SystemData.h"

namespace qzk_test {

namespace {

// Encodes the tone into the file through libsndfile.
bool encodeTone(const std::string& path, bool ogg, size_t count) {
    // Zeroed first, because libsndfile reads samplerate, channels and format when opening for
    // writing.
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    // Returns false without writing when libsndfile cannot create the file.
    if (f == nullptr) return false;
    // Every tone is the start of one wave, computed once for the program.
    static std::vector<float> wave;
    for (size_t i = wave.size(); i < count; ++i) wave.push_back(0.5f * std::sin(static_cast<float>(i) * 0.3f));
    sf_count_t written = sf_writef_float(f, wave.data(), static_cast<sf_count_t>(count));
    sf_close(f);
    // True only when all count frames were written.
    return written == static_cast<sf_count_t>(count);
}

}  // namespace

bool writeTone(const std::string& path, double seconds) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The extension test is case-sensitive, so ".OGG" or a path under four characters gives WAV.
    bool ogg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
    // Frames at 8000 Hz: 0.05 s gives 400 and 0.5 s gives 4000.
    const size_t count = static_cast<size_t>(std::llround(seconds * 8000.0));
    // A tone of one format and length is encoded once for the program and its
    // bytes written again after that: fixtures write the same few tones for
    // every case, and libsndfile writes a file in many small seeks and writes.
    static std::map<std::pair<bool, size_t>, std::string> encoded;
    const auto found = encoded.find({ogg, count});
    // A format and length seen before is written from its cached bytes without encoding.
    if (found != encoded.end()) return writeFile(path, found->second);
    if (!encodeTone(path, ogg, count)) return false;
    std::string bytes = readFile(path);
    // An empty read is not cached, so the next request for this tone encodes again.
    if (!bytes.empty()) encoded[{ogg, count}] = std::move(bytes);
    return true;
}

// 4096 raw is 1 s. The 64-bit product avoids overflow, and +2048 rounds half up: 512 gives 125000
// µs and 136 gives 33203 µs.
uint64_t fxToMicroseconds(fx32 t) { return static_cast<uint64_t>((static_cast<int64_t>(t) * 1000000 + 2048) / 4096); }

std::string project(const std::string& cues, int groupVolume) {
    return "<SoundProject><Group Volume=\"" + std::to_string(groupVolume) + "\">" + cues +
           "</Group></SoundProject>";
}

// Order matters: the clock goes virtual and the state is reset before the title path is set and
// the working folder moves.
std::filesystem::path enterAudioTitle(const std::filesystem::path& folder) {
    Platform::Clock::setVirtual(true);
    Platform::Control::resetAll();
    CSystemData::Instance()->SetCurrentTitlePath(folder.string());
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    return previous;
}

void leaveAudioTitle(const std::filesystem::path& previous) {
    // Checked before the reset, so a device still alive fails the test rather than being reset
    // under.
    EXPECT_FALSE(AudioDevice::sExists()) << "the services that made the audio device stop before the title is left";
    Platform::Control::resetAll();
    if (!previous.empty()) std::filesystem::current_path(previous);
}

namespace {

// Relative to the title folder, which enterAudioTitle makes the working folder.
const char* const kCueProject = "Data/Sound/QuorinZogKart.soundproject";

::testing::AssertionResult writeCueTones(const std::filesystem::path& folder, const std::vector<CueFile>& cues) {
    std::string xml;
    for (const CueFile& c : cues) {
        const std::filesystem::path file = folder / "Data/Sound" / c.file;
        // Stops at the first tone not written, and then the project is not written either.
        if (!writeTone(file.string(), 0.05)) return ::testing::AssertionFailure() << file << " not written";
        // The Usage attribute is left out entirely when the cue has none.
        const std::string usage = c.usage != nullptr ? std::string(" Usage=\"") + c.usage + "\"" : std::string();
        xml += std::string("<C Name=\"") + c.cue + "\"" + usage + "><N Name=\"Wave\" FileName=\"" + c.file + "\"/></C>";
    }
    const std::filesystem::path projectFile = folder / kCueProject;
    if (!writeFile(projectFile, project(xml))) return ::testing::AssertionFailure() << projectFile << " not written";
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult loadCueTones(Services& services, const std::filesystem::path& folder,
                                        const std::vector<CueFile>& cues) {
    ::testing::AssertionResult written = writeCueTones(folder, cues);
    // The device is made only after every file is written.
    if (written) services.audioDevice(kCueProject);
    return written;
}

void AudioDeviceFixture::SetUp() {
    TempFolderTest::SetUp();
    // Runs after the base SetUp so that dir exists when it becomes the title folder.
    oldCwd_ = enterAudioTitle(dir);
}

void AudioDeviceFixture::TearDown() {
    // Stopping the services first deletes the device, which leaveAudioTitle requires to be gone.
    life_.stopAll();
    leaveAudioTitle(oldCwd_);
    device = nullptr;
    TempFolderTest::TearDown();
}

void AudioDeviceFixture::loadProject(const std::string& xml) {
    put(kCueProject, xml);
    device = life_.audioDevice(kCueProject);
}

void AudioDeviceFixture::sound(const std::string& name, double seconds) {
    ASSERT_TRUE(writeTone(path("Data/Sound/" + name), seconds)) << name;
}

// The clock moves before the update, so service events from this update carry the new time.
void AudioDeviceFixture::step(fx32 dt) {
    Platform::Clock::advance(fxToMicroseconds(dt));
    device->update(Fixed::fromRaw(dt));
    if (extra) extra();
}

void AudioDeviceFixture::steps(int n, fx32 dt) {
    for (int i = 0; i < n; ++i) step(dt);
}

// Filters the service's Start log by file stem, so "s" matches both "Data/Sound/s.wav" and any
// other folder's "s.ogg".
std::vector<Platform::Audio::LogEntry> startsOfFile(const std::string& stem) {
    std::vector<Platform::Audio::LogEntry> out;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        if (std::filesystem::path(e.path).stem().string() == stem) out.push_back(e);
    return out;
}

}  // namespace qzk_test
