// Set: the racing engine's set of values, kept in ascending order without
// duplicates.
#pragma once
#include <cstddef>
#include <list>

template <class T>
class Set {
public:
    // Inserts before the first greater element; a value already present is
    // not inserted again. True in both cases.
    bool addValue(const T& value) {
        auto it = mValues.begin();
        while (it != mValues.end() && *it < value) ++it;
        if (it == mValues.end() || value < *it) mValues.insert(it, value);
        return true;
    }
    bool contains(const T& value) const {
        for (const T& v : mValues)
            if (!(v < value)) return !(value < v);
        return false;
    }
    void removeValue(const T& value) { mValues.remove(value); }
    void clear() { mValues.clear(); }
    bool empty() const { return mValues.empty(); }
    size_t getCount() const { return mValues.size(); }
    typename std::list<T>::const_iterator begin() const { return mValues.begin(); }
    typename std::list<T>::const_iterator end() const { return mValues.end(); }

private:
    std::list<T> mValues;
};
