// The binary files of a figure: the skeleton file (bone count, bone array
// of 156-byte records), one action file per action (bone and frame counts,
// per-bone table of key-frame matrices, 0 for an unanimated bone) and the
// model file (sub-model table; each sub-model its bone references, a
// further block and its "DSPL" display list). Numbers are 20.12, rounded
// half away from zero; every offset is 4-byte aligned.
#pragma once
#include <string>
#include <vector>

#include "tools/figure/FigureText.h"

namespace figurefiles {

// Each fails (exits) with a message on a value that does not fit.
std::string skeleton(const figuretext::Figure& figure);
std::string action(const figuretext::Figure& figure, const figuretext::Action& a);

// One sub-model's display list: its blob (header and body with materials)
// and the skeleton bones its vertices use.
struct SubModelList {
    std::string blob;
    std::vector<int> bones;
};
std::string model(const std::vector<SubModelList>& subModels);
// The static (unskinned) model file: sub-model table, each record the
// offset of its display list.
std::string staticModel(const std::vector<SubModelList>& subModels);

}  // namespace figurefiles
