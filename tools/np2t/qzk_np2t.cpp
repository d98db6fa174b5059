// qzk_np2t: writes a GUI picture of any size as a tiled picture: at most
// nine power-of-two tile textures and the ".np2t" layout, in the folder and
// under the names the game looks for.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/common/ToolIO.h"
#include "tools/np2t/TileCut.h"
#include "tools/picture/PngInput.h"

namespace {

// Printed for -h or --help on stdout, and for a wrong argument count on stderr.
const char* const kUsage =
    "usage: qzk_np2t INPUT.png OUTROOT NAME\n"
    "\n"
    "Cuts the picture into at most nine tiles (along each side the two largest\n"
    "powers of two that fit, then the rest; a tile that is not a power of two is\n"
    "stretched to the next one) and writes, for NAME = FOLDER/FILE (FOLDER may be\n"
    "empty, an extension .udi, .tga, .bmp or .np2t is dropped):\n"
    "  OUTROOT/FOLDER/NP2T_FILE/FILE.np2t        the layout\n"
    "  OUTROOT/FOLDER/NP2T_FILE/FILE_Tile00.udi  the tiles, row by row, 32-bit\n"
    "  ...\n"
    "Options:\n"
    "  -h, --help   this text\n";

// Cuts NAME at the first place where one of the extensions appears, tried in list order:
// "menu/logo.tga" gives "menu/logo".
std::string baseOf(const std::string& name) {
    for (const char* ext : {".np2t", ".udi", ".tga", ".bmp"}) {
        const size_t at = name.find(ext);
        if (at != std::string::npos) return name.substr(0, at);
    }
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    qzk_tool::setToolName("qzk_np2t");
    // A help option anywhere wins over the argument count check.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    // Exactly three arguments are needed: input, output root and name; anything else gets status
    // 2.
    if (argc != 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    qzk_picture::Picture picture;
    std::string error;
    if (!qzk_picture::readPng(argv[1], picture, error)) qzk_tool::fail(error);
    // An empty side would give no tiles at all, so such a picture stops here.
    if (picture.width == 0 || picture.height == 0) qzk_tool::fail("the picture is empty");
    const std::string base = baseOf(argv[3]);
    const size_t slash = base.rfind('/');
    // The folder keeps its trailing slash, so "menu/logo" gives folder "menu/" and file "logo",
    // and the directory becomes OUTROOT/menu/NP2T_logo.
    const std::string folder = slash == std::string::npos ? "" : base.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? base : base.substr(slash + 1);
    if (file.empty()) qzk_tool::fail("NAME has no file part");
    const std::filesystem::path out = std::filesystem::path(argv[2]) / (folder + "NP2T_" + file);
    std::error_code ec;
    // The error_code form does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(out, ec);
    const std::vector<np2t::Tile> tiles = np2t::cut(picture);
    for (size_t i = 0; i < tiles.size(); ++i) {
        char tileName[64];
        // Tiles are numbered in cut's row-by-row order; at most nine, so two digits always
        // suffice.
        std::snprintf(tileName, sizeof tileName, "_Tile%02zu.udi", i);
        const std::string bytes = qzk_picture::encodeUdi(tiles[i].texture, qzk_picture::UdiOptions{}, error);
        // An empty encoding is taken as failure, with the reason left in error.
        if (bytes.empty()) qzk_tool::fail(error);
        if (!qzk_tool::writeFile(out / (file + tileName), bytes)) qzk_tool::fail("cannot write " + (out / (file + tileName)).string());
    }
    // The layout is written only after every tile file has been written.
    const std::filesystem::path layoutPath = out / (file + ".np2t");
    if (!qzk_tool::writeFile(layoutPath, np2t::layout(picture.width, picture.height, tiles)))
        qzk_tool::fail("cannot write " + layoutPath.string());
    return 0;
}
