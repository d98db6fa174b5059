// How the main game state, its pages and the garage round leave for a state
// built above them without naming it: the game manager registers the target
// at start-up, beside its state slots, and withdraws it at tear-down. The
// target launches the front end with a return scene or with the next-track
// choice, the garage round with where it was entered from, or the developer
// state. With none registered every request does nothing and answers false.
#pragma once
#include <cstdint>

class IFrontEndReturn {
public:
    // Asks the game manager to launch the front end; returnScene (0: none)
    // is the page the front end opens above its main menu page on entry.
    virtual bool ReturnToFrontEnd(int32_t returnScene) = 0;
    // Launches the front end so that it opens on the kart and track pages.
    virtual bool GoNextTrack() { return false; }
    // Launches the garage round, told where it is entered from (0 the
    // developer menu, 1 the main menu, 2 the end of a tournament race).
    virtual bool EnterGarage(int32_t enterFrom) { return false; }
    // Launches the developer state.
    virtual bool EnterDeveloper() { return false; }

protected:
    ~IFrontEndReturn() = default;
};

namespace FrontEndReturn {

// Registers target (null withdraws). Withdrawing a target that is not the
// registered one changes nothing.
void Register(IFrontEndReturn* target);
void Withdraw(IFrontEndReturn* target);
IFrontEndReturn* Target();
// The registered target's requests; false without one.
bool Return(int32_t returnScene);
bool GoNextTrack();
bool EnterGarage(int32_t enterFrom);
bool EnterDeveloper();

}  // namespace FrontEndReturn
