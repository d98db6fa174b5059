// Figure files for the skinned-figure tests, made by qzk_figure from a
// figure text and its mesh texts (the three banks they load into come from
// qzk_test::Services::figureBanks).
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace figfix {

struct FigureFiles {
    std::string skeleton, model, staticModel;
    std::map<std::string, std::string> actions;  // by action name
};

// Runs qzk_figure on text (with the mesh texts beside it, by file name) in
// folder and returns the bytes of the skeleton, of each named action, of
// the model and of the static model.
FigureFiles makeFigure(const std::filesystem::path& folder, const std::string& text,
                       const std::vector<std::pair<std::string, std::string>>& meshes,
                       const std::vector<std::string>& actions, bool group = false);

// A mesh text of one quad over the pixels (x0, y0)..(x1, y1), every vertex
// weighed wholly to bone, drawn with material (texture index) material.
std::string quadMesh(int x0, int y0, int x1, int y1, int bone, int material);
// Several quads as one mesh: (x0, y0, x1, y1, bone) each, one material.
std::string quadsMesh(const std::vector<std::array<int, 5>>& quads, int material);

// The little-endian word of bytes at offset replaced by value.
std::string patched(std::string bytes, size_t offset, uint32_t value);
// The 16-bit word at offset replaced.
std::string patched16(std::string bytes, size_t offset, uint16_t value);

}  // namespace figfix
