// Fuzzes the kart body reader: the input is a whole body file. A refused
// file keeps nothing; an accepted one has every table entry its counts
// promise read back, each list's position looked up and its graphic data
// parsed the way a list load parses it (without the GL upload).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "RacingEngine/Display/CarPart/CarBodyRenderInfo.h"

using namespace DisplayListForGL;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    CarBodyRenderInfo body;
    if (!body.prepare(std::vector<uint8_t>(data, data + size))) {
        if (body.getNumDisplayList() != 0 || body.isPrepared()) __builtin_trap();
        return 0;
    }
    for (int k = 0; k < body.getNumSmokePosition(); ++k) body.getSmokePosition(k);
    for (int k = 0; k < body.getNumSplashPosition(); ++k) body.getSplashPosition(k);
    for (int k = 0; k < body.getNumRimPosition(); ++k) body.getRimPosition(k);
    for (int k = 0; k < body.getNumPartsPosition(); ++k) body.getPartPosition(k);
    body.getCarDriverPosition();
    for (int k = 0; k < body.getNumDisplayList(); ++k) {
        body.getPositionInCarBody(k);
        DisplayList* list = body.getDisplayList(k);
        if (list == nullptr || !list->hasTag() || list->getLength() < DisplayList::kHeaderSize) __builtin_trap();
        GraphicData g;
        unsigned int consumed = 0;
        const unsigned int length = list->getLength() - DisplayList::kHeaderSize;
        if (LoadGraphicDataFromMemory(list->getBlob() + DisplayList::kHeaderSize, length, g, &consumed) == 1) {
            if (consumed > length) __builtin_trap();
            g.release();
        }
    }
    body.release();
    return 0;
}
