// Car: drawing through the kart's renderer.
#include "RacingEngine/Car/Car.h"

void Car::render() { mRenderer.render(); }

void Car::renderTransparentSFX() { mRenderer.renderTransparentSFX(); }
