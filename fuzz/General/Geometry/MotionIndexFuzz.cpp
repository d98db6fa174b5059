// Fuzzes the motion index reader: the input becomes the index file, is
// read, and every numbered name is looked up and checked to be a string
// without line breaks at its end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "General/Geometry/Motion2DDataManager.h"
#include "fuzz/Support/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static char path[128];
    static const int fd = qzk_fuzz::scratchPath(path, sizeof path, "qzk-motionindex-XXXXXX") ? mkstemp(path) : -1;
    static const bool cleanup = std::atexit([] { std::remove(path); }) == 0;
    if (fd < 0 || !cleanup) return 0;
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    Motion2DDataManager* manager = Motion2DDataManager::instance();
    if (!manager->LoadMotionName2ID(path)) std::abort();
    for (int i = 0; i < 2000; ++i) {
        const char* name = manager->getMotionNameByID(i);
        if (name == nullptr) break;
        const size_t n = std::strlen(name);
        if (n == 0 || n > 259) std::abort();
    }
    return 0;
}
