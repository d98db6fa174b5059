// The garage round's objects over the sample round page: the round's
// curriculum and counters at the start, coins to the label and the bank,
// judging with no tapped nut, the hint letter outside custom-word mode, the
// drawing state the jellyfish's drawing leaves, and the nut the shielding
// jellyfish is sent to.
#include <GLES/gl.h>

#include <set>

#include "General/Math/Math3DRandom.h"
#include "General/XGUI/UIImageButton.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "tests/ZogKart/GameProcess/Rovadarar/Round/RoundBench.h"

namespace round_test {
namespace {

class ObjectsTest : public RoundBench {
protected:
    void SetUp() override {
        RoundBench::SetUp();
        build();
        enter();
        objects = page()->GetRovaDararObjects();
        ASSERT_NE(objects, nullptr);
    }
    RovaDararObjectsContainer* objects = nullptr;
};

TEST_F(ObjectsTest, ARoundStartsOnTheGarageCurriculumWithItsCountersAtZero) {
    ASSERT_NE(objects->GetCurriculum(), nullptr);
    EXPECT_EQ(objects->GetCurriculum()->getType(), GADGET_GARAGE);
    EXPECT_FALSE(objects->IsCyoMode());
    EXPECT_EQ(objects->GetQuestionIndex(), 0);
    EXPECT_EQ(objects->GetCoinsEarned(), 0);
    EXPECT_EQ(objects->GetWrongTries(), 0);
    EXPECT_EQ(objects->GetFirstTryCount(), 0);
    EXPECT_FALSE(objects->IsHintAllowed());
    ASSERT_NE(objects->GetCoinLabel(), nullptr);
    EXPECT_EQ(objects->GetCoinLabel()->GetText(), "0");
    EXPECT_EQ(objects->GetQuestionLabel()->GetName(), "HintText");
    EXPECT_EQ(objects->GetAnswerLabel(0)->GetName(), "CorrectText");
    EXPECT_EQ(objects->GetAnswerLabel(1)->GetName(), "CorrectText2");
    EXPECT_EQ(objects->GetFlyNut()->GetName(), "fly_lugNut");
}

TEST_F(ObjectsTest, CoinsGoToTheLabelAndTheBankWithTheirCue) {
    CoinMan& bank = rec<CoinMan>();
    const int before = bank.current(false);
    Platform::Audio::clearLog();
    qzk_test::captureStdout([&] {
        objects->AddCoin(1);
        objects->AddCoin(3);
    });
    EXPECT_EQ(objects->GetCoinsEarned(), 4);
    EXPECT_EQ(objects->GetCoinLabel()->GetText(), "4");
    EXPECT_EQ(bank.current(false), before + 4);
    EXPECT_EQ(startedCount(kCoinSound), 2);
}

TEST_F(ObjectsTest, NoTappedNutIsNoRightAnswerAndTheHintLetterNeedsACustomList) {
    objects->SetTappedNut(nullptr);
    EXPECT_FALSE(objects->IsClicedCorrect());
    objects->showHintLetter(true);
    EXPECT_FALSE(objects->IsHintLetterShown());
}

// The jellyfish is drawn half see-through with blending on; afterwards the
// blending is as it was and the colour opaque white.
TEST_F(ObjectsTest, DrawingTheJellyfishLeavesBlendingAndColourAsTheyWere) {
    for (bool blend : {false, true}) {
        SCOPED_TRACE(blend);
        blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
        objects->Render();
        EXPECT_EQ(glIsEnabled(GL_BLEND), blend ? GL_TRUE : GL_FALSE);
        GLfloat colour[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[0], 1.0f);
        EXPECT_FLOAT_EQ(colour[3], 1.0f);
    }
    glDisable(GL_BLEND);
}

// The belt starts with its nuts at x 280, 200, 120, 40 and -40 in belt
// positions 0 to 4: of positions 2 to 4 only the nuts at 120 and 40 are on
// screen, and a nut greyed out for a wrong answer is no target.
TEST_F(ObjectsTest, TheJellyfishIsSentToAnEnabledNutOnTheLeftOfTheVisibleBelt) {
    Converyor* belt = objects->GetConveyor();
    ASSERT_TRUE(belt->IsUsable());
    ASSERT_EQ(belt->GetLugNut(4)->GetPosX(), -40);
    std::set<XGUI::UIControl*> chosen;
    for (int seed = 0; seed < 40; ++seed) {
        Math3D::Random_Seed(seed);
        chosen.insert(belt->GenerateShieldControl());
    }
    EXPECT_EQ(chosen, (std::set<XGUI::UIControl*>{belt->GetLugNut(2), belt->GetLugNut(3)}));
    belt->grayOutWrongLugnut(belt->GetLugNut(2));
    for (int seed = 0; seed < 10; ++seed) {
        Math3D::Random_Seed(seed);
        EXPECT_EQ(belt->GenerateShieldControl(), belt->GetLugNut(3));
    }
    belt->grayOutWrongLugnut(belt->GetLugNut(3));
    EXPECT_EQ(belt->GenerateShieldControl(), nullptr);
}

}  // namespace
}  // namespace round_test
