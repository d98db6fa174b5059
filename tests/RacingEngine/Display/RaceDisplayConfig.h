// Test helper: replaces the program's configuration tree with one group of
// properties under "Module.<module>".
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace racedisplay_test {

// Each property is (name, type, value), e.g. {"FadeSpeed", "float", "255"}.
struct Property {
    std::string name, type, value;
};
struct ModuleProperties {
    std::string module;
    std::vector<Property> properties;
};

// Loads the tree; false when it could not be read.
bool useConfiguration(const std::vector<ModuleProperties>& modules);

}  // namespace racedisplay_test
