// Power-ups for the weapon tests: the recording creators.
#include "tests/RacingEngine/Weapon/WeaponKit.h"

namespace weaponkit {

namespace {

// makeRes<T> builds a LoggedRes carrying type T, so each resource's init, release and deletion
// lines name the type it was made for.
template <int T>
WeaponCommonRes* makeRes() {
    return new LoggedRes(T);
}

// makeWeapon<T> ignores the shared resource and builds a LoggedWeapon of type T; its log lines
// name the weapon by its id, not its type.
template <int T>
Weapon* makeWeapon(int id, Car* owner, WeaponCommonRes&) {
    return new LoggedWeapon(id, owner, T);
}

// Entry t creates type t for both the resource and the weapon; Registered files each entry under
// that same type.
const WeaponCreator kCreators[6] = {{makeRes<0>, makeWeapon<0>}, {makeRes<1>, makeWeapon<1>},
                                    {makeRes<2>, makeWeapon<2>}, {makeRes<3>, makeWeapon<3>},
                                    {makeRes<4>, makeWeapon<4>}, {makeRes<5>, makeWeapon<5>}};

std::string tag(const Weapon& w) { return std::to_string(w.mId); }

}  // namespace

// A function-local static, so the log exists on its first use from any file and keeps its lines
// across tests until Registered clears it.
std::vector<std::string>& log() {
    static std::vector<std::string> lines;
    return lines;
}

LoggedRes::~LoggedRes() { log().push_back("res delete " + std::to_string(mType)); }
void LoggedRes::init(TextureManager* textures) {
    // The base init runs before the line is logged, so a log line means the shared part was set up
    // too.
    WeaponCommonRes::init(textures);
    log().push_back("res init " + std::to_string(mType));
}
void LoggedRes::release() { log().push_back("res release " + std::to_string(mType)); }

LoggedWeapon::~LoggedWeapon() { log().push_back("delete " + tag(*this)); }
void LoggedWeapon::applyEffect(Car&, void*) { log().push_back("apply " + tag(*this)); }
void LoggedWeapon::discardEffect(Car&, void*) { log().push_back("discard " + tag(*this)); }
void LoggedWeapon::update(fx32, const WeaponUpdateData&) { log().push_back("update " + tag(*this)); }
void LoggedWeapon::render() { log().push_back("render " + tag(*this)); }

// Clearing first leaves each test only the lines from its own resources and weapons.
Registered::Registered() {
    log().clear();
    for (int t = 0; t < 6; ++t) WeaponCreators::Register(EWeaponType(t), &kCreators[t]);
}

Registered::~Registered() {
    // Withdraws the same pointers that the constructor registered, type by type.
    for (int t = 0; t < 6; ++t) WeaponCreators::Withdraw(EWeaponType(t), &kCreators[t]);
}

}  // namespace weaponkit
