// What another process could do between an atomic write's decision and its
// open, done at the write's seam (Platform/Control/WriteSeam.h) by the tests
// of the atomic write and of the writers that use it: the seam's call set
// for a scope, and a regular file swapped for a FIFO with a reader, which
// shows whether the write landed in the FIFO.
#pragma once
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

#include "Platform/Control/WriteSeam.h"
#include "tests/Platform/SpecialFiles.h"

namespace qzk_test {

// Sets the seam's call until the scope ends.
class AtTheSeam {
public:
    explicit AtTheSeam(Platform::WriteSeam::Call call) { Platform::WriteSeam::set(std::move(call)); }
    ~AtTheSeam() { Platform::WriteSeam::set(nullptr); }
    AtTheSeam(const AtTheSeam&) = delete;
    AtTheSeam& operator=(const AtTheSeam&) = delete;
};

// Sets the call that shows what a write in place opens for writing, until
// the scope ends.
class AtTheOpen {
public:
    explicit AtTheOpen(Platform::WriteSeam::OpenCall call) { Platform::WriteSeam::setOpens(std::move(call)); }
    ~AtTheOpen() { Platform::WriteSeam::setOpens(nullptr); }
    AtTheOpen(const AtTheOpen&) = delete;
    AtTheOpen& operator=(const AtTheOpen&) = delete;
};

// At the first write's seam while it lives, the file at path is replaced by
// a FIFO that a reader drains.
class SwapForAFifo {
public:
    explicit SwapForAFifo(const std::string& path)
        : mSeam([this, path](const std::string&, int) {
              if (mReader) return;
              ::unlink(path.c_str());
              mReader = std::make_unique<FifoReader>(path);
          }) {}
    bool swapped() const { return mReader != nullptr; }
    // What the FIFO's reader received.
    std::string received() { return mReader ? mReader->finish() : std::string(); }

private:
    std::unique_ptr<FifoReader> mReader;
    AtTheSeam mSeam;
};

}  // namespace qzk_test
