// The readable text of a skinned figure for qzk_figure: its bones (parent,
// rest transform, inverse bind matrix), its actions (key frames per bone)
// and its sub-models (one mesh text of qzk_dspl each). Transforms are
// written as steps applied in order to a row vector.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

namespace figuretext {

// A 4 x 4 matrix for row vectors (translation in the fourth row), row-major.
using Matrix = std::array<double, 16>;
Matrix identity();
// a applied first, then b.
Matrix multiply(const Matrix& a, const Matrix& b);
// False when the matrix cannot be inverted.
bool invert(const Matrix& m, Matrix& out);

struct Bone {
    std::string name;
    int parent = -1;
    Matrix rest = identity();
    bool hasBind = false;
    Matrix bind = identity();
    // The bone's box in its own space: minimum x, y, z, then maximum x, y, z.
    std::array<double, 6> box{};
};

struct Action {
    std::string name;
    int frames = 0;
    // Per animated bone index, one matrix per frame (keyed[f] tells which are given).
    std::map<int, std::vector<Matrix>> keys;
    std::map<int, std::vector<bool>> keyed;
};

struct Figure {
    std::vector<Bone> bones;
    std::vector<Action> actions;
    std::vector<std::string> subModels;  // mesh text paths as written
};

// Parses the text; on a fault returns false with a message naming the line.
bool parse(const std::string& text, Figure& out, std::string& error);

// The inverse bind matrix of bone b: the one given, else the inverse of
// the bone's rest pose in model space.
bool inverseBind(const Figure& figure, int b, Matrix& out);

}  // namespace figuretext
