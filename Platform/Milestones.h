// Stand-in for the device's store of curriculum milestones: the names of the
// milestones the current child has achieved, to which the title adds.
#pragma once
#include <vector>

#include <glibmm/ustring.h>

#include "Platform/Control/Device.h"

#pragma GCC visibility push(default)

class CMilestones {
public:
    // The running device's; stops the program when the device has not
    // started it.
    static CMilestones* Instance();

    // The achieved milestone names, in the order they were added.
    std::vector<Glib::ustring> Get() const;
    // Records the milestone as achieved (a name already there is kept once).
    void Add(const Glib::ustring& name);

    // Stand-in controls: every name ever passed to Add, in order (repeats
    // included), the achieved list replaced, and everything forgotten.
    const std::vector<Glib::ustring>& Added() const { return mAdded; }
    void Set(const std::vector<Glib::ustring>& names) { mAchieved = names; }
    void Reset();

private:
    friend void Platform::Control::startDevice();
    friend void Platform::Control::stopDevice();
    static CMilestones* sInstance;
    CMilestones() = default;
    std::vector<Glib::ustring> mAchieved;
    std::vector<Glib::ustring> mAdded;
};

#pragma GCC visibility pop
