// The atomic write's seam between deciding and opening (Platform/Control/WriteSeam.h).
#include "Platform/Control/WriteSeam.h"

#include <utility>

namespace Platform {
namespace WriteSeam {

namespace {

Call& current() {
    static Call call;
    return call;
}

OpenCall& currentOpens() {
    static OpenCall call;
    return call;
}

}  // namespace

void set(Call call) { current() = std::move(call); }

void reach(const std::string& path, int flags) {
    if (current()) current()(path, flags);
}

void setOpens(OpenCall call) { currentOpens() = std::move(call); }

void opens(const std::string& path, unsigned type) {
    if (currentOpens()) currentOpens()(path, type);
}

}  // namespace WriteSeam
}  // namespace Platform
