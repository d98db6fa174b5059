// TrackGen: geometry and byte layout of the generated track images.
#include "TrackGen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "General/RenderSystem/DSPLGen/DSPLGen.h"
#include "tools/common/ToolIO.h"

namespace trackgen {
namespace {

// Section flags: both borders stop karts; karts beyond a side fall off.
constexpr uint16_t kBorderFlags = 0x30;
constexpr uint16_t kCanFallFlag = 0x1000;

struct V {
    double x, y, z;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(V a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V unit(V a) { return a * (1.0 / std::sqrt(dot(a, a))); }
// Right of a direction on flat ground: direction x up.
V rightOf(V d) { return {-d.z, 0, d.x}; }

int32_t fx(double v) { return static_cast<int32_t>(std::llround(v * 4096.0)); }

bool listed(const std::vector<int>& list, int i) { return std::find(list.begin(), list.end(), i) != list.end(); }

// A cross-section: centre, unit side axis (to the right) and the distance
// along it to the outer vertices.
struct Shape {
    V centre, axis;
    double width;
    V normal{0, 1, 0};
};

// A road piece from shape a to shape b.
struct Piece {
    int start, end;
    int next = -1, prev = -1, pair = -1;
    // The second branch of a fork (-1: the single neighbour on both).
    int next2 = -1, prev2 = -1;
    uint16_t flags = 0;
    int subSpace = 0;
    int16_t hop = 0x7FFF;
    uint8_t paths = 0;
    // The ring section whose start distance the piece takes (its own index
    // on the ring).
    int along = -1;
};

// An AI way point: path, section, side and forward distance, speed limit.
struct Way {
    int path, section;
    double side, forward;
    int state;
    double limit;
};

class Writer {
public:
    Writer(const Options& o) : o(o) {}

    Images run() {
        layoutRoad();
        if (o.crossRoad) addCrossing();
        if (o.fork >= 0) addFork();
        layWayPoints();
        Images out;
        out.collision = collision();
        out.graphics = graphics();
        if (o.displayLists) {
            appendDisplayLists(out.graphics);
            out.pvs = visibility();
        }
        return out;
    }

private:
    void layoutRoad() {
        int n = o.sections;
        std::vector<V> centres, dirs;
        for (int i = 0; i <= n; ++i) {
            if (o.ring) {
                double a = 2.0 * M_PI * (i % n) / n + (o.axisAligned ? M_PI / n : 0.0);
                centres.push_back({o.radius * std::cos(a), 0, o.radius * std::sin(a)});
            } else {
                centres.push_back({0, 0, o.length * i});
            }
        }
        for (int i = 0; i < n; ++i) dirs.push_back(unit(centres[i + 1] - centres[i]));
        int shapeCount = o.ring ? n : n + 1;
        for (int i = 0; i < shapeCount; ++i) {
            V before = rightOf(dirs[static_cast<size_t>(o.ring ? (i + n - 1) % n : (i > 0 ? i - 1 : 0))]);
            V after = rightOf(dirs[static_cast<size_t>(o.ring ? i % n : (i < n ? i : n - 1))]);
            V axis = unit(before + after);  // the mitre between the two pieces
            shapes.push_back({centres[i], axis, o.halfWidth / dot(axis, after)});
            if (o.bank != 0.0) bankShape(shapes.back());
        }
        for (int i = 0; i < n; ++i) {
            Piece p;
            p.start = i;
            p.end = o.ring ? (i + 1) % n : i + 1;
            p.next = o.ring ? (i + 1) % n : (i + 1 < n ? i + 1 : -1);
            p.prev = o.ring ? (i + n - 1) % n : i - 1;
            if (i == 0) p.flags |= 0x80;
            if (o.respawnEvery > 0 && i % o.respawnEvery == 0) p.flags |= 0x40;
            if (o.borders) p.flags |= kBorderFlags;
            if (listed(o.jump, i)) p.flags |= 0x8;
            if (listed(o.snowboard, i)) p.flags |= 0x400;
            if (listed(o.canFall, i)) p.flags |= kCanFallFlag;
            p.subSpace = o.perSubSpace > 0 ? i / o.perSubSpace : 0;
            for (const auto& h : o.hops)
                if (h.first == i) p.hop = static_cast<int16_t>(h.second);
            p.paths = o.aiPaths ? 0xF : 0x2;
            p.along = i;
            pieces.push_back(p);
        }
    }

    // Tilts a shape about the road by the bank angle, its right side down,
    // keeping the road's width on the ground plan.
    void bankShape(Shape& shape) const {
        const double b = o.bank * M_PI / 180.0;
        const V up{0, 1, 0};
        shape.normal = up * std::cos(b) + shape.axis * std::sin(b);
        shape.axis = shape.axis * std::cos(b) - up * std::sin(b);
        shape.width /= std::cos(b);
    }

    // A piece square to the middle one, as wide as the road is long there.
    void addCrossing() {
        int c = o.sections / 2;
        Piece& mid = pieces[static_cast<size_t>(c)];
        V a = shapes[static_cast<size_t>(mid.start)].centre, b = shapes[static_cast<size_t>(mid.end)].centre;
        V d = unit(b - a);
        V middle = (a + b) * 0.5;
        V r = rightOf(d);
        double half = std::sqrt(dot(b - a, b - a)) / 2.0;
        int s0 = static_cast<int>(shapes.size());
        shapes.push_back({middle - r * o.halfWidth, rightOf(r), half});
        shapes.push_back({middle + r * o.halfWidth, rightOf(r), half});
        Piece x;
        x.start = s0;
        x.end = s0 + 1;
        x.flags = 0x800;
        x.pair = c;
        x.subSpace = mid.subSpace;
        mid.flags |= 0x800;
        mid.pair = static_cast<int>(pieces.size());
        pieces.push_back(x);
    }

    // The branch: from the start shape of section f to a shape pushed
    // outward beside the start of f + 1, then on to the start of f + 2.
    void addFork() {
        const int f = o.fork;
        const int n = o.sections;
        const Shape& mid = shapes[static_cast<size_t>((f + 1) % n)];
        V out = mid.centre * (1.0 / std::sqrt(dot(mid.centre, mid.centre)));
        const int m = static_cast<int>(shapes.size());
        shapes.push_back({mid.centre + out * (3.0 * o.halfWidth), mid.axis, mid.width});
        const int b0 = static_cast<int>(pieces.size()), b1 = b0 + 1;
        const int before = (f + n - 1) % n, after = (f + 2) % n;
        for (int k = 0; k < 2; ++k) {
            Piece p;
            p.start = k == 0 ? f : m;
            p.end = k == 0 ? m : after;
            p.prev = k == 0 ? before : b0;
            p.next = k == 0 ? b1 : after;
            p.subSpace = pieces[static_cast<size_t>(f + k)].subSpace;
            p.paths = 0xC;
            p.along = f + k;
            // The branch has the borders and the fall of the ring section
            // beside it: without them a kart on the branch would drive off
            // sideways into nothing, neither stopped nor falling.
            p.flags = pieces[static_cast<size_t>(f + k)].flags & (kBorderFlags | kCanFallFlag);
            pieces.push_back(p);
        }
        pieces[static_cast<size_t>(before)].next2 = b0;
        pieces[static_cast<size_t>(before)].flags |= 0x100;
        pieces[static_cast<size_t>(after)].prev2 = b1;
        pieces[static_cast<size_t>(after)].flags |= 0x200;
        pieces[static_cast<size_t>(f)].paths = pieces[static_cast<size_t>(f + 1)].paths = 0x3;
    }

    // Path 2 alone, or paths 1 to 4 side by side (3 and 4 over the branch);
    // one way point in the middle of each section a path runs through.
    void layWayPoints() {
        const int first = o.aiPaths ? 1 : 2, last = o.aiPaths ? 4 : 2;
        for (int path = first; path <= last; ++path) {
            for (int i = 0; i < o.sections; ++i) {
                int section = i;
                if (o.fork >= 0 && path >= 3 && (i == o.fork || i == o.fork + 1))
                    section = o.sections + (o.crossRoad ? 1 : 0) + (i - o.fork);
                const double side = pathSide(path);
                ways.push_back({path, section, side, lengthOf(pieces[static_cast<size_t>(section)]) / 2, i % 3,
                                o.limitStep * (i + 1)});
            }
        }
    }

    // The end shape's outer vertex of a side (sign 1 right, -1 left) as
    // (distance along the start shape's side axis, forward distance along d).
    void edgeEnd(const Shape& a, const Shape& b, V d, int sign, double& side, double& forward) const {
        V axis = a.axis * sign;
        V r = b.centre + b.axis * (sign * widthOf(b, sign > 0 ? 1 : 0)) - a.centre;
        double det = axis.x * d.z - axis.z * d.x;
        side = (r.x * d.z - r.z * d.x) / det;
        forward = (axis.x * r.z - axis.z * r.x) / det;
    }

    // Segments of a side (0 left, 1 right).
    int segmentsOf(int side) const {
        const int chosen = side == 0 ? o.leftSegments : o.rightSegments;
        return chosen >= 0 ? chosen : o.segmentsPerSide;
    }
    // The road's width on a side of a shape: none on a side without segments.
    double widthOf(const Shape& s, int side) const { return segmentsOf(side) > 0 ? s.width : 0.0; }

    V vertex(const Shape& s, int side, int k) const {
        double along = k == 0 ? 0.0 : s.width * k / segmentsOf(side);
        return s.centre + s.axis * (side == 0 ? -along : along);
    }

    // The side distance of path p's way points: the paths side by side
    // across the road that there is (both halves, or the one with segments).
    double pathSide(int path) const {
        const double left = segmentsOf(0) > 0 ? o.halfWidth : 0.0, right = segmentsOf(1) > 0 ? o.halfWidth : 0.0;
        const double middle = (right - left) / 2, half = (left + right) / 2;
        return middle + (o.aiPaths ? (path - 2.5) * 0.4 * half : 0.0);
    }

    // Table index of sub-space r: the empty entries come before it in order.
    int tableIndexOf(int r) const {
        int index = 0;
        for (int seen = -1;; ++index) {
            if (listed(o.emptySubSpaces, index)) continue;
            if (++seen == r) return index;
        }
    }

    V directionOf(const Piece& p) const { return unit(shapes[static_cast<size_t>(p.end)].centre - shapes[static_cast<size_t>(p.start)].centre); }
    double lengthOf(const Piece& p) const {
        V d = shapes[static_cast<size_t>(p.end)].centre - shapes[static_cast<size_t>(p.start)].centre;
        return std::sqrt(dot(d, d));
    }

    static void putVec(std::string& out, V v) {
        qzk_tool::putLE32(out, static_cast<uint32_t>(fx(v.x)));
        qzk_tool::putLE32(out, static_cast<uint32_t>(fx(v.y)));
        qzk_tool::putLE32(out, static_cast<uint32_t>(fx(v.z)));
    }
    static void put(std::string& out, int32_t v) { qzk_tool::putLE32(out, static_cast<uint32_t>(v)); }

    std::string collision() {
        const int count = static_cast<int>(pieces.size());
        const int kL = segmentsOf(0), kR = segmentsOf(1);
        const uint32_t tableSize = 4u * (count + 1);
        const uint32_t sectionsAt = tableSize;
        const uint32_t shapesAt = sectionsAt + 120u * count;
        const uint32_t arraysAt = shapesAt + 16u * static_cast<uint32_t>(shapes.size());
        const uint32_t vertexCount = static_cast<uint32_t>(kL + 1 + kR);
        const uint32_t perShapeArrays = 2 * 12u * vertexCount + 4u * (kL + kR);
        const uint32_t facesAt = arraysAt + perShapeArrays * static_cast<uint32_t>(shapes.size());
        const uint32_t facesPerPiece = 2u * (kL + kR);
        std::string out;
        for (int i = 0; i < count; ++i) put(out, static_cast<int32_t>(sectionsAt + 120u * i));
        put(out, 0);
        double total = 0;
        for (int i = 0; i < o.sections; ++i) total += lengthOf(pieces[static_cast<size_t>(i)]);
        std::vector<double> starts;
        double startDistance = 0;
        for (int i = 0; i < o.sections; ++i) {
            starts.push_back(startDistance);
            startDistance += lengthOf(pieces[static_cast<size_t>(i)]);
        }
        for (int i = 0; i < count; ++i) {
            const Piece& p = pieces[static_cast<size_t>(i)];
            const Shape& a = shapes[static_cast<size_t>(p.start)];
            const Shape& b = shapes[static_cast<size_t>(p.end)];
            V d = directionOf(p);
            auto link = [&](int target) { return target < 0 ? 0 : static_cast<int32_t>(sectionsAt + 120u * target); };
            put(out, static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(i)));
            put(out, fx(lengthOf(p)));
            putVec(out, d);
            put(out, fx(i == 0 ? total : (p.along >= 0 ? starts[static_cast<size_t>(p.along)] : 0)));
            for (int z = 0; z < 4; ++z) put(out, 0);  // no rank or minimap rescale
            uint32_t flagsAndLane = p.flags | (0xFFFFu << 16);
            put(out, static_cast<int32_t>(flagsAndLane));
            put(out, 0);
            // A single neighbour is stored on both branches.
            put(out, link(p.next));
            put(out, link(p.next2 >= 0 ? p.next2 : p.next));
            put(out, link(p.prev));
            put(out, link(p.prev2 >= 0 ? p.prev2 : p.prev));
            put(out, link(p.pair));
            put(out, fx(std::acos(dot(a.axis, d))));
            put(out, fx(std::acos(dot(b.axis, d))));
            // The road's end edge: where each outer vertex of the end shape lies
            // in the section's (side, forward) frame.
            double rightSide = 0, rightForward = 0, leftSide = 0, leftForward = 0;
            edgeEnd(a, b, d, 1, rightSide, rightForward);
            edgeEnd(a, b, d, -1, leftSide, leftForward);
            put(out, fx(rightForward));
            put(out, fx(rightSide));
            put(out, fx(leftForward));
            put(out, fx(leftSide));
            put(out, static_cast<int32_t>(static_cast<uint16_t>(p.hop)));
            put(out, static_cast<int32_t>(shapesAt + 16u * p.start));
            put(out, static_cast<int32_t>(shapesAt + 16u * p.end));
            put(out, static_cast<int32_t>(facesPerPiece));
            put(out, static_cast<int32_t>(facesAt + 56u * facesPerPiece * i));
            put(out, tableIndexOf(p.subSpace));
            put(out, p.paths);  // the AI paths that run through the piece
        }
        for (size_t s = 0; s < shapes.size(); ++s) {
            uint32_t arrays = arraysAt + perShapeArrays * static_cast<uint32_t>(s);
            uint32_t counts = 0x80008000u | static_cast<uint32_t>(kL) | (static_cast<uint32_t>(kR) << 16);
            put(out, static_cast<int32_t>(counts));
            put(out, static_cast<int32_t>(arrays + 12u * kL));
            put(out, static_cast<int32_t>(arrays + 12u * vertexCount + 12u * kL));
            put(out, static_cast<int32_t>(arrays + 24u * vertexCount + 4u * kL));
        }
        for (const Shape& s : shapes) {
            for (int j = -kL; j <= kR; ++j) putVec(out, vertex(s, j < 0 ? 0 : 1, j < 0 ? -j : j));
            for (int j = -kL; j <= kR; ++j) putVec(out, s.normal);
            for (int j = kL; j >= 1; --j) put(out, fx(s.width * j / kL));  // left entries, outermost first
            for (int j = 1; j <= kR; ++j) put(out, fx(s.width * j / kR));
        }
        for (int i = 0; i < count; ++i) {
            for (int side = 0; side < 2; ++side) {
                uint32_t sideSel = side == 0 ? 1u : 0u;  // 0 is the right side in the records
                for (int j = 0; j < segmentsOf(side); ++j) {
                    // Corners {start shape?, side, index}: (S_j, S_j+1, E_j) and (E_j+1, E_j, S_j+1).
                    int corners[2][3][2] = {{{1, j}, {1, j + 1}, {0, j}}, {{0, j + 1}, {0, j}, {1, j + 1}}};
                    for (auto& tri : corners) {
                        for (auto& c : tri) {
                            put(out, c[0]);
                            put(out, static_cast<int32_t>(sideSel));
                            put(out, c[1]);
                        }
                        putVec(out, shapes[static_cast<size_t>(pieces[static_cast<size_t>(i)].start)].normal);
                        put(out, side == 0 ? o.leftSurface : o.rightSurface);  // surface kind
                        put(out, side == 0 ? 1 : 0);  // face side: 1 left
                    }
                }
            }
        }
        return out;
    }

    std::string graphics() {
        const int count = static_cast<int>(pieces.size());
        const int subSpaces = subSpaceCount();
        const int entries = subSpaces + static_cast<int>(o.emptySubSpaces.size());
        const uint32_t ambientAt = 68;
        const uint32_t wayAt = ambientAt + ((2u * count + 3u) & ~3u);
        const uint32_t tableAt = wayAt + 32u * static_cast<uint32_t>(ways.size());
        const uint32_t recordsAt = tableAt + 4u * entries;
        const uint32_t obstaclesAt = recordsAt + 28u * subSpaces;
        const int obstacleCount = static_cast<int>(o.obstaclePoints.size());
        const uint32_t jellyAt = obstaclesAt + 28u * static_cast<uint32_t>(obstacleCount);
        const std::string jelly = jellyFishRecords(jellyAt);
        const uint32_t endAt = jellyAt + static_cast<uint32_t>(jelly.size());
        std::string out;
        uint32_t counts = static_cast<uint32_t>(count) & 0xFFFF;  // no display lists
        put(out, static_cast<int32_t>(counts));
        put(out, 0);  // start section 0
        put(out, 0);
        put(out, static_cast<int32_t>(ambientAt));  // display-list table (empty)
        put(out, static_cast<int32_t>(ambientAt));  // world positions (none)
        put(out, static_cast<int32_t>(ambientAt));
        put(out, 0);  // no speed lanes
        put(out, static_cast<int32_t>(ways.size()));
        put(out, static_cast<int32_t>(wayAt));
        put(out, obstacleCount);
        put(out, static_cast<int32_t>(obstaclesAt));
        put(out, static_cast<int32_t>(o.jellyFishPaths.size()));
        put(out, static_cast<int32_t>(jellyAt));
        put(out, entries);
        put(out, static_cast<int32_t>(tableAt));
        put(out, 0);
        put(out, static_cast<int32_t>(endAt));
        for (int i = 0; i < count; ++i) {
            out.push_back(static_cast<char>((0x7C00 + i) & 0xFF));
            out.push_back(static_cast<char>(((0x7C00 + i) >> 8) & 0xFF));
        }
        while (out.size() < wayAt) out.push_back(0);
        for (const Way& w : ways) {
            put(out, w.path);
            put(out, w.section);
            put(out, fx(w.side));
            put(out, fx(w.forward));
            put(out, 0);
            put(out, w.state);      // speed-limit state
            put(out, fx(w.limit));  // speed limit
            put(out, 0);
        }
        for (int t = 0, s = 0; t < entries; ++t)
            put(out, listed(o.emptySubSpaces, t) ? 0 : static_cast<int32_t>(recordsAt + 28u * s++));
        for (int s = 0; s < subSpaces; ++s) {
            int first = o.perSubSpace > 0 ? s * o.perSubSpace : 0;
            int n = o.perSubSpace > 0 ? std::min(o.perSubSpace, o.sections - first) : count;
            put(out, 0);
            put(out, first);
            put(out, n);
            for (int z = 0; z < 4; ++z) put(out, 0);
        }
        for (const ObstaclePoint& p : o.obstaclePoints) {
            put(out, p.pathId);
            put(out, 0);
            put(out, p.section);
            put(out, fx(p.marker));
            put(out, fx(p.side));
            put(out, fx(p.forward));
            put(out, 0);
        }
        out += jelly;
        return out;
    }

    // The jellyfish paths placed at offset at: the path records (id, group
    // count, groups' offset), then every group record (path id, 0, section,
    // point count, points' offset), then every point (section, side,
    // forward, 0).
    std::string jellyFishRecords(uint32_t at) const {
        size_t groupCount = 0;
        for (const JellyFishPath& p : o.jellyFishPaths) groupCount += p.groups.size();
        uint32_t groupAt = at + 12u * static_cast<uint32_t>(o.jellyFishPaths.size());
        uint32_t pointAt = groupAt + 20u * static_cast<uint32_t>(groupCount);
        std::string paths, groups, points;
        for (const JellyFishPath& p : o.jellyFishPaths) {
            put(paths, p.pathId);
            put(paths, static_cast<int32_t>(p.groups.size()));
            put(paths, static_cast<int32_t>(groupAt));
            groupAt += 20u * static_cast<uint32_t>(p.groups.size());
            for (const JellyFishGroup& g : p.groups) {
                put(groups, g.pathId < 0 ? p.pathId : g.pathId);
                put(groups, 0);
                put(groups, g.section);
                put(groups, static_cast<int32_t>(g.points.size()));
                put(groups, static_cast<int32_t>(pointAt));
                pointAt += 16u * static_cast<uint32_t>(g.points.size());
                for (const JellyFishPoint& q : g.points) {
                    put(points, q.section);
                    put(points, fx(q.side));
                    put(points, fx(q.forward));
                    put(points, 0);
                }
            }
        }
        return paths + groups + points;
    }

    // One list body through the display-list generator: a triangle list of
    // the corners (x, y, z), texture coordinates and opaque white colours,
    // with one material of texture entry 0. The corners are start left,
    // end left, start right, end right; both triangles turn counter-clockwise
    // seen from above the road, so the race's back-face culling keeps them.
    // One quad of a list: corners 0, 2, 1 and 2, 3, 1 make its triangles
    // (facing the side from which 0 → 2 → 1 turns anticlockwise); texture
    // points at the corners (0, 0), (0, 1), (1, 0), (1, 1), or one point for
    // all when `flat`.
    struct Quad {
        V corner[4];
        bool flat = false;
        float u = 0, v = 0;
    };

    static std::string listBody(const std::vector<Quad>& quads, int textureEntry) {
        DSPLGen::OriDrawCallGData mesh;
        const int order[6] = {0, 2, 1, 2, 3, 1};
        const float uv[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        for (const Quad& q : quads)
            for (int k : order) {
                const V& p = q.corner[k];
                mesh.positions.push_back({float(p.x), float(p.y), float(p.z)});
                mesh.texCoords.push_back({q.flat ? q.u : uv[k][0], q.flat ? q.v : uv[k][1]});
                mesh.colors32.push_back(DSPLGen::Color32{255, 255, 255, 255});
            }
        DSPLGen::AttributeRange range;
        range.vertexCount = uint32_t(6 * quads.size());
        mesh.ranges.push_back(range);
        DSPLGen::DrawCallGData dc;
        DSPLGen::generateDrawCall(mesh, dc, true);
        std::string blob(dc.blobSize(), '\0');
        blob.resize(dc.writeToMemory(blob.data()));
        std::string body = blob.substr(4);  // without the generic tag
        // The empty material list (count at 16) gets one entry: flag 0,
        // present 1, 48 parameter bytes, the texture entry, no name.
        std::string material("\0\1", 2);
        material += std::string(48, '\0');
        put(material, textureEntry);
        put(material, 0);
        std::string out = body.substr(0, 16);
        put(out, 1);
        return out + material + body.substr(20);
    }

    // The race header (tag, own index, scale 1.0, bounding radius) and body.
    static std::string raceList(int index, double radius, const std::vector<Quad>& quads, int textureEntry) {
        std::string out = "DSPL";
        put(out, index & 0xFFFF);
        put(out, 0);
        put(out, 4096);
        put(out, fx(radius));
        for (int w = 0; w < 3; ++w) put(out, 0);
        return out + listBody(quads, textureEntry);
    }

    // The road corners of piece i (a section of the chain, a cross-road or a
    // branch): its start's left and end's left, its start's right and end's
    // right.
    std::vector<V> roadCorners(int i) const {
        const Shape& a = shapes[size_t(pieces[size_t(i)].start)];
        const Shape& b = shapes[size_t(pieces[size_t(i)].end)];
        return {a.centre - a.axis * widthOf(a, 0), b.centre - b.axis * widthOf(b, 0), a.centre + a.axis * widthOf(a, 1),
                b.centre + b.axis * widthOf(b, 1)};
    }

    // The sky box: the road's extent and a margin round it, from just under
    // the lowest road point to 30 above the highest; each face turned to the
    // inside, where the camera is. The box is closed so that a race frame,
    // which does not clear the colour buffer, draws every pixel.
    std::vector<Quad> skyBox(V& centre, double& radius) const {
        V lo{1e30, 1e30, 1e30}, hi{-1e30, -1e30, -1e30};
        for (int i = 0; i < static_cast<int>(pieces.size()); ++i)
            for (const V& p : roadCorners(i)) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
        const double margin = 4 * o.halfWidth + 16;
        const double x0 = lo.x - margin, x1 = hi.x + margin, z0 = lo.z - margin, z1 = hi.z + margin;
        const double y0 = lo.y - 0.5, y1 = hi.y + 30;
        const V dx{x1 - x0, 0, 0}, dy{0, y1 - y0, 0}, dz{0, 0, z1 - z0};
        // A face from corner c spanned by a then b faces the side of a x b.
        auto face = [&](V c, V a, V b, const double* at) {
            Quad q{{c, c + b, c + a, c + a + b}, true, float(at[0]), float(at[1])};
            return q;
        };
        const V low{x0, y0, z0};
        centre = {(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2};
        radius = std::sqrt(dot(dx, dx) + dot(dy, dy) + dot(dz, dz)) / 2;
        return {
            face({x0, y1, z0}, dx, dz, o.skyUv),  // ceiling, facing down
            face(low, dz, dx, o.groundUv),        // floor, facing up
            face({x1, y0, z0}, dz, dy, o.skyUv),  // wall at x1, facing -x
            face(low, dy, dz, o.skyUv),           // wall at x0, facing +x
            face({x0, y0, z1}, dy, dx, o.skyUv),  // wall at z1, facing -z
            face(low, dx, dy, o.skyUv),           // wall at z0, facing +z
        };
    }

    // Road lists of the ring sections, the sky list, then the branch's.
    int branchFirst() const { return o.sections + (o.crossRoad ? 1 : 0); }
    int branchCount() const { return o.fork >= 0 ? 2 : 0; }
    int listCount() const { return o.sections + (o.sky ? 1 : 0) + branchCount(); }
    // The road list of a piece, -1 for none (the crossing).
    int listOf(int piece) const {
        if (piece >= 0 && piece < o.sections) return piece;
        if (piece >= branchFirst() && piece < branchFirst() + branchCount())
            return o.sections + (o.sky ? 1 : 0) + piece - branchFirst();
        return -1;
    }
    // The piece a road list draws, -1 for the sky.
    int pieceOf(int list) const {
        if (list < o.sections) return list;
        if (o.sky && list == o.sections) return -1;
        return branchFirst() + list - o.sections - (o.sky ? 1 : 0);
    }

    // Lists, their table, world positions and render flags behind the image,
    // named by the header: road lists solid, far class 2, repeat, linear;
    // the sky list sky, no far plane.
    void appendDisplayLists(std::string& g) const {
        const int n = listCount();
        std::vector<uint32_t> at;
        std::vector<V> centres;
        std::vector<uint32_t> flags;
        for (int i = 0; i < n; ++i) {
            std::vector<Quad> quads;
            V centre;
            double radius = 0;
            int texture = 0;
            const int piece = pieceOf(i);
            if (piece >= 0) {
                const std::vector<V> c = roadCorners(piece);
                quads.push_back(Quad{{c[0], c[1], c[2], c[3]}});
                centre = (shapes[size_t(pieces[size_t(piece)].start)].centre +
                          shapes[size_t(pieces[size_t(piece)].end)].centre) *
                         0.5;
                for (const V& p : quads[0].corner) radius = std::max(radius, std::sqrt(dot(p - centre, p - centre)));
                flags.push_back(0x522);
            } else {
                quads = skyBox(centre, radius);
                texture = o.skyTexture;
                flags.push_back(0x541);
            }
            while (g.size() % 4 != 0) g.push_back('\0');
            at.push_back(uint32_t(g.size()));
            centres.push_back(centre);
            g += raceList(i, radius, quads, texture);
        }
        while (g.size() % 4 != 0) g.push_back('\0');
        const uint32_t table = uint32_t(g.size());
        for (uint32_t a : at) put(g, int32_t(a));
        const uint32_t positions = uint32_t(g.size());
        for (const V& c : centres) putVec(g, c);
        const uint32_t flagsAt = uint32_t(g.size());
        for (uint32_t f : flags) put(g, int32_t(f));
        const uint16_t count = uint16_t(n);
        std::memcpy(&g[2], &count, 2);
        std::memcpy(&g[12], &table, 4);
        std::memcpy(&g[16], &positions, 4);
        const uint32_t flagCount = uint32_t(n);
        std::memcpy(&g[60], &flagCount, 4);
        std::memcpy(&g[64], &flagsAt, 4);
    }

    // Each piece sees its own list and its neighbours' (both branches at a
    // fork) and the sky; with a fork the branch pieces get entries too.
    std::string visibility() const {
        std::string out;
        put(out, 0x50565332);  // "2SVP"
        const int entries = o.fork >= 0 ? static_cast<int>(pieces.size()) : o.sections;
        put(out, entries);
        for (int i = 0; i < entries; ++i) {
            const Piece& p = pieces[size_t(i)];
            std::vector<int> seen;
            for (int k : {i, p.prev, p.next, p.prev2, p.next2})
                if (listOf(k) >= 0) seen.push_back(listOf(k));
            if (o.sky) seen.push_back(o.sections);
            std::sort(seen.begin(), seen.end());
            seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
            put(out, int32_t(seen.size()));
            for (int k : seen) put(out, k);
        }
        return out;
    }

    int subSpaceCount() const { return o.perSubSpace > 0 ? (o.sections + o.perSubSpace - 1) / o.perSubSpace : 1; }

    const Options& o;
    std::vector<Shape> shapes;
    std::vector<Piece> pieces;
    std::vector<Way> ways;
};

}  // namespace

Images build(const Options& options, std::string* error) {
    auto refuse = [&](const char* why) {
        if (error != nullptr) *error = why;
        return Images{};
    };
    if (options.ring && options.sections < 3) return refuse("a ring needs at least 3 sections");
    if (options.sections < 1 || options.sections > 30000) return refuse("sections must lie in 1..30000");
    if (options.segmentsPerSide < 1 || options.segmentsPerSide > 64) return refuse("segments must lie in 1..64");
    if (options.leftSegments < -1 || options.leftSegments > 64 || options.rightSegments < -1 ||
        options.rightSegments > 64)
        return refuse("a side's segments must lie in 0..64");
    if (options.leftSegments == 0 && options.rightSegments == 0)
        return refuse("a cross-section needs a segment on one side at least");
    if (!(options.halfWidth > 0) || !(options.radius > options.halfWidth * 2) || !(options.length > 0))
        return refuse("the ring radius must exceed the road width, and widths and lengths must be positive");
    if (options.crossRoad && options.sections < 3) return refuse("a crossing needs at least 3 sections");
    if (options.perSubSpace < 0 || options.respawnEvery < 0) return refuse("counts must not be negative");
    {
        const int subSpaces =
            options.perSubSpace > 0 ? (options.sections + options.perSubSpace - 1) / options.perSubSpace : 1;
        const int entries = subSpaces + static_cast<int>(options.emptySubSpaces.size());
        std::vector<int> empty = options.emptySubSpaces;
        std::sort(empty.begin(), empty.end());
        if (std::adjacent_find(empty.begin(), empty.end()) != empty.end())
            return refuse("an empty sub-space entry is named twice");
        for (int e : empty)
            if (e < 0 || e >= entries) return refuse("an empty sub-space entry must lie within the sub-space table");
    }
    if (options.skyTexture < 0) return refuse("the sky's texture entry must not be negative");
    for (double t : {options.skyUv[0], options.skyUv[1], options.groundUv[0], options.groundUv[1]})
        if (!(t >= 0 && t <= 1)) return refuse("the sky's texture points must lie in 0..1");
    if (!(options.bank > -60.0 && options.bank < 60.0)) return refuse("the bank must lie between -60 and 60 degrees");
    if (!(options.limitStep > 0)) return refuse("the speed-limit step must be positive");
    if (options.fork != -1 && (!options.ring || options.fork < 1 || options.fork + 3 > options.sections))
        return refuse("a fork needs a ring and a section from 1 to sections - 3");
    for (const auto& h : options.hops)
        if (h.first < 0 || h.first >= options.sections || h.second < -32768 || h.second > 32767)
            return refuse("a hop marker needs one of the chain's sections and a 16-bit value");
    for (const std::vector<int>* list : {&options.jump, &options.canFall, &options.snowboard})
        for (int i : *list)
            if (i < 0 || i >= options.sections) return refuse("a flagged section must be one of the chain's sections");
    const int pieceCount = options.sections + (options.crossRoad ? 1 : 0);
    for (const ObstaclePoint& p : options.obstaclePoints) {
        if (p.pathId < 0) return refuse("an obstacle path id must not be negative");
        if (p.section < 0 || p.section >= pieceCount)
            return refuse("an obstacle point must lie in one of the sections");
        if (p.marker != 0 && p.marker != 180 && p.marker != 360)
            return refuse("an obstacle point's marker is 180, 360 or none");
    }
    for (const JellyFishPath& p : options.jellyFishPaths)
        for (const JellyFishGroup& g : p.groups) {
            if (g.section < 0 || g.section >= pieceCount)
                return refuse("a jellyfish group must lie in one of the sections");
            for (const JellyFishPoint& q : g.points)
                if (q.section < 0 || q.section >= pieceCount)
                    return refuse("a jellyfish path point must lie in one of the sections");
        }
    return Writer(options).run();
}

}  // namespace trackgen
