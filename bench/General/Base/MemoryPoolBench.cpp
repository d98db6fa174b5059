// Allocation cost of the stack pool against new/delete for message-sized
// blocks (20-byte handlers, 84-byte queued messages), in the game world's
// patterns: one block at a time, and a frame's burst of blocks freed together.
#include <benchmark/benchmark.h>

#include <vector>

#include "General/Base/MemoryPoolList.h"
#include "General/Base/MemoryPoolSimple.h"

namespace {

constexpr unsigned kPoolBlocks = 100;

void BM_PoolSimple_AllocFree(benchmark::State& state) {
    const auto size = static_cast<unsigned>(state.range(0));
    FXMemoryPool_Simple pool(size, kPoolBlocks);
    for (auto _ : state) {
        void* p = pool.malloc();
        benchmark::DoNotOptimize(p);
        pool.free(p);
    }
}

void BM_PoolList_AllocFree(benchmark::State& state) {
    const auto size = static_cast<unsigned>(state.range(0));
    FXMemoryPool_List pool(size, kPoolBlocks);
    for (auto _ : state) {
        void* p = pool.malloc();
        benchmark::DoNotOptimize(p);
        pool.free(p);
    }
}

void BM_NewDelete_AllocFree(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        char* p = new char[size];
        benchmark::DoNotOptimize(p);
        delete[] p;
    }
}

// A burst of 100 blocks handed out, then all given back.
void BM_PoolSimple_Burst(benchmark::State& state) {
    const auto size = static_cast<unsigned>(state.range(0));
    FXMemoryPool_Simple pool(size, kPoolBlocks);
    std::vector<void*> held(kPoolBlocks);
    for (auto _ : state) {
        for (auto& p : held) p = pool.malloc();
        benchmark::DoNotOptimize(held.data());
        for (auto it = held.rbegin(); it != held.rend(); ++it) pool.free(*it);
    }
    state.SetItemsProcessed(state.iterations() * kPoolBlocks);
}

void BM_NewDelete_Burst(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    std::vector<char*> held(kPoolBlocks);
    for (auto _ : state) {
        for (auto& p : held) p = new char[size];
        benchmark::DoNotOptimize(held.data());
        for (auto it = held.rbegin(); it != held.rend(); ++it) delete[] *it;
    }
    state.SetItemsProcessed(state.iterations() * kPoolBlocks);
}

}  // namespace

BENCHMARK(BM_PoolSimple_AllocFree)->Arg(20)->Arg(84);
BENCHMARK(BM_PoolList_AllocFree)->Arg(20)->Arg(84);
BENCHMARK(BM_NewDelete_AllocFree)->Arg(20)->Arg(84);
BENCHMARK(BM_PoolSimple_Burst)->Arg(20)->Arg(84);
BENCHMARK(BM_NewDelete_Burst)->Arg(20)->Arg(84);
