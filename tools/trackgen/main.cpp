// qzk_trackgen: writes the collision and graphics images of a flat track.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TrackGen.h"
#include "tools/common/ToolIO.h"

namespace {
// Printed to stdout by --help, after which main returns 0 without building or writing anything.
// Flags such as --side-segments, --surfaces and --sky-look each consume several following
// arguments, in the order shown here.
const char* const kUsage =
    "usage: qzk_trackgen [options] COLLISION_OUT GRAPHICS_OUT\n"
    "Writes the two images of a closed flat ring of mitred sections: the collision\n"
    "image (section table, sections, shared cross-sections, ground faces) and the\n"
    "graphics image (header, ambient values, AI way points of path 2, sub-spaces,\n"
    "obstacle paths, jellyfish paths; display lists with --display-lists). Section 0\n"
    "is the start line and holds the track length.\n"
    "\n"
    "Options:\n"
    "  --sections N        sections of the ring (at least 3; default 8)\n"
    "  --radius R          ring radius in units (default 40)\n"
    "  --half-width W      half road width in units (default 8)\n"
    "  --segments K        cross-section segments on each side (default 2)\n"
    "  --side-segments L R segments of the left and the right side instead (0 to 64,\n"
    "                      one of them may be 0: that side has no road, which then\n"
    "                      ends at the centre line; the way points lie on the road)\n"
    "  --borders           both borders stop karts (the road edges are written always)\n"
    "  --cross-road        add a section crossing the middle one as its cross-road pair\n"
    "  --respawn-every K   every K-th section is a respawn point (0: none; default 2)\n"
    "  --straight L        an open straight road along +z of sections of length L instead\n"
    "  --per-sub-space K   sections per sub-space (default: one sub-space)\n"
    "  --empty-sub-spaces LIST\n"
    "                      entries of the sub-space table (comma-separated indices)\n"
    "                      that are 0, none: the sub-spaces fill the other entries\n"
    "                      in order, and the sections name those\n"
    "  --display-lists     a road display list per section (texture entry 0, white\n"
    "                      vertex colours; solid, far cull class, repeat, linear)\n"
    "  --sky               with --display-lists: a sky list, a closed box round the\n"
    "                      road seen from inside (ceiling and walls of sky, a floor\n"
    "                      of ground just under the road), so that every pixel of\n"
    "                      a race frame is drawn\n"
    "  --sky-look E SU SV GU GV\n"
    "                      the sky list's texture entry E (default 0) and the\n"
    "                      texture points of its sky (SU SV, default 0.25 0.25) and\n"
    "                      ground (GU GV, default 0.75 0.75)\n"
    "  --pvs FILE          with --display-lists: write the visibility file (each\n"
    "                      section sees its list, its neighbours' and the sky)\n"
    "  --surfaces L R      road surface kinds of the left and right halves' ground\n"
    "                      faces (0 road, 1 to 4 sand and grass, 7 and 8 water;\n"
    "                      default 1 2)\n"
    "  --axis-aligned      turn the ring by half a section (a ring of 4 then runs\n"
    "                      along x and z)\n"
    "  --jump LIST         sections (comma-separated indices) that are jump\n"
    "                      sections: karts are in the air over them\n"
    "  --can-fall LIST     sections that karts fall from beyond their side\n"
    "  --snowboard LIST    snowboard sections: karts beyond their side slide back\n"
    "  --obstacle-path ID POINTS\n"
    "                      append a run of obstacle path points carrying path\n"
    "                      id ID (0 or more; the option may repeat, also with an\n"
    "                      id used before). POINTS: points separated by '/', each\n"
    "                      SECTION:SIDE:FORWARD[:MARKER], the side and forward\n"
    "                      distances in units within the section, MARKER 180 (a\n"
    "                      half turn) or 360 (a full turn), none for an ordinary\n"
    "                      point. Example: --obstacle-path 3 0:2:5/1:2:5:180\n"
    "  --jellyfish-path ID GROUPS\n"
    "                      append a jellyfish path with id ID (the option may\n"
    "                      repeat). GROUPS: groups separated by '/', each\n"
    "                      SECTION@POINTS, the section the group belongs to and\n"
    "                      its target points separated by ',', each\n"
    "                      SECTION:SIDE:FORWARD (distances in units within that\n"
    "                      section). An empty GROUPS writes a path without groups,\n"
    "                      \"SECTION@\" a group without points (the game refuses\n"
    "                      both). Example: --jellyfish-path 1 1@1:-2:5,1:2:5/3@3:0:6\n"
    "  --hop LIST          hop markers as SECTION:MARKER pairs (comma-separated):\n"
    "                      computer karts hop over a section whose marker lies\n"
    "                      within -5..5, steering left above 0 (others: none)\n"
    "  --ai-paths          AI way points on paths 1 to 4 side by side, each with\n"
    "                      the speed-limit states 0, 1, 2 in turn (default: path 2)\n"
    "  --limit-step S      way point i limits the speed to S x (i + 1) (default 10)\n"
    "  --fork K            a branch outside the ring from the start of section K\n"
    "                      to the start of K + 2, taken by paths 3 and 4\n"
    "  --help              this text\n";

// "3,5,7" as section indices.
std::vector<int> indices(const char* text) {
    // Each comma ends an item and the terminating NUL ends the last one, so "3,5,7" yields {3, 5,
    // 7}. An empty text, a leading or trailing comma, or ",," produces an empty item and fails.
    std::vector<int> out;
    std::string item;
    for (const char* p = text;; ++p) {
        if (*p == ',' || *p == 0) {
            if (item.empty()) qzk_tool::fail(std::string("not a list of section indices: ") + text);
            // Each item goes through parseNumber and is cast to int with no range check here;
            // build receives the indices as given.
            out.push_back(static_cast<int>(qzk_tool::parseNumber(item.c_str())));
            item.clear();
            if (*p == 0) break;
        } else {
            item += *p;
        }
    }
    return out;
}

// "3:0,5:-2" as {section, marker} pairs.
std::vector<std::pair<int, int>> hopMarkers(const char* text) {
    // The loop runs while from <= size, so the item after the last comma is read too. For example,
    // "3:0,5:-2" gives {3, 0} and then {5, -2}, while a trailing comma leaves an empty last item
    // that fails.
    std::vector<std::pair<int, int>> out;
    std::string all = text;
    size_t from = 0;
    while (from <= all.size()) {
        size_t comma = all.find(',', from);
        if (comma == std::string::npos) comma = all.size();
        const std::string item = all.substr(from, comma - from);
        const size_t colon = item.find(':');
        // An item needs a colon with text on both sides, so "3:", ":2" and "3" all fail.
        if (colon == std::string::npos || colon == 0 || colon + 1 == item.size())
            qzk_tool::fail(std::string("not a list of SECTION:MARKER pairs: ") + text);
        // The section is the text before the first colon and the marker is everything after it, so
        // "3:1:2" hands "1:2" to parseNumber as the marker.
        out.push_back({static_cast<int>(qzk_tool::parseNumber(item.substr(0, colon).c_str())),
                       static_cast<int>(qzk_tool::parseNumber(item.substr(colon + 1).c_str()))});
        from = comma + 1;
    }
    return out;
}

double real(const char* text) {
    // The whole text must be a number: strtod must consume at least one character and stop exactly
    // at the terminating NUL. So "" and "2x" fail, while "2.5" and "-1e3" pass.
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text || *end != 0) qzk_tool::fail(std::string("not a number: ") + text);
    return v;
}

