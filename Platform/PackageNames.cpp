// The bound on package names, as the title handed it down.
#include "Platform/PackageNames.h"

namespace Platform {
namespace PackageNames {

namespace {

size_t& longestName() {
    static size_t length = 0;
    return length;
}

}  // namespace

void setLongest(size_t length) { longestName() = length; }
size_t longest() { return longestName(); }
void reset() { longestName() = 0; }

}  // namespace PackageNames
}  // namespace Platform
