// The game's side of a collected coin: the player's kart pays one coin
// into the profile's coin bank's race transaction, which reaches the
// balance when the race commits; computer karts pay nothing; a profile
// without a bank pays nothing and nothing breaks.
#include <gtest/gtest.h>

#include <string>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/TrackObject/Coin.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameProcess/GameKartServices.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/ProfileTestEnv.h"

namespace {

class CoinPaymentTest : public profile_test::ProfileEnv {
protected:
    void SetUp() override {
        ProfileEnv::SetUp();
        newProfile();
        KartGameServices::Register(&services);
    }
    void TearDown() override {
        KartGameServices::Withdraw(&services);
        ProfileEnv::TearDown();
    }
    // A ready coin (of a resource made now) hit by a kart of type; what it
    // printed.
    std::string collect(Car::EType type) {
        CoinResource resource;
        Coin coin(nullptr, resource);
        Car kart;
        kart.mType = type;
        CollideInfo info;
        info.mCollideObject = &kart;
        return qzk_test::captureStdout([&] {
            coin.onCollide(info);
            coin.onCollide(info);  // a second hit of the frame pays nothing
        });
    }

    GameKartServices services;
};

TEST_F(CoinPaymentTest, ThePlayersCoinsReachTheBankWhenTheRaceCommits) {
    CoinMan& bank = rec<CoinMan>();
    const int32_t before = bank.balance();
    bank.raceStart();
    EXPECT_EQ(collect(Car::TYPE_PLAYER), "[COIN] Coin picked up by player.\n");
    EXPECT_EQ(collect(Car::TYPE_PLAYER), "[COIN] Coin picked up by player.\n");
    EXPECT_EQ(bank.current(true), before + 2);
    EXPECT_EQ(bank.balance(), before) << "paid at the finish only";
    bank.raceCommit();
    EXPECT_EQ(bank.balance(), before + 2);
}

TEST_F(CoinPaymentTest, ComputerKartsCollectUnpaid) {
    CoinMan& bank = rec<CoinMan>();
    bank.raceStart();
    for (Car::EType type : {Car::TYPE_REMOTE, Car::TYPE_CPU, Car::TYPE_REMOTE_CPU}) EXPECT_EQ(collect(type), "");
    EXPECT_EQ(bank.current(true), bank.balance());
}

TEST_F(CoinPaymentTest, OutsideARaceTheBankRefusesTheCoin) {
    CoinMan& bank = rec<CoinMan>();
    EXPECT_EQ(collect(Car::TYPE_PLAYER), "[COIN] Coin picked up by player.\n[CoinMan] Transaction: Not in a race.\n");
    EXPECT_EQ(bank.current(true), bank.balance());
}

TEST_F(CoinPaymentTest, WithoutACoinBankTheCoinIsTracedAndNotPaid) {
    GetGameServices().playerProfile = nullptr;
    const std::string out = collect(Car::TYPE_PLAYER);
    GetGameServices().playerProfile = profile.get();
    EXPECT_EQ(out.rfind("[COIN] Coin picked up by player.\n", 0), 0u) << out;
    EXPECT_NE(out.find("no coin bank"), std::string::npos) << out;
    EXPECT_EQ(rec<CoinMan>().current(true), rec<CoinMan>().balance());
}

}  // namespace
