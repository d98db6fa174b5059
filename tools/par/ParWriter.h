// Writes a configuration tree in the binary ".par" form and prints a tree
// as text, for the qzk_par tool.
#pragma once
#include <cstdio>
#include <string>

#include "General/ConfigSystem/ConfigFile.h"

// Writes every top-level node of config to path; false with a message in error.
bool writePar(const ConfigFile& config, const char* path, std::string& error);
// One line per node and property, indented by depth.
void dumpTree(const ConfigFile& config, FILE* out);
