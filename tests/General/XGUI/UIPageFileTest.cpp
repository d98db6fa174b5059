// Page-file values as controls read them: label attributes, animation sets
// and key frames (with the counts and values that page files get wrong), and
// picture paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <tinyxml.h>

#include "General/XGUI/UIPageFile.h"
#include "General/XGUI/UIStatic.h"
#include "tests/Support/TestSupport.h"

namespace {

using namespace XGUI;

// Parses the XML and loads a label with no parent from its root element. The label's printed
// traces are kept in out for the tests to search.
struct Loaded {
    explicit Loaded(const std::string& xml) {
        doc.Parse(xml.c_str());
        EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
        label = std::make_unique<UIStatic>(nullptr);
        out = qzk_test::captureStdout([&] { label->Load(doc.RootElement()); });
    }
    TiXmlDocument doc;
    std::unique_ptr<UIStatic> label;
    std::string out;
};

TEST(UIPageFileTest, LabelAttributesAndDefaults) {
    Loaded l(R"(<Label Name="score" Content="12" FontName="E_XJCURRY_20" NormalColor="FF000080"
                 NormalTraceColor="00FF00FF" IsNormalTrace="True" IsFocusTrace="true" IsPressedTrace="True"
                 FocusTraceColor="0000FFFF" PressedTraceColor="" TextFormat="E_LEFT"/>)");
    const UIStatic& s = *l.label;
    EXPECT_EQ(s.GetType(), UI_TYPE_STATIC);
    EXPECT_EQ(s.GetText(), "12");
    EXPECT_EQ(s.getFontId(), 1u);
    // The page's "FF000080" (red, alpha 0x80) is stored as 0xAABBGGRR, which gives 0x800000FF.
    // Likewise, trace "0000FFFF" becomes 0xFFFF0000.
    EXPECT_EQ(s.textColor().normal, 0x800000FFu);
    EXPECT_EQ(s.textColor().current, 0x800000FFu);
    // An absent colour defaults to opaque white.
    EXPECT_EQ(s.textColor().focus, 0xFFFFFFFFu);
    EXPECT_EQ(s.traceColor().normal, 0xFF00FF00u);
    EXPECT_EQ(s.traceColor().current, 0xFF00FF00u);
    EXPECT_EQ(s.traceColor().focus, 0xFFFF0000u);
    EXPECT_EQ(s.traceColor().pressed, 0xFFFFFFFFu);  // empty counts as absent
    EXPECT_TRUE(s.hasTrace(UI_STATE_NORMAL));
    EXPECT_FALSE(s.hasTrace(UI_STATE_FOCUS));  // only "True"
    EXPECT_TRUE(s.hasTrace(UI_STATE_PRESSED));
    EXPECT_EQ(s.GetTextFormat(), E_LEFT);
    EXPECT_EQ(s.GetAnimation(), nullptr);
}

TEST(UIPageFileTest, TextFormats) {
    const struct {
        const char* attr;
        DrawTextFormat format;
    } cases[] = {{R"(TextFormat="E_LEFT")", E_LEFT},     {R"(TextFormat="E_RIGHT")", E_RIGHT},
                 {R"(TextFormat="E_CENTER")", E_CENTER}, {R"(TextFormat="LEFT")", E_CENTER},
                 {R"(TextFormat="")", E_CENTER},         {"", E_CENTER}};
    for (const auto& k : cases) {
        Loaded l(std::string(R"(<Label Name="a" Content="" )") + k.attr + "/>");
        EXPECT_EQ(l.label->GetTextFormat(), k.format) << k.attr;
    }
}

TEST(UIPageFileTest, AbsentNameAndContentReadAsEmptyWithATrace) {
    Loaded l(R"(<Label x="3"/>)");
    EXPECT_EQ(l.label->GetName(), "");
    EXPECT_EQ(l.label->GetText(), "");
    // A missing Name or Content still loads as an empty string, but prints a trace naming what was
    // missing.
    EXPECT_NE(l.out.find("no Name"), std::string::npos) << l.out;
    EXPECT_NE(l.out.find("no Content"), std::string::npos) << l.out;
}

TEST(UIPageFileTest, KeyFramesReadTheirValuesAndDefaults) {
    Loaded l(R"(<Label Name="a" Content="" Width="40" Height="20" AnimSetNum="1">
                  <AnimationSet Name="in" KeyFrameNum="2">
                    <KeyFrame Time="0"/>
                    <KeyFrame Time="0.5" x="-7" y="9" Angle="12.5" Opacity="0.25" ScaleX="2" ScaleY="0.5"
                              OriginX="0" OriginY="1"/>
                  </AnimationSet>
                </Label>)");
    UIAnimation* a = l.label->GetAnimation();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->getCount(), 1);
    const UIAnimationSet* s = a->getSet(0);
    EXPECT_STREQ(s->getName(), "in");
    // The total time is the last frame's Time: 0.5 × 4096 = 2048.
    EXPECT_EQ(s->getTotalTime().raw(), 2048);
    // A set that was loaded but never played reports that it has ended.
    EXPECT_EQ(s->getState(), EASS_End);
    EXPECT_EQ(a->getActiveFlag(0), 1);
    const UIAnimationFrame& k0 = *s->getFrames()[0];
    EXPECT_EQ(k0.opacity.raw(), 0);  // no Opacity: transparent
    // A missing scale defaults to 1.0 (4096) and a missing origin to 0.5 (2048). A missing
    // position defaults to 0,0 with the control's 40x20 size.
    EXPECT_EQ(k0.scaleX.raw(), 4096);
    EXPECT_EQ(k0.scaleY.raw(), 4096);
    EXPECT_EQ(k0.originX.raw(), 2048);
    EXPECT_EQ(k0.positionSize, (UIPositionSize{0, 0, 40, 20}));
    const UIAnimationFrame& k1 = *s->getFrames()[1];
    // 12.5 × 4096 = 51200, 0.25 × 4096 = 1024, 2 × 4096 = 8192 and 0.5 × 4096 = 2048.
    EXPECT_EQ(k1.angle.raw(), 51200);
    EXPECT_EQ(k1.opacity.raw(), 1024);
    EXPECT_EQ(k1.scaleX.raw(), 8192);
    EXPECT_EQ(k1.scaleY.raw(), 2048);
    EXPECT_EQ(k1.originX.raw(), 0);
    EXPECT_EQ(k1.originY.raw(), 4096);
    EXPECT_EQ(k1.positionSize, (UIPositionSize{-7, 9, 40, 20}));
    // Reals round half away from zero into 20.12.
    Loaded r(R"(<L Name="a" Content="" AnimSetNum="1"><AnimationSet Name="n" KeyFrameNum="1">
                  <KeyFrame Angle="-0.0003662109375" Time="0.0001220703125"/></AnimationSet></L>)");
    const UIAnimationFrame& k = *r.label->GetAnimation()->getSet(0)->getFrames()[0];
    // -0.0003662109375 × 4096 = -1.5, which rounds to -2, and 0.0001220703125 × 4096 = 0.5, which
    // rounds to 1.
    EXPECT_EQ(k.angle.raw(), -2);
    EXPECT_EQ(k.keyTime.raw(), 1);
}

