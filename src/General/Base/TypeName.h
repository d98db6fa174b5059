// The source name of a type as the compiler spells it (for messages): taken
// at compile time from the function signature the compiler writes for
// typeName<T>, so no registration and no run-time type information is needed.
#pragma once
#include <string_view>

namespace qzk {

template <class T>
constexpr std::string_view typeName() {
    // clang: "... typeName() [T = Name]"; gcc: "... typeName() [with T = Name; ...]".
    std::string_view signature = __PRETTY_FUNCTION__;
    const std::string_view key = "T = ";
    const size_t start = signature.find(key);
    if (start == std::string_view::npos) return signature;
    signature.remove_prefix(start + key.size());
    const size_t end = signature.find_first_of(";]");
    return end == std::string_view::npos ? signature : signature.substr(0, end);
}

}  // namespace qzk
