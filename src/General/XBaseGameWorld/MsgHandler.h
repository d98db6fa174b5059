// Message handlers of a publisher: the key that identifies a handler (its
// owner and member function), the handler interface, and the handler that
// calls a member function of its owner. Handlers are pool objects.
#pragma once
#include <cstdint>
#include <cstring>
#include <tuple>

#include "General/Base/FXMPObject.h"

// The handlers' truth value: a 32-bit integer, non-zero for true.
typedef int32_t BOOL;

// The owner's address and the identity of the member function (the bytes of
// the member-function pointer, which on this platform are a function
// address or virtual-table offset and an object adjustment).
struct MsgHandlerKey {
    uintptr_t owner;
    uintptr_t member[2];

    bool operator<(const MsgHandlerKey& o) const {
        return std::tie(owner, member[0], member[1]) < std::tie(o.owner, o.member[0], o.member[1]);
    }
    bool operator==(const MsgHandlerKey& o) const {
        return owner == o.owner && member[0] == o.member[0] && member[1] == o.member[1];
    }

    template <class Owner, class Member>
    static MsgHandlerKey make(const Owner* owner, Member member) {
        static_assert(sizeof(Member) <= sizeof(uintptr_t[2]), "a member pointer fits two words");
        MsgHandlerKey key{reinterpret_cast<uintptr_t>(owner), {0, 0}};
        std::memcpy(key.member, &member, sizeof(Member));
        return key;
    }
};

inline constexpr MsgHandlerKey INVALID_MSG_HANDLER_KEY = {~uintptr_t(0), {~uintptr_t(0), ~uintptr_t(0)}};

template <class T>
class IMsgHandler : public FXMPObject {
public:
    virtual BOOL handle(const T& msg) = 0;
    virtual MsgHandlerKey getHash() const = 0;
    virtual ~IMsgHandler() = default;
};

template <class T, class Owner>
class MsgCallBack_MemberFunction : public IMsgHandler<T> {
public:
    typedef BOOL (Owner::*Member)(const T&);

    MsgCallBack_MemberFunction(Owner* owner, Member member) : mOwner(owner), mMember(member) {}

    // A virtual member is reached through the owner's virtual table.
    BOOL handle(const T& msg) override { return (mOwner->*mMember)(msg); }
    MsgHandlerKey getHash() const override { return MsgHandlerKey::make(mOwner, mMember); }

private:
    Owner* mOwner;
    Member mMember;
};
