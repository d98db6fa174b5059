// Shared helpers of the system-service tests: a fresh device stand-in and a
// temporary folder removed at the end.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/AppManager.h"
#include "Platform/LTM.h"
#include "Platform/SystemData.h"

namespace systest {

inline void resetDevice() {
    LTM::CSystem::ResetAll();
    LTM::CPlayerProfile::ResetAll();
    LTM::CMetaInfo::ResetAll();
    CSystemData::Instance()->Reset();
    CAppManager::Instance()->Reset();
}

// A new empty folder below the system's temporary folder.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qzk-sys-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
        EXPECT_FALSE(path_.empty());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string folder() const { return path_ + "/"; }

private:
    std::string path_;
};

}  // namespace systest
