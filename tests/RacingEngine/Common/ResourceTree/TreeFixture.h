// Builds a main.waf from an XML resource-tree source with qzk_rdfc and
// qzk_waf and loads it through SResources::sCreate.
#pragma once
#include <filesystem>
#include <string>

#include "tests/Support/TestSupport.h"

std::string treeSource(const char* name);
// Compiles source (with extra qzk_rdfc options) into folder/Data/main.waf;
// false when a tool failed.
bool buildWaf(const std::string& source, const std::filesystem::path& folder, const std::string& options = "");
// Runs SResources::sCreate with folder as the working directory; the
// captured standard output is returned.
std::string createIn(const std::filesystem::path& folder);
// The message part of a trace line ("file(line): message\n").
std::string traceMessage(const std::string& line);

using qzk_test::TempFolder;
