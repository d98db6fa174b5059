// The engine archive of a benchmark's temporary title folder: packs the
// engine files and resource tree into Data/main.waf with the data tools,
// then mounts it as the game does (archive open, resource tree loaded) with
// the folder as the working directory; unmount undoes both.
#pragma once
#include <filesystem>
#include <string>

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "bench/Support/ToolRun.h"

namespace qzk_bench {

// gdaInputs: what "qzk_gda pack" takes after the pack folder (a folder of
// engine files, "--file NAME=PATH" entries). True when everything loaded.
inline bool packAndMountMain(const std::filesystem::path& dir, const std::string& gdaInputs,
                             const std::filesystem::path& tree) {
    namespace fs = std::filesystem;
    bool ok = runTool("qzk_gda", "pack " + (dir / "pack").string() + " " + gdaInputs) &&
              runTool("qzk_rdfc", tree.string() + " " + (dir / "pack").string()) &&
              runTool("qzk_waf", "pack " + (dir / "Data/main.waf").string() + " " + (dir / "pack").string());
    fs::current_path(dir);
    ok = ok && bool(ArcFileManager::open());
    SResources::sCreate();
    return ok && SResources::sResource != nullptr && SResources::sResource->isLoaded();
}

// Closes what packAndMountMain opened, returns to old and removes dir.
inline void unmountMain(const std::filesystem::path& dir, const std::filesystem::path& old) {
    SResources::sDestroy();
    ArcFileManager::close();
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
}

}  // namespace qzk_bench
