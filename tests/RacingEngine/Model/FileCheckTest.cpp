// The load-time checks of the skeleton, action, model and static model
// files: tool-made files with one field spoiled at a time are refused with
// the fault named, never read past their end (AddressSanitizer watches the
// exact-size copies).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RacingEngine/Model/AnimatedModel/ActionTemplate.h"
#include "RacingEngine/Model/AnimatedModel/AnimModel.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonTemplate.h"
#include "RacingEngine/Model/Model/Model.h"
#include "tests/RacingEngine/Model/FigureFixture.h"
#include "tests/Support/TestSupport.h"

namespace {

using figfix::patched;
using figfix::patched16;

// Picks which loader `check()` runs on a case's bytes.
enum class Kind { Skeleton, Action, Model, Static };

// One file image and the loader's expected verdict: `error` must equal the loader's message
// exactly, compared as a string.
struct Case {
    std::string what;
    Kind kind;
    std::string bytes;
    const char* error;  // null: accepted
};

// Wraps exactly the string's bytes, so the loader sees `bytes.size()` as the file length, with the
// name "case".
FileImage imageOf(const std::string& bytes) {
    return FileImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "case");
}

// Runs the loader of the case's kind and throws away what it builds. It returns the message the
// loader stored through its out-pointer, or null if it stored none, because `error` starts out
// null.
const char* check(const Case& c) {
    const char* error = nullptr;
    switch (c.kind) {
        case Kind::Skeleton: anim::SkeletonTemplate::create(imageOf(c.bytes), &error); break;
        case Kind::Action: anim::ActionTemplate::create(imageOf(c.bytes), &error); break;
        case Kind::Model: anim::AnimModel::create(imageOf(c.bytes), &error); break;
        case Kind::Static: vlek::Model::create(imageOf(c.bytes), &error); break;
    }
    return error;
}

