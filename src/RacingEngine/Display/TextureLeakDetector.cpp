// Texture leak detector: names, snapshots and report files.
#include "RacingEngine/Display/TextureLeakDetector.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "General/Debug/Assert.h"
#include "Platform/AtomicFile.h"
#include "Platform/FileSystem.h"
#include "Platform/KernelMPI.h"

namespace {

// These hold the report folder chosen by TLD_Init, the registered names in registration order with
// duplicates kept, and the stack of snapshots with the newest last.
std::string gFolder;
std::vector<std::string> gNames;
std::vector<std::vector<std::string>> gSnapshots;

// The part after the last "/" (else "report"), cut at its first ".".
std::string reportName(const std::string& source) {
    const size_t slash = source.rfind('/');
    // "data/car/body.tex.pvr" gives "body.tex.pvr" and then "body"; a path with no slash, or one
    // ending in a slash, gives "report".
    std::string name = (slash != std::string::npos && slash + 1 < source.size()) ? source.substr(slash + 1) : "report";
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

ReportFile::~ReportFile() {
    if (mFile != nullptr) fcloseAtomic(mFile);
}

void ReportFile::WriteLine(const std::string& line) {
    if (mFile != nullptr) std::fprintf(mFile, "%s\n", line.c_str());
}

void TLD_Init() {
    // Picks the first "tld/report_<n>" that does not yet exist, counting from 1, so each run
    // writes into a fresh folder.
    Platform::FileSystem::makeFolder("tld");
    char path[64];
    for (int n = 1;; ++n) {
        std::snprintf(path, sizeof path, "tld/report_%d", n);
        if (!Platform::FileSystem::exists(path)) break;
    }
    gFolder = path;
    Platform::FileSystem::makeFolder(path);
}

void TLD_Register(const std::string& name) {
    gNames.push_back(name);
    std::printf("[TLD] Register texture: %s\n", name.c_str());
}

void TLD_Unregister(const std::string& name) {
    // Only the first matching name is removed, so a name registered twice needs two unregisters;
    // an unknown name is ignored and nothing is printed.
    auto it = std::find(gNames.begin(), gNames.end(), name);
    if (it == gNames.end()) return;
    gNames.erase(it);
    std::printf("[TLD] Unregister texture: %s\n", name.c_str());
}

void TLD_Snapshot() {
    // A snapshot is a full copy of the name list. Snapshots nest, and TLD_Resume closes the
    // newest.
    gSnapshots.push_back(gNames);
    std::printf("[TLD] Snapshot created.");
}

void TLD_Resume() {
    if (!gSnapshots.empty()) gSnapshots.pop_back();
    std::printf("[TLD] Snapshot session closed.");
}

void TLD_SaveReport(const std::string& sourcePath) {
    const std::string name = reportName(sourcePath);
    std::string path;
    for (int n = 1;; ++n) {
        char buffer[1024];
        // The file name carries the number of open snapshots, counted before TLD_Resume pops one.
        // With folder "tld/report_2", one snapshot and source "a/body.pvr", the first try is
        // "tld/report_2/tld(1)_body_1.txt", then _2 and so on up to the first free name.
        std::snprintf(buffer, sizeof buffer, "%s/tld(%d)_%s_%d.txt", gFolder.c_str(), int(gSnapshots.size()),
                      name.c_str(), n);
        path = buffer;
        if (!Platform::FileSystem::exists(path.c_str())) break;
    }
    // A report that cannot be opened is skipped; the session still closes.
    if (IReportWriter* writer = TLD_CreateReport(path)) {
        TLD_Report(writer);
        TLD_CloseReport(writer);
    }
    TLD_Resume();
}

IReportWriter* TLD_CreateReport(const std::string& path) {
    FILE* file = fopenAtomic(path.c_str(), "w");
    if (file == nullptr) return nullptr;
    // The device's calendar, so that a report of a repeated run repeats too.
    const std::time_t now = static_cast<std::time_t>(Ossivant::Vesk::CKernelMPI().GetCalendarTimeAsSecs());
    std::fprintf(file, "Texture Leak Detector Report\n%s\n", std::asctime(std::localtime(&now)));
    return new ReportFile(file);
}

void TLD_Report(IReportWriter* writer) {
    if (gSnapshots.empty()) {
        writer->WriteLine("(No snapshot available)");
        return;
    }
    // Names are compared with the newest snapshot only. A name is reported only when no copy of it
    // is in that snapshot, so a name already in the snapshot is never reported, even if it was
    // registered again since.
    const std::vector<std::string>& snapshot = gSnapshots.back();
    bool any = false;
    for (const std::string& n : gNames) {
        if (std::find(snapshot.begin(), snapshot.end(), n) != snapshot.end()) continue;
        if (!any) writer->WriteLine("Detected texture leak(s) are listed below:");
        any = true;
        writer->WriteLine(n);
    }
    if (!any) writer->WriteLine("(No texture leaks detected)");
}

void TLD_CloseReport(IReportWriter* writer) {
    QZK_ASSERT_MSG(writer != nullptr, "writer != __null");
    // Deleting a ReportFile closes its file through the atomic close.
    delete writer;
}

void TLD_Terminate() {
    // Drops all names and snapshots but keeps the report folder.
    gSnapshots.clear();
    gNames.clear();
}

const std::string& TLD_GetReportFolder() { return gFolder; }
