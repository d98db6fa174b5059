// XGameMsg: the world message record. The payload belongs to the game's
// world; the daemon only resets the header fields when a message is posted.
#pragma once
#include <cstdint>

#include "General/XBaseGameWorld/XObjectID.h"

struct XGameMsg {
    uint8_t payload[64];
    uint32_t word;
    XObjectID sender;
    XObjectID receiver;
    int32_t kind;

    // What posting sets: the word and the kind 0, both identifiers invalid;
    // the payload keeps whatever it held.
    void resetHeader() {
        word = 0;
        sender = INVALID_OBJID;
        receiver = INVALID_OBJID;
        kind = 0;
    }
};

static_assert(sizeof(XGameMsg) == 80, "64 payload bytes, a word, two identifiers and the kind");
