// A folder a test program keeps from case to case on purpose, as a cache of
// what every case that asks for it would make alike: made below the
// temporary folder with a name that starts "qzk_cache_", which the test
// main (tests/Support/TestMain.cpp) lets outlive the case that made it, and
// removed with all its contents by the destructor. The path is empty (and
// the case failed) when the folder could not be made.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace qzk_test {

class CacheFolder {
public:
    CacheFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qzk_cache_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        else ADD_FAILURE() << "cannot make a cache folder from " << pattern;
    }
    ~CacheFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    CacheFolder(const CacheFolder&) = delete;
    CacheFolder& operator=(const CacheFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of name inside the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace qzk_test
