// Parser of the figure text (see FigureText.h and qzk_figure --help) and
// its small double-precision matrix helpers.
#include "tools/figure/FigureText.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "tools/common/LineParser.h"

namespace figuretext {

// Row-major 4x4; translation sits in elements 12 to 14, as step's "t" writes it.
Matrix identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// The plain product a times b on row-major arrays: element (i, j) is row i of a dotted with column
// j of b.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix c{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[4 * i + k] * b[4 * k + j];
            c[4 * i + j] = s;
        }
    return c;
}

// Works on the augmented matrix [m | I]. It returns false, with out untouched, when the best pivot
// of a column is below 1e-12; a matrix with scale 0 fails this way. out is written only after
// every column is reduced.
bool invert(const Matrix& m, Matrix& out) {
    // Gauss-Jordan elimination with partial pivoting.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 8; ++j) a[i][j] = j < 4 ? m[4 * i + j] : (j - 4 == i ? 1.0 : 0.0);
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-12) return false;
        for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[pivot][j]);
        const double d = a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] /= d;
        for (int r = 0; r < 4; ++r)
            if (r != c) {
                const double f = a[r][c];
                for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
            }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[4 * i + j] = a[i][j + 4];
    return true;
}

// An explicit bind is returned as given. Otherwise the bone's rest is multiplied by each
// ancestor's rest, walking up until a negative parent, and the product is inverted. Parents always
// have lower indices, so the walk ends. Example: child rest "t 0 1 0" under a parent with "t 2 0
// 0" gives world translation (2, 1, 0) and an inverse of (-2, -1, 0).
bool inverseBind(const Figure& figure, int b, Matrix& out) {
    if (figure.bones[size_t(b)].hasBind) {
        out = figure.bones[size_t(b)].bind;
        return true;
    }
    Matrix world = identity();
    for (int k = b; k >= 0; k = figure.bones[size_t(k)].parent) world = multiply(world, figure.bones[size_t(k)].rest);
    return invert(world, out);
}

namespace {

const double kPi = 3.14159265358979323846;

struct Parser : qzk_tool::LineParser {
    Figure& figure;

    // A linear search returning -1 when absent. A bone is added only after its own line has
    // parsed, so a parent must be an earlier bone and never the bone itself.
    int boneIndex(const std::string& name) const {
        for (size_t b = 0; b < figure.bones.size(); ++b)
            if (figure.bones[b].name == name) return int(b);
        return -1;
    }

    // axis 0, 1 and 2 are x, y and z; u and v are the other two axes taken cyclically. For rz 90,
    // u = 0 and v = 1, so row 0 becomes (0, 1, 0).
    static Matrix rotation(int axis, double degrees) {
        const double r = degrees * kPi / 180.0, c = std::cos(r), s = std::sin(r);
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        Matrix m = identity();
        m[4 * u + u] = c;
        m[4 * u + v] = s;
        m[4 * v + u] = -s;
        m[4 * v + v] = c;
        return m;
    }

    // One transform step ("t X Y Z", "rx D", "ry D", "rz D", "s S" or
    // "m" and 16 numbers) applied after m.
    bool step(const std::string& word, std::istringstream& in, Matrix& m) {
        Matrix s = identity();
        double v[16];
        if (word == "t") {
            for (int k = 0; k < 3; ++k)
                if (!number(in, v[k], "translation")) return false;
            s[12] = v[0], s[13] = v[1], s[14] = v[2];
        } else if (word == "rx" || word == "ry" || word == "rz") {
            if (!number(in, v[0], "angle")) return false;
            // word[1] - 'x' maps rx, ry and rz to axes 0, 1 and 2.
            s = rotation(word[1] - 'x', v[0]);
        } else if (word == "s") {
            if (!number(in, v[0], "scale")) return false;
            s[0] = s[5] = s[10] = v[0];
        } else if (word == "m") {
            for (double& e : s)
                if (!number(in, e, "matrix element")) return false;
        } else {
            return fail("unknown transform step '" + word + "'");
        }
        // Steps compose left to right as m times s. "t 1 0 0 s 2" therefore leaves 2 in element
        // 12: the translation is scaled by the later step.
        m = multiply(m, s);
        return true;
    }

    // Transform steps up to the end of the line or a word in stops (left in word).
    bool transform(std::istringstream& in, Matrix& m, std::string& word, const std::vector<std::string>& stops) {
        m = identity();
        while (in >> word) {
            for (const std::string& s : stops)
                if (word == s) return true;
            if (!step(word, in, m)) return false;
        }
        word.clear();
        return true;
    }

