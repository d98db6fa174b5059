// Helpers of the configuration tests: fixture paths, a ".par" byte builder
// and a tree comparison.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "General/ConfigSystem/ConfigFile.h"
#include "tests/Support/TestSupport.h"

std::string fixturePath(const char* name);

using qzk_test::TempFolder;
using qzk_test::writeFile;

// Little-endian ".par" records written field by field.
struct ParBytes {
    std::vector<unsigned char> bytes;
    ParBytes& i32(int32_t v);
    ParBytes& f64(double d);
    ParBytes& raw(const std::string& s);
    ParBytes& u8(unsigned char b);
    // nameLength, name, childCount, propertyCount.
    ParBytes& node(const std::string& name, int32_t children, int32_t properties);
    // nameLength, name, type (the value follows separately).
    ParBytes& prop(const std::string& name, int32_t type);
    ParBytes& text(const std::string& s) { return i32(static_cast<int32_t>(s.size())).raw(s); }
};

// Same node names, property names, types and value bytes, in the same order.
::testing::AssertionResult sameTree(const ConfigTreeNode* a, const ConfigTreeNode* b);
int countNodes(const ConfigTreeNode* first);
