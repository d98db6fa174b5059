// qzk_carbody: writes a kart body file: a 52-byte header of counts and
// offsets, the display-list table, the position tables and the display-list
// bodies (from qzk_dspl --body) each behind its "DSPL" race header.
#include <iostream>
#include <string>
#include <vector>

#include "tools/common/ToolIO.h"
#include "tools/model/ListBlob.h"

using qzk_tool::fail;
using qzk_tool::toFx32;

namespace {

const char* const kUsage =
    "usage: qzk_carbody -o OUT [options] (--list BODY [list options])...\n"
    "\n"
    "Writes a kart body file with one display list per --list, in order:\n"
    "  --list BODY      a display list whose graphic data is the file BODY\n"
    "                   (a body as qzk_dspl --body writes it)\n"
    "options of the list before them:\n"
    "  --index N        the list's own position index (default: its slot)\n"
    "  --radius R       bounding-sphere radius (default 0)\n"
    "  --scale S        uniform scale (default 1)\n"
    "  --mtly FILE      the list's materials (as qzk_dspl --mtly writes them)\n"
    "positions (X Y Z numbers, stored as 20.12), each option adding one entry:\n"
    "  --listpos X Y Z  the list position table, indexed by position index\n"
    "                   (default: one 0 0 0 entry per list)\n"
    "  --smoke X Y Z    a smoke position\n"
    "  --splash X Y Z   a splash position\n"
    "  --driver X Y Z   the driver position (default 0 0 0)\n"
    "  --rim X Y Z      a rim position\n"
    "  --part X Y Z     a part position\n"
    "  --ground G       the ground position (default 0)\n"
    "  -h, --help       this text\n"
    "\n"
    "Layout (little-endian, offsets from the start of the file):\n"
    "  0 list count, 4 smoke count, 8 splash count, 12 ground position,\n"
    "  16 rim count, 20 part count, 24 list-table offset, 28 list position\n"
    "  table offset, 32 smoke, 36 splash, 40 driver, 44 rim, 48 part position\n"
    "  offsets; then the list table, the list positions, smoke, splash,\n"
    "  driver, rim and part positions (12 bytes each) and each list, 4-byte\n"
    "  aligned: \"DSPL\", index (16 bits), combination kind 0 (16 bits), 0,\n"
    "  scale, radius, texture references 0, command offset 0, 0, the body.\n";

using Position = std::vector<int32_t>;

// Everything the command line gathers; write turns it into bytes only after all arguments are
// read.
struct Body {
    std::vector<qzk_tool::ListBlob> lists;
    // Each position holds three 20.12 values; the position lambda in main always pushes exactly
    // three.
    std::vector<Position> listPositions, smoke, splash, rims, parts;
    Position driver{0, 0, 0};
    int32_t ground = 0;
};

// Writes the entries back to back with no count, 12 bytes per three-value entry; the counts go in
// the header.
void putPositions(std::string& out, const std::vector<Position>& table) {
    for (const Position& p : table)
        for (int32_t c : p) qzk_tool::putLE32(out, uint32_t(c));
}

// Builds the whole file in memory: the header first, then placeholder table slots, the position
// tables, and last the lists, whose offsets are patched into the table as each one is appended.
std::string write(const Body& b) {
    const uint32_t n = uint32_t(b.lists.size());
    std::vector<Position> listPositions = b.listPositions;
    // With no --listpos the table gets one zero entry per list; once any --listpos is given,
    // exactly those entries are written, whatever their number.
    if (listPositions.empty()) listPositions.assign(n, Position{0, 0, 0});
    std::string out;
    // The six 32-bit words at offsets 0 to 20; ground goes in as its 20.12 bits, so a negative
    // ground keeps its two's-complement form.
    for (uint32_t v : {n, uint32_t(b.smoke.size()), uint32_t(b.splash.size()), uint32_t(b.ground),
                       uint32_t(b.rims.size()), uint32_t(b.parts.size())})
        qzk_tool::putLE32(out, v);
    // The header is 13 words (six values and seven offsets), 52 bytes, so the list table starts
    // right after it.
    uint32_t at = 52;
    const uint32_t table = at;
    at += 4 * n;
    // A braced list evaluates its elements left to right, so each += sees the previous sum: with
    // two lists and no other positions, the table sits at 52, list positions at 60, smoke, splash
    // and driver at 84, and rim and part at 96.
    const uint32_t offsets[] = {table,
                                at,
                                at += 12 * uint32_t(listPositions.size()),
                                at += 12 * uint32_t(b.smoke.size()),
                                at += 12 * uint32_t(b.splash.size()),
                                at += 12,
                                at += 12 * uint32_t(b.rims.size())};
    for (uint32_t o : offsets) qzk_tool::putLE32(out, o);
    // Zero placeholders; the real offsets are only known once each list has been appended below.
    for (uint32_t k = 0; k < n; ++k) qzk_tool::putLE32(out, 0);
    putPositions(out, listPositions);
    putPositions(out, b.smoke);
    putPositions(out, b.splash);
    // The driver is a single entry, wrapped as a one-entry table so it takes exactly the 12 bytes
    // the offsets reserved.
    putPositions(out, {b.driver});
    putPositions(out, b.rims);
    putPositions(out, b.parts);
    // Each list is appended after all tables, and its aligned start is written into table slot k;
    // k is also the index used when the list gives none.
    for (uint32_t k = 0; k < n; ++k)
        qzk_tool::setLE32(out, table + 4 * k, qzk_tool::appendListBlob(out, b.lists[k], int32_t(k)));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    qzk_tool::setToolName("qzk_carbody");
    std::string output;
    Body body;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as this option's value and moves i past it, so the loop does not
        // read it again as an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail("missing value after " + a);
            return argv[++i];
        };
        // Reads the next three arguments in order as X, Y and Z in 20.12.
        auto position = [&]() -> Position {
            Position p;
            for (int c = 0; c < 3; ++c) p.push_back(toFx32(value()));
            return p;
        };
        // List options apply to the most recent --list, so they must come after it on the command
        // line.
        auto last = [&]() -> qzk_tool::ListBlob& {
            if (body.lists.empty()) fail(a + " before any --list");
            return body.lists.back();
        };
        if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (a == "-o") {
            output = value();
        } else if (a == "--list") {
            // Each --list opens a new list with the ListBlob defaults: own index -1, radius 0,
            // scale 4096 (1.0).
            body.lists.emplace_back();
            body.lists.back().body = value();
        } else if (a == "--index") {
            // The index is a plain integer, not 20.12 like the other numbers.
            last().index = int32_t(qzk_tool::parseNumber(value()));
        } else if (a == "--radius") {
            last().radius = toFx32(value());
        } else if (a == "--scale") {
            last().scale = toFx32(value());
        } else if (a == "--mtly") {
            last().mtly = value();
        } else if (a == "--listpos") {
            body.listPositions.push_back(position());
        } else if (a == "--smoke") {
            body.smoke.push_back(position());
        } else if (a == "--splash") {
            body.splash.push_back(position());
        } else if (a == "--driver") {
            // A later --driver replaces an earlier one; the other position options add entries.
            body.driver = position();
        } else if (a == "--rim") {
            body.rims.push_back(position());
        } else if (a == "--part") {
            body.parts.push_back(position());
        } else if (a == "--ground") {
            body.ground = toFx32(value());
        } else {
            fail("unknown argument " + a + " (see --help)");
        }
    }
    // Zero --list options are accepted: the file then has an empty list table and, with no
    // --listpos, an empty list position table.
    if (output.empty()) fail("no output file: give -o OUT");
    if (!qzk_tool::writeFile(output, write(body))) fail("cannot write " + output);
    return 0;
}
