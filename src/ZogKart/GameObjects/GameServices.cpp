// The one set of game-manager services.
#include "ZogKart/GameObjects/GameServices.h"

GameServices& GetGameServices() {
    static GameServices services;
    return services;
}
