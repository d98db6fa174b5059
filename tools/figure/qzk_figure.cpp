// qzk_figure: writes a skinned figure's skeleton, action and model files
// from its readable text; the sub-models' display lists are built from
// qzk_dspl mesh texts by the same generator and options.
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "General/RenderSystem/DSPLGen/DSPLGen.h"
#include "tools/common/DsplBlob.h"
#include "tools/common/ToolIO.h"
#include "tools/dspl/DsplBuild.h"
#include "tools/dspl/MeshText.h"
#include "tools/figure/FigureFiles.h"
#include "tools/figure/FigureText.h"

namespace fs = std::filesystem;
using qzk_tool::fail;

namespace {

// Printed by -h and --help. It is also the reference for the figure text grammar that
// figuretext::parse reads, so a change to either should be mirrored here.
const char* const kUsage =
    "usage: qzk_figure FIGURE.txt [--skeleton OUT] [--action NAME=OUT]... [--model OUT] [--static OUT] [--group]\n"
    "\n"
    "Writes from the figure text:\n"
    "  --skeleton OUT     the skeleton file\n"
    "  --action NAME=OUT  the action file of action NAME (repeatable)\n"
    "  --model OUT        the model file (no sub-model is allowed)\n"
    "  --static OUT       the sub-models as a static model file (display lists only)\n"
    "  --group            skinned display lists: one palette set per run of ranges\n"
    "                     sharing a material (qzk_dspl --group)\n"
    "  -h, --help         this text\n"
    "\n"
    "Figure text, one item a line, '#' starts a comment:\n"
    "  bone NAME PARENT [rest STEPS] [bind STEPS] [box X0 Y0 Z0 X1 Y1 Z1]\n"
    "                     PARENT is '-' for a root or an earlier bone; rest is the\n"
    "                     local transform (default identity), bind the inverse bind\n"
    "                     matrix (default: the inverse of the rest pose in model space),\n"
    "                     box the bone's box in its own space, minimum then maximum\n"
    "                     (default all 0), written as single-precision floats\n"
    "  action NAME FRAMES starts an action of FRAMES key frames (1 to 32767)\n"
    "  key BONE FRAME STEPS\n"
    "                     the bone's local transform at a frame (0-based); a bone with\n"
    "                     a key needs one at every frame, other bones stay unanimated\n"
    "  submodel MESH.txt  a sub-model: the first mesh of a qzk_dspl mesh text (path\n"
    "                     relative to the figure text); its references are the bones\n"
    "                     its vertices weigh\n"
    "STEPS, applied in order to a row vector: t X Y Z | rx DEG | ry DEG | rz DEG |\n"
    "  s SCALE | m A00 A01 .. A33 (16 numbers, translation in the fourth row).\n"
    "Files are little-endian, numbers 20.12 rounded half away from zero.\n";

// Empty strings mean an output was not asked for. actions keeps NAME and OUT pairs in command-line
// order, so one action can be written to several files.
struct Options {
    std::string figure, skeleton, model, staticModel;
    std::vector<std::pair<std::string, std::string>> actions;
    bool group = false;
};

// Arguments are read in order, and value() takes the next argument whatever it is, so "--model
// --group" uses "--group" as the model path. A lone "-" counts as an unknown option. The first
// other bare argument is the figure text, and a second one fails.
Options parseArguments(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail("missing value after " + a);
            return argv[++i];
        };
        if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            // Help is handled where it stands, so arguments after it are not checked; the exit
            // status is 0.
            std::exit(0);
        } else if (a == "--skeleton") o.skeleton = value();
        else if (a == "--model") o.model = value();
        else if (a == "--static") o.staticModel = value();
        else if (a == "--group") o.group = true;
        else if (a == "--action") {
            const std::string v = value();
            const size_t eq = v.find('=');
            // Only the first '=' splits, so "walk=a=b" names action "walk" with output "a=b". Text
            // with no '=', an empty name ("=out") or an empty output ("walk=") fails.
            if (eq == std::string::npos || eq == 0 || eq + 1 == v.size()) fail("--action needs NAME=OUT, not " + v);
            o.actions.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (!a.empty() && a[0] == '-') fail("unknown option " + a);
        else if (o.figure.empty()) o.figure = a;
        else fail("more than one figure text");
    }
    if (o.figure.empty()) fail("no figure text (see --help)");
    // At least one output must be asked for; a figure text alone is refused.
    if (o.skeleton.empty() && o.model.empty() && o.staticModel.empty() && o.actions.empty())
        fail("nothing to write: give --skeleton, --action, --model or --static");
    return o;
}

