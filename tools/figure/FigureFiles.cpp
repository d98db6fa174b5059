// Writing a figure's skeleton, action and model files (see FigureFiles.h).
#include "tools/figure/FigureFiles.h"

#include <cmath>
#include <cstring>

#include "tools/common/ToolIO.h"

using qzk_tool::fail;
using qzk_tool::putLE32;
using qzk_tool::setLE32;

namespace figurefiles {

namespace {

// 20.12 fixed point: the value is scaled by 4096 and rounded half away from zero, so 1.5 gives
// 6144 and -1.0 gives 0xFFFFF000. Magnitudes of 2^19 = 524288 or more are rejected, because 524288
// * 4096 = 2^31 does not fit int32_t.
uint32_t fx32(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 524288.0)
        fail("a matrix element does not fit 20.12: " + std::to_string(v));
    return uint32_t(int32_t(std::round(v * 4096.0)));
}

// Writes the 16 elements in their stored order.
void putMatrix(std::string& out, const figuretext::Matrix& m) {
    for (double e : m) putLE32(out, fx32(e));
}

}  // namespace

// The header is the bone count, then offset 8 of the bone array. Each record holds the parent word
// (a negative parent becomes its 32-bit pattern), the inverse bind, the rest matrix and the box. A
// bone whose rest chain cannot be inverted ends the tool.
std::string skeleton(const figuretext::Figure& figure) {
    std::string out;
    putLE32(out, uint32_t(figure.bones.size()));
    putLE32(out, 8);
    for (size_t b = 0; b < figure.bones.size(); ++b) {
        const figuretext::Bone& bone = figure.bones[b];
        figuretext::Matrix bind;
        if (!figuretext::inverseBind(figure, int(b), bind))
            fail("bone '" + bone.name + "': its rest pose cannot be inverted");
        putLE32(out, uint32_t(bone.parent));
        putMatrix(out, bind);
        putMatrix(out, bone.rest);
        // The box as single-precision floats.
        for (double e : bone.box) {
            const float f = static_cast<float>(e);
            uint32_t bits;
            // memcpy copies the float's bit pattern into the word without breaking aliasing rules.
            std::memcpy(&bits, &f, sizeof bits);
            putLE32(out, bits);
        }
    }
    return out;
}

// The first word packs the bone count into the low 16 bits and the frame count into the high ones.
// A table of per-bone offsets starts at 8, zero for an unkeyed bone. Each keyed bone's frames are
// appended and its entry patched to where they start. With 2 bones and only bone 1 keyed, the
// table fills bytes 8 to 15, the frames begin at 16, and the word at 12 becomes 16.
std::string action(const figuretext::Figure& figure, const figuretext::Action& a) {
    const uint32_t bones = uint32_t(figure.bones.size());
    if (bones > 32767) fail("more than 32767 bones");
    std::string out;
    putLE32(out, bones | (uint32_t(a.frames) << 16));
    putLE32(out, 8);
    for (uint32_t b = 0; b < bones; ++b) putLE32(out, 0);
    for (const auto& [b, frames] : a.keys) {
        setLE32(out, 8 + 4 * size_t(b), uint32_t(out.size()));
        for (const figuretext::Matrix& m : frames) putMatrix(out, m);
    }
    return out;
}

// Every offset is absolute from the start of the file. Each record holds the bone count and the
// offsets of the ref table, the further word and the display list. The ref table points at each
// entry of the bone-number array that follows it. With one sub-model of 2 bones, the record is at
// 12, the ref table at 28 (holding 36 and 40), the bones at 36, further at 44, and the blob at 48.
std::string model(const std::vector<SubModelList>& subModels) {
    const uint32_t n = uint32_t(subModels.size());
    std::string out;
    putLE32(out, n);
    putLE32(out, 8);
    for (uint32_t k = 0; k < n; ++k) putLE32(out, 0);
    for (uint32_t k = 0; k < n; ++k) {
        const SubModelList& sub = subModels[k];
        const size_t record = out.size();
        setLE32(out, 8 + 4 * size_t(k), uint32_t(record));
        const size_t refTable = record + 16;
        const size_t refs = refTable + 4 * sub.bones.size();
        const size_t further = refs + 4 * sub.bones.size();
        const size_t list = further + 4;
        putLE32(out, uint32_t(sub.bones.size()));
        putLE32(out, uint32_t(refTable));
        putLE32(out, uint32_t(further));
        putLE32(out, uint32_t(list));
        for (size_t r = 0; r < sub.bones.size(); ++r) putLE32(out, uint32_t(refs + 4 * r));
        for (int bone : sub.bones) putLE32(out, uint32_t(bone));
        putLE32(out, 0);  // the further block: one zero word
        out += sub.blob;
        while (out.size() % 4 != 0) out.push_back('\0');
    }
    return out;
}

// Each record is one word pointing 4 bytes past itself, where the blob begins; a single
// sub-model's record sits at 12 and holds 16.
std::string staticModel(const std::vector<SubModelList>& subModels) {
    const uint32_t n = uint32_t(subModels.size());
    std::string out;
    putLE32(out, n);
    putLE32(out, 8);
    for (uint32_t k = 0; k < n; ++k) putLE32(out, 0);
    for (uint32_t k = 0; k < n; ++k) {
        setLE32(out, 8 + 4 * size_t(k), uint32_t(out.size()));
        putLE32(out, uint32_t(out.size() + 4));
        out += subModels[k].blob;
        while (out.size() % 4 != 0) out.push_back('\0');
    }
    return out;
}

}  // namespace figurefiles