    // rest, bind and box may come in any order. box reads its own next word because it does not go
    // through transform. Without "bind", hasBind stays false and inverseBind derives the inverse
    // from the rest chain.
    bool bone(std::istringstream& in) {
        Bone b;
        std::string parent;
        if (!(in >> b.name >> parent)) return fail("'bone' needs a name and a parent ('-' for a root)");
        if (boneIndex(b.name) >= 0) return fail("bone '" + b.name + "' named twice");
        if (parent != "-") {
            b.parent = boneIndex(parent);
            if (b.parent < 0) return fail("parent '" + parent + "' is not an earlier bone");
        }
        std::string word;
        if (!(in >> word)) word.clear();
        while (!word.empty()) {
            if (word == "rest") {
                if (!transform(in, b.rest, word, {"bind", "box"})) return false;
            } else if (word == "bind") {
                b.hasBind = true;
                if (!transform(in, b.bind, word, {"rest", "box"})) return false;
            } else if (word == "box") {
                for (double& e : b.box)
                    if (!number(in, e, "box value")) return false;
                if (!(in >> word)) word.clear();
            } else {
                return fail("expected 'rest', 'bind' or 'box', not '" + word + "'");
            }
        }
        figure.bones.push_back(b);
        return true;
    }

    // The frame count is read as a number, then must be integral from 1 to 32767, which keeps it
    // inside the 16 bits action() packs it into. Duplicate names are checked only after the count
    // passes.
    bool action(std::istringstream& in) {
        Action a;
        double frames;
        if (!(in >> a.name)) return fail("'action' needs a name");
        if (!number(in, frames, "frame count")) return false;
        if (frames != std::floor(frames) || frames < 1 || frames > 32767)
            return fail("the frame count must be a whole number from 1 to 32767");
        for (const Action& other : figure.actions)
            if (other.name == a.name) return fail("action '" + a.name + "' named twice");
        a.frames = int(frames);
        figure.actions.push_back(a);
        return true;
    }

    // Keys attach to the most recent action. A bone's first key fills every frame with identity
    // and marks none as given; complete() later demands every frame. Keying the same frame twice
    // replaces the matrix, and an empty transform gives identity.
    bool key(std::istringstream& in) {
        if (figure.actions.empty()) return fail("'key' before 'action'");
        Action& a = figure.actions.back();
        std::string name;
        double frame;
        if (!(in >> name)) return fail("'key' needs a bone");
        const int b = boneIndex(name);
        if (b < 0) return fail("unknown bone '" + name + "'");
        if (!number(in, frame, "frame")) return false;
        if (frame != std::floor(frame) || frame < 0 || frame >= a.frames)
            return fail("the frame must be a whole number from 0 to " + std::to_string(a.frames - 1));
        if (a.keys[b].empty()) {
            a.keys[b].assign(size_t(a.frames), identity());
            a.keyed[b].assign(size_t(a.frames), false);
        }
        std::string word;
        if (!transform(in, a.keys[b][size_t(frame)], word, {})) return false;
        a.keyed[b][size_t(frame)] = true;
        return true;
    }

    // Runs after all lines, so errors name the action, the bone and the first missing frame
    // instead of a line. Bones are required; actions and submodels are not.
    bool complete() {
        for (const Action& a : figure.actions)
            for (const auto& [b, given] : a.keyed)
                for (size_t f = 0; f < given.size(); ++f)
                    if (!given[f]) {
                        error = "action '" + a.name + "': bone '" + figure.bones[size_t(b)].name +
                                "' has no key at frame " + std::to_string(f);
                        return false;
                    }
        if (figure.bones.empty()) {
            error = "no bone";
            return false;
        }
        return true;
    }
};

}  // namespace

// Unlike the mesh text, out is reset first. Submodel paths are stored as written, one word each,
// and a further word on a submodel line is rejected after the path is stored.
bool parse(const std::string& text, Figure& out, std::string& error) {
    out = Figure();
    Parser p{{error}, out};
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        ++p.line;
        const size_t hash = raw.find('#');
        std::istringstream in(raw.substr(0, hash));
        std::string word;
        if (!(in >> word)) continue;
        bool ok = true;
        if (word == "bone") ok = p.bone(in);
        else if (word == "action") ok = p.action(in);
        else if (word == "key") ok = p.key(in);
        else if (word == "submodel") {
            std::string path;
            if (!(in >> path)) ok = p.fail("'submodel' needs a mesh text file");
            else out.subModels.push_back(path);
        } else {
            ok = p.fail("unknown item '" + word + "'");
        }
        if (!ok) return false;
        std::string rest;
        if (word == "submodel" && (in >> rest)) return p.fail("unexpected '" + rest + "'");
    }
    return p.complete();
}

}  // namespace figuretext
