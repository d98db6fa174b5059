// The device's services in their one ordered list: started when the device
// starts (this library's load), stopped in reverse when it stops (unload).
#include <cstdio>
#include <cstdlib>

#include "Platform/AppManager.h"
#include "Platform/Control/Device.h"
#include "Platform/LogFile.h"
#include "Platform/Milestones.h"
#include "Platform/SystemData.h"

namespace Platform {
namespace Control {

void startDevice() {
    if (CSystemData::sInstance == nullptr) CSystemData::sInstance = new CSystemData;
    if (CAppManager::sInstance == nullptr) CAppManager::sInstance = new CAppManager;
    if (CLogFile::sInstance == nullptr) CLogFile::sInstance = new CLogFile;
    if (CMilestones::sInstance == nullptr) CMilestones::sInstance = new CMilestones;
}

void stopDevice() {
    delete CMilestones::sInstance;
    CMilestones::sInstance = nullptr;
    delete CLogFile::sInstance;
    CLogFile::sInstance = nullptr;
    delete CAppManager::sInstance;
    CAppManager::sInstance = nullptr;
    delete CSystemData::sInstance;
    CSystemData::sInstance = nullptr;
}

}  // namespace Control

void serviceMissing(const char* service) {
    std::fprintf(stderr, "%s used before the device started it\n", service);
    std::fflush(stderr);
    std::abort();
}

namespace {
// The device runs while this library is loaded: the applications it loads
// find their services from the start to the end.
struct DeviceRun {
    DeviceRun() { Control::startDevice(); }
    ~DeviceRun() { Control::stopDevice(); }
    DeviceRun(const DeviceRun&) = delete;
    DeviceRun& operator=(const DeviceRun&) = delete;
};
DeviceRun gDeviceRun;
}  // namespace

}  // namespace Platform
