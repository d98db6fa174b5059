// The milestone store stand-in.
#include "Platform/Milestones.h"

#include <algorithm>

CMilestones* CMilestones::sInstance = nullptr;

CMilestones* CMilestones::Instance() {
    if (sInstance == nullptr) Platform::serviceMissing("CMilestones");
    return sInstance;
}

std::vector<Glib::ustring> CMilestones::Get() const { return mAchieved; }

void CMilestones::Add(const Glib::ustring& name) {
    // Appended before the duplicate check below, so Added() keeps every call in order, repeats
    // included.
    mAdded.push_back(name);
    // A linear search, so Add("a") twice gives Get() {"a"} but Added() {"a", "a"}.
    if (std::find(mAchieved.begin(), mAchieved.end(), name) == mAchieved.end()) mAchieved.push_back(name);
}

void CMilestones::Reset() {
    mAchieved.clear();
    mAdded.clear();
}
