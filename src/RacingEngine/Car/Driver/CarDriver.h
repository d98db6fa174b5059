// The kart's driver: its static set-up (the driver table and the driver
// state transitions) runs once at start-up through preLoad. The table is not
// built here yet; preLoad marks that the set-up ran.
#pragma once

class CarDriver {
public:
    static void preLoad();
    static bool isPreLoaded() { return sPreLoaded; }

private:
    static bool sPreLoaded;
};