// The MTLY bytes of the mesh text's materials, through a file beside out.
std::string materialFile(const std::vector<meshtext::Material>& materials, const std::string& out) {
    // The MaterialArray is saved to OUT.mtly.tmp beside the output, read back and removed. Every
    // material gets the same 48 zero parameter bytes, so only its name and texture index come from
    // the mesh text.
    DSPLGen::MaterialArray array;
    const uint8_t parameters[48] = {};
    for (const meshtext::Material& m : materials)
        if (!array.add(parameters, m.name, m.textureIndex)) fail("material name over 35 characters: " + m.name);
    const std::string path = out + ".mtly.tmp";
    if (array.saveFile(path.c_str()) == 0) fail("cannot write " + path);
    std::string bytes;
    const bool read = qzk_tool::readFile(path, bytes);
    std::error_code ignored;
    // The file is removed before the read result is checked, so it is gone even when reading
    // fails; a failed removal is ignored.
    fs::remove(path, ignored);
    if (!read) fail("cannot read " + path);
    return bytes;
}

// Only the first mesh of the text is used. The reference list is the ascending set of bone indices
// that carry a nonzero weight in any of a vertex's four slots: weights (0.5, 0.5, 0, 0) on bones
// (3, 1, 7, 0) add bones 3 and 1, not 7 or 0. Any listed index at or past boneCount fails.
figurefiles::SubModelList subModel(const fs::path& meshPath, int boneCount, bool group, const std::string& out) {
    std::string text;
    if (!qzk_tool::readFile(meshPath, text)) fail("cannot read " + meshPath.string());
    meshtext::Document doc;
    std::string error;
    if (!meshtext::parse(text, doc, error)) fail(meshPath.string() + ": " + error);
    if (doc.meshes.empty()) fail(meshPath.string() + ": no mesh");
    const DSPLGen::OriDrawCallGData& mesh = doc.meshes[0];
    figurefiles::SubModelList sub;
    std::set<int> bones;
    for (size_t v = 0; v < mesh.boneIndices.size(); ++v)
        for (int k = 0; k < 4; ++k)
            if (mesh.boneWeights[v][size_t(k)] != 0.0f) bones.insert(mesh.boneIndices[v][size_t(k)]);
    for (int b : bones)
        if (b >= boneCount) fail(meshPath.string() + ": bone " + std::to_string(b) + " is not in the skeleton");
    sub.bones.assign(bones.begin(), bones.end());
    dsplbuild::Options options;
    options.group = group;
    // Only the group choice is set; every other build option keeps its dsplbuild default.
    const std::string body = dsplbuild::body(dsplbuild::build(mesh, options));
    // A mesh text without materials gets empty material bytes and makes no temporary file.
    const std::string mtly = doc.materials.empty() ? std::string() : materialFile(doc.materials, out);
    sub.blob = qzk_tool::dsplBlob(0, 4096, 0, qzk_tool::bodyWithMaterials(body, mtly, meshPath.string()));
    return sub;
}

void write(const std::string& path, const std::string& bytes) {
    if (!qzk_tool::writeFile(path, bytes)) fail("cannot write " + path);
}

}  // namespace

// Outputs are written one after another: the skeleton, then each action in argument order, then
// the model files. A failure late in the run therefore leaves the earlier files already written.
int main(int argc, char** argv) {
    qzk_tool::setToolName("qzk_figure");
    const Options o = parseArguments(argc, argv);
    std::string text;
    if (!qzk_tool::readFile(o.figure, text)) fail("cannot read " + o.figure);
    figuretext::Figure figure;
    std::string error;
    if (!figuretext::parse(text, figure, error)) fail(o.figure + ": " + error);
    if (!o.skeleton.empty()) write(o.skeleton, figurefiles::skeleton(figure));
    for (const auto& [name, out] : o.actions) {
        // The search does not stop at a match, so when two actions share a name the later one is
        // written.
        const figuretext::Action* found = nullptr;
        for (const figuretext::Action& a : figure.actions)
            if (a.name == name) found = &a;
        if (found == nullptr) fail(o.figure + ": no action '" + name + "'");
        write(out, figurefiles::action(figure, *found));
    }
    if (!o.model.empty() || !o.staticModel.empty()) {
        // Sub-model paths are resolved against the figure text's folder. For a figure given as a
        // bare file name that folder is empty, and the paths stay relative to the working
        // directory.
        const fs::path folder = fs::path(o.figure).parent_path();
        // Sub-models are built once for both outputs. The temporary material file sits beside the
        // --model path when one is given, else beside the --static path.
        const std::string& out = o.model.empty() ? o.staticModel : o.model;
        std::vector<figurefiles::SubModelList> subs;
        for (const std::string& mesh : figure.subModels)
            subs.push_back(subModel(folder / mesh, int(figure.bones.size()), o.group, out));
        if (!o.model.empty()) write(o.model, figurefiles::model(subs));
        if (!o.staticModel.empty()) write(o.staticModel, figurefiles::staticModel(subs));
    }
    return 0;
}
