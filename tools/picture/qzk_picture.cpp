// qzk_picture: writes a solid-colour 32-bit TGA picture, optionally with a
// filled rectangle of a second colour, for test and fixture titles.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/common/TgaWrite.h"
#include "tools/common/ToolIO.h"

namespace {

const char* const kUsage =
    "usage: qzk_picture --size WxH --colour RRGGBBAA [--rect X,Y,W,H,RRGGBBAA] OUT.tga\n"
    "\n"
    "Writes a W x H picture (1 to 1024 each side) filled with the colour, then\n"
    "the rectangle (clipped to the picture) in its colour, as a 32-bit TGA file.\n";

// Bytes R, G, B, A.
struct Rgba {
    uint8_t c[4];
};

// Exactly eight hex digits, read most significant byte first: "FF000080" gives 255, 0, 0, 128.
Rgba colour(const std::string& text) {
    if (text.size() != 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        qzk_tool::fail("a colour is eight hexadecimal digits RRGGBBAA, not \"" + text + "\"");
    uint32_t v = static_cast<uint32_t>(std::stoul(text, nullptr, 16));
    return Rgba{{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                 static_cast<uint8_t>(v)}};
}

// With each side at most 1024, w * h stays within int.
int side(const std::string& text) {
    uint32_t v = qzk_tool::parseNumber(text);
    if (v < 1 || v > 1024) qzk_tool::fail("a side must be 1 to 1024, not " + text);
    return static_cast<int>(v);
}

int run(int argc, char** argv) {
    std::string out, size, fill, rect;
    // A repeated option keeps its last value, and each non-option overwrites out, so the last one
    // wins.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) qzk_tool::fail(a + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--size") size = value();
        else if (a == "--colour") fill = value();
        else if (a == "--rect") rect = value();
        else if (a.size() > 1 && a[0] == '-') qzk_tool::fail("unknown option " + a + " (see --help)");
        else out = a;
    }
    // The size splits at the first 'x': "64x32" gives width 64 and height 32. A missing output,
    // colour or 'x' prints the usage to stderr and returns 2.
    size_t x = size.find('x');
    if (out.empty() || fill.empty() || x == std::string::npos) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    int w = side(size.substr(0, x)), h = side(size.substr(x + 1));
    Rgba base = colour(fill);
    std::vector<uint8_t> pixels;
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), base.c, base.c + 4);
    if (!rect.empty()) {
        int rx, ry, rw, rh;
        // %8s reads at most eight characters into these nine bytes. colour() then rejects shorter
        // or non-hex text.
        char hex[9] = {};
        if (std::sscanf(rect.c_str(), "%d,%d,%d,%d,%8s", &rx, &ry, &rw, &rh, hex) != 5)
            qzk_tool::fail("--rect wants X,Y,W,H,RRGGBBAA");
        Rgba c = colour(hex);
        // The whole rectangle is walked, but only pixels inside the picture are written, so it is
        // clipped; a width or height of zero or less draws nothing.
        for (int y = ry; y < ry + rh; ++y)
            for (int xx = rx; xx < rx + rw; ++xx)
                if (xx >= 0 && xx < w && y >= 0 && y < h) std::memcpy(&pixels[4 * (static_cast<size_t>(y) * w + xx)], c.c, 4);
    }
    if (!qzk_tool::writeFile(out, qzk_tool::tgaBytes(static_cast<unsigned>(w), static_cast<unsigned>(h), pixels)))
        qzk_tool::fail("cannot write " + out);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qzk_tool::setToolName("qzk_picture");
    return run(argc, argv);
}
