// Building a display list from a parsed mesh through the display-list
// generator, as qzk_dspl's options ask: skinned meshes split into ranges of
// palette bones (grouped by material with `group`), plain meshes rebuilt as
// strips or welded lists when asked. Shared by qzk_dspl and the figure writer.
#pragma once
#include <string>

#include "General/RenderSystem/DSPLGen/DSPLGen.h"

namespace dsplbuild {

struct Options {
    bool strips = false, lists = false, cache = false, group = false;
};

DSPLGen::DrawCallGData build(const DSPLGen::OriDrawCallGData& mesh, const Options& o);

// The list's blob body: the bytes after its "DSPL" tag.
std::string body(const DSPLGen::DrawCallGData& list);

}  // namespace dsplbuild
