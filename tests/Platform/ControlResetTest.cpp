// Platform::Control::resetAll: every control of the device stand-in that a
// test can change is back at its starting state after the one call.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Platform/AppManager.h"
#include "Platform/AudioMPI.h"
#include "Platform/AudioOutputs.h"
#include "Platform/Control/Events.h"
#include "Platform/Control/MissingNames.h"
#include "Platform/Control/Reset.h"
#include "Platform/Control/UnwrittenFiles.h"
#include "Platform/Cyo.h"
#include "Platform/LTM.h"
#include "Platform/LogFile.h"
#include "Platform/Milestones.h"
#include "Platform/MissingName.h"
#include "Platform/SystemData.h"
#include "Platform/UnwrittenFile.h"
#include "tests/Support/TestSupport.h"

using namespace Ossivant::Vesk;

namespace {

// One row of the table: name labels the failure messages, change moves the control off its
// starting state, and atStart reports whether the control is at that state.
struct Control {
    const char* name;
    std::function<void()> change;
    std::function<bool()> atStart;
};

// GetProfileAccess fills list and returns its count, and list is released with free whatever that
// count is; the package has no access only when the count is zero.
bool noAccess(const char* package) {
    LTM::tPlayerID* list = nullptr;
    int n = LTM::CMetaInfo(package).GetProfileAccess(list);
    free(list);
    return n == 0;
}

// Checking that every row starts at its start and is then changed proves that each change really
// takes; otherwise the final loop could pass without resetAll having done anything.
TEST(ControlReset, ResetAllPutsEveryStandInControlBack) {
    const std::vector<Control> controls = {
        {"queued events", [] { Platform::Events::postButton(1); },
         [] { return Platform::Events::pendingCount() == 0; }},
        {"audio log", [] { CAudioMPI().StartAudio("no-such-file.ogg", 80, 0, 0); },
         [] { return Platform::Audio::log().empty(); }},
        {"current player", [] { LTM::CSystem::SetCurrentPlayerID(3); },
         [] { return LTM::CSystem().GetCurrentPlayerID() == 1; }},
        {"locale", [] { LTM::CSystem::SetLocale("fr-fr"); }, [] { return LTM::CSystem().GetLocale() == "en-us"; }},
        {"saved profile", [] { LTM::CPlayerProfile::SetStoredBitz(2, 40); },
         [] { return LTM::CPlayerProfile::SavedBitz(2) == 0; }},
        {"grade", [] { LTM::CPlayerProfile::SetGrade(2, 4); }, [] { return LTM::CPlayerProfile(2).GetGrade() == 255; }},
        {"package access",
         [] {
             // Two players are given, so noAccess sees a count of 2 instead of 0.
             LTM::CMetaInfo::SetProfileAccess("/packs/a", {1, 2});
         },
         [] { return noAccess("/packs/a"); }},
        {"downloads", [] { LTM::CMicroDownloads::SetDownloads(1, {"/packs/a"}); },
         [] { return LTM::CMicroDownloads().get(1).empty(); }},
        {"word list",
         [] {
             LTM::CCyo::SetList(1, "list", 3, {{"cat", "", 0}});
         },
         [] { return LTM::CCyo::Words(1).empty(); }},
        {"milestones", [] { CMilestones::Instance()->Add("m1"); },
         [] { return CMilestones::Instance()->Get().empty() && CMilestones::Instance()->Added().empty(); }},
        {"title path", [] { CSystemData::Instance()->SetCurrentTitlePath("/titles/x"); },
         [] { return CSystemData::Instance()->GetCurrentTitlePath() == "./"; }},
        {"application exits",
         [] {
             // Both values are moved, and atStart needs both to be zero, so resetAll must restore
             // the exit code and the pop count alike.
             CAppManager::Instance()->SetExitCode(3);
             CAppManager::Instance()->PopApp();
         },
         [] { return CAppManager::Instance()->GetExitCode() == 0 && CAppManager::Instance()->PopCount() == 0; }},
        {"device log", [] { CLogFile::Instance()->Append(CLogData("Record")); },
         [] { return CLogFile::Instance()->Records().empty(); }},
        {"missing names", [] { Platform::reportMissing("cue", "nowhere"); },
         [] { return Platform::MissingNames::lines().empty(); }},
        {"unwritten files", [] { Platform::reportUnwritten("/players/1/savedata"); },
         [] { return Platform::UnwrittenFiles::paths().empty(); }},
        {"held audio outputs", [] { Platform::Audio::holdOutputs(true); },
         [] {
             // Not held: a service that goes writes the log set for it.
             qzk_test::TempFolder folder;
             // While holdOutputs(true) is in effect, the destroyed service writes no log and the
             // check returns false; after resetAll the file appears.
             Platform::Audio::setOutputFiles(folder.file("log.txt"), "");
             { CAudioMPI gone; }
             // Clearing the paths means the log path set just above does not outlast this check,
             // because each call uses its own folder.
             Platform::Audio::setOutputFiles("", "");
             return std::filesystem::exists(folder.file("log.txt"));
         }},
    };
    // Resetting first keeps state left by earlier tests in the same process from failing the start
    // checks.
    Platform::Control::resetAll();
    for (const Control& c : controls) {
        // Rows are changed one after another with no reset between them, so each atStart runs
        // while every earlier row is still changed and must depend only on its own control.
        EXPECT_TRUE(c.atStart()) << c.name << " at the start";
        c.change();
        EXPECT_FALSE(c.atStart()) << c.name << " was not changed by the test";
    }
    // One call has to restore every row at once, including the held audio outputs changed last.
    Platform::Control::resetAll();
    for (const Control& c : controls) EXPECT_TRUE(c.atStart()) << c.name << " after resetAll";
}

}  // namespace
