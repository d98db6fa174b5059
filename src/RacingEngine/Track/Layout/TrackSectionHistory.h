// TrackSectionHistory: the sections an object entered last, most recent first.
#pragma once
#include <cstddef>
#include <vector>

class TrackSection;

class TrackSectionHistory {
public:
    // Holds max(n, 2) entries, all empty.
    explicit TrackSectionHistory(int n);

    void reset();
    // s becomes entry 0 and the others move back one place (the last drops
    // out); nothing happens when s is entry 0 already.
    void enter(const TrackSection* s);

    int getCount() const { return static_cast<int>(mSections.size()); }
    const TrackSection* get(int i) const { return mSections[static_cast<size_t>(i)]; }

private:
    std::vector<const TrackSection*> mSections;
};
