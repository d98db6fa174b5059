// Binary search over sorted items that walks back to the first equal one.
#include "RacingEngine/Common/BinarySearch.h"

int gBinarySearch(const void* key, const void* array, int count, BinarySearchCompare compare) {
    // An empty array has nothing to probe.
    if (count <= 0) return -1;
    int low = 0;
    int high = count;
    int mid = count / 2;
    for (;;) {
        int r = compare(key, array, mid);
        if (r == 0) {
            while (mid > 0 && compare(key, array, mid - 1) == 0) --mid;
            return mid;
        }
        if (r > 0) {
            if (low == mid) return -1;
            low = mid;
        } else {
            if (high == mid) return -1;
            high = mid;
        }
        mid = low + (high - low) / 2;
    }
}
