// Resetting every stand-in control at once (Platform/Control/Reset.h).
#include "Platform/Control/Reset.h"

#include "Platform/AppManager.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Events.h"
#include "Platform/Control/MissingNames.h"
#include "Platform/Control/UnwrittenFiles.h"
#include "Platform/Control/WriteSeam.h"
#include "Platform/Cyo.h"
#include "Platform/LTM.h"
#include "Platform/LogFile.h"
#include "Platform/Milestones.h"
#include "Platform/NamedOnce.h"
#include "Platform/PackageNames.h"
#include "Platform/SystemData.h"

namespace Platform {
namespace Control {

void resetAll() {
    Events::reset();
    Audio::reset();
    LTM::CSystem::ResetAll();
    LTM::CPlayerProfile::ResetAll();
    LTM::CPlayerProfile::ResetGrades();
    LTM::CMetaInfo::ResetAll();
    LTM::CMicroDownloads::ResetAll();
    PackageNames::reset();
    LTM::CCyo::ResetAll();
    CMilestones::Instance()->Reset();
    CSystemData::Instance()->Reset();
    CAppManager::Instance()->Reset();
    CLogFile::Instance()->Clear();
    MissingNames::clear();
    // A nullptr builds an empty std::function, which leaves the seam with no call to make, as at
    // the start.
    WriteSeam::set(nullptr);
    WriteSeam::setOpens(nullptr);
    UnwrittenFiles::clear();
    NamedOnce::clear();
}

}  // namespace Control
}  // namespace Platform
