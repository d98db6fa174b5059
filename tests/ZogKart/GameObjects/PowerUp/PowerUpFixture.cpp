// The power-up test kit.
#include "tests/ZogKart/GameObjects/PowerUp/PowerUpFixture.h"
#include "tests/Support/Services.h"

#include "Platform/AudioMPI.h"
#include "tests/General/Audio/AudioTestSupport.h"

namespace powerup_test {

namespace {
// Each cue gets a tone file of its own name plus .wav, which is what played() matches.
const char* const kCues[] = {"halvrescepter_shot", "halvrescepter_hit", "rocketboost",  "bubble_start",
                             "bubble_end",         "bubble_collided",   "lifering_hit", "anchor_hit"};
}

void PowerUpTest::SetUp() {
    TempFolderTest::SetUp();
    oldCwd_ = qzk_test::enterAudioTitle(dir);
    // The names are static so the c_str pointers stored in cues stay valid for as long as the
    // loaded cues need them.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> names;
        for (const char* cue : kCues) names.push_back(std::string(cue) + ".wav");
        return names;
    }();
    std::vector<qzk_test::CueFile> cues;
    for (size_t i = 0; i < files.size(); ++i) cues.push_back({kCues[i], files[i].c_str()});
    ASSERT_TRUE(qzk_test::loadCueTones(audio, dir, cues));
    // Kart 0 is the player at rank 1 and karts 1 to 5 are computer karts at ranks 2 to 6; mCarNum
    // follows the vector's size.
    for (int i = 0; i < 6; ++i) {
        karts[size_t(i)] = std::make_unique<Car>();
        karts[size_t(i)]->mType = i == 0 ? Car::TYPE_PLAYER : Car::TYPE_CPU;
        karts[size_t(i)]->mRank = i + 1;
        race.mCars.push_back(karts[size_t(i)].get());
        race.mCarNum = static_cast<int32_t>(race.mCars.size());
    }
    race.mPlayerCar = karts[0].get();
    scene.mRace = &race;
    gScene = &scene;
    mode.fade = &fade;
    GadgetRace::setCurrent(&mode);
}

// Undoes SetUp's links in reverse order, so the global scene and the race mode point at nothing
// once the fixture is gone.
void PowerUpTest::TearDown() {
    GadgetRace::withdraw(&mode);
    gScene = nullptr;
    scene.mRace = nullptr;
    race.mPlayerCar = nullptr;
    race.mCars.clear();
    audio.stopAll();
    qzk_test::leaveAudioTitle(oldCwd_);
    TempFolderTest::TearDown();
}

int PowerUpTest::played(const std::string& cue) const {
    int n = 0;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        n += std::filesystem::path(e.path).filename() == cue + ".wav";
    return n;
}

// Updates with empty data: no karts and no player.
void PowerUpTest::run(Weapon& weapon, int n, fx32 dt) {
    const WeaponUpdateData none{nullptr, 0, nullptr};
    for (int i = 0; i < n; ++i) weapon.update(dt, none);
}

WeaponUpdateData PowerUpTest::data() {
    // The pointers are copied into a member, so the returned data stays valid until the next call
    // or the fixture's end.
    pointers_.assign(race.mCars.begin(), race.mCars.end());
    return {pointers_.data(), int(pointers_.size()), race.mPlayerCar};
}

}  // namespace powerup_test
