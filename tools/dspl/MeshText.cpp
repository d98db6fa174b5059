// Parser and checks of the mesh text (see MeshText.h and qzk_dspl --help).
#include "tools/dspl/MeshText.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tools/common/LineParser.h"

namespace meshtext {

namespace {

// Extends LineParser with the document being filled. The attribute flags record the current mesh's
// first vertex so every later vertex can be checked against it, and meshLine resets them.
struct Parser : qzk_tool::LineParser {
    Document& doc;
    // Which attributes the current mesh's first vertex had.
    bool hasNormal = false, hasUv = false, hasColour15 = false, hasColour32 = false, hasBones = false;

    // Reads through number() so errors name the value. Only integral values inside [lo, hi] pass,
    // and the comparison is on doubles, so "1e2" reads as 100. For a colour channel "31" gives 31,
    // while "3.5" or "32" fail.
    bool whole(std::istringstream& in, long long lo, long long hi, long long& v, const char* what) {
        double d;
        if (!number(in, d, what)) return false;
        if (d != std::floor(d) || d < double(lo) || d > double(hi))
            return fail(std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
                        std::to_string(hi));
        v = (long long)d;
        return true;
    }

    // The last mesh, the one vertex and range lines add to; null before the first mesh line.
    DSPLGen::OriDrawCallGData* mesh() { return doc.meshes.empty() ? nullptr : &doc.meshes.back(); }

    bool vertex(std::istringstream& in) {
        DSPLGen::OriDrawCallGData* m = mesh();
        if (m == nullptr) return fail("'vertex' before 'mesh'");
        // Checked before adding, so a mesh holds at most 65535 vertices.
        if (m->positions.size() >= 65535) return fail("more than 65535 vertices in one mesh");
        std::array<float, 3> p{};
        for (float& c : p) {
            double d;
            if (!number(in, d, "position")) return false;
            c = float(d);
        }
        // Each attribute keyword may appear once per vertex, in any order. rgb and rgba8 exclude
        // each other through the shared c15/c32 test.
        bool n = false, uv = false, c15 = false, c32 = false, bones = false;
        std::array<float, 3> normal{};
        std::array<float, 2> tex{};
        uint16_t colour15 = 0;
        DSPLGen::Color32 colour32;
        std::array<uint8_t, 4> index{};
        std::array<float, 4> weight{};
        std::string key;
        while (in >> key) {
            double d;
            long long w;
            if (key == "n" && !n) {
                n = true;
                for (float& c : normal) {
                    if (!number(in, d, "normal")) return false;
                    c = float(d);
                }
            } else if (key == "uv" && !uv) {
                uv = true;
                for (float& c : tex) {
                    if (!number(in, d, "texture coordinate")) return false;
                    c = float(d);
                }
            } else if (key == "rgb" && !c15 && !c32) {
                c15 = true;
                for (int k = 0; k < 3; ++k) {
                    if (!whole(in, 0, 31, w, "colour channel")) return false;
                    // Packs 5 bits per channel, red lowest: "rgb 31 0 1" gives 31 | 0<<5 | 1<<10 =
                    // 0x041F.
                    colour15 = uint16_t(colour15 | (w << (5 * k)));
                }
            } else if (key == "rgba8" && !c15 && !c32) {
                c32 = true;
                uint8_t* bytes[4] = {&colour32.r, &colour32.g, &colour32.b, &colour32.a};
                for (uint8_t* b : bytes) {
                    if (!whole(in, 0, 255, w, "colour byte")) return false;
                    *b = uint8_t(w);
                }
            } else if (key == "bones" && !bones) {
                bones = true;
                for (uint8_t& b : index) {
                    if (!whole(in, 0, 255, w, "bone number")) return false;
                    b = uint8_t(w);
                }
                for (float& c : weight) {
                    if (!number(in, d, "bone weight")) return false;
                    // Each weight must lie from 0 to 1; their sum is not checked.
                    if (d < 0.0 || d > 1.0) return fail("bone weights lie from 0 to 1");
                    c = float(d);
                }
            } else {
                return fail("unknown or repeated vertex attribute '" + key + "'");
            }
        }
        // The mesh's first vertex fixes its attribute set; every later vertex must match it
        // exactly.
        if (m->positions.empty()) {
            hasNormal = n;
            hasUv = uv;
            hasColour15 = c15;
            hasColour32 = c32;
            hasBones = bones;
        } else if (n != hasNormal || uv != hasUv || c15 != hasColour15 || c32 != hasColour32 || bones != hasBones) {
            return fail("every vertex of a mesh has the attributes of its first vertex");
        }
        m->positions.push_back(p);
        if (n) m->normals.push_back(normal);
        if (uv) m->texCoords.push_back(tex);
        if (c15) m->colors15.push_back(colour15);
        // A 32-bit colour also pushes a zero 15-bit colour, so colors15 gains an entry for every
        // coloured vertex of either kind.
        if (c32) {
            m->colors15.push_back(0);
            m->colors32.push_back(colour32);
        }
        if (bones) {
            m->boneIndices.push_back(index);
            m->boneWeights.push_back(weight);
        }
        return true;
    }

