// The game's font table served by a few fonts that the font tool wrote:
// each row of the table takes the files "STEM.bin" and "STEM.tga" of a
// folder under the row's own names, and the archive tool packs them, as
// the title's "Data/fonts.waf" holds its fonts.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "ZogKart/GameProcess/GameFontTable.h"
#include "tests/Support/TestSupport.h"

namespace qzk_test {

// Copies the fonts of `folder` that stemOf names for each row into
// folder/fonts and packs that into folder/fonts.waf; the archive's path,
// empty when a copy or the archive tool failed.
inline std::string packGameFonts(const TempFolder& folder, const std::function<std::string(int)>& stemOf) {
    const std::filesystem::path src = folder.path() / "fonts";
    std::error_code ec;
    std::filesystem::create_directories(src, ec);
    const auto overwrite = std::filesystem::copy_options::overwrite_existing;
    for (int r = 0; r < kGameFontFiles; ++r) {
        const std::string stem = stemOf(r);
        if (!std::filesystem::copy_file(folder.file(stem + ".bin"), src / kGameFontTable[r].fontFile, overwrite, ec) ||
            !std::filesystem::copy_file(folder.file(stem + ".tga"),
                                        src / (std::string(kGameFontTable[r].pageTexture) + ".tga"), overwrite, ec))
            return {};
    }
    const std::string waf = folder.file("fonts.waf");
    if (runTool("qzk_waf", "pack " + shellQuote(waf) + " " + shellQuote(src.string()) + " --level 1") != 0) return {};
    return waf;
}

}  // namespace qzk_test
