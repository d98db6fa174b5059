// The generator's building blocks: vertex welding by hash, the triangle
// table, range sorting, colour expansion and the shared triangle helpers.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "General/Debug/Assert.h"
#include "General/RenderSystem/DSPLGen/DSPLGen.h"
#include "General/RenderSystem/DSPLGen/DSPLGenDetail.h"

namespace DSPLGen {

namespace {
// Process-wide sort function that sortedOrderOf reads on every call, so changing it affects every
// later pass; it starts as the default order.
AttributeRangeSortFunc currentAttributeRangeSortFunc = defaultAttributeRangeSortFunction;
// Triangle buckets must stay a power of two, because TriangleHashTable::add masks the hash with
// kTriangleBuckets - 1; vertex buckets use a modulo and have no such limit.
constexpr size_t kVertexBuckets = 512;
constexpr size_t kTriangleBuckets = 1024;
}  // namespace

// Orders ranges by material, then primitive type (0 lists before 1 strips), then first vertex.
// Ranges equal in all three compare equal, and std::sort may leave such ranges in any order.
bool defaultAttributeRangeSortFunction(const AttributeRange& a, const AttributeRange& b) {
    if (a.material != b.material) return a.material < b.material;
    if (a.primitiveType != b.primitiveType) return int32_t(a.primitiveType) < int32_t(b.primitiveType);
    return a.firstVertex < b.firstVertex;
}

// Passing null restores the default order instead of storing a null function.
void setAttributeRangeSortFunction(AttributeRangeSortFunc fn) {
    currentAttributeRangeSortFunc = fn != nullptr ? fn : defaultAttributeRangeSortFunction;
}

AttributeRangeSortFunc currentAttributeRangeSortFunction() { return currentAttributeRangeSortFunc; }

// Each 5-bit channel is scaled to 0..255 and truncated: 31 gives 255, 16 gives 16/31*255 = 131.6,
// stored as 131.
Color32 expandColor15(uint16_t color) {
    auto channel = [](unsigned c) { return uint8_t(float(c) / 31.0f * 255.0f); };
    return Color32{channel(color & 31), channel((color >> 5) & 31), channel((color >> 10) & 31), 255};
}

TriangleHashTable::TriangleHashTable() : mBuckets(kTriangleBuckets) {}

// The hash is the sum of the corners, so every rotation of a triangle lands in the same bucket.
// For example, (1,2,3) and (2,3,1) both go to bucket 6 and compare equal. (1,3,2) also goes to
// bucket 6 but has the other winding, so both are kept. Buckets are created on first use.
bool TriangleHashTable::add(const Triangle& t) {
    std::unique_ptr<std::vector<Triangle>>& bucket = mBuckets[t.Hash() & (kTriangleBuckets - 1)];
    if (!bucket) bucket = std::make_unique<std::vector<Triangle>>();
    if (std::find(bucket->begin(), bucket->end(), t) != bucket->end()) return false;
    bucket->push_back(t);
    return true;
}

// Only the bucket contents are freed; the 1024 slots stay, so add works again right away.
void TriangleHashTable::clear() {
    for (auto& b : mBuckets) b.reset();
}

VertexHashHelper::VertexHashHelper(std::vector<MeshVertex>* vertices, std::vector<uint16_t>* indices)
    : mVertices(vertices), mIndices(indices), mBuckets(kVertexBuckets, nullptr) {}

VertexHashHelper::~VertexHashHelper() { deleteCache(); }

// A weighted byte sum over all 56 bytes, each byte shifted by its position mod 25, so the largest
// shift is 24. Equal bytes always hash equal. Because addVertex then compares whole bytes, a
// collision costs only time. Floats equal in value but not in bits, such as 0.0 and -0.0, never
// weld.
uint32_t VertexHashHelper::HashVertex(const MeshVertex& v) {
    uint8_t bytes[sizeof(MeshVertex)];
    std::memcpy(bytes, &v, sizeof bytes);
    uint32_t sum = 0;
    for (size_t i = 0; i < sizeof bytes; ++i) sum += uint32_t(bytes[i]) << (i % 25);
    return (sum + 1) & 0x7fffffffu;
}

// The caller must pass HashVertex(*v), as addTo does; a different hash for an equal vertex looks
// in another bucket and appends a duplicate. Buckets are rebuilt here if deleteCache emptied them.
uint32_t VertexHashHelper::addVertex(uint32_t hash, const MeshVertex* v) {
    if (mBuckets.empty()) mBuckets.assign(kVertexBuckets, nullptr);
    Entry*& head = mBuckets[hash % kVertexBuckets];
    for (Entry* e = head; e != nullptr; e = e->next) {
        if (std::memcmp(&(*mVertices)[e->vertex], v, sizeof(MeshVertex)) == 0) {
            mIndices->push_back(uint16_t(e->vertex));
            return e->vertex;
        }
    }
    // Indices are 16-bit: a vertex numbered past 65535 could not be addressed.
    QZK_ASSERT_MSG(mVertices->size() <= 0xffff, "drawCall.vertices.size() <= 0xffff");
    const uint32_t number = uint32_t(mVertices->size());
    mVertices->push_back(*v);
    // New entries go at the head of the chain; the helper owns them until deleteCache.
    head = new Entry{number, head};
    mIndices->push_back(uint16_t(number));
    return number;
}

// Frees every chain but leaves the vertex and index vectors as they are. Numbering therefore
// continues, but vertices added before this call are no longer welded against.
void VertexHashHelper::deleteCache() {
    for (Entry*& head : mBuckets) {
        while (head != nullptr) {
            Entry* next = head->next;
            delete head;
            head = next;
        }
    }
    mBuckets.clear();
}

namespace detail {

// Sorts positions rather than the ranges themselves, so callers map each sorted position back
// through order[pos].
std::vector<size_t> sortedOrderOf(const std::vector<AttributeRange>& ranges) {
    std::vector<size_t> order(ranges.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const AttributeRangeSortFunc fn = currentAttributeRangeSortFunc;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return fn(ranges[a], ranges[b]); });
    return order;
}

// The index span is clamped to the array, so a range that runs past the end yields fewer or no
// triangles. Because the table is shared across calls, a triangle repeated in a later range is
// dropped. Lists ignore a trailing one or two indices.
std::vector<Triangle> collectTriangles(const AttributeRange& r, const std::vector<uint16_t>& indices,
                                       TriangleHashTable& seen) {
    std::vector<Triangle> out;
    const size_t begin = std::min<size_t>(r.firstIndex, indices.size());
    const size_t end = std::min<size_t>(size_t(r.firstIndex) + r.indexCount, indices.size());
    const uint16_t* i = indices.data() + begin;
    const size_t count = end - begin;
    auto take = [&](Triangle t) {
        if (!t.isDegenerate() && seen.add(t)) out.push_back(t);
    };
    if (r.primitiveType == 0) {
        for (size_t k = 0; k + 2 < count; k += 3) take(Triangle{i[k], i[k + 1], i[k + 2]});
    } else {
        // Odd strip positions swap their first two corners to keep the winding. For example, strip
        // 0,1,2,3 gives (0,1,2) and then (2,1,3).
        for (size_t k = 0; k + 2 < count; ++k)
            take((k % 2 == 0) ? Triangle{i[k], i[k + 1], i[k + 2]} : Triangle{i[k + 1], i[k], i[k + 2]});
    }
    return out;
}

// A corner index past the vertex array counts as no area. The cross product is twice the
// triangle's area: (0,0,0),(1,0,0),(0,1,0) gives n = (0,0,1), length 1, so the triangle is kept.
bool hasArea(const Triangle& t, const std::vector<MeshVertex>& v) {
    if (t.a >= v.size() || t.b >= v.size() || t.c >= v.size()) return false;
    const float* p0 = v[t.a].position;
    const float* p1 = v[t.b].position;
    const float* p2 = v[t.c].position;
    const float e1[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const float e2[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
    const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) >= 1e-5f;
}

// Only indexCount is checked, so a range that has vertices but no indices is removed too.
void dropEmptyRanges(std::vector<AttributeRange>& ranges) {
    ranges.erase(std::remove_if(ranges.begin(), ranges.end(), [](const AttributeRange& r) { return r.indexCount == 0; }),
                 ranges.end());
}

}  // namespace detail
}  // namespace DSPLGen