    // A missing kind word leaves kind empty and fails the list/strip test. For example, "range
    // list 0 0 6" gives two triangles over vertices 0 to 5. Whether the range ends inside the mesh
    // is checked in finish, because later vertex lines may still extend the mesh.
    bool range(std::istringstream& in) {
        DSPLGen::OriDrawCallGData* m = mesh();
        if (m == nullptr) return fail("'range' before 'mesh'");
        std::string kind;
        in >> kind;
        if (kind != "list" && kind != "strip") return fail("a range is a 'list' or a 'strip'");
        long long material, first, count;
        if (!whole(in, 0, 65535, material, "material") || !whole(in, 0, 65535, first, "first vertex") ||
            !whole(in, 0, 65535, count, "vertex count"))
            return false;
        if (kind == "list" && (count == 0 || count % 3 != 0)) return fail("a list range needs a multiple of 3 vertices");
        if (kind == "strip" && count < 3) return fail("a strip range needs at least 3 vertices");
        DSPLGen::AttributeRange r;
        r.primitiveType = kind == "strip" ? 1 : 0;
        r.material = uint32_t(material);
        r.firstVertex = uint32_t(first);
        r.vertexCount = uint32_t(count);
        m->ranges.push_back(r);
        return true;
    }

    // Materials belong to the document, not to a mesh, so they may appear anywhere. The name is
    // optional and only its first word is read; without one the name stays empty.
    bool material(std::istringstream& in) {
        long long index;
        if (!whole(in, 0, 0xffffffffLL, index, "texture index")) return false;
        Material mat;
        mat.textureIndex = uint32_t(index);
        in >> mat.name;
        if (mat.name.size() > 35) return fail("material names have at most 35 characters");
        doc.materials.push_back(mat);
        return true;
    }

    // Always starts a new mesh, even when the settings after it then fail. skip and rgb follow on
    // the same line, and the mesh's rgb packs channels like a vertex's.
    bool meshLine(std::istringstream& in) {
        doc.meshes.emplace_back();
        hasNormal = hasUv = hasColour15 = hasColour32 = hasBones = false;
        std::string key;
        while (in >> key) {
            long long v;
            DSPLGen::OriDrawCallGData& m = doc.meshes.back();
            if (key == "skip") {
                if (!whole(in, 0, 255, v, "skip flag")) return false;
                m.skip = uint8_t(v);
            } else if (key == "rgb") {
                m.colorPresent = 1;
                for (int k = 0; k < 3; ++k) {
                    if (!whole(in, 0, 31, v, "colour channel")) return false;
                    m.color15 = uint16_t(m.color15 | (v << (5 * k)));
                }
            } else {
                return fail("unknown mesh setting '" + key + "'");
            }
        }
        return true;
    }

    // Runs after every line has been read, so errors name the mesh (counted from 1) rather than a
    // line. first + count is summed in size_t so it cannot wrap. A range with first 3 and count 6
    // over 6 vertices fails, since 9 > 6.
    bool finish() {
        for (size_t i = 0; i < doc.meshes.size(); ++i) {
            const DSPLGen::OriDrawCallGData& m = doc.meshes[i];
            const std::string which = "mesh " + std::to_string(i + 1) + ": ";
            if (m.positions.empty()) return error = which + "no vertices", false;
            if (m.ranges.empty()) return error = which + "no ranges", false;
            for (const DSPLGen::AttributeRange& r : m.ranges)
                if (size_t(r.firstVertex) + r.vertexCount > m.positions.size())
                    return error = which + "a range passes the last vertex", false;
        }
        // Materials alone are enough, which is what a text used only for --mtly needs.
        if (doc.meshes.empty() && doc.materials.empty()) return error = "nothing to write", false;
        return true;
    }
};

}  // namespace

// out is appended to, not cleared. The line counter rises before the comment is cut, so error
// numbers match the file's lines. Lines that are blank or hold only a comment are skipped, and the
// first failing line stops the parse.
bool parse(const std::string& text, Document& out, std::string& error) {
    Parser p{{error}, out};
    std::istringstream lines(text);
    std::string row;
    while (std::getline(lines, row)) {
        ++p.line;
        const size_t hash = row.find('#');
        if (hash != std::string::npos) row.resize(hash);
        std::istringstream in(row);
        std::string key;
        if (!(in >> key)) continue;
        bool ok;
        if (key == "mesh") ok = p.meshLine(in);
        else if (key == "vertex") ok = p.vertex(in);
        else if (key == "range") ok = p.range(in);
        else if (key == "material") ok = p.material(in);
        else ok = p.fail("unknown keyword '" + key + "'");
        if (!ok) return false;
    }
    return p.finish();
}

}  // namespace meshtext
