// Small helpers shared by the audio device's source files: the printed
// diagnostics and removing one pointer from a list.
#pragma once
#include <algorithm>
#include <cstdio>
#include <vector>

namespace audio_detail {

inline void print(const char* format, const char* text) {
    std::printf(format, text);
    std::fflush(stdout);
}

template <class T>
void eraseValue(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}

}  // namespace audio_detail
