// Builds a "Data/main.waf" for race-data tests with the real tools: texture
// files (PNG through qzk_picture to TGA), model files (mesh text through
// qzk_dspl and qzk_model), the engine data tables (qzk_gda) and a resource
// tree (qzk_rdfc); then opens the archive and the tree from that folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Support/Services.h"

namespace racefix {

struct Rgba8 {
    uint8_t r, g, b, a;
};

class RaceArchive {
public:
    explicit RaceArchive(const std::filesystem::path& folder);
    RaceArchive(const RaceArchive&) = delete;
    RaceArchive& operator=(const RaceArchive&) = delete;

    // Adds a file (the next id) and returns its id.
    int addTexture(const std::string& name, int width, int height, const std::vector<Rgba8>& texels);
    int addSolidTexture(const std::string& name, Rgba8 colour) { return addTexture(name, 2, 2, {colour, colour, colour, colour}); }
    int addBytes(const std::string& name, const std::string& bytes);
    // A model file from one body per mesh text ("" = an empty slot).
    int addModel(const std::string& name, const std::vector<std::string>& meshes);
    // A kart body file (qzk_carbody) with one list per mesh text; extra adds
    // options (positions, list indices).
    int addBody(const std::string& name, const std::vector<std::string>& meshes, const std::string& extra = "");
    // The next id shares the stored data of other.
    int addShared(const std::string& name, int other);
    // Files below a folder (sorted by name) come first; call before any add.
    void addFolder(const std::filesystem::path& folder, int count);
    void setTree(const std::string& xmlMembers) { mTree = xmlMembers; }

    // Packs everything, changes into the folder and opens the archive and
    // the tree (closed, and the working folder changed back, when the object
    // goes); false when a tool failed.
    bool open();
    const std::filesystem::path& folder() const { return mFolder; }
    // Runs qzk_dspl --body and qzk_model for the meshes; the file's bytes.
    std::string buildModel(const std::string& name, const std::vector<std::string>& meshes,
                           const std::string& extra = "");
    std::string buildBody(const std::string& name, const std::vector<std::string>& meshes,
                          const std::string& extra = "");

private:
    // Runs qzk_dspl for mesh k of the file name: the "--list BODY --mtly
    // MTLY" arguments of qzk_model and qzk_carbody.
    std::string listArguments(const std::string& name, size_t k, const std::string& mesh);

    std::filesystem::path mFolder;
    std::vector<std::string> mFileArgs;
    std::string mShareArgs, mInputFolder, mTree;
    int mNext = 0;
    qzk_test::Services mServices;
};

// A quad over the pixels (x0, y0)..(x1, y1) (two list triangles, texture
// corners 0..1) drawn with a material; tinted quads carry white vertex colours.
struct Quad {
    int x0, y0, x1, y1;
    int material = 0;
    bool tinted = false;
};
// qzk_dspl mesh text: one mesh of the quads, one range per quad, then one
// material per texture index.
std::string meshText(const std::vector<Quad>& quads, const std::vector<int>& textureIndices,
                     const std::string& extra = "");

}  // namespace racefix
