// Speed of the touch hit test on a turned control and of one frame of an
// animated label (animation step and quad).
#include <benchmark/benchmark.h>

#include <memory>

#include <tinyxml.h>

#include "General/XGUI/UIStatic.h"

namespace {

const char* const kLabel = R"(<Label Name="a" x="40" y="30" Width="120" Height="40" Content="Go" AnimSetNum="1">
  <AnimationSet Name="loop" KeyFrameNum="3">
    <KeyFrame Time="0" Opacity="1" Angle="-10"/>
    <KeyFrame Time="0.5" x="20" y="-5" Opacity="0.5" Angle="10" ScaleX="1.2" ScaleY="0.8"/>
    <KeyFrame Time="1" Opacity="1" Angle="-10"/>
  </AnimationSet></Label>)";

std::unique_ptr<XGUI::UIStatic> makeLabel() {
    TiXmlDocument doc;
    doc.Parse(kLabel);
    auto l = std::make_unique<XGUI::UIStatic>(nullptr);
    l->Load(doc.RootElement());
    l->ActivateAnimation("loop", 1);
    return l;
}

void BM_ContainsPoint(benchmark::State& state) {
    auto l = makeLabel();
    l->SetCurFrameAngle(Fixed(30));
    l->ApplyAnimation();
    int i = 0;
    for (auto _ : state) {
        const XGUI::UIPoint p{(i * 7) % 320, (i * 13) % 240};
        benchmark::DoNotOptimize(l->ContainsPoint(p));
        ++i;
    }
}
BENCHMARK(BM_ContainsPoint);

void BM_AnimatedLabelUpdate(benchmark::State& state) {
    auto l = makeLabel();
    for (auto _ : state) {
        l->Update(Fixed::fromRaw(136));  // one frame at 30 per second
        benchmark::DoNotOptimize(l->getRenderObject());
    }
}
BENCHMARK(BM_AnimatedLabelUpdate);

}  // namespace
