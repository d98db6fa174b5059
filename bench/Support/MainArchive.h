// The engine archive of a benchmark's temporary title folder: packs the
// engine files and resource tree into Data/main.waf with the data tools,
// then mounts it as the game does (archive open, resource tree loaded) with
// the folder as the working directory, both through the services helper
// that the tests use; unmount stops what that helper started, newest first.
#pragma once
#include <filesystem>
#include <string>

#include "RacingEngine/Common/SR_Resources.h"
#include "bench/Support/ToolRun.h"
#include "tests/Support/Services.h"

namespace qzk_bench {

// gdaInputs: what "qzk_gda pack" takes after the pack folder (a folder of
// engine files, "--file NAME=PATH" entries). True when everything loaded.
inline bool packAndMountMain(qzk_test::Services& services, const std::filesystem::path& dir,
                             const std::string& gdaInputs, const std::filesystem::path& tree) {
    namespace fs = std::filesystem;
    bool ok = runTool("qzk_gda", "pack " + (dir / "pack").string() + " " + gdaInputs) &&
              runTool("qzk_rdfc", tree.string() + " " + (dir / "pack").string()) &&
              runTool("qzk_waf", "pack " + (dir / "Data/main.waf").string() + " " + (dir / "pack").string());
    fs::current_path(dir);
    ok = ok && services.engineArchive();
    services.resourceTree();
    return ok && SResources::sResource != nullptr && SResources::sResource->isLoaded();
}

// Stops what services started (the tree and archive of packAndMountMain
// and whatever the bench started after them), returns to old and removes dir.
inline void unmountMain(qzk_test::Services& services, const std::filesystem::path& dir,
                        const std::filesystem::path& old) {
    services.stopAll();
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
}

}  // namespace qzk_bench
