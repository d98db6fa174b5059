// Reading the downloaded content folder into the device's download list.
#include "Platform/Host/HostDownloads.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

int readDownloads(const std::string& folder, LTM::tPlayerID player, std::string& err) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) folders.push_back(it->path());
    // No folder at all is a title without downloads; anything else in its
    // place (a file, a folder that cannot be read) is said.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        const fs::path named = fs::path(folder).has_filename() ? fs::path(folder) : fs::path(folder).parent_path();
        const std::string why = ec == std::errc::not_a_directory ? "not a folder" : ec.message();
        err += named.string() + ": " + why + "; no downloads are listed\n";
    }
    std::sort(folders.begin(), folders.end());
    std::vector<std::string> packages;
    for (const fs::path& package : folders) {
        const fs::path nameFile = package / "package";
        std::ifstream in(nameFile);
        std::string name;
        if (!in || !std::getline(in, name)) {
            err += nameFile.string() + ": no package name; the folder is not a download\n";
            continue;
        }
        if (!name.empty() && name.back() == '\r') name.pop_back();
        if (name.empty()) {
            err += nameFile.string() + ": empty package name; the folder is not a download\n";
            continue;
        }
        LTM::CMetaInfo::SetPackageName(package.string(), name);
        packages.push_back(package.string());
    }
    LTM::CMicroDownloads::SetDownloads(player, packages);
    return static_cast<int>(packages.size());
}