// "S", "T" and "U" of "S<sep>T<sep>U", empty items kept.
std::vector<std::string> split(const std::string& text, char sep) {
    // The list starts with one empty item, so an empty text gives {""} and "a//b" gives {"a", "",
    // "b"}. Callers count the fields to reject such input.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == sep) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// The points of "--obstacle-path ID POINTS", appended to the table.
void appendObstaclePath(const char* id, const char* points, std::vector<trackgen::ObstaclePoint>& table) {
    // One point record is reused for every point of the run. The path id is set once, and section,
    // side, forward and marker are all overwritten for each point before it is copied into the
    // table.
    trackgen::ObstaclePoint p;
    p.pathId = static_cast<int>(qzk_tool::parseNumber(id));
    // An empty POINTS text still yields one empty item; that item has a single field and fails.
    for (const std::string& item : split(points, '/')) {
        std::vector<std::string> f = split(item, ':');
        if (f.size() < 3 || f.size() > 4)
            qzk_tool::fail(std::string("an obstacle point is SECTION:SIDE:FORWARD[:MARKER], not \"") + item + "\"");
        p.section = static_cast<int>(qzk_tool::parseNumber(f[0].c_str()));
        p.side = real(f[1].c_str());
        p.forward = real(f[2].c_str());
        // A point without a fourth field gets marker 0, the value for an ordinary point.
        p.marker = f.size() == 4 ? real(f[3].c_str()) : 0.0;
        table.push_back(p);
    }
}
// The groups of "--jellyfish-path ID GROUPS" as a path.
trackgen::JellyFishPath jellyFishPath(const char* id, const char* groups) {
    trackgen::JellyFishPath path;
    path.pathId = static_cast<int>(qzk_tool::parseNumber(id));
    // An empty GROUPS returns a path with no groups. Without this return, split would turn it into
    // one empty item, which would then fail the '@' check.
    if (*groups == 0) return path;
    for (const std::string& item : split(groups, '/')) {
        const size_t at = item.find('@');
        // The '@' must exist and must not come first, so "@1:0:5" fails while "2@" passes.
        if (at == std::string::npos || at == 0)
            qzk_tool::fail(std::string("a jellyfish group is SECTION@POINTS, not \"") + item + "\"");
        // group.pathId keeps its default of -1, so every group built from the command line carries
        // its own path's id.
        trackgen::JellyFishGroup group;
        group.section = static_cast<int>(qzk_tool::parseNumber(item.substr(0, at).c_str()));
        const std::string points = item.substr(at + 1);
        // Skipping the split on empty text makes "SECTION@" a group without points, instead of a
        // group holding one empty point that would fail.
        if (!points.empty())
            for (const std::string& text : split(points, ',')) {
                std::vector<std::string> f = split(text, ':');
                // Jellyfish points take exactly three fields, unlike obstacle points, which accept
                // an optional marker.
                if (f.size() != 3)
                    qzk_tool::fail(std::string("a jellyfish point is SECTION:SIDE:FORWARD, not \"") + text + "\"");
                group.points.push_back(
                    {static_cast<int>(qzk_tool::parseNumber(f[0].c_str())), real(f[1].c_str()), real(f[2].c_str())});
            }
        path.groups.push_back(group);
    }
    return path;
}
}  // namespace

