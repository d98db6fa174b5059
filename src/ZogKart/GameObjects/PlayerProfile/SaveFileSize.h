// The largest save file the game can write, from the file's layout: the
// schema word and records 1 to 8 have fixed sizes; record 9 holds its key,
// entry count, identity length word and all-words count, then the list's
// identity and 8 bytes per entry, which the record keeps within its room
// (CyoData::kRoomBytes); the writer pads its buffer to the next multiple of
// 512 bytes above the data. A file longer than this is no save of this game
// and is not read at all.
#pragma once
#include <cstdint>

#include "ZogKart/GameObjects/PlayerProfile/CyoData.h"

namespace SaveFileSize {

// Schema word 4, records 1 to 8: 8 + 12 + 20 + 304 + 1008 + 144 + 8 + 128.
constexpr uint64_t kFixedBytes = 4 + 1632;
// Record 9 before its identity's text and after it: key, entry count, the
// identity's length word, the all-words count.
constexpr uint64_t kWordListHeaderBytes = 16;
constexpr uint64_t kMostData = kFixedBytes + kWordListHeaderBytes + CyoData::kRoomBytes;
// The writer's buffer: the smallest multiple of 512 above the data.
constexpr uint64_t kLargest = (kMostData + 512) & ~uint64_t{511};

}  // namespace SaveFileSize
