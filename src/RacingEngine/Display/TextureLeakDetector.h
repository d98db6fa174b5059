// Texture leak detector: a developer's record of registered texture names
// with snapshots; a report lists the names registered since the newest
// snapshot. Reports go to "tld/report_<n>/". Not used in play.
#pragma once
#include <cstdio>
#include <string>

class IReportWriter {
public:
    virtual ~IReportWriter() = default;
    virtual void WriteLine(const std::string& line) = 0;
};

// A report file written through the atomic write; closed by the destructor.
class ReportFile : public IReportWriter {
public:
    explicit ReportFile(FILE* file) : mFile(file) {}
    ~ReportFile() override;
    void WriteLine(const std::string& line) override;

private:
    FILE* mFile;
};

void TLD_Init();
void TLD_Register(const std::string& name);
void TLD_Unregister(const std::string& name);
void TLD_Snapshot();
void TLD_Resume();
void TLD_SaveReport(const std::string& sourcePath);
// Null when the file cannot be opened.
IReportWriter* TLD_CreateReport(const std::string& path);
void TLD_Report(IReportWriter* writer);
void TLD_CloseReport(IReportWriter* writer);
void TLD_Terminate();
// The report folder chosen by TLD_Init ("" before).
const std::string& TLD_GetReportFolder();
