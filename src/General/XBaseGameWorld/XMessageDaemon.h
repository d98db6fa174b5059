// XMessageDaemon<T>: a queue of delayed messages with their handlers. Both
// live in pools of 100 blocks built with the daemon, so posting and
// delivering never allocate. Handlers are keyed by owner and member; a
// message falls due when its delay has counted down to zero or below and
// then goes to every handler in key order, newest message first.
#pragma once
#include <new>

#include "General/Base/FXMPObject.h"
#include "General/Base/MemoryPoolSimple.h"
#include "General/Debug/Assert.h"
#include "General/XBaseGameWorld/MessagePublisher.h"

template <class T>
class XMessageDaemon : public MessagePublisher<T> {
public:
    static constexpr unsigned kPoolBlocks = 100;

    XMessageDaemon()
        : mFlag(0),
          mDelivering(false),
          mDiscardPending(false),
          mMsgPool(kPoolBlocks),
          mHandlerPool(static_cast<unsigned>(sizeof(MsgCallBack_MemberFunction<T, XMessageDaemon>)), kPoolBlocks) {}

    // Gives every handler back to the handler pool before the pools go.
    ~XMessageDaemon() override {
        for (auto& entry : this->mHandlers) freeHandler(entry.second);
        this->mHandlers.clear();
        if (FXMPObject::sCurrentPool == &mHandlerPool) FXMPObject::sCurrentPool = nullptr;
    }

    // Refused while messages are being delivered and when all 100 blocks
    // are in use. The message's header is reset, its payload left as the
    // block held it; *out receives it to be filled in.
    bool postMessage(T** out, Fixed delay) override {
        if (mDelivering) return false;
        if (mMsgPool.getUsedBlockNum() >= mMsgPool.getMaxBlockNum()) return false;
        QZK_ASSERT_MSG(sizeof(MessageProxy<T>) <= mMsgPool.getBlockSize(), "size <= sCurrentPool->getBlockSize( )");
        void* block = mMsgPool.malloc();
        if (block == nullptr) return false;
        auto* proxy = new (block) MessageProxy<T>;
        proxy->msg.resetHeader();
        proxy->delay = delay;
        *out = &proxy->msg;
        return true;
    }

    // Counts every delay down by dt and delivers the messages that fell due,
    // from the newest to the oldest; then drops the rest when asked to.
    void tickMsg(Fixed dt) override {
        mDelivering = true;
        for (MessageProxy<T>* proxy = mMsgPool.newest(); proxy != nullptr;) {
            MessageProxy<T>* older = FXMPList<MessageProxy<T>>::older(proxy);
            proxy->delay -= dt;
            if (!(proxy->delay > Fixed())) {
                deliver(proxy->msg);
                mMsgPool.free(proxy);
            }
            proxy = older;
        }
        mDelivering = false;
        if (mDiscardPending) {
            discardAll();
            mDiscardPending = false;
        }
    }

    // Adds a handler calling owner->member; false for an owner and member
    // already registered (the new handler then goes back to the pool). A
    // full handler pool stops the program.
    template <class Owner>
    bool registerCallback(Owner* owner, BOOL (Owner::*member)(const T&)) {
        FXMPObject::sCurrentPool = &mHandlerPool;
        IMsgHandler<T>* handler = new MsgCallBack_MemberFunction<T, Owner>(owner, member);
        QZK_ASSERT(handler);
        const MsgHandlerKey key = handler->getHash();
        if (this->mHandlers.count(key) != 0) {
            freeHandler(handler);
            return false;
        }
        this->mHandlers.emplace(key, handler);
        return true;
    }

    void freeHandler(IMsgHandler<T>* handler) override {
        if (handler == nullptr) return;
        FXMPObject::sCurrentPool = &mHandlerPool;
        delete handler;
    }

    bool isDelivering() const { return mDelivering; }
    unsigned getPendingCount() const { return mMsgPool.getUsedBlockNum(); }
    const FXMemoryPool& getMessagePool() const { return mMsgPool; }
    const FXMemoryPool& getHandlerPool() const { return mHandlerPool; }

protected:
    // Asks the next tick to drop every message still queued after its delivery pass.
    void setDiscardPending() { mDiscardPending = true; }

private:
    void deliver(const T& msg) {
        for (auto& entry : this->mHandlers) entry.second->handle(msg);
    }

    void discardAll() {
        while (MessageProxy<T>* proxy = mMsgPool.newest()) mMsgPool.free(proxy);
    }

    uint8_t mFlag;
    bool mDelivering;
    bool mDiscardPending;
    FXMPList<MessageProxy<T>> mMsgPool;
    FXMemoryPool_Simple mHandlerPool;
};
