// The sample title's sounds as the mix hears them: every file read back
// from the built title and measured sample by sample. Speech peaks at
// -6 dBFS (Vorbis moves a peak by up to a decibel), nothing at all peaks
// above -4.5 dBFS (so voice, music and effects
// heard together stay under the host's limiter), the music is tunes of
// many seconds, not a short sweep, and speech while it speaks is about 6 dB
// louder than the music.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The kind of every sound file, from the source lists' lines "FILE KIND ...".
std::map<std::string, std::string> kindsOfFiles() {
    std::map<std::string, std::string> kinds;
    const fs::path lists = fs::path(qzk_test::sourceDir()) / "data/sample/Sound";
    for (const auto& entry : fs::directory_iterator(lists)) {
        if (entry.path().extension() != ".txt") continue;
        std::istringstream in(qzk_test::readFile(entry.path()));
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string file, kind;
            words >> file >> kind;
            kinds[file] = kind;
        }
    }
    return kinds;
}

struct Measured {
    double seconds = 0;
    double peak = 0;         // largest sample magnitude
    double power = 0;        // mean square over the whole file
    double voicedPower = 0;  // mean square over its 50 ms windows above -40 dBFS
    bool read = false;
};

Measured measure(const fs::path& path) {
    Measured m;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f == nullptr) return m;
    std::vector<float> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t frames = sf_readf_float(f, samples.data(), info.frames);
    sf_close(f);
    if (frames <= 0 || info.channels != 1) return m;
    m.read = true;
    m.seconds = static_cast<double>(frames) / info.samplerate;
    const size_t window = static_cast<size_t>(info.samplerate / 20);
    double sum = 0, voiced = 0;
    size_t voicedCount = 0;
    for (size_t start = 0; start < static_cast<size_t>(frames); start += window) {
        double w = 0;
        size_t n = 0;
        for (size_t i = start; i < start + window && i < static_cast<size_t>(frames); ++i, ++n) {
            const double v = samples[i];
            m.peak = std::max(m.peak, std::fabs(v));
            w += v * v;
        }
        sum += w;
        if (n > 0 && w / n > 1e-4) voiced += w, voicedCount += n;
    }
    m.power = sum / static_cast<double>(frames);
    m.voicedPower = voicedCount > 0 ? voiced / static_cast<double>(voicedCount) : 0;
    return m;
}

double dB(double amplitude) { return 20.0 * std::log10(amplitude); }
double powerDB(double power) { return 10.0 * std::log10(power); }

TEST(SampleSoundLevels, SpeechStandsOutOverQuieterLongerMusicAndNothingNearsFullScale) {
    const fs::path sound = fs::path(qzk_test::sampleTitleDir()) / "Data/Sound";
    ASSERT_TRUE(fs::is_directory(sound)) << "build the sample title first (target sample_title)";
    const std::map<std::string, std::string> kinds = kindsOfFiles();
    double speechPower = 0, musicPower = 0;
    int speechFiles = 0, musicFiles = 0;
    for (const auto& [file, kind] : kinds) {
        SCOPED_TRACE(file);
        const Measured m = measure(sound / file);
        ASSERT_TRUE(m.read);
        EXPECT_LE(dB(m.peak), -4.5);
        if (kind == "say" || kind == "say-gb") {
            EXPECT_NEAR(dB(m.peak), -6.0, 1.0);
            speechPower += m.voicedPower;
            ++speechFiles;
        } else if (kind == "tune") {
            EXPECT_LE(dB(m.peak), -17.0);
            musicPower += m.power;
            ++musicFiles;
            // The looping tunes last long enough not to be heard as a loop
            // (the bonus round's ending is a short one-off cadence).
            if (file != "QLM_Gadget_bonus_ending.ogg") EXPECT_GE(m.seconds, 12.0);
        }
    }
    ASSERT_GE(speechFiles, 100);
    ASSERT_EQ(musicFiles, 13);
    const double speech = powerDB(speechPower / speechFiles), music = powerDB(musicPower / musicFiles);
    EXPECT_GE(speech - music, 4.5) << "speech " << speech << " dBFS, music " << music << " dBFS";
    EXPECT_LE(speech - music, 8.0) << "speech " << speech << " dBFS, music " << music << " dBFS";
}

}  // namespace
