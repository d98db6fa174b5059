// Helpers of the configuration tests.
#include <gtest/gtest.h>

#include "ConfigTestUtil.h"

#include <cstring>

#include "General/Base/StringID.h"
#include "tests/Support/TestSupport.h"

namespace {
// Interned names live until the table is destroyed, as the game does at exit.
struct FreeStringTable : testing::Environment {
    // The interned string table is destroyed once, after the whole test run, not after each test.
    void TearDown() override { StringID::Destroy(); }
};
// The static initializer registers the environment before any test runs; googletest owns the
// object from then on.
const auto* sFreeStrings = testing::AddGlobalTestEnvironment(new FreeStringTable);
}  // namespace

// Fixtures are read from the source tree, not from the build folder.
std::string fixturePath(const char* name) {
    return qzk_test::sourceDir() + "/tests/General/ConfigSystem/data/" + name;
}

// The value is cast to unsigned before shifting, so negative numbers encode their two's-complement
// bytes, lowest first. For example, 1000 gives E8 03 00 00 and -1 gives FF FF FF FF.
ParBytes& ParBytes::i32(int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
}
// memcpy copies the double's bit pattern into an integer, which is then written lowest byte first,
// as i32 does.
ParBytes& ParBytes::f64(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    return *this;
}
ParBytes& ParBytes::raw(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
}
ParBytes& ParBytes::u8(unsigned char b) {
    bytes.push_back(b);
    return *this;
}
// A node record is the name length, the name, the child count and the property count, each count a
// 32-bit field.
ParBytes& ParBytes::node(const std::string& name, int32_t children, int32_t properties) {
    return i32(static_cast<int32_t>(name.size())).raw(name).i32(children).i32(properties);
}
ParBytes& ParBytes::prop(const std::string& name, int32_t type) {
    return i32(static_cast<int32_t>(name.size())).raw(name).i32(type);
}

// The two sibling lists are walked in lockstep, recursing into each pair of child lists. The first
// mismatch is returned with the names involved.
testing::AssertionResult sameTree(const ConfigTreeNode* a, const ConfigTreeNode* b) {
    for (; a != nullptr && b != nullptr; a = a->nextSibling, b = b->nextSibling) {
        if (a->name != b->name) return testing::AssertionFailure() << "node " << a->name << " vs " << b->name;
        if (a->properties.size() != b->properties.size())
            return testing::AssertionFailure() << "property count of " << a->name;
        for (size_t i = 0; i < a->properties.size(); ++i) {
            const auto* p = a->properties[i];
            const auto* q = b->properties[i];
            if (p->name != q->name || p->type != q->type || p->value != q->value)
                return testing::AssertionFailure() << "property " << p->name.c_str() << " of " << a->name;
        }
        auto sub = sameTree(a->firstChild, b->firstChild);
        if (!sub) return sub;
    }
    // Once one list runs out, any node left on the other means the lists differ in length.
    if (a != nullptr || b != nullptr) return testing::AssertionFailure() << "sibling lists differ in length";
    return testing::AssertionSuccess();
}

// Counts every node in the sibling list starting at first, plus all of their descendants; a null
// pointer counts as 0.
int countNodes(const ConfigTreeNode* first) {
    int n = 0;
    for (; first != nullptr; first = first->nextSibling) n += 1 + countNodes(first->firstChild);
    return n;
}
