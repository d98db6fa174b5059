// qzk_rdfc: compiles the XML source of an engine resource tree into
// "main.rdf" and "main.raf", optionally damaged in one of several ways so
// that the loader's refusals can be tested.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <tinyxml.h>

#include "RdfCompiler.h"
#include "tools/common/ToolIO.h"

namespace {
// Printed on stdout for -h or --help, and on stderr when the number of positional arguments is
// wrong.
const char* const kUsage =
    "usage: qzk_rdfc [options] SOURCE.xml OUTFOLDER\n"
    "Writes OUTFOLDER/main.rdf (the tree's image) and OUTFOLDER/main.raf (the offsets\n"
    "of its reference words); pack the folder with qzk_waf into Data/main.waf.\n"
    "\n"
    "Source: the root element <resource> holds members, each with a name attribute:\n"
    "  <bool8|int8|uint8|int16|uint16|int32|uint32|lstring|fileid name=N>INTEGER</...>\n"
    "        the 32-bit value word (decimal or 0x hex; narrower types keep low bits)\n"
    "  <fx32|fx16 name=N>REAL</...>     units, times 4096 rounded half away from zero\n"
    "        (raw=\"true\": the text is the raw integer); <float name=N>REAL</float>\n"
    "  <bool8 name=N>true|false</bool8>\n"
    "  <string name=N>TEXT</string>\n"
    "  <resource name=N>MEMBERS</resource>   a sub-resource; null=\"true\" stores -1\n"
    "  <array name=N type=T><item>VALUE</item>...</array>   T a type above or string;\n"
    "        type=\"resource\" takes <resource> elements instead of items\n"
    "  <fileidlist name=N><item>ID</item>...</fileidlist>\n"
    "  <vector3fx name=N>X Y Z</vector3fx>   three fx32 (reals, or raw=\"true\")\n"
    "  <color name=N>R G B A</color>         four bytes\n"
    "  <member name=N type=ANY value=WORD/>  a raw value word under any type name\n"
    "\n"
    "Options:\n"
    "  --bad-offset            list a relocation offset outside the image\n"
    "  --bad-target            make a listed reference point outside the image\n"
    "  --count-too-large       store a relocation count larger than the list\n"
    "  --duplicate-relocation  list the first offset twice\n"
    "  --drop-relocation N     leave the N-th listed offset (0-based) out\n"
    "  --truncate-rdf N        cut main.rdf to N bytes\n"
    "  --bad-string-index      give the root's first member type index 32767\n"
    "  --bad-hash              store a wrong hash for the first name of the string table\n"
    "  -h, --help              this text\n";

// drop and truncate stay at -1 when their option is absent, which damage treats as off.
struct Options {
    std::string source, folder;
    bool badOffset = false, badTarget = false, countTooLarge = false, duplicate = false, badIndex = false, badHash = false;
    long drop = -1, truncate = -1;
};

[[noreturn]] void die(const std::string& message) { qzk_tool::fail(message); }

// Base 0 accepts decimal, 0x hex or octal. A missing argument, trailing characters or a negative
// value end the tool with a message.
long number(const char* option, const char* text) {
    char* end = nullptr;
    long v = text ? std::strtol(text, &end, 0) : -1;
    if (text == nullptr || end == text || *end != '\0' || v < 0) die(std::string(option) + " needs a number of 0 or more");
    return v;
}

// next consumes the following argument by advancing i, or yields null at the end so that number
// reports the missing value. A lone "-" counts as positional. Returns false unless exactly two
// positionals remain.
bool parse(int argc, char** argv, Options& o) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (a == "--bad-offset") o.badOffset = true;
        else if (a == "--bad-target") o.badTarget = true;
        else if (a == "--count-too-large") o.countTooLarge = true;
        else if (a == "--duplicate-relocation") o.duplicate = true;
        else if (a == "--bad-string-index") o.badIndex = true;
        else if (a == "--bad-hash") o.badHash = true;
        else if (a == "--drop-relocation") o.drop = number("--drop-relocation", next());
        else if (a == "--truncate-rdf") o.truncate = number("--truncate-rdf", next());
        else if (a.size() > 1 && a[0] == '-') die("unknown option " + a + " (see --help)");
        else positional.push_back(a);
    }
    if (positional.size() != 2) return false;
    o.source = positional[0];
    o.folder = positional[1];
    return true;
}

