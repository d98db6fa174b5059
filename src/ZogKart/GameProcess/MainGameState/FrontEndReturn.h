// How the garage round (and the race after it) leaves for the front end
// without naming the front end's state, which is built above them: the
// front end registers itself when it is made and withdraws when it goes.
// With none registered a return does nothing and answers false.
#pragma once
#include <cstdint>

class IFrontEndReturn {
public:
    // Asks the game manager to launch the front end; returnScene (0: none)
    // is the page the front end opens above its main menu page on entry.
    virtual bool ReturnToFrontEnd(int32_t returnScene) = 0;

protected:
    ~IFrontEndReturn() = default;
};

namespace FrontEndReturn {

// Registers target (null withdraws). Withdrawing a target that is not the
// registered one changes nothing.
void Register(IFrontEndReturn* target);
void Withdraw(IFrontEndReturn* target);
IFrontEndReturn* Target();
// The registered target's return; false without one.
bool Return(int32_t returnScene);

}  // namespace FrontEndReturn
