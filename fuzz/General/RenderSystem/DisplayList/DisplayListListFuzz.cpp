// Fuzzes the "DCGD" graphic-data list reader: the input is a whole list file
// image; a loaded list is walked and released.
#include <cstddef>
#include <cstdint>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"

using namespace DisplayListForGL;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GraphicData* list = nullptr;
    unsigned int count = 0;
    if (LoadGraphicDataListFromMemory(data, static_cast<unsigned int>(size), &list, &count)) {
        for (unsigned int i = 0; i < count; ++i) ComputeAxisAlignedBoundingBox(&list[i]);
        DeleteGraphicDataList(list, count);
    } else if (list != nullptr || count != 0) {
        __builtin_trap();
    }
    return 0;
}
