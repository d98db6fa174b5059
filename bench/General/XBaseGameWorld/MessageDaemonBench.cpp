// Speed of the world's message queue: posting a full queue and delivering it
// in one tick, and ticking a full queue whose messages are not yet due.
#include <benchmark/benchmark.h>

#include "General/MessageService/MessageService.h"
#include "General/XBaseGameWorld/XBaseGameWorld.h"
#include "tests/Support/Services.h"

class BenchWorld : public TypeInfoSupport<BenchWorld, XBaseGameWorld, Tag_Concrete_Class> {
public:
    void update(Fixed) override {}
    bool InputMsgHandler(const InputMessage&) override { return false; }
    bool getStateTransitionInfo(unsigned, unsigned) override { return true; }
    void onStateExit(unsigned, unsigned) override {}
    void onStateEnter(unsigned, unsigned) override {}
    BOOL messageHandle(const XGameMsg& msg) override {
        sum += msg.kind;
        return true;
    }
    int64_t sum = 0;
};

static void BM_PostAndDeliverFullQueue(benchmark::State& state) {
    BenchWorld world;
    qzk_test::Services life;
    life.clearAtEnd<MessageService>();  // made by the world's first post
    for (auto _ : state) {
        XGameMsg* msg = nullptr;
        for (int i = 0; i < 100; ++i) {
            world.postMessage(&msg, Fixed());
            msg->kind = i;
        }
        world.tickMsg(Fixed::fromRaw(68));
    }
    benchmark::DoNotOptimize(world.sum);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PostAndDeliverFullQueue);

static void BM_TickPendingQueue(benchmark::State& state) {
    BenchWorld world;
    qzk_test::Services life;
    life.clearAtEnd<MessageService>();  // made by the world's first post
    XGameMsg* msg = nullptr;
    for (int i = 0; i < 100; ++i) world.postMessage(&msg, Fixed::fromRaw(0x7FFFFFFF));
    for (auto _ : state) world.tickMsg(Fixed::fromRaw(1));
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TickPendingQueue);