void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    if (!qzk_tool::writeFile(path, std::string(bytes.begin(), bytes.end()))) die("cannot write " + path.string());
}

// Runs after compilation and before writing. Byte edits come first, while the list is still
// sorted, so rel.back() is the highest listed offset. List edits follow in the order drop,
// duplicate, bad offset, so --duplicate-relocation copies whatever is first after a drop. count is
// taken from the edited list, and truncation runs last, which can leave listed offsets past the
// new end.
void damage(const Options& o, RdfImage& image, int32_t& count) {
    std::vector<int32_t>& rel = image.relocations;
    uint32_t size = static_cast<uint32_t>(image.rdf.size());
    if (o.badTarget) {
        uint32_t outside = size + 100;
        // Overwrites the reference word at the highest listed offset with an offset 100 bytes past
        // the end of the image.
        std::memcpy(image.rdf.data() + rel.back(), &outside, 4);
    }
    if (o.badIndex) {
        uint16_t bad = 32767;
        // The root block has its count word at rootOffset and its first record's 16-bit type index
        // at rootOffset + 4. Twelve bytes from rootOffset means at least one record.
        if (image.rdf.size() < image.rootOffset + 12) die("--bad-string-index needs a root with a member");
        std::memcpy(image.rdf.data() + image.rootOffset + 4, &bad, 2);
    }
    if (o.badHash) {
        // Header word 0 refers to the string table; its second word to the hashes.
        uint32_t table = 0, hashes = 0, first = 0;
        std::memcpy(&table, image.rdf.data(), 4);
        if (table + 12 > size) die("--bad-hash: no string table");
        std::memcpy(&hashes, image.rdf.data() + table + 4, 4);
        if (hashes + 4 > size) die("--bad-hash: no hashes");
        std::memcpy(&first, image.rdf.data() + hashes, 4);
        // After the increment, the first stored hash no longer matches the hash of its name.
        first += 1;
        std::memcpy(image.rdf.data() + hashes, &first, 4);
    }
    if (o.drop >= 0) {
        if (o.drop >= static_cast<long>(rel.size())) die("--drop-relocation: no such entry");
        rel.erase(rel.begin() + o.drop);
    }
    if (o.duplicate) rel.push_back(rel.front());
    // The image size is one past its last byte, so this offset lies outside the image.
    if (o.badOffset) rel.push_back(static_cast<int32_t>(size));
    count = static_cast<int32_t>(rel.size());
    // The stored count then exceeds the number of offsets that follow it.
    if (o.countTooLarge) count += 1000;
    // Truncation only shortens the image; an N that is not below the size leaves it unchanged.
    if (o.truncate >= 0 && static_cast<size_t>(o.truncate) < image.rdf.size()) image.rdf.resize(static_cast<size_t>(o.truncate));
}
}  // namespace

// The steps run in order: parse the options, load the XML, compile, apply any damage, then write
// main.rdf and main.raf into the folder. Wrong arguments exit with 2 after the usage text; every
// other failure goes through die.
int main(int argc, char** argv) {
    qzk_tool::setToolName("qzk_rdfc");
    Options o;
    if (!parse(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    TiXmlDocument doc;
    if (!doc.LoadFile(o.source.c_str())) die("cannot read " + o.source + ": " + doc.ErrorDesc());
    const TiXmlElement* root = doc.FirstChildElement();
    if (root == nullptr) die(o.source + " has no root element");
    RdfImage image;
    std::string error;
    if (!compileRdf(root, image, error)) die(o.source + ": " + error);
    int32_t count = 0;
    damage(o, image, count);
    std::error_code ec;
    // The error code is set aside. The is_directory check below reports failure, and a folder that
    // already exists is accepted.
    std::filesystem::create_directories(o.folder, ec);
    if (!std::filesystem::is_directory(o.folder)) die("cannot create the folder " + o.folder);
    writeFile(std::filesystem::path(o.folder) / "main.rdf", image.rdf);
    writeFile(std::filesystem::path(o.folder) / "main.raf", encodeRaf(image.relocations, count));
    return 0;
}
