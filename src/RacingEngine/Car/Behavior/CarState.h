// CarState: the base of the kart's behaviour states. The behaviour calls a
// state only through init (at load), begin (when switched to, with the
// frame's action), update (every frame while current) and end (when left).
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"

class CarDriver;
class SResource;
class VORCarBehavior;
struct VORCarAction;

class CarState {
public:
    explicit CarState(VORCarBehavior* behavior);
    virtual ~CarState() = default;
    CarState(const CarState&) = delete;
    CarState& operator=(const CarState&) = delete;

    // Takes the kart's driver figure (it must have one). The states call it
    // from their own init.
    virtual void init(const SResource* carRes) = 0;
    virtual void begin(const VORCarAction&) {}
    virtual void update(fx32 dt) = 0;
    virtual void end() {}

    static void sInitCommonParameters(const SResource*) {}
    static void sDeleteCommonParameters() {}

    VORCarBehavior* getBehavior() const { return mBehavior; }
    CarDriver* getDriver() const { return mDriverRef; }

protected:
    VORCarBehavior* mBehavior;
    CarDriver* mDriverRef = nullptr;
};

// A state whose begin sets its status bit, whose end clears it (unless it
// keeps it) and whose update only checks that the bit is set. The states
// that drive the kart later build on it.
class CarStatusState : public CarState {
public:
    CarStatusState(VORCarBehavior* behavior, uint32_t bit, bool clearedByEnd = true)
        : CarState(behavior), mBit(bit), mClearedByEnd(clearedByEnd) {}

    void init(const SResource* carRes) override { CarState::init(carRes); }
    void begin(const VORCarAction&) override;
    void update(fx32 dt) override;
    void end() override;

    uint32_t getStatusBit() const { return mBit; }

private:
    uint32_t mBit;
    bool mClearedByEnd;
};
