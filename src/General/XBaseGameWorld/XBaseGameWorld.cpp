// The game world's construction and tear-down: message-service entry, its
// own handler and the state machine's interface.
#include "General/XBaseGameWorld/XBaseGameWorld.h"

#include "General/MessageService/MessageService.h"
#include "General/TypeInfo/ScriptManager.h"

// The world's message type takes its id while the static objects are built.
template struct MessageProxy<XGameMsg>;

XBaseGameWorld::XBaseGameWorld() : mStateMachine(), mWord1(0), mWord2(0) {
    setTickedByService(false);
    MessageService::instance()->insertPublisher(this);
    registerCallback(this, &XBaseGameWorld::messageHandle);
    mStateMachine = StateMachine(this);
}

XBaseGameWorld::~XBaseGameWorld() { MessageService::instance()->removePublisher(this); }

void XBaseGameWorld::InitializeHook() { EnsureScriptManager(); }
