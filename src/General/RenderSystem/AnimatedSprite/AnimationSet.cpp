// Reading ".anim" files into an AnimationSet, and the look-ups on it.
#include "General/RenderSystem/AnimatedSprite/AnimationSet.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "General/External/waf/WafMember.h"
#include "General/RenderSystem/Image/DataCursor.h"
#include "Platform/FileSystem.h"
#include "Platform/MissingName.h"
#include "RacingEngine/Common/RacingMath.h"

namespace {

// Smallest byte counts of one animation header, one key frame and one box; fits() checks them
// against the remaining bytes before any array is allocated.
constexpr size_t kAnimationHeaderBytes = 32;
constexpr size_t kKeyFrameBytes = 32;
constexpr size_t kBoxBytes = 16;

// Seconds in 20.12, half away from zero; beyond the 20.12 range a time
// saturates and not-a-number gives 0.
Fixed seconds(float value) { return Fixed::fromRaw(gFloatToFx32(value)); }

// A zero-ended name of fieldSize bytes into a buffer of fieldSize + 1.
bool readName(DataCursor& in, char* out, size_t fieldSize) {
    if (!in.bytes(out, fieldSize)) return false;
    out[fieldSize] = '\0';
    return true;
}

// Fields in file order; 32-bit values are narrowed to 16 bits and the box indices are read as
// unsigned 16-bit.
bool readKeyFrame(DataCursor& in, AnimKeyFrame& k) {
    uint32_t sprite = 0, x = 0, y = 0, event = 0;
    float start = 0;
    uint16_t box[KEYFRAME_BOX_COUNT] = {};
    uint8_t code = 0, param = 0;
    bool ok = in.u32(sprite) && in.u32(x) && in.u32(y) && in.f32(start);
    for (uint16_t& b : box) ok = ok && in.u16(b);
    ok = ok && in.u8(code) && in.u8(param) && in.skip(2) && in.u32(event);
    if (!ok) return false;
    k.spriteIndex = static_cast<int16_t>(sprite);
    k.xOffset = static_cast<int16_t>(x);
    k.yOffset = static_cast<int16_t>(y);
    k.startTime = seconds(start);
    for (int i = 0; i < KEYFRAME_BOX_COUNT; ++i) k.boxIndex[i] = static_cast<int16_t>(box[i]);
    k.eventCode = code;
    k.eventParam = param;
    k.eventIndex = static_cast<int16_t>(event);
    return true;
}

bool readAnimation(DataCursor& in, AnimationData& a) {
    uint32_t count = 0, mode = 0;
    float length = 0, second = 0;
    // The count is checked against the limit and the remaining bytes before the array is
    // allocated; an empty animation still gets one element.
    if (!in.u32(count) || count > AnimationSet::kMaxKeyFrames || !in.fits(count, kKeyFrameBytes)) return false;
    a.keyFrames.reset(new AnimKeyFrame[count > 0 ? count : 1]);
    a.keyFrameCount = count;
    if (!in.u32(mode) || !in.f32(length) || !in.f32(second) || !readName(in, a.name, AnimationData::kNameSize))
        return false;
    a.playMode = static_cast<int32_t>(mode);
    a.length = seconds(length);
    // A zero length becomes one second (4096 raw).
    if (a.length == Fixed()) a.length = Fixed::fromRaw(4096);
    a.secondTime = seconds(second);
    for (uint32_t i = 0; i < count; ++i)
        if (!readKeyFrame(in, a.keyFrames[i])) return false;
    return true;
}

// Swaps the corners so that x0 <= x1 and y0 <= y1 whatever their order in the file.
void orderCorners(sprite2d::Rect2D<short>& r) {
    if (r.x1 < r.x0) std::swap(r.x0, r.x1);
    if (r.y1 < r.y0) std::swap(r.y0, r.y1);
}

}  // namespace

bool AnimationSet::Import1(waf_archive* archive, const char* path) {
    // Cleared first, so a failed import leaves no animations.
    Clear();
    if (archive == nullptr || path == nullptr) return false;
    waf_file* entry = waf_open_asked(archive, path, "sprite");
    if (entry == nullptr) return false;
    PictureBytes::Buffer whole;
    int read = PictureBytes::readEntry(entry, whole);
    waf_close(entry);
    return read == 0 && parse(whole.data.get(), whole.length);
}

bool AnimationSet::Import0(const char* path) {
    Clear();
    // A missing file is reported, and the read below then fails and returns false.
    if (path != nullptr && !Platform::FileSystem::exists(path)) Platform::reportMissing("sprite", path);
    PictureBytes::Buffer whole;
    return PictureBytes::readFile(path, whole) == 0 && parse(whole.data.get(), whole.length);
}

bool AnimationSet::ImportFromMemory(const unsigned char* data, size_t length) {
    Clear();
    return data != nullptr && parse(data, length);
}

