// qzk_model: writes a race model file: display-list bodies (from qzk_dspl
// --body) wrapped each in the 32-byte "DSPL" race header, with the list
// table and the table of mounting positions.
#include <iostream>
#include <string>
#include <vector>

#include "tools/common/ToolIO.h"
#include "tools/model/ListBlob.h"

using qzk_tool::fail;
using qzk_tool::toFx32;

namespace {

const char* const kUsage =
    "usage: qzk_model -o OUT ITEM... \n"
    "\n"
    "Writes a model file with one table slot per ITEM, in order:\n"
    "  --list BODY    a display list whose graphic data is the file BODY\n"
    "                 (a body as qzk_dspl --body writes it)\n"
    "  --empty        an empty slot (offset 0)\n"
    "options of the item before them:\n"
    "  --at X Y Z     mounting position (numbers, stored as 20.12; default 0 0 0)\n"
    "  --index N      the list's own index (default: its slot)\n"
    "  --radius R     bounding-sphere radius (20.12; default 0)\n"
    "  --scale S      uniform scale (20.12; default 1)\n"
    "  --mtly FILE    the list's materials: the records of an \"MTLY\" file (as\n"
    "                 qzk_dspl --mtly writes it) replace the body's empty list\n"
    "  -h, --help     this text\n"
    "\n"
    "Layout (little-endian): count, list-table offset, position-table offset;\n"
    "the list table; the position table; then each list, 4-byte aligned:\n"
    "\"DSPL\", index (16 bits), combination kind 0 (16 bits), 0, scale, radius,\n"
    "texture references 0, command offset 0, 0, then the body.\n";

// An empty item still has a table slot and a position entry; only its list is left out, so its
// offset stays 0.
struct Item {
    bool empty = false;
    qzk_tool::ListBlob list;
    int32_t at[3] = {0, 0, 0};
};

// The header is three words, so the list table starts at byte 12 and the position table at 12 +
// 4n; with three items, positions fill bytes 24 to 59 and the first list is aligned at 60.
std::string write(const std::vector<Item>& items) {
    const uint32_t n = uint32_t(items.size());
    std::string out;
    qzk_tool::putLE32(out, n);
    qzk_tool::putLE32(out, 12);
    qzk_tool::putLE32(out, 12 + 4 * n);
    // Zero offsets for every slot; empty slots keep them, the others are patched once their list
    // is appended.
    for (uint32_t k = 0; k < n; ++k) qzk_tool::putLE32(out, 0);
    // One 12-byte position per item, empty ones included, in slot order.
    for (const Item& it : items)
        for (int32_t c : it.at) qzk_tool::putLE32(out, uint32_t(c));
    for (uint32_t k = 0; k < n; ++k) {
        if (items[k].empty) continue;
        // The slot number is the default index, so an empty slot still takes up an index number
        // among the lists.
        const uint32_t at = qzk_tool::appendListBlob(out, items[k].list, int32_t(k));
        qzk_tool::setLE32(out, 12 + 4 * k, at);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    qzk_tool::setToolName("qzk_model");
    std::string output;
    std::vector<Item> items;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail("missing value after " + a);
            return argv[++i];
        };
        // Item options apply to the latest --list or --empty; on an --empty item they are accepted
        // but never written.
        auto last = [&]() -> Item& {
            if (items.empty()) fail(a + " before any --list or --empty");
            return items.back();
        };
        if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (a == "-o") {
            output = value();
        } else if (a == "--list") {
            items.emplace_back();
            items.back().list.body = value();
        } else if (a == "--empty") {
            items.emplace_back();
            items.back().empty = true;
        } else if (a == "--at") {
            Item& it = last();
            // Reads three values in order into X, Y and Z.
            for (int32_t& c : it.at) c = toFx32(value());
        } else if (a == "--index") {
            last().list.index = int32_t(qzk_tool::parseNumber(value()));
        } else if (a == "--radius") {
            last().list.radius = toFx32(value());
        } else if (a == "--mtly") {
            last().list.mtly = value();
        } else if (a == "--scale") {
            last().list.scale = toFx32(value());
        } else {
            fail("unknown argument " + a + " (see --help)");
        }
    }
    if (output.empty()) fail("no output file: give -o OUT");
    // Unlike qzk_carbody, at least one slot is required.
    if (items.empty()) fail("no item: give --list BODY or --empty");
    if (!qzk_tool::writeFile(output, write(items))) fail("cannot write " + output);
    return 0;
}
