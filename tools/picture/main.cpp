// qzk_picture: converts a PNG picture, or draws a picture from its readable
// description (.txt), into one of the game's picture files, UDI, TGA or BMP,
// chosen by the output's extension.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/common/ToolIO.h"
#include "tools/picture/DrawingInput.h"
#include "tools/picture/PictureWriter.h"
#include "tools/picture/PngInput.h"

namespace {

const char* const kUsage =
    "usage: qzk_picture [options] INPUT.(png|txt) OUTPUT.(udi|tga|bmp)\n"
    "\n"
    "Converts a PNG picture into the picture file named by OUTPUT's extension.\n"
    "An input ending in .txt is a drawing description of one picture (the\n"
    "statements of data/sample/art/draw.py: picture, gradient, rect, disc,\n"
    "ring, text, ctext), drawn here.\n"
    "\n"
    "UDI options:\n"
    "  --format NAME   pixel format: A8R8G8B8 (default; the texture manager expands\n"
    "                  it to R, G, B, A), R8G8B8A8, R5G5B5A1, R5G6B5, R4G4B4A4, L8A8\n"
    "  --palette N     16 or 256: a paletted picture (formats R8G8B8A8 to R4G4B4A4);\n"
    "                  the picture may have at most N distinct colours\n"
    "  --zlib          store the data as one zlib stream\n"
    "TGA options:\n"
    "  --rle           run-length packets (image type 10)\n"
    "  --bottom-up     store the bottom row first\n"
    "BMP options:\n"
    "  --top-row-first store the top row first (the row the game's reader hands\n"
    "                  to GL first); by default the bottom row comes first\n"
    "Common:\n"
    "  --bits N        24 or 32 (default 32): TGA, BMP and A8R8G8B8 UDI pictures\n"
    "  -h, --help      this text\n"
    "\n"
    "Conversions truncate: 8-bit channels keep their highest 5, 6 or 4 bits, alpha\n"
    "of R5G5B5A1 is set from 128 up, L8A8 takes the luminance of R, G, B.\n";

// bits is kept apart from udi.bits until main has checked it. bitsGiven tells an explicit --bits
// 32 from the default.
struct Options {
    std::string input, output;
    qzk_picture::UdiOptions udi;
    uint32_t bits = 32;
    bool bitsGiven = false, rle = false, bottomUp = false, topRowFirst = false;
};

// Returns the lowercased text after the last dot, or empty when there is no dot or the dot lies in
// a directory name: "PIC.UDI" gives "udi", and "out.d/pic" gives "".
std::string extensionOf(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and advances i past it, so the value is never read as an option
        // or a file.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) qzk_tool::fail(a + " needs a value");
            return argv[++i];
        };
        if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (a == "--format") {
            std::string name = value();
            int f = qzk_picture::pixelFormatByName(name);
            if (f < 0) qzk_tool::fail("unknown pixel format: " + name);
            o.udi.pixelFormat = static_cast<uint32_t>(f);
        } else if (a == "--palette") {
            uint32_t n = qzk_tool::parseNumber(value());
            if (n != 16 && n != 256) qzk_tool::fail("the palette holds 16 or 256 entries");
            // 16 maps to paletteType 1 and 256 to 2.
            o.udi.paletteType = n == 16 ? 1 : 2;
        } else if (a == "--bits") {
            o.bits = qzk_tool::parseNumber(value());
            o.bitsGiven = true;
        } else if (a == "--zlib") {
            o.udi.zlib = true;
        } else if (a == "--rle") {
            o.rle = true;
        } else if (a == "--bottom-up") {
            o.bottomUp = true;
        } else if (a == "--top-row-first") {
            o.topRowFirst = true;
        } else if (!a.empty() && a[0] == '-') {
            qzk_tool::fail("unknown option " + a + " (see --help)");
        } else if (o.input.empty()) {
            o.input = a;
        } else if (o.output.empty()) {
            o.output = a;
        } else {
            qzk_tool::fail("one input and one output (see --help)");
        }
    }
    // The input is filled before the output, so an empty output covers a missing input too.
    if (o.output.empty()) qzk_tool::fail("one input and one output (see --help)");
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    qzk_tool::setToolName("qzk_picture");
    Options o = parse(argc, argv);
    std::string kind = extensionOf(o.output);
    if (kind != "udi" && kind != "tga" && kind != "bmp")
        qzk_tool::fail("the output's extension must be .udi, .tga or .bmp: " + o.output);
    // Only values that differ from the defaults are detected, so an explicit --format A8R8G8B8 is
    // accepted for any output.
    bool udiOnly = o.udi.zlib || o.udi.paletteType != 0 || o.udi.pixelFormat != 0;
    if (udiOnly && kind != "udi") qzk_tool::fail("--format, --palette and --zlib are for UDI pictures");
    if ((o.rle || o.bottomUp) && kind != "tga") qzk_tool::fail("--rle and --bottom-up are for TGA pictures");
    if (o.topRowFirst && kind != "bmp") qzk_tool::fail("--top-row-first is for BMP pictures");
    // For formats other than A8R8G8B8, encodeUdi derives the bits from the format.
    if (o.bitsGiven && kind == "udi" && o.udi.pixelFormat != 0)
        qzk_tool::fail("--bits is for A8R8G8B8 UDI pictures; the pixel format sets the others'");
    // Values other than 24 or 32 are left for the encoders to reject.
    o.udi.bits = o.bits;

    qzk_picture::Picture picture;
    std::string error;
    // The input's own extension picks the reader: .txt is drawn, and anything else is read as PNG.
    const bool drawn = extensionOf(o.input) == "txt";
    if (!(drawn ? qzk_picture::readDrawing(o.input, picture, error) : qzk_picture::readPng(o.input, picture, error)))
        qzk_tool::fail(error);
    std::string file;
    // kind is one of the three here, so exactly one encoder runs, starting with an empty error as
    // the encoders require.
    if (kind == "udi") file = qzk_picture::encodeUdi(picture, o.udi, error);
    if (kind == "tga") file = qzk_picture::encodeTga(picture, o.bits, o.rle, o.bottomUp, error);
    if (kind == "bmp") file = qzk_picture::encodeBmp(picture, o.bits, o.topRowFirst, error);
    if (!error.empty()) qzk_tool::fail(error);
    if (!qzk_tool::writeFile(o.output, file)) qzk_tool::fail("cannot write " + o.output);
    return 0;
}