TEST(UIPageFileTest, SetCountsFromThePageAreBoundedByTheChildren) {
    const struct {
        const char* xml;
        int sets;  // -1: no animation
        const char* trace;
    } cases[] = {
        {R"(<L Name="a" Content="" AnimSetNum="0"><AnimationSet Name="s" KeyFrameNum="1"><KeyFrame/></AnimationSet></L>)",
         -1, nullptr},
        {R"(<L Name="a" Content="" AnimSetNum="-3"><AnimationSet Name="s" KeyFrameNum="1"><KeyFrame/></AnimationSet></L>)",
         -1, nullptr},
        {R"(<L Name="a" Content="" AnimSetNum="1000000"><AnimationSet Name="s" KeyFrameNum="1"><KeyFrame/></AnimationSet></L>)",
         1, nullptr},
        {R"(<L Name="a" Content="" AnimSetNum="1"><AnimationSet Name="s" KeyFrameNum="1"><KeyFrame/></AnimationSet>
               <AnimationSet Name="t" KeyFrameNum="1"><KeyFrame/></AnimationSet></L>)",
         1, nullptr},
        {R"(<L Name="a" Content="" AnimSetNum="2"><AnimationSet Name="s" KeyFrameNum="0"><KeyFrame/></AnimationSet>
               <AnimationSet Name="t" KeyFrameNum="1"><KeyFrame/></AnimationSet></L>)",
         1, nullptr},
        {R"(<L Name="a" Content="" AnimSetNum="2"><AnimationSet KeyFrameNum="1"><KeyFrame/></AnimationSet>
               <AnimationSet Name="t" KeyFrameNum="1"><KeyFrame/></AnimationSet></L>)",
         1, "has no Name: skipped"},
        {R"(<L Name="a" Content="" AnimSetNum="1"><AnimationSet Name="s" KeyFrameNum="4"/></L>)", 0,
         "has no key frame: skipped"},
        {R"(<L Name="a" Content="" AnimSetNum="1"><Other/></L>)", -1, nullptr},
    };
    for (const auto& k : cases) {
        Loaded l(k.xml);
        UIAnimation* a = l.label->GetAnimation();
        if (k.sets < 0) {
            EXPECT_EQ(a, nullptr) << k.xml;
        } else {
            ASSERT_NE(a, nullptr) << k.xml;
            EXPECT_EQ(a->getCount(), k.sets) << k.xml;
            EXPECT_LE(a->getCapacity(), 2) << k.xml;
        }
        if (k.trace != nullptr) {
            EXPECT_NE(l.out.find(k.trace), std::string::npos) << l.out;
        }
    }
}

