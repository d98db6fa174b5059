// The particle effects' common names: strings are standard strings, and the
// fixed-point value types come from the racing engine's math.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace Ogre {

using String = std::string;
using StringVector = std::vector<String>;
using NameValuePairList = std::map<String, String>;

}  // namespace Ogre
