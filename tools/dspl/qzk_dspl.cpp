// qzk_dspl: writes display lists from a readable mesh text through the
// display-list generator: a "DCGD" list of every mesh, the body of one mesh
// (the bytes after a "DSPL" tag) or an "MTLY" material list.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "General/RenderSystem/DSPLGen/DSPLGen.h"
#include "tools/common/ToolIO.h"
#include "tools/dspl/DsplBuild.h"
#include "tools/dspl/MeshText.h"

using qzk_tool::fail;

namespace {

// Printed by -h or --help, which then exits with status 0.
const char* const kUsage =
    "usage: qzk_dspl MESH.txt [--dcgd OUT] [--body OUT] [--mtly OUT] [options]\n"
    "\n"
    "Reads the mesh text and writes, through the display-list generator:\n"
    "  --dcgd OUT   a \"DCGD\" list with one \"DSPL\" blob per mesh\n"
    "  --body OUT   the first mesh's blob body (after its \"DSPL\" tag)\n"
    "  --mtly OUT   an \"MTLY\" list of the materials\n"
    "options:\n"
    "  --strips     rebuild ranges as stitched triangle strips\n"
    "  --lists      rebuild ranges as welded triangle lists\n"
    "  --cache      order each range's vertices by first use\n"
    "  --group      skinned meshes: one palette set per run of ranges sharing a material\n"
    "  -h, --help   this text\n"
    "\n"
    "Mesh text, one item a line, '#' starts a comment:\n"
    "  mesh [skip N] [rgb R G B]       starts a mesh (colour channels 0..31)\n"
    "  vertex X Y Z [n NX NY NZ] [uv U V] [rgb R G B | rgba8 R G B A]\n"
    "         [bones B0 B1 B2 B3 W0 W1 W2 W3]\n"
    "                                  every vertex of a mesh has the attributes of\n"
    "                                  its first; rgb channels 0..31, rgba8 bytes\n"
    "  range list|strip MATERIAL FIRST COUNT\n"
    "                                  un-indexed primitives over vertices FIRST..;\n"
    "                                  a list takes a multiple of 3, a strip 3 or more\n"
    "  material TEXTURE_INDEX [NAME]   a material (name of at most 35 characters)\n"
    "A mesh with bones is split into ranges of at most 64 palette bones.\n";

// Adds the file paths to the build options, so an Options value can be passed straight to
// dsplbuild::build.
struct Options : dsplbuild::Options {
    std::string mesh, dcgd, body, mtly;
};

// Walks argv once, and options may come in any order. value() consumes the next argument and fails
// when none is left. A repeated output option keeps its last value. The single argument not
// starting with '-' is the mesh path, and a lone "-" counts as an unknown option. The cross-checks
// run only after every argument has been seen.
Options parseArguments(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail("missing value after " + a);
            return argv[++i];
        };
        // Help exits at once, before any later argument or the final checks can fail.
        if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            std::exit(0);
        } else if (a == "--dcgd") o.dcgd = value();
        else if (a == "--body") o.body = value();
        else if (a == "--mtly") o.mtly = value();
        else if (a == "--strips") o.strips = true;
        else if (a == "--lists") o.lists = true;
        else if (a == "--cache") o.cache = true;
        else if (a == "--group") o.group = true;
        else if (!a.empty() && a[0] == '-') fail("unknown option " + a);
        else if (o.mesh.empty()) o.mesh = a;
        else fail("more than one mesh file");
    }
    if (o.mesh.empty()) fail("no mesh file (see --help)");
    if (o.dcgd.empty() && o.body.empty() && o.mtly.empty()) fail("nothing to write: give --dcgd, --body or --mtly");
    // Both choose how plain ranges are rebuilt in dsplbuild::build, so only one may be given.
    if (o.strips && o.lists) fail("--strips and --lists exclude each other");
    return o;
}

}  // namespace

// The tool name is set first so every fail() names qzk_dspl. The steps are: read, parse, build
// every mesh once, then write --dcgd, --body and --mtly in that order. A failure exits with status
// 1, and outputs written before it stay on disk.
int main(int argc, char** argv) {
    qzk_tool::setToolName("qzk_dspl");
    const Options o = parseArguments(argc, argv);
    std::string text;
    if (!qzk_tool::readFile(o.mesh, text)) fail("cannot read " + o.mesh);
    meshtext::Document doc;
    std::string error;
    if (!meshtext::parse(text, doc, error)) fail(o.mesh + ": " + error);

    std::vector<DSPLGen::DrawCallGData> lists;
    // Every mesh is built even when only --mtly is asked; --body uses only the first list.
    for (const DSPLGen::OriDrawCallGData& mesh : doc.meshes) lists.push_back(dsplbuild::build(mesh, o));
    if (!o.dcgd.empty()) {
        if (lists.empty()) fail("no mesh for --dcgd");
        // A return value of 0 from writeListToFile is treated as failure.
        if (DSPLGen::DrawCallGData::writeListToFile(o.dcgd.c_str(), lists.data(), unsigned(lists.size())) == 0)
            fail("cannot write " + o.dcgd);
    }
    if (!o.body.empty()) {
        if (lists.empty()) fail("no mesh for --body");
        if (!qzk_tool::writeFile(o.body, dsplbuild::body(lists[0]))) fail("cannot write " + o.body);
    }
    if (!o.mtly.empty()) {
        DSPLGen::MaterialArray materials;
        // Each material gets 48 zero parameter bytes; only the name and texture index come from
        // the text. An empty material list still writes the file.
        const uint8_t parameters[48] = {};
        for (const meshtext::Material& m : doc.materials) materials.add(parameters, m.name, m.textureIndex);
        if (materials.saveFile(o.mtly.c_str()) == 0) fail("cannot write " + o.mtly);
    }
    return 0;
}
