// Figure files through qzk_figure and the banks' scope.
#include "tests/RacingEngine/Model/FigureFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "RacingEngine/Model/AnimatedModel/AnimBanks.h"
#include "tests/Support/TestSupport.h"

namespace fs = std::filesystem;

namespace figfix {

FigureFiles makeFigure(const fs::path& folder, const std::string& text,
                       const std::vector<std::pair<std::string, std::string>>& meshes,
                       const std::vector<std::string>& actions, bool group) {
    fs::create_directories(folder);
    const fs::path figure = folder / "figure.txt";
    qzk_test::writeFile(figure, text);
    for (const auto& [name, mesh] : meshes) qzk_test::writeFile(folder / name, mesh);
    // Output names are fixed, so two figures made in the same folder overwrite each other's files.
    std::vector<std::string> args = {figure.string(),
                                     "--skeleton",
                                     (folder / "skeleton.bin").string(),
                                     "--model",
                                     (folder / "model.bin").string(),
                                     "--static",
                                     (folder / "static.bin").string()};
    for (const std::string& a : actions) {
        args.push_back("--action");
        args.push_back(a + "=" + (folder / (a + ".act")).string());
    }
    if (group) args.push_back("--group");
    const std::string errors = (folder / "figure.err").string();
    // The tool's error output is kept in figure.err and printed with a failing exit code. The
    // failure is only recorded, so the files are still read afterwards.
    EXPECT_EQ(qzk_test::runTool("qzk_figure", args, "", errors), 0) << qzk_test::readFile(errors);
    FigureFiles files;
    files.skeleton = qzk_test::readFile(folder / "skeleton.bin");
    files.model = qzk_test::readFile(folder / "model.bin");
    files.staticModel = qzk_test::readFile(folder / "static.bin");
    for (const std::string& a : actions) files.actions[a] = qzk_test::readFile(folder / (a + ".act"));
    return files;
}

std::string quadsMesh(const std::vector<std::array<int, 5>>& quads, int material) {
    std::ostringstream s;
    s << "mesh\n";
    for (const auto& q : quads) {
        // Each quad becomes two triangles of three corners. For quad (0, 0, 4, 2) they are (0,0),
        // (4,0), (0,2) and (4,0), (4,2), (0,2).
        const int corners[6][2] = {{q[0], q[1]}, {q[2], q[1]}, {q[0], q[3]}, {q[2], q[1]}, {q[2], q[3]}, {q[0], q[3]}};
        for (const auto& c : corners)
            s << "vertex " << c[0] << " " << c[1] << " 0 uv 0 0 bones " << q[4] << " 0 0 0 1 0 0 0\n";
    }
    // The range counts every vertex written, six per quad: two quads give "range list 0 0 12".
    s << "range list 0 0 " << 6 * quads.size() << "\nmaterial " << material << "\n";
    return s.str();
}

std::string quadMesh(int x0, int y0, int x1, int y1, int bone, int material) {
    return quadsMesh({{x0, y0, x1, y1, bone}}, material);
}

// An offset whose four bytes pass the end records a failure and returns the bytes unchanged;
// offset 4 needs at least 8 bytes.
std::string patched(std::string bytes, size_t offset, uint32_t value) {
    EXPECT_LE(offset + 4, bytes.size());
    if (offset + 4 <= bytes.size()) std::memcpy(bytes.data() + offset, &value, 4);
    return bytes;
}

// The same bounds check for two bytes: offset 6 needs at least 8 bytes.
std::string patched16(std::string bytes, size_t offset, uint16_t value) {
    EXPECT_LE(offset + 2, bytes.size());
    if (offset + 2 <= bytes.size()) std::memcpy(bytes.data() + offset, &value, 2);
    return bytes;
}

}  // namespace figfix
