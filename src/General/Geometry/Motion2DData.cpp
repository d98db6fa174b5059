// Loading a key-frame motion file into a path, and turning the path into a
// line strip of fixed-point vertices in a GL buffer.
#include "General/Geometry/Motion2DData.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <tinyxml.h>

#include "General/Base/XmlFileText.h"
#include "General/Debug/Trace.h"
#include "General/Math/Constants.h"

namespace {

// An integer attribute read as "%d" would read it (leading blanks, sign,
// digits); out-of-range values saturate. false when absent or not a number.
bool readInt(const TiXmlElement* e, const char* name, int32_t& out) {
    const char* text = e->Attribute(name);
    if (text == nullptr) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text) return false;
    // Trailing text after the digits is ignored, so "12abc" reads as 12 and "99999999999" as
    // INT32_MAX. When false is returned, out is untouched and the caller's initial value stands as
    // the default.
    out = v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
    return true;
}

// A decimal attribute ("%f") converted to Fixed, rounding half away from zero.
bool readFixed(const TiXmlElement* e, const char* name, Fixed& out) {
    const char* text = e->Attribute(name);
    if (text == nullptr) return false;
    char* end = nullptr;
    // As with readInt, trailing text is ignored.
    const float v = std::strtof(text, &end);
    if (end == text) return false;
    out = Fixed(v);
    return true;
}

// A missing attribute leaves the TrackNode default. hadEvent is only ever set, never cleared, so
// across a file it tells whether any key frame had an event attribute, even one naming an unknown
// event.
TrackNode readKeyFrame(const TiXmlElement* e, bool& hadEvent) {
    TrackNode node;
    readInt(e, "id", node.animId);
    readFixed(e, "x", node.pos.x);
    readFixed(e, "y", node.pos.y);
    readFixed(e, "time", node.time);
    if (const char* ev = e->Attribute("event")) {
        node.event = RealTimeCurveMovement::getEventFormString(ev);
        hadEvent = true;
    }
    return node;
}

}  // namespace

// The path starts as a polyline; load's path.init sets the real curve type.
Motion2DData::Motion2DData(const char* name) : TManagedItem<std::string>(name), path(RealTimeCurveMovement::kPolyline) {}

Motion2DData::~Motion2DData() {
    if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
}

// Example: "walk" gives "Data/MotionTrack/walk.xml".
std::string Motion2DData::filePath(const char* name) { return std::string("Data/MotionTrack/") + name + ".xml"; }

bool Motion2DData::load(const char* name) {
    TiXmlDocument doc;
    const std::string file = filePath(name);
    Platform::FileSystem::ReadResult read;
    if (!loadXmlFile(doc, file.c_str(), kLargestFile, read)) {
        // A missing motion leaves its user without one, as it always did;
        // anything else there is named.
        if (read.outcome != Platform::FileSystem::Outcome::Missing)
            TRACE("[Motion2D] %s cannot be read: %s.", file.c_str(), read.why.c_str());
        return false;
    }
    TiXmlNode* rootNode = doc.FirstChild("AnimatedMotion");
    const TiXmlElement* root = rootNode != nullptr ? rootNode->ToElement() : nullptr;
    if (root == nullptr) return false;

    // Absent attributes leave these at 0.
    int32_t curveType = 0, speed = 0, moveMode = 0;
    readInt(root, "curveType", curveType);
    const bool hasSpeed = readInt(root, "speed", speed);
    readInt(root, "moveMode", moveMode);
    info.moveMode = moveMode;
    // The integer speed shifted by 12 is the same value in 20.12 Fixed: speed 3 gives raw 12288,
    // which is 3.0. With no speed attribute, the kNodeTimeSpeed sentinel makes calu_time_range use
    // the key-frame times.
    const Fixed pathSpeed = hasSpeed ? Fixed::fromRaw(fxa::shl32(speed, 12)) : Fixed::fromRaw(RealTimeCurveMovement::kNodeTimeSpeed);

    bool hadEvent = false;
    TrackNode last;
    int frames = 0;
    for (const TiXmlElement* e = root->FirstChildElement("KeyFrame"); e != nullptr; e = e->NextSiblingElement()) {
        last = readKeyFrame(e, hadEvent);
        path.add_node(last);
        ++frames;
        // Cubic paths start and end on their first and last key frames by doubling them.
        if (curveType != 0 && path.points.size() == 1) path.add_node(last);
    }
    if (frames == 0) return false;
    if (curveType != 0) path.add_node(last);
    // get_event_value returns kNone for the whole path when the first event is kNone.
    if (!hadEvent) path.events[0] = static_cast<eMotionEvent>(RealTimeCurveMovement::kNone);
    return path.init(static_cast<unsigned>(curveType), pathSpeed);
}

void Motion2DData::createRenderData() {
    if (vertexBuffer != 0 || path.points.empty()) return;
    std::vector<Fixed> vertices;
    int32_t count = 0;
    // Cubic paths are sampled by time. The count is the integer part of totalLength over 4, plus
    // 1. Example: length 40.0 gives 11 vertices, ten at i * step and one at the end.
    if (path.curveType == RealTimeCurveMovement::kBSpline || path.curveType == RealTimeCurveMovement::kCatmullRom) {
        count = (path.totalLength.raw() >> 12) / 4 + 1;
        // At least two vertices, so the strip is a line and the division by count is never by
        // zero.
        if (count <= 1) count = 2;
        const Fixed step = path.totalTime / Fixed(count);
        vertices.reserve(2 * static_cast<size_t>(count));
        for (int32_t i = 0; i + 1 < count; ++i) {
            const Math3D::vec2 p = path.get_pos_value(Fixed::fromRaw(fxa::mul32(i, step.raw())), nullptr, nullptr);
            vertices.push_back(p.x);
            vertices.push_back(p.y);
        }
        // The last vertex is taken at totalTime itself, so the strip ends on endPos whatever the
        // rounding of step.
        const Math3D::vec2 end = path.get_pos_value(path.totalTime, nullptr, nullptr);
        vertices.push_back(end.x);
        vertices.push_back(end.y);
    } else {
        count = static_cast<int32_t>(path.points.size());
        for (const Math3D::vec2& p : path.points) {
            vertices.push_back(p.x);
            vertices.push_back(p.y);
        }
    }
    static_assert(sizeof(Fixed) == sizeof(GLfixed), "vertices are handed to GL as GLfixed pairs");
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Eight bytes per vertex: two 4-byte GLfixed values, a size the static_assert ties to Fixed.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * 8, vertices.data(), GL_STATIC_DRAW);
    vertexCount = count;
}