TEST(UIPageFileTest, FrameCountsFromThePageKeepTheFramesRead) {
    // More frames announced than written: the two read are kept and played.
    Loaded l(R"(<L Name="a" Content="" AnimSetNum="1"><AnimationSet Name="s" KeyFrameNum="9">
                  <KeyFrame Time="0" x="0" Opacity="1"/><KeyFrame Time="1" x="10" Opacity="1"/></AnimationSet></L>)");
    const UIAnimationSet* s = l.label->GetAnimation()->getSet(0);
    EXPECT_EQ(s->getFrames().count(), 2);
    // The two frames give a total time of 1.0 (4096).
    EXPECT_EQ(s->getTotalTime().raw(), 4096);
    l.label->ActivateAnimation("s", 0);
    l.label->Update(Fixed::fromRaw(2048));
    // Half the time (2048) into a move from x 0 to x 10 puts the control at 5.
    EXPECT_EQ(l.label->GetCurFrameOffsetX(), 5);
    // Fewer announced than written: the rest are dropped.
    Loaded m(R"(<L Name="a" Content="" AnimSetNum="1"><AnimationSet Name="s" KeyFrameNum="1">
                  <KeyFrame Time="0"/><KeyFrame Time="1"/></AnimationSet></L>)");
    EXPECT_EQ(m.label->GetAnimation()->getSet(0)->getFrames().count(), 1);
    // Only the first frame is kept, at Time 0, so the total time is 0.
    EXPECT_EQ(m.label->GetAnimation()->getSet(0)->getTotalTime().raw(), 0);
}

TEST(UIPageFileTest, NegativeTimesAndOpacitiesOutOfRangeAreClamped) {
    Loaded l(R"(<L Name="a" Content="" AnimSetNum="1"><AnimationSet Name="s" KeyFrameNum="3">
                  <KeyFrame Time="-1" Opacity="1.5"/><KeyFrame Time="0.5" Opacity="-0.2"/>
                  <KeyFrame Time="1" Opacity="nan"/></AnimationSet></L>)");
    const UIAnimationFrameVector& f = l.label->GetAnimation()->getSet(0)->getFrames();
    // A Time of -1 is clamped to 0. Opacity 1.5 is clamped to 4096, -0.2 to 0, and "nan" to some
    // value in 0..4096.
    EXPECT_EQ(f[0]->keyTime.raw(), 0);
    EXPECT_EQ(f[0]->opacity.raw(), 4096);
    EXPECT_EQ(f[1]->opacity.raw(), 0);
    EXPECT_GE(f[2]->opacity.raw(), 0);
    EXPECT_LE(f[2]->opacity.raw(), 4096);
    EXPECT_NE(l.out.find("negative Time clamped"), std::string::npos) << l.out;
    EXPECT_NE(l.out.find("Opacity outside 0..1 clamped"), std::string::npos) << l.out;
    // Playing the clamped frames passes the opacity checks.
    l.label->ActivateAnimation("s", 1);
    // Six steps of 900 give 5400 raw, which runs past the 4096 total, to the end of the set.
    for (int i = 0; i < 6; ++i) l.label->Update(Fixed::fromRaw(900));
}

