// The longest package name the running title matches a download against,
// handed down by the title as its application object is made: the device
// reads no more of a download's name file than that, and a first line
// longer than it names no package the title knows. The title owns its list
// of names; the device keeps only this bound.
#pragma once
#include <cstddef>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace PackageNames {

void setLongest(size_t length);
// 0 until a title hands its bound down: such a title matches no download.
size_t longest();
// Stand-in control: back to 0.
void reset();

}  // namespace PackageNames
}  // namespace Platform

#pragma GCC visibility pop
