// The device's application interface: the application manager drives an
// application only through these five operations, in this slot order.
#pragma once
#include <glibmm/ustring.h>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

class CAppInterface {
public:
    CAppInterface();
    virtual ~CAppInterface();
    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void Exit() = 0;
    virtual void Suspend() {}
    virtual void Resume() {}

private:
    // Kept by the device for its own bookkeeping; applications do not use them.
    [[maybe_unused]] bool mFlag;
    [[maybe_unused]] Glib::ustring mName;
};

#pragma GCC visibility pop