TEST(UIPageFileTest, ActivationPlaysTheNamedSetsOnTheControl) {
    Loaded l(R"(<L Name="a" Content="" Width="10" Height="10" AnimSetNum="2">
                  <AnimationSet Name="in" KeyFrameNum="2"><KeyFrame Time="0" Opacity="0"/><KeyFrame Time="1" Opacity="1"/></AnimationSet>
                  <AnimationSet Name="out" KeyFrameNum="1"><KeyFrame Time="0" Opacity="1" x="50"/></AnimationSet></L>)");
    UIStatic& c = *l.label;
    // Before any play, the set counts as ended but not as just ended.
    EXPECT_FALSE(c.IsAnimationJustEnd("in"));
    EXPECT_TRUE(c.IsAnimationEnd("in"));
    c.ActivateAnimation("in", 0);
    c.Update(Fixed::fromRaw(1024));
    // 1024 is a quarter of the way up a 0-to-1 opacity ramp, and the render object carries the
    // same raw value.
    EXPECT_EQ(c.GetCurFrameOpacity().raw(), 1024);
    EXPECT_EQ(c.getRenderObject().opacity, 1024);
    EXPECT_FALSE(c.IsAnimationEnd("in"));
    // This brings the time to 4096, the set's end, so the set reports that it has just ended. One
    // more tick clears that flag while the set stays ended.
    c.Update(Fixed::fromRaw(3072));
    EXPECT_TRUE(c.IsAnimationJustEnd("in"));
    c.Update(Fixed::fromRaw(1));
    EXPECT_FALSE(c.IsAnimationJustEnd("in"));
    EXPECT_TRUE(c.IsAnimationEnd("in"));
    // A control with no animation answers false to both questions, even after an activation call.
    UIStatic plain(nullptr);
    plain.ActivateAnimation("in", 1);
    EXPECT_FALSE(plain.IsAnimationJustEnd("in"));
    EXPECT_FALSE(plain.IsAnimationEnd("in"));
}

TEST(UIPageFileTest, PicturePaths) {
    const std::string long99 = std::string(89, 'a');  // "UITexture/" + 89 = 99
    const struct {
        const char* name;
        bool first;
        size_t max;
        bool ok;
        std::string path;
    } cases[] = {
        {"btn.tga", false, kImagePictureMax, true, "UITexture/btn"},
        {"btn.big.tga", false, kImagePictureMax, true, "UITexture/btn.big"},
        {"btn.big.tga", true, kImageButtonPictureMax, true, "UITexture/btn"},
        {"Menu/bg.udi", false, kCoverPictureMax, true, "Menu/bg"},
        {"noext", false, kImagePictureMax, true, "UITexture/noext"},
        {"", false, kImagePictureMax, false, ""},
        {nullptr, false, kImagePictureMax, false, ""},
    };
    for (const auto& k : cases) {
        std::string out = "stale";
        EXPECT_EQ(UIMakePicturePath(k.name, k.first, k.max, out), k.ok);
        EXPECT_EQ(out, k.path);
    }
    std::string out;
    const struct {
        size_t max;
    } limits[] = {{kImageButtonPictureMax}, {kCoverPictureMax}, {kImagePictureMax}};
    for (const auto& lim : limits) {
        // With first true the ".tga" is cut off, and the 10-character "UITexture/" is added. So
        // max - 10 letters fill exactly max characters, while max - 9 letters would need max + 1
        // characters, which fails and leaves out empty.
        const std::string fits = std::string(lim.max - 10, 'p') + ".tga";
        const std::string over = std::string(lim.max - 9, 'p') + ".tga";
        qzk_test::captureStdout([&] {
            EXPECT_TRUE(UIMakePicturePath(fits.c_str(), true, lim.max, out));
            EXPECT_EQ(out.size(), lim.max);
            EXPECT_FALSE(UIMakePicturePath(over.c_str(), true, lim.max, out));
            EXPECT_EQ(out, "");
        });
    }
    // 89 letters plus "UITexture/" is exactly 99 characters, which fits a limit of 99.
    EXPECT_TRUE(UIMakePicturePath(long99.c_str(), true, 99, out));
}

TEST(UIPageFileTest, IntegersAndBooleans) {
    TiXmlDocument doc;
    doc.Parse(R"(<E a="12" b="x" c="-4" t="True" f="TRUE"/>)");
    const TiXmlElement* e = doc.RootElement();
    // A value that is not a number, or an absent attribute, gives the default. UIReadTrue accepts
    // only "True", not "TRUE".
    EXPECT_EQ(UIReadInt(e, "a", -1), 12);
    EXPECT_EQ(UIReadInt(e, "b", -1), -1);
    EXPECT_EQ(UIReadInt(e, "c", 0), -4);
    EXPECT_EQ(UIReadInt(e, "none", 7), 7);
    EXPECT_TRUE(UIReadTrue(e, "t"));
    EXPECT_FALSE(UIReadTrue(e, "f"));
    EXPECT_FALSE(UIReadTrue(e, "none"));
    // The integer 12 read as a real is 12 << 12 in 20.12. A value that is not a number gives the
    // default, Fixed(3).
    EXPECT_EQ(UIReadReal(e, "a", 0).raw(), 12 << 12);
    EXPECT_EQ(UIReadReal(e, "b", Fixed(3)).raw(), 3 << 12);
}

}  // namespace
