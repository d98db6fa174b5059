// One named node of the configuration tree: its properties in file order
// and its links to parent, first child and next sibling.
#pragma once
#include <string>
#include <vector>

#include "General/ConfigSystem/ConfigDefine.h"

struct ConfigTreeNode {
    std::string name;
    std::vector<ConfigDefine::ConfigDataNode*> properties;
    ConfigTreeNode* parent = nullptr;
    ConfigTreeNode* firstChild = nullptr;
    ConfigTreeNode* nextSibling = nullptr;
};
