// Search over sorted items through a caller's comparison; the resource
// tree's name lookups use it.
#pragma once

// compare(key, array, index): 0 when equal, positive when the key lies above
// the item at index, negative when below.
typedef int (*BinarySearchCompare)(const void* key, const void* array, int index);

// Lowest index of the run of items equal to key, or -1 (also for count <= 0).
int gBinarySearch(const void* key, const void* array, int count, BinarySearchCompare compare);
