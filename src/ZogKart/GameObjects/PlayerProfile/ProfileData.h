// Makes a record's key part of its type: every record class derives from the
// ProfileData of its key, so the profile finds the record by its class.
#pragma once

template <int N>
class ProfileData {
public:
    virtual ~ProfileData() = default;
};

// The key of a record class (the N of its ProfileData base).
template <int N>
constexpr int profileKeyOf(const ProfileData<N>*) {
    return N;
}

template <class T>
constexpr int profileKey() {
    return profileKeyOf(static_cast<const T*>(nullptr));
}
