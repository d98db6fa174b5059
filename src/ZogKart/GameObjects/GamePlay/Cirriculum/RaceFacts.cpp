// The installed race facts.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"

namespace {
// Stored as given and never deleted here. It stays null until the first SetRaceFacts.
RaceFacts* gRaceFacts = nullptr;
}

RaceFacts* GetRaceFacts() { return gRaceFacts; }
void SetRaceFacts(RaceFacts* facts) { gRaceFacts = facts; }
