// Fuzzes the key-frame motion file loader: the input becomes a motion file
// of a temporary title folder and is loaded; a loaded path is then queried
// over and beyond its whole time range.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "General/Geometry/Motion2DData.h"
#include "fuzz/Support/ScratchFolder.h"

namespace {
char sFolder[128];

void removeTempFolder() {
    std::remove("Data/MotionTrack/Fuzz.xml");
    rmdir("Data/MotionTrack");
    rmdir("Data");
    if (chdir("/") == 0) rmdir(sFolder);
}

bool enterTempFolder() {
    if (!qzk_fuzz::scratchPath(sFolder, sizeof sFolder, "qzk-motionfuzz-XXXXXX")) return false;
    if (mkdtemp(sFolder) == nullptr || chdir(sFolder) != 0) return false;
    std::atexit(removeTempFolder);
    return mkdir("Data", 0700) == 0 && mkdir("Data/MotionTrack", 0700) == 0;
}

void queryAll(const RealTimeCurveMovement& path) {
    const int64_t last = path.timeTable.empty() ? 0 : path.timeTable.back().raw();
    const int64_t first = path.timeTable.empty() ? 0 : path.timeTable.front().raw();
    const int64_t span = last - first;
    for (int i = -2; i <= 66; ++i) {
        const Fixed t = Fixed::fromRaw(static_cast<int32_t>(first + span * i / 64));
        bool finished = false;
        Math3D::vec2 dir;
        path.get_pos_value(t, &finished, &dir);
        path.get_animID_value(t, nullptr);
        path.get_event_value(t, nullptr);
        path.get_range(t);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = enterTempFolder();
    if (!ready) return 0;
    FILE* f = std::fopen("Data/MotionTrack/Fuzz.xml", "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    Motion2DData motion("Fuzz");
    if (motion.load("Fuzz")) {
        queryAll(motion.path);
        motion.path.reverse();
        queryAll(motion.path);
    } else {
        // A refused file may leave a half-built path; queries on it stay defined.
        queryAll(motion.path);
    }
    return 0;
}
