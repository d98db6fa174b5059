// Shared helpers of the system-service tests: a fresh device stand-in and a
// temporary folder removed at the end.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Platform/AppManager.h"
#include "Platform/Control/Reset.h"
#include "Platform/LTM.h"
#include "Platform/SystemData.h"
#include "tests/Support/TestSupport.h"

namespace systest {

inline void resetDevice() { Platform::Control::resetAll(); }

// A temporary folder; folder() is its path with a trailing separator, the
// form the device's path settings take.
class TempDir : public qzk_test::TempFolder {
public:
    std::string folder() const { return path().string() + "/"; }
};

}  // namespace systest
