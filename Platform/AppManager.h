// Stand-in for the device's application manager as seen by an application:
// requests to leave the application or start another one (recorded for the
// host and tests) and the exit code of the current exit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glibmm/ustring.h>

#include "Platform/Control/Device.h"
#include "Platform/LogFile.h"

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

class CAppManager {
public:
    // The running device's; stops the program when the device has not
    // started it.
    static CAppManager* Instance();

    // Asks the manager to leave the running application.
    void PopApp();
    // Asks the manager to start the application at path; param is null or
    // the address of a Glib::ustring parameter, read during the call.
    void PushApp(const Glib::ustring& path, void* param);
    // The learning-log file of the running application.
    CLogFile* GetLogFile() { return &mLogFile; }
    // The reason code of the exit in progress (set by the manager).
    int8_t GetExitCode() const { return mExitCode; }

    // Stand-in controls.
    void SetExitCode(int8_t code) { mExitCode = code; }
    int PopCount() const { return mPopCount; }
    const std::vector<std::string>& PushedPaths() const { return mPushed; }
    // The parameter of each push, in order (empty for a null parameter).
    const std::vector<std::string>& PushedParams() const { return mPushedParams; }
    void Reset();

private:
    friend void Platform::Control::startDevice();
    friend void Platform::Control::stopDevice();
    static CAppManager* sInstance;
    CAppManager() = default;
    int8_t mExitCode = 0;
    int mPopCount = 0;
    std::vector<std::string> mPushed;
    std::vector<std::string> mPushedParams;
    CLogFile mLogFile;
};

#pragma GCC visibility pop