// Reads four bytes at `at` in host byte order through `memcpy`, so odd offsets are fine. `at + 4`
// must not pass the end of `bytes`.
uint32_t word(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// The fixture supplies `dir`, the folder where `makeFigure` writes the figure's files.
class FileCheckTest : public qzk_test::TempFolderTest {};

// Each case starts from a file the tool made, then changes one field with `patched` (32-bit) or
// `patched16`, or cuts the file short. Each made file is also checked as accepted, so a refusal
// can be blamed on the spoiled field.
TEST_F(FileCheckTest, EverySpoiledFieldIsRefusedByName) {
    const std::string mesh = figfix::quadsMesh({{{10, 10, 50, 50, 0}}, {{60, 10, 90, 50, 1}}}, 0);
    // The script makes a chain of bones a ← b ← c, an action "pair" with two key frames for bone
    // b, and one sub-model built from q.txt.
    const figfix::FigureFiles f = figfix::makeFigure(
        dir, "bone a -\nbone b a\nbone c b\naction pair 2\nkey b 0 t 0 0 0\nkey b 1 t 8 0 0\nsubmodel q.txt\n",
        {{"q.txt", mesh}}, {"pair"});
    const std::string& s = f.skeleton;
    const std::string& a = f.actions.at("pair");
    const std::string& m = f.model;
    const std::string& st = f.staticModel;
    // The model's one sub-model record, its bone-reference table and first record.
    const uint32_t sub = word(m, 8), refs = word(m, sub + 4), ref0 = word(m, refs);
    // The static model's first sub-model record is found through the word at offset 8, the same
    // place the animated model keeps its record offset.
    const uint32_t staticRecord = word(st, 8);
    // Guards the offsets read above. If the layout shifted, the word at `sub` would not be this
    // count of 2, and the cases below would spoil the wrong fields.
    ASSERT_EQ(word(m, sub), 2u) << "bones 0 and 1";
    // Skeleton bone records are 156 bytes long and start at offset 8, with the parent word first.
    // So offset 8 is bone a's parent, and 8 + 156 is bone b's parent. Setting that to 2 names c,
    // which comes after b. Key frames are patched from 2 to 3, one more than the file holds.
    const std::vector<Case> cases = {
        {"skeleton as made", Kind::Skeleton, s, nullptr},
        {"skeleton header cut", Kind::Skeleton, s.substr(0, 4), "no skeleton header"},
        {"no bones", Kind::Skeleton, patched(s, 0, 0), "bone count not above 0"},
        {"negative bone count", Kind::Skeleton, patched(s, 0, uint32_t(-1)), "bone count not above 0"},
        {"more bones than the file", Kind::Skeleton, patched(s, 0, 4), "bone array outside the file"},
        {"bone array unaligned", Kind::Skeleton, patched(s, 4, 6), "bone array outside the file"},
        {"bone array far out", Kind::Skeleton, patched(s, 4, 0x7FFFFFF0u), "bone array outside the file"},
        {"last byte cut", Kind::Skeleton, s.substr(0, s.size() - 1), "bone array outside the file"},
        {"root with itself as parent", Kind::Skeleton, patched(s, 8, 0), "a parent not below its bone"},
        {"child listed before its parent", Kind::Skeleton, patched(s, 8 + 156, 2), "a parent not below its bone"},
        {"parent below -1", Kind::Skeleton, patched(s, 8 + 2 * 156, uint32_t(-2)), "a parent not below its bone"},
        {"action as made", Kind::Action, a, nullptr},
        {"action header cut", Kind::Action, a.substr(0, 6), "no action header"},
        {"action of no bones", Kind::Action, patched16(a, 0, 0), "bone count not above 0"},
        {"action of no key frames", Kind::Action, patched16(a, 2, 0), "no key frames"},
        {"negative key frames", Kind::Action, patched16(a, 2, 0xFFFF), "no key frames"},
        {"more key frames than the file", Kind::Action, patched16(a, 2, 3), "key frames outside the file"},
        {"more bones than the table", Kind::Action, patched16(a, 0, 30000), "bone table outside the file"},
        {"table far out", Kind::Action, patched(a, 4, 0x40000000u), "bone table outside the file"},
        {"key frames unaligned", Kind::Action, patched(a, 12, word(a, 12) + 2), "key frames outside the file"},
        {"action cut short", Kind::Action, a.substr(0, a.size() - 4), "key frames outside the file"},
        {"model as made", Kind::Model, m, nullptr},
        {"model header cut", Kind::Model, m.substr(0, 7), "no model header"},
        {"negative sub-models", Kind::Model, patched(m, 0, uint32_t(-1)), "sub-model count below 0"},
        {"sub-model table far out", Kind::Model, patched(m, 0, 1u << 28), "sub-model table outside the file"},
        {"sub-model far out", Kind::Model, patched(m, 8, uint32_t(m.size())), "sub-model outside the file"},
        {"too many bone references", Kind::Model, patched(m, sub, 1u << 20), "bone references outside the file"},
        {"bone reference far out", Kind::Model, patched(m, refs, uint32_t(m.size() + 8)),
         "bone reference outside the file"},
        {"bone 64", Kind::Model, patched(m, ref0, 64), "bone reference outside the palette"},
        {"bone -1", Kind::Model, patched(m, ref0, uint32_t(-1)), "bone reference outside the palette"},
        {"further block far out", Kind::Model, patched(m, sub + 8, uint32_t(m.size() + 1)),
         "further block outside the file"},
        {"display list far out", Kind::Model, patched(m, sub + 12, uint32_t(m.size() - 16)),
         "display list outside the file"},
        {"static model as made", Kind::Static, st, nullptr},
        {"static header cut", Kind::Static, st.substr(0, 4), "no model header"},
        {"static table far out", Kind::Static, patched(st, 0, 1u << 29), "sub-model table outside the file"},
        {"static record far out", Kind::Static, patched(st, 8, uint32_t(st.size())), "sub-model outside the file"},
        {"static list far out", Kind::Static, patched(st, staticRecord, uint32_t(st.size() - 8)),
         "display list outside the file"},
    };
    // `EXPECT` lets every case report. `ASSERT_NE` stops the test on a missing refusal, so
    // `EXPECT_STREQ` is never given a null message.
    for (const Case& c : cases) {
        const char* error = check(c);
        if (c.error == nullptr) {
            // If a made file is refused, the loader's message is printed beside the case name.
            EXPECT_EQ(error, nullptr) << c.what << ": " << error;
        } else {
            ASSERT_NE(error, nullptr) << c.what;
            EXPECT_STREQ(error, c.error) << c.what;
        }
    }
}

// A skeleton with a single bone and no sub-model script still gives a model that loads.
TEST_F(FileCheckTest, AFigureMayHaveNoSubModels) {
    const figfix::FigureFiles f = figfix::makeFigure(dir, "bone a -\n", {}, {});
    // Preset to a non-null string, so the failure message below can be streamed even if `create`
    // never writes `error`.
    const char* error = "unset";
    const auto model = anim::AnimModel::create(imageOf(f.model), &error);
    ASSERT_NE(model, nullptr) << error;
    EXPECT_EQ(model->getNumSubModel(), 0);
    // With no sub-models there are no bone references, and the maximum bone index reads -1.
    EXPECT_EQ(model->getMaxBoneIndex(), -1);
}

}  // namespace
