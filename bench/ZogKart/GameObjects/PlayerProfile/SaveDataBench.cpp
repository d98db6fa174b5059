// Cost of the save data at start-up and exit: building the nine records
// (the unlock settings are parsed from the settings archive), writing them
// into the byte buffer and parsing a full file back, and the record lookup
// that game code uses freely.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/CyoData.h"
#include "ZogKart/GameObjects/PlayerProfile/PcMicroMod.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"

namespace {

// Drops what the records trace while a benchmark runs; the report printed
// between benchmarks still reaches standard output.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        saved_ = ::dup(1);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        ::dup2(saved_, 1);
        ::close(saved_);
    }

private:
    int saved_;
};

struct Services {
    Services() {
        GetGameServices().microMod = &packs;
        GetGameServices().miscArchive = waf_archive_open(QZK_BENCH_SETTINGS, 0);
    }
    PcMicroMod packs;
};

Services& services() {
    static Services s;
    return s;
}

// A profile whose word list has n entries.
std::vector<unsigned char> savedProfile(int words) {
    PlayerProfile p;
    p.getRecord<CyoData>()->reInit("list-0001");
    for (int i = 0; i < words; ++i) p.getRecord<CyoData>()->increaseWordCount(i);
    ProfileDataWriter w;
    p.serialize(w);
    return std::vector<unsigned char>(w.BufferData(), w.BufferData() + w.BufferSize());
}

void BM_ConstructProfile(benchmark::State& state) {
    services();
    QuietStdout quiet;
    for (auto _ : state) {
        PlayerProfile p;
        benchmark::DoNotOptimize(&p);
    }
}

void BM_SerializeProfile(benchmark::State& state) {
    services();
    QuietStdout quiet;
    PlayerProfile p;
    for (int i = 0; i < state.range(0); ++i) p.getRecord<CyoData>()->increaseWordCount(i);
    for (auto _ : state) {
        ProfileDataWriter w;
        p.serialize(w);
        benchmark::DoNotOptimize(w.BufferData());
    }
}

void BM_ParseProfile(benchmark::State& state) {
    services();
    QuietStdout quiet;
    std::vector<unsigned char> bytes = savedProfile(static_cast<int>(state.range(0)));
    PlayerProfile p;
    for (auto _ : state) {
        state.PauseTiming();
        PlayerProfile* fresh = new PlayerProfile;
        state.ResumeTiming();
        ProfileDataReader r;
        r.SetBuffer(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(fresh->parse(r));
        state.PauseTiming();
        delete fresh;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_RecordLookup(benchmark::State& state) {
    services();
    QuietStdout quiet;
    PlayerProfile p;
    GetGameServices().playerProfile = &p;
    for (auto _ : state) benchmark::DoNotOptimize(getRecord<CoinMan>());
    GetGameServices().playerProfile = nullptr;
}

}  // namespace

BENCHMARK(BM_ConstructProfile);
BENCHMARK(BM_SerializeProfile)->Arg(0)->Arg(200);
BENCHMARK(BM_ParseProfile)->Arg(0)->Arg(200);
BENCHMARK(BM_RecordLookup);
