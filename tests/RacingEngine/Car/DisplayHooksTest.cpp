// The kart's display hooks: a kart takes its look and its chase camera from
// the maker registered last; withdrawing a maker brings back the one
// registered before it, so that the game manager's registration at start-up
// and withdrawal at tear-down leave the test program's own in place.
#include <gtest/gtest.h>

#include <memory>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/CarCamera.h"
#include "RacingEngine/Car/Parts/CarLook.h"
#include "RacingEngine/Display/CarRender/CarRenderHook.h"
#include "RacingEngine/Display/CarRender/CarRenderer.h"
#include "RacingEngine/Display/ChaseCamera/ChaseCameraHook.h"

namespace {

int gPlainLooks = 0;
CarLook* makePlainLook() {
    ++gPlainLooks;
    return new CarLook;
}

// A camera that only tells which maker made it.
class MarkedCamera : public CarCamera {
public:
    explicit MarkedCamera(int mark) : mMark(mark) {}
    void reset(Boolean) override {}
    void setAttachedCar(Car*) override {}
    void updateReady(fx32) override {}
    void update(fx32) override {}
    fx32 getStartLineCameraDuration() const override { return 0; }
    int getViewSelector() const override { return 0; }
    int getMode() const override { return 0; }
    int mMark;
};
CarCamera* makeFirst(Car&, const SResource*) { return new MarkedCamera(1); }
CarCamera* makeSecond(Car&, const SResource*) { return new MarkedCamera(2); }

// The mark of the camera the registered maker makes, 0 for none.
int madeCamera() {
    Car kart;
    std::unique_ptr<CarCamera> camera(CarCamera::make(kart, nullptr));
    return camera != nullptr ? static_cast<MarkedCamera&>(*camera).mMark : 0;
}

bool drawnByTheRenderer() {
    Car kart;
    return dynamic_cast<CarRenderer*>(&kart.mRenderer) != nullptr;
}

}  // namespace

TEST(DisplayHooksTest, AKartsLookComesFromTheMakerRegisteredLast) {
    // The program registered the kart renderer when it started.
    EXPECT_TRUE(drawnByTheRenderer());
    gPlainLooks = 0;
    CarLook::Register(&makePlainLook);
    EXPECT_FALSE(drawnByTheRenderer());
    EXPECT_EQ(gPlainLooks, 1);
    CarLook::Withdraw(&makePlainLook);
    EXPECT_TRUE(drawnByTheRenderer());
    // Withdrawing a maker that is not registered changes nothing.
    CarLook::Withdraw(&makePlainLook);
    EXPECT_TRUE(drawnByTheRenderer());
    EXPECT_EQ(gPlainLooks, 1);
}

TEST(DisplayHooksTest, TheGameManagersWithdrawalKeepsTheRegistrationBeneath) {
    // As the game manager does inside a test program that registered first.
    CarRenderHook::Register();
    ChaseCameraHook::Register();
    ChaseCameraHook::Withdraw();
    CarRenderHook::Withdraw();
    EXPECT_TRUE(drawnByTheRenderer());

    CarCamera::Register(&makeFirst);
    CarCamera::Register(&makeSecond);
    ChaseCameraHook::Register();
    ChaseCameraHook::Withdraw();
    EXPECT_EQ(madeCamera(), 2);
    // The first one withdrawn out of order: the second stays on top.
    CarCamera::Withdraw(&makeFirst);
    EXPECT_EQ(madeCamera(), 2);
    CarCamera::Withdraw(&makeSecond);
    CarCamera::Withdraw(&makeSecond);
    // Beneath them all, the program's own chase camera: withdrawn, a kart
    // has none.
    ChaseCameraHook::Withdraw();
    EXPECT_EQ(madeCamera(), 0);
    ChaseCameraHook::Register();
}
