// RaceArchive: tool-built archives for the race-data tests.
#include "tests/RacingEngine/Display/RaceArchive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "RacingEngine/Common/SR_Resources.h"
#include "tests/General/RenderSystem/SpriteFixtures.h"
#include "tests/Support/TestSupport.h"

namespace fs = std::filesystem;
using qzk_test::runTool;
using qzk_test::shellQuote;

namespace racefix {

namespace {

// The files the tools made in this program, by tool and what decides the
// file: qzk_picture's TGA by the texture's name, size and texels, qzk_model's and
// qzk_carbody's file by the mesh texts and the further options. Each tool
// reads only the files the archive wrote for it from those, and writes only
// the file asked for, so the same request gives the same bytes: a tool runs
// once for each (where the program tests the tools, under the sanitizers),
// and a case that asks again gets the bytes written instead of more runs.
std::map<std::string, std::string>& madeFiles() {
    // Function-local static map, so one cache is shared by every RaceArchive in the test program
    // for its whole run. It maps a request key to the bytes the tool wrote.
    static std::map<std::string, std::string> made;
    return made;
}

// The key of a model or body file: the tool, each mesh text (an empty one
// marks an empty slot) and the options. The file's name is left out: it
// names the mesh files the tool reads, and only their bytes go into the file.
std::string meshKey(const char* tool, const std::vector<std::string>& meshes, const std::string& extra) {
    // NUL separators and a length before each mesh keep keys apart. Meshes {"ab"} add "\0" "2:ab",
    // while {"a","b"} add "\0" "1:a" "\0" "1:b". An empty slot still adds "\0" "0:", so its
    // position counts.
    std::string key = std::string(tool) + '\0' + extra;
    for (const std::string& m : meshes) key += '\0' + std::to_string(m.size()) + ':' + m;
    return key;
}

}  // namespace

// src receives every tool input and output. pack receives the data tables that open() builds.
RaceArchive::RaceArchive(const fs::path& folder) : mFolder(folder) {
    fs::create_directories(mFolder / "src");
    fs::create_directories(mFolder / "pack");
}

// The name may hold subfolders, which are created under src. The "name=path" pair becomes a --file
// argument in open(), and ids follow call order: mNext++ returns the id before counting on.
int RaceArchive::addBytes(const std::string& name, const std::string& bytes) {
    const fs::path p = mFolder / "src" / name;
    fs::create_directories(p.parent_path());
    qzk_test::writeFile(p, bytes);
    mFileArgs.push_back(name + "=" + p.string());
    return mNext++;
}

int RaceArchive::addTexture(const std::string& name, int width, int height, const std::vector<Rgba8>& texels) {
    // Texels are flattened into r, g, b, a bytes in the order given, so a 2x2 texture is 16 bytes.
    std::vector<uint8_t> rgba;
    for (const Rgba8& t : texels) rgba.insert(rgba.end(), {t.r, t.g, t.b, t.a});
    const fs::path png = mFolder / "src" / (name + ".png");
    const fs::path tga = mFolder / "src" / (name + ".tga");
    fs::create_directories(png.parent_path());
    // The key holds the name, the size and the raw bytes. So "a" in red and "a" in green are
    // different requests, and so are 4x2 and 2x4 of the same bytes.
    const std::string key = "qzk_picture" + std::string(1, '\0') + name + '\0' + std::to_string(width) + 'x' +
                            std::to_string(height) + ':' + std::string(rgba.begin(), rgba.end());
    const auto made = madeFiles().find(key);
    if (made != madeFiles().end()) {
        // On a hit, only the cached TGA is written. No PNG is made and qzk_picture does not run.
        EXPECT_TRUE(qzk_test::writeFile(tga, made->second)) << tga;
    } else {
        EXPECT_TRUE(spritefix::writePng(png.string(), unsigned(width), unsigned(height), rgba));
        const int status = runTool("qzk_picture", shellQuote(png.string()) + " " + shellQuote(tga.string()));
        EXPECT_EQ(status, 0);
        // Only a successful run is cached, so a failed conversion runs again in the next case that
        // asks.
        if (status == 0) madeFiles()[key] = qzk_test::readFile(tga);
    }
    // The archive takes the TGA; the PNG is only the tool's input.
    mFileArgs.push_back(name + "=" + tga.string());
    return mNext++;
}

std::string RaceArchive::listArguments(const std::string& name, size_t k, const std::string& mesh) {
    const fs::path text = mFolder / "src" / (name + "." + std::to_string(k) + ".txt");
    const fs::path body = mFolder / "src" / (name + "." + std::to_string(k) + ".body");
    const fs::path mtly = mFolder / "src" / (name + "." + std::to_string(k) + ".mtly");
    // Each mesh gets its own name.k.txt, .body and .mtly, so meshes of one file never overwrite
    // each other. The returned arguments do not depend on qzk_dspl's status.
    qzk_test::writeFile(text, mesh);
    EXPECT_EQ(runTool("qzk_dspl", shellQuote(text.string()) + " --body " + shellQuote(body.string()) + " --mtly " +
                                      shellQuote(mtly.string())),
              0)
        << mesh;
    return " --list " + shellQuote(body.string()) + " --mtly " + shellQuote(mtly.string());
}

std::string RaceArchive::buildModel(const std::string& name, const std::vector<std::string>& meshes,
                                    const std::string& extra) {
    // The file's name is not part of the key, so two names with the same meshes share cached
    // bytes. A hit still writes them under this name.
    const fs::path out = mFolder / "src" / name;
    const std::string key = meshKey("qzk_model", meshes, extra);
    const auto made = madeFiles().find(key);
    if (made != madeFiles().end()) {
        EXPECT_TRUE(qzk_test::writeFile(out, made->second)) << out;
        return made->second;
    }
    std::string args = "-o " + shellQuote(out.string());
    for (size_t k = 0; k < meshes.size(); ++k) {
        // An empty slot becomes --empty with no qzk_dspl run. k still advances, so later meshes
        // keep their slot index: slot 2 gets "--at 2 0.5 -1".
        if (meshes[k].empty()) {
            args += " --empty";
            continue;
        }
        args += listArguments(name, k, meshes[k]) + " --at " + std::to_string(k) + " 0.5 -1";
    }
    const int status = runTool("qzk_model", args + " " + extra);
    EXPECT_EQ(status, 0);
    // The file is read and returned even after a failure, but it is cached only when the tool
    // returned 0.
    const std::string file = qzk_test::readFile(out);
    if (status == 0) madeFiles()[key] = file;
    return file;
}

std::string RaceArchive::buildBody(const std::string& name, const std::vector<std::string>& meshes,
                                   const std::string& extra) {
    const fs::path out = mFolder / "src" / name;
    const std::string key = meshKey("qzk_carbody", meshes, extra);
    const auto made = madeFiles().find(key);
    if (made != madeFiles().end()) {
        EXPECT_TRUE(qzk_test::writeFile(out, made->second)) << out;
        return made->second;
    }
    std::string args = "-o " + shellQuote(out.string());
    // Unlike buildModel, every mesh text here goes through qzk_dspl, an empty one included, and no
    // --at is given.
    for (size_t k = 0; k < meshes.size(); ++k) args += listArguments(name, k, meshes[k]);
    const int status = runTool("qzk_carbody", args + " " + extra);
    EXPECT_EQ(status, 0);
    const std::string file = qzk_test::readFile(out);
    if (status == 0) madeFiles()[key] = file;
    return file;
}

int RaceArchive::addBody(const std::string& name, const std::vector<std::string>& meshes, const std::string& extra) {
    // The returned bytes are not needed: the file already sits at src/name for the --file
    // argument.
    buildBody(name, meshes, extra);
    mFileArgs.push_back(name + "=" + (mFolder / "src" / name).string());
    return mNext++;
}

int RaceArchive::addModel(const std::string& name, const std::vector<std::string>& meshes) {
    buildModel(name, meshes);
    mFileArgs.push_back(name + "=" + (mFolder / "src" / name).string());
    return mNext++;
}

int RaceArchive::addShared(const std::string& name, int other) {
    // A one-byte placeholder takes the next id, and qzk_gda is told to share other's data for it.
    // With a = 0, addShared returns 1 and adds " --share 1=0".
    const int id = addBytes(name, "x");
    mShareArgs += " --share " + std::to_string(id) + "=" + std::to_string(other);
    return id;
}

void RaceArchive::addFolder(const fs::path& folder, int count) {
    // Only the last folder is kept. count reserves the ids of its files, so after addFolder(many,
    // 513) the next add gets id 513.
    mInputFolder = folder.string();
    mNext += count;
}

bool RaceArchive::open() {
    // Order matters: qzk_gda packs the folder's files first, then the --file entries in add order,
    // matching the ids. qzk_rdfc then adds the tree to pack, and qzk_waf packs that folder into
    // Data/main.waf. The first failing tool returns false and skips the rest.
    std::string args = "pack " + shellQuote((mFolder / "pack").string());
    if (!mInputFolder.empty()) args += " " + shellQuote(mInputFolder);
    for (const std::string& f : mFileArgs) args += " --file " + shellQuote(f);
    if (runTool("qzk_gda", args + mShareArgs) != 0) return false;
    const fs::path xml = mFolder / "src" / "tree.xml";
    // mTree is wrapped in a root resource element; with no setTree the root is empty.
    qzk_test::writeFile(xml, "<?xml version=\"1.0\" ?>\n<resource>\n" + mTree + "\n</resource>\n");
    if (runTool("qzk_rdfc", shellQuote(xml.string()) + " " + shellQuote((mFolder / "pack").string())) != 0) return false;
    fs::create_directories(mFolder / "Data");
    if (runTool("qzk_waf", "pack " + shellQuote((mFolder / "Data/main.waf").string()) + " " +
                               shellQuote((mFolder / "pack").string())) != 0)
        return false;
    // The working folder is switched to mFolder, where Data/main.waf was written, before the
    // archive is opened.
    mServices.workingFolder(mFolder);
    if (!mServices.engineArchive()) return false;
    qzk_test::captureStdout([this] { mServices.resourceTree(); });
    // Success needs both a global resource object and a loaded tree.
    return SResources::sResource != nullptr && SResources::sResource->isLoaded();
}

std::string meshText(const std::vector<Quad>& quads, const std::vector<int>& textureIndices, const std::string& extra) {
    std::ostringstream s;
    s << "mesh\n";
    for (const Quad& q : quads) {
        const char* rgba = q.tinted ? " rgba8 255 255 255 255" : "";
        // Each quad gives six vertices at z 0: triangles (x0,y0)(x1,y0)(x0,y1) and
        // (x1,y0)(x1,y1)(x0,y1), with uv 0..1 on the corners.
        s << "vertex " << q.x0 << " " << q.y0 << " 0 uv 0 0" << rgba << "\n"
          << "vertex " << q.x1 << " " << q.y0 << " 0 uv 1 0" << rgba << "\n"
          << "vertex " << q.x0 << " " << q.y1 << " 0 uv 0 1" << rgba << "\n"
          << "vertex " << q.x1 << " " << q.y0 << " 0 uv 1 0" << rgba << "\n"
          << "vertex " << q.x1 << " " << q.y1 << " 0 uv 1 1" << rgba << "\n"
          << "vertex " << q.x0 << " " << q.y1 << " 0 uv 0 1" << rgba << "\n";
    }
    // Quad k's range starts at vertex 6k, so the third quad writes "range list m 12 6".
    for (size_t k = 0; k < quads.size(); ++k) s << "range list " << quads[k].material << " " << 6 * k << " 6\n";
    for (int t : textureIndices) s << "material " << t << "\n";
    // extra is appended verbatim after the materials.
    return s.str() + extra;
}

}  // namespace racefix
