// ZogKartGameWorld: the game's concrete world of the framework's world
// model. The game never makes one (only its registry record can), and races
// do not go through it; it accepts the game's message ids, prints debug
// messages and otherwise does nothing.
#pragma once
#include <cstdint>

#include "General/XBaseGameWorld/XBaseGameWorld.h"
#include "ZogKart/GameObjects/GameWorldDesc.h"

class ZogKartGameWorld : public TypeInfoSupport<ZogKartGameWorld, XBaseGameWorld, Tag_Concrete_Class> {
public:
    // The message id of a debug message and the word its payload starts with
    // ('0', 'R', 'T', 'S' in memory order); its text follows from byte 8.
    static constexpr int32_t kDebugMessage = 1;
    static constexpr uint32_t kDebugWord = 0x53545230;
    static constexpr int kDebugTextOffset = 8;
    static constexpr int kDebugTextMax = 55;
    // The world's save name; nothing reads or writes it.
    static constexpr const char* kSaveName = "Archive.bin";

    // Enters the message daemon into the message service once more, which
    // the service refuses as the base has entered it already.
    ZogKartGameWorld();
    // Unloads as unloadWorld does and leaves the message service.
    ~ZogKartGameWorld() override;

    void update(Fixed step) override;
    void render() override;
    // Ids 4 to 19 are the game's and need no action; the rest go to
    // defaultMessageHandle.
    BOOL messageHandle(const XGameMsg& msg) override;
    // Prints a debug message's text (empty when its word is missing) and
    // answers true; other ids go to the base.
    BOOL defaultMessageHandle(const XGameMsg& msg) override;
    bool InputMsgHandler(const InputMessage& msg) override;
    bool getStateTransitionInfo(unsigned current, unsigned wanted) override;
    void onStateExit(unsigned state, unsigned param) override;
    void onStateEnter(unsigned state, unsigned param) override;

    BOOL managerMsgHandle(const XGameMsg& msg);
    bool loadWorld(eGameWorldLocationID location, int param);
    bool specialInitialize();
    bool runScript(const char* script);
    bool unloadWorld();

    static void InitializeHook() {}

private:
    [[maybe_unused]] int32_t mField = 0;
};
