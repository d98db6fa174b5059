// SoundListener: a listener record that follows a kart: its direction (the
// kart's body direction), its velocity (that direction times the kart's
// speed) and its position, taken from the kart or, in camera mode, from the
// first race camera. The race scene places the audio listener itself each
// frame; the record is deleted with the race scene.
#pragma once
#include "General/Base/Singleton.h"
#include "RacingEngine/Common/Vector3Fx.h"

class Car;

class SoundListener : public Singleton<SoundListener, Tag_Singleton_Manual> {
public:
    enum Mode { FromKart = 0, FromCamera = 1 };

    // Follows `car` and fills the record from it; a null kart changes nothing.
    void update(Car* car);

    Vector3Fx mDirection{0, 0, 0};
    Vector3Fx mPosition{0, 0, 0};
    Vector3Fx mVelocity{0, 0, 0};
    Car* mCar = nullptr;
    int mMode = FromKart;
};
