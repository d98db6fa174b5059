// Fuzzes the display-list body reader: the input is one body (the bytes
// after a "DSPL" tag); a loaded body has its vertex numbers converted and
// every range's bounding volumes computed.
#include <cstddef>
#include <cstdint>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"

using namespace DisplayListForGL;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GraphicData g;
    unsigned int consumed = 0;
    if (LoadGraphicDataFromMemory(data, static_cast<unsigned int>(size), g, &consumed) == 1) {
        if (consumed > size) __builtin_trap();
        DrawCallGData& dc = g.drawCall;
        // The conversions rtInit makes, without the GL upload.
        dc.cooking(0, 3);
        dc.cooking(12, 3);
        dc.cooking(StrideOfFormat(dc.vertexFormat) - 16, 4);
        ComputeAxisAlignedBoundingBox(&g);
        ComputeAxisBoundingSphere(&g);
        for (unsigned int r = 0; r <= g.attributeNum; ++r) {
            ComputeAxisAlignedBoundingBox(&g, r);
            ComputeAxisBoundingSphere(&g, r);
        }
        g.release();
    }
    return 0;
}
