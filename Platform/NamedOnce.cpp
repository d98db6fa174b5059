// The named-once memory (Platform/NamedOnce.h), guarded for loaders on
// other threads.
#include "Platform/NamedOnce.h"

#include <mutex>
#include <set>
#include <utility>

namespace Platform {
namespace NamedOnce {

namespace {

struct Memory {
    std::mutex lock;
    std::set<std::pair<std::string, int32_t>> named;
};

Memory& memory() {
    static Memory m;
    return m;
}

}  // namespace

bool first(const std::string& what, int32_t index) {
    Memory& m = memory();
    std::lock_guard<std::mutex> g(m.lock);
    return m.named.emplace(what, index).second;
}

void clear() {
    Memory& m = memory();
    std::lock_guard<std::mutex> g(m.lock);
    m.named.clear();
}

}  // namespace NamedOnce
}  // namespace Platform
