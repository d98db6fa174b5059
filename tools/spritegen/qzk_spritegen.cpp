// qzk_spritegen: builds a sprite folder (".anim" animation file, one ".tal"
// tile layout per layer and the layers' page pictures) from PNG frames and a
// small text description.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "SpriteDescription.h"
#include "SpriteFiles.h"
#include "tools/common/ToolIO.h"

namespace {

// Printed to stdout for --help or -h, and to stderr with exit status 2 when the argument count is
// wrong.
const char* const kUsage =
    "usage: qzk_spritegen DESCRIPTION.txt OUTFOLDER\n"
    "\n"
    "Writes OUTFOLDER/NAME.anim, and for each layer L OUTFOLDER/NAME_L.tal and\n"
    "its pages OUTFOLDER/NAME_L_page0.tga, page1, ... Each frame is cut into\n"
    "16 x 16 cells; in the packed form only cells with a visible pixel are kept.\n"
    "\n"
    "The description holds one statement per line ('#' starts a comment):\n"
    "  name NAME                      the sprite's name (at most 31 characters)\n"
    "  form packed|grid               cell form of every layer (default packed)\n"
    "  layer NAME                     the next image layer ('-' for an empty name)\n"
    "  frame FILE.png                 the next sprite image of the last layer\n"
    "                                 (paths relative to the description)\n"
    "  animation NAME MODE LENGTH SECOND\n"
    "                                 MODE 0 once, 1 loop, 2 ping-pong; seconds\n"
    "  key SPRITE X Y START [B0 B1 B2 B3 [CODE [PARAM [EVENT]]]]\n"
    "                                 a key frame of the last animation\n"
    "  box X0 Y0 X1 Y1                the next key-frame box\n"
    "  event TEXT                     the next piece of the event text\n"
    "                                 (\"[Stop]\", \"[Pause]\", \"[Resume]\", ...)\n";

int run(int argc, char** argv) {
    // A help flag anywhere among the arguments wins over everything else, even a wrong argument
    // count, and returns 0 before the description is read.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    // Exactly two arguments are needed: the description and the output folder.
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const spritegen::Description d = spritegen::readDescription(argv[1]);
    const std::filesystem::path out = argv[2];
    // The error code is ignored, so an existing folder is fine; a folder that cannot be made shows
    // up only when the first write fails.
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    // Each file goes under the output folder; a failed write passes its full path to
    // qzk_tool::fail.
    auto write = [&](const std::string& name, const std::string& bytes) {
        if (!qzk_tool::writeFile(out / name, bytes)) qzk_tool::fail("cannot write " + (out / name).string());
    };
    // The animation file is named after the sprite alone; for example, name hero gives hero.anim.
    write(d.name + ".anim", spritegen::animationFile(d));
    for (const spritegen::Layer& layer : d.layers) {
        const spritegen::LayerFiles files = spritegen::layerFiles(layer, d.grid);
        // Sprite hero with layer body gives hero_body.tal and the pages hero_body_page0.tga,
        // hero_body_page1.tga, and so on.
        const std::string base = d.name + "_" + layer.name;
        write(base + ".tal", files.layout);
        // Page numbers follow the order in which layerFiles returned the pages, starting at 0.
        for (size_t k = 0; k < files.pages.size(); ++k) write(base + "_page" + std::to_string(k) + ".tga", files.pages[k]);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The name is set before run, so it is in place before any tool helper is called.
    qzk_tool::setToolName("qzk_spritegen");
    return run(argc, argv);
}
