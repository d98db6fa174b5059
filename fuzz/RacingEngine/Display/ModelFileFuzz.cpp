// Fuzzes the model-file reader: the input is a whole model file. A prepared
// file has every tagged list's header read and its graphic data parsed the
// way a list load parses it (without the GL upload), then released; an
// untagged list is only asked to draw, which it must not.
#include <cstddef>
#include <cstdint>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "RacingEngine/Display/ModelData.h"

using namespace DisplayListForGL;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    ModelData model;
    if (!model.prepare(data, static_cast<uint32_t>(size))) {
        if (model.getNumDisplayLists() != 0) __builtin_trap();
        return 0;
    }
    for (int k = 0; k < model.getNumDisplayLists(); ++k) {
        model.getPosition(k);
        DisplayList* list = model.getDisplayList(k);
        if (list == nullptr) continue;
        if (!list->hasTag()) {
            // A list without its tag is kept in its slot but never loaded or drawn.
            list->execute();
            continue;
        }
        if (list->getLength() < DisplayList::kHeaderSize) __builtin_trap();
        (void)list->getIndex();
        (void)list->getScale();
        (void)list->getRadius();
        (void)list->collectTexturesIds(nullptr, 0);
        GraphicData g;
        unsigned int consumed = 0;
        const unsigned int length = list->getLength() - DisplayList::kHeaderSize;
        if (LoadGraphicDataFromMemory(list->getBlob() + DisplayList::kHeaderSize, length, g, &consumed) == 1) {
            if (consumed > length) __builtin_trap();
            g.release();
        }
        list->execute();  // not loaded: draws nothing and touches no GL state
    }
    model.release();
    return 0;
}