bool AnimationSet::parse(const unsigned char* data, size_t length) {
    // Layout: magic, one skipped byte, animation count, set name, animations, layer names, box
    // count, boxes, and then optional event text.
    DataCursor in(data, length);
    uint32_t magic = 0, count = 0;
    if (!in.u32(magic) || magic != kMagic) return false;
    bool ok = in.skip(1) && in.u32(count) && readName(in, name, kSetNameSize);
    if (!ok || count > kMaxAnimations || !in.fits(count, kAnimationHeaderBytes)) {
        Clear();
        return false;
    }
    animations.reset(new AnimationData[count > 0 ? count : 1]);
    animationCount = count;
    for (uint32_t i = 0; ok && i < count; ++i) ok = readAnimation(in, animations[i]);
    for (int i = 0; ok && i < kLayerCount; ++i) ok = readName(in, layerNames[i], kLayerNameSize);
    uint32_t boxWord = 0;
    ok = ok && in.u32(boxWord);
    const int32_t declared = static_cast<int32_t>(boxWord);
    // A box count that is negative as a signed value, or larger than the bytes left, fails the
    // whole parse.
    if (!ok || declared < 0 || !in.fits(static_cast<uint32_t>(declared), kBoxBytes)) {
        Clear();
        return false;
    }
    boxes.reset(new sprite2d::Rect2D<short>[declared > 0 ? declared : 1]);
    boxCount = declared;
    for (int32_t i = 0; i < declared; ++i) {
        uint32_t v[4] = {};
        // fits() above has made sure the bytes are there, so the reads are not checked.
        for (uint32_t& w : v) in.u32(w);
        boxes[i] = {static_cast<short>(v[0]), static_cast<short>(v[1]), static_cast<short>(v[2]),
                    static_cast<short>(v[3])};
        orderCorners(boxes[i]);
    }
    // Any bytes after the boxes are the event text.
    if (in.remaining() > 0) applyEventText(in.here(), in.remaining());
    return true;
}

void AnimationSet::applyEventText(const unsigned char* text, size_t length) {
    // Only the text up to the first zero byte counts, and a piece is kept only when ';' ends it.
    // In "a;[Stop];" index 2 becomes kEventStop, while index 1 and any index out of range become
    // 0.
    const size_t end = std::find(text, text + length, 0) - text;
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t i = 0; i < end; ++i)
        if (text[i] == ';') {
            pieces.emplace_back(reinterpret_cast<const char*>(text) + start, i - start);
            start = i + 1;
        }
    for (uint32_t a = 0; a < animationCount; ++a)
        for (uint32_t k = 0; k < animations[a].keyFrameCount; ++k) {
            int16_t& index = animations[a].keyFrames[k].eventIndex;
            if (index == 0) continue;
            // An index that names no piece refers to nothing: no event.
            std::string_view piece = index > 0 && static_cast<size_t>(index) <= pieces.size() ? pieces[index - 1] : "";
            if (piece == "[Stop]") index = kEventStop;
            else if (piece == "[Pause]") index = kEventPause;
            else if (piece == "[Resume]") index = kEventResume;
            else index = 0;
        }
}

const sprite2d::Rect2D<short>& AnimationSet::GetBoxData(int index) const {
    static const sprite2d::Rect2D<short> kEmpty = {0, 0, 0, 0};
    // No boxes or an index out of range gives a shared empty box.
    if (!boxes || index < 0 || index >= boxCount) return kEmpty;
    return boxes[index];
}

int AnimationSet::GetAnimIndexByName(const char* wanted) const {
    if (wanted == nullptr) return -1;
    for (uint32_t i = 0; i < animationCount; ++i)
        if (std::strcmp(animations[i].name, wanted) == 0) return static_cast<int>(i);
    return -1;
}

AnimationData* AnimationSet::FindAnimationDataByName(const char* wanted) {
    int index = GetAnimIndexByName(wanted);
    return index < 0 ? nullptr : &animations[index];
}

AnimKeyFrame* AnimationSet::GetKeyframe(unsigned animation, Fixed time) {
    return animations[animation].FindKeyFrame(time, nullptr);
}

void AnimationSet::Clear() {
    animations.reset();
    animationCount = 0;
}

int AnimationSet::SearchKeyFrame(const AnimKeyFrame* frames, int count, Fixed time) {
    // Counts of 2 or fewer give 0.
    if ((count - 1) / 2 == 0) return 0;
    int lo = 0, hi = count - 1, mid = hi >> 1;
    // lo keeps a frame starting before time and hi one that does not; starts 0 to 4 s and time 2.5
    // give 2, and time 2.0 gives 1.
    while (lo != mid) {
        if (frames[mid].startTime < time) lo = mid;
        else hi = mid;
        mid = (lo + hi) >> 1;
    }
    return lo;
}

AnimKeyFrame* AnimationData::FindKeyFrame(Fixed time, int* index) {
    // No key frames: null, with index -1 when one is asked for.
    if (keyFrameCount == 0) {
        if (index != nullptr) *index = -1;
        return nullptr;
    }
    int found = AnimationSet::SearchKeyFrame(keyFrames.get(), static_cast<int>(keyFrameCount), time);
    if (index != nullptr) *index = found;
    return &keyFrames[found];
}
