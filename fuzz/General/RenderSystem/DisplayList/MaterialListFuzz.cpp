// Fuzzes the "MTLY" material list reader: the input is a whole file image.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"

using namespace DisplayListForGL;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Material* list = nullptr;
    unsigned int count = 0;
    if (LoadMaterialListFromMemory(data, static_cast<unsigned int>(size), &list, &count)) {
        // Adds up the lengths of every entry's name. Since the names come from the input, a total
        // larger than the input traps.
        size_t total = 0;
        for (unsigned int i = 0; i < count; ++i) {
            if (list[i].name != nullptr) total += std::strlen(list[i].name);
            // Each entry is released before the array itself is freed with delete[].
            list[i].release();
        }
        delete[] list;
        if (total > size) __builtin_trap();
    }
    return 0;
}