int main(int argc, char** argv) {
    qzk_tool::setToolName("qzk_trackgen");
    // Options start from the defaults in TrackGen.h, and each flag below overrides only the fields
    // it names; a later repeat of the same scalar flag wins.
    trackgen::Options o;
    std::string outs[2];
    std::string pvsOut;
    int outCount = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // value consumes the next argument by advancing i, so the loop resumes after it. A flag at
        // the end of the line fails instead of reading past argv.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) qzk_tool::fail("missing value after " + a);
            return argv[++i];
        };
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--sections") {
            o.sections = static_cast<int>(qzk_tool::parseNumber(value()));
        } else if (a == "--radius") {
            o.radius = real(value());
        } else if (a == "--half-width") {
            o.halfWidth = real(value());
        } else if (a == "--segments") {
            o.segmentsPerSide = static_cast<int>(qzk_tool::parseNumber(value()));
        } else if (a == "--side-segments") {
            // Two arguments follow --side-segments: the left count first, then the right.
            o.leftSegments = static_cast<int>(qzk_tool::parseNumber(value()));
            o.rightSegments = static_cast<int>(qzk_tool::parseNumber(value()));
        } else if (a == "--empty-sub-spaces") {
            o.emptySubSpaces = indices(value());
        } else if (a == "--borders") {
            o.borders = true;
        } else if (a == "--cross-road") {
            o.crossRoad = true;
        } else if (a == "--respawn-every") {
            o.respawnEvery = static_cast<int>(qzk_tool::parseNumber(value()));
        } else if (a == "--straight") {
            // One flag both switches to the open road and gives its section length. Ring-only
            // settings such as radius keep their values and are left for build to use or ignore.
            o.ring = false;
            o.length = real(value());
        } else if (a == "--display-lists") {
            o.displayLists = true;
        } else if (a == "--sky") {
            o.sky = true;
        } else if (a == "--sky-look") {
            o.skyTexture = static_cast<int>(qzk_tool::parseNumber(value()));
            o.skyUv[0] = real(value());
            o.skyUv[1] = real(value());
            o.groundUv[0] = real(value());
            o.groundUv[1] = real(value());
        } else if (a == "--pvs") {
            pvsOut = value();
        } else if (a == "--surfaces") {
            o.leftSurface = static_cast<uint32_t>(qzk_tool::parseNumber(value()));
            o.rightSurface = static_cast<uint32_t>(qzk_tool::parseNumber(value()));
        } else if (a == "--axis-aligned") {
            o.axisAligned = true;
        } else if (a == "--jump") {
            // The list flags (--jump, --can-fall, --snowboard, --hop, --empty-sub-spaces) replace
            // any earlier list of the same kind. Only --obstacle-path and --jellyfish-path append
            // when repeated.
            o.jump = indices(value());
        } else if (a == "--can-fall") {
            o.canFall = indices(value());
        } else if (a == "--snowboard") {
            o.snowboard = indices(value());
        } else if (a == "--obstacle-path") {
            // The id is read into a local first so that it is taken before the points. Two value()
            // calls as arguments of one call would be evaluated in an unspecified order.
            const char* id = value();
            appendObstaclePath(id, value(), o.obstaclePoints);
        } else if (a == "--jellyfish-path") {
            const char* id = value();
            o.jellyFishPaths.push_back(jellyFishPath(id, value()));
        } else if (a == "--hop") {
            o.hops = hopMarkers(value());
        } else if (a == "--ai-paths") {
            o.aiPaths = true;
        } else if (a == "--limit-step") {
            o.limitStep = real(value());
        } else if (a == "--fork") {
            o.fork = static_cast<int>(qzk_tool::parseNumber(value()));
        } else if (a == "--per-sub-space") {
            o.perSubSpace = static_cast<int>(qzk_tool::parseNumber(value()));
        } else if (!a.empty() && a[0] == '-') {
            qzk_tool::fail("unknown option " + a + " (see --help)");
        } else if (outCount < 2) {
            outs[outCount++] = a;
        } else {
            qzk_tool::fail("too many file names (see --help)");
        }
    }
    if (outCount != 2) qzk_tool::fail("two output files are needed (see --help)");
    std::string error;
    // build reports options that are out of range through error, so the error is checked before
    // any image file is written.
    trackgen::Images images = trackgen::build(o, &error);
    if (!error.empty()) qzk_tool::fail(error);
    if (!qzk_tool::writeFile(outs[0], images.collision)) qzk_tool::fail("cannot write " + outs[0]);
    if (!qzk_tool::writeFile(outs[1], images.graphics)) qzk_tool::fail("cannot write " + outs[1]);
    if (!pvsOut.empty() && !o.displayLists) qzk_tool::fail("--pvs needs --display-lists");
    // The pvs text is written only when a --pvs file name was given.
    if (!pvsOut.empty() && !qzk_tool::writeFile(pvsOut, images.pvs)) qzk_tool::fail("cannot write " + pvsOut);
    return 0;
}
