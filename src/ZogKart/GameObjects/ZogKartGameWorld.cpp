// The game world: message acceptance, debug messages and unloading.
#include "ZogKart/GameObjects/ZogKartGameWorld.h"

#include <cstring>

#include "General/Debug/Trace.h"
#include "General/MessageService/MessageService.h"
#include "ZogKart/GameObjects/GameMessage.h"

// The destructor removes this same publisher, so the two calls stay paired.
ZogKartGameWorld::ZogKartGameWorld() { MessageService::instance()->insertPublisher(this); }

ZogKartGameWorld::~ZogKartGameWorld() {
    // Unloading comes before leaving the message service.
    unloadWorld();
    MessageService::instance()->removePublisher(this);
}

void ZogKartGameWorld::update(Fixed) {}

void ZogKartGameWorld::render() {}

BOOL ZogKartGameWorld::messageHandle(const XGameMsg& msg) {
    if (msg.kind >= 4 && msg.kind <= 19) return true;
    return defaultMessageHandle(msg);
}

BOOL ZogKartGameWorld::defaultMessageHandle(const XGameMsg& msg) {
    if (msg.kind != kDebugMessage) {
        GameMessage::getGameMessageName(static_cast<unsigned>(msg.kind));
        return XBaseGameWorld::defaultMessageHandle(msg);
    }
    // The text is cut at 55 characters so a payload without its ending zero
    // is never read past.
    char text[kDebugTextMax + 1] = {};
    // Copying into a local word instead of reading through a cast pointer means the payload need
    // not be aligned for uint32_t.
    uint32_t word = 0;
    std::memcpy(&word, msg.payload, sizeof word);
    if (word == kDebugWord) {
        const char* from = reinterpret_cast<const char*>(msg.payload) + kDebugTextOffset;
        // At most 55 bytes are copied into a 56-byte buffer that starts all zero, so the last byte
        // always ends the text. For example, a 70-byte text with no ending zero copies 55 bytes
        // and text[55] stays 0. A shorter text stops at its own zero, and the rest of the buffer
        // is already zero.
        std::memcpy(text, from, strnlen(from, kDebugTextMax));
    }
    TRACE("debug message detected! : %s", text);
    return true;
}

bool ZogKartGameWorld::InputMsgHandler(const InputMessage&) { return false; }

bool ZogKartGameWorld::getStateTransitionInfo(unsigned, unsigned) { return false; }

void ZogKartGameWorld::onStateExit(unsigned, unsigned) {}

void ZogKartGameWorld::onStateEnter(unsigned, unsigned) {}

BOOL ZogKartGameWorld::managerMsgHandle(const XGameMsg&) { return true; }

bool ZogKartGameWorld::loadWorld(eGameWorldLocationID, int) { return true; }

bool ZogKartGameWorld::specialInitialize() { return true; }

bool ZogKartGameWorld::runScript(const char*) { return true; }

bool ZogKartGameWorld::unloadWorld() {
    TRACE("ZogKartGameWorld::unloadWorld begin");
    // There is nothing to free, so only the base's unloaded mark is set, and the answer is always
    // true.
    setUnloaded();
    TRACE("ZogKartGameWorld::unloadWorld end");
    return true;
}
