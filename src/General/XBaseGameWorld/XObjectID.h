// XObjectID: the compact identifier of a world object, four bytes with no
// alignment requirement (read and written byte by byte, little-endian): the
// pool index (signed 16-bit) and the object's slot in that pool (unsigned
// 16-bit). Identifiers compare by their slots alone.
#pragma once
#include <cstdint>

class XObject;

struct XObjectID {
    uint8_t bytes[4];

    static constexpr XObjectID make(int16_t pool, uint16_t slot) {
        const auto p = static_cast<uint16_t>(pool);
        return XObjectID{{static_cast<uint8_t>(p & 0xFF), static_cast<uint8_t>(p >> 8),
                          static_cast<uint8_t>(slot & 0xFF), static_cast<uint8_t>(slot >> 8)}};
    }
    constexpr int16_t getPoolIndex() const {
        return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
    }
    constexpr uint16_t getSlot() const { return static_cast<uint16_t>(bytes[2] | (bytes[3] << 8)); }

    // The object in its pool, or null when the pool does not exist; with
    // onlyValid an object marked invalid answers null too.
    XObject* getObj(bool onlyValid) const;
    // As getObj(false), but the slot 0x7FFF stands for no object.
    XObject* getObj2() const;
    // Marks the object invalid; it stays in its pool. Nothing for slot 0x7FFF.
    void removeObj() const;
};

static_assert(sizeof(XObjectID) == 4 && alignof(XObjectID) == 1, "four bytes, any alignment");

// All four bytes 0xFF: pool -1, slot 0xFFFF.
inline constexpr XObjectID INVALID_OBJID = {{0xFF, 0xFF, 0xFF, 0xFF}};
// The slot that getObj2 and removeObj read as "no object".
inline constexpr uint16_t XOBJ_NO_OBJECT_SLOT = 0x7FFF;
inline constexpr uint16_t XOBJ_INVALID_SLOT = 0xFFFF;

// Compare the slot halves only; the pool halves are not looked at.
constexpr bool isObjectIDEqual(const XObjectID& a, const XObjectID& b) { return a.getSlot() == b.getSlot(); }
constexpr bool isObjectIDNotEqual(const XObjectID& a, const XObjectID& b) { return !isObjectIDEqual(a, b); }
constexpr bool isObjectIDValid(const XObjectID& id) {
    return id.getSlot() != XOBJ_INVALID_SLOT && id.getPoolIndex() != -1;
}
