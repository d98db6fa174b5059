// The spark animation: the blinking of a control over time, its end state,
// the one-update finish report, and stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "General/XGUI/UIControl.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"

namespace {

// The control's visibility after each update of 128 until elapsed reaches
// `until`, with the spark's finish flag after each.
struct Trace {
    std::vector<bool> shown;
    std::vector<bool> justFinished;
};

Trace run(UISparkAnimation& spark, XGUI::UIControl& control, int updates) {
    Trace t;
    for (int i = 0; i < updates; ++i) {
        spark.Update(Fixed::fromRaw(128));
        t.shown.push_back(control.getState() == XGUI::UIControl::STATE_NORMAL);
        t.justFinished.push_back(spark.IsSparkJustFinish());
    }
    return t;
}

// Shown at elapsed 128 * (i + 1) when the half period (512) count is even;
// shown at the end from 2176 on.
std::vector<bool> blink(bool hideFirst, bool showAtEnd, int updates) {
    std::vector<bool> out;
    for (int i = 0; i < updates; ++i) {
        const int elapsed = 128 * (i + 1);
        if (elapsed > 2048) {
            out.push_back(showAtEnd);
            continue;
        }
        const bool hidden = (elapsed / 512) % 2 == 1;
        out.push_back(hidden == hideFirst);
    }
    return out;
}

}  // namespace

TEST(SparkAnimation, BlinksEveryHalfPeriodAndEndsInItsEndState) {
    const struct {
        bool hideFirst;
        bool hideFinal;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& k : cases) {
        XGUI::UIControl control;
        UISparkAnimation spark(&control);
        if (k.hideFirst) spark.HideFirst();
        if (k.hideFinal) spark.HideFinal();
        spark.StartSpark(Fixed::fromRaw(2048), Fixed::fromRaw(512));
        Trace t = run(spark, control, 20);
        EXPECT_EQ(t.shown, blink(k.hideFirst, !k.hideFinal, 20)) << k.hideFirst << k.hideFinal;
        std::vector<bool> finished(20, false);
        finished[16] = true;  // the update that reached 2176
        EXPECT_EQ(t.justFinished, finished);
    }
}

TEST(SparkAnimation, ReferenceWindows) {
    XGUI::UIControl control;
    UISparkAnimation spark(&control);
    spark.StartSpark(Fixed::fromRaw(2048), Fixed::fromRaw(512));
    Trace t = run(spark, control, 17);
    for (int i = 0; i < 17; ++i) {
        const int e = 128 * (i + 1);
        const bool shown = (e >= 128 && e <= 384) || (e >= 1024 && e <= 1408) || e >= 2048;
        EXPECT_EQ(t.shown[static_cast<size_t>(i)], shown) << e;
    }
}

TEST(SparkAnimation, StopShowsAtOnceAndEndsAtTheNextUpdate) {
    XGUI::UIControl control;
    UISparkAnimation spark(&control);
    spark.HideFinal();
    spark.StartSpark(Fixed::fromRaw(2048), Fixed::fromRaw(512));
    run(spark, control, 5);  // elapsed 640: hidden
    ASSERT_EQ(control.getState(), XGUI::UIControl::STATE_HIDDEN);
    spark.stop();
    EXPECT_EQ(control.getState(), XGUI::UIControl::STATE_NORMAL);
    EXPECT_FALSE(spark.IsSparkJustFinish());
    spark.Update(Fixed::fromRaw(128));
    EXPECT_TRUE(spark.IsSparkJustFinish());
    EXPECT_EQ(control.getState(), XGUI::UIControl::STATE_HIDDEN);
    spark.Update(Fixed::fromRaw(128));
    EXPECT_FALSE(spark.IsSparkJustFinish());
    // Started again, the finished spark ends at its first update.
    spark.StartSpark(Fixed::fromRaw(2048), Fixed::fromRaw(512));
    spark.Update(Fixed::fromRaw(128));
    EXPECT_TRUE(spark.IsSparkJustFinish());
}

TEST(SparkAnimation, EndlessSparkRestartsCleanlyAfterStop) {
    XGUI::UIControl control;
    UISparkAnimation spark(&control);
    spark.StartSpark(Fixed::fromRaw(UISparkAnimation::kEndless), Fixed::fromRaw(512));
    Trace t = run(spark, control, 40);
    EXPECT_EQ(std::count(t.justFinished.begin(), t.justFinished.end(), true), 0);
    EXPECT_FALSE(t.shown[38]);  // elapsed 4992: the ninth half period
    spark.stop();               // elapsed back to 0
    t = run(spark, control, 4);
    EXPECT_EQ(t.shown, (std::vector<bool>{true, true, true, false}));
}

TEST(SparkAnimation, ZeroHalfPeriodNeverSwitches) {
    for (bool hideFirst : {false, true}) {
        XGUI::UIControl control;
        UISparkAnimation spark(&control);
        if (hideFirst) spark.HideFirst();
        spark.StartSpark(Fixed::fromRaw(1024), Fixed::fromRaw(0));
        Trace t = run(spark, control, 9);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(t.shown[static_cast<size_t>(i)], i == 8 || !hideFirst) << i;
        EXPECT_TRUE(t.justFinished[8]);
    }
    // Nothing to show: updates without a control do nothing harmful.
    UISparkAnimation none(nullptr);
    none.StartSpark(Fixed::fromRaw(256), Fixed::fromRaw(128));
    for (int i = 0; i < 4; ++i) none.Update(Fixed::fromRaw(128));
    EXPECT_FALSE(none.IsSparkJustFinish());
}
