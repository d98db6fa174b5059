// The one set of game-manager services.
#include "ZogKart/GameProcess/GameServices.h"

GameServices& GetGameServices() {
    static GameServices services;
    return services;
}
