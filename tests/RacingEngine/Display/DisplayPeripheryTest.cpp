// The display layer's periphery: the 16-bit colour conversion, the software
// render target and the texture leak reports written into a temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "RacingEngine/Display/ColorFormats.h"
#include "RacingEngine/Display/RenderTarget.h"
#include "RacingEngine/Display/TextureLeakDetector.h"
#include "tests/Support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Checks the R4G4B4 conversion from B5G5R5 over a grid of channel values, the software
// RenderTarget's initial fill, bounds assertions and borrowed buffers, and the texture leak
// detector's report folders and files. The leak tests make a temporary folder the current
// directory, because the detector writes its "tld" tree relative to it. TearDown terminates the
// detector before restoring the old directory.
TEST(ColorFormats, R4G4B4KeepsTheTopFourBitsOfEachChannel) {
    // Reference from the channels: 5-bit value c becomes c >> 1.
    for (uint32_t r = 0; r < 32; r += 3)
        for (uint32_t g = 0; g < 32; g += 5)
            for (uint32_t b = 0; b < 32; b += 7)
                for (uint32_t opaque : {0u, 1u}) {
                    // Red sits in bits 0-4, green in bits 5-9, blue in bits 10-14 and the opacity
                    // flag in bit 15. For example, r 30, g 30 and b 28 expect 0x0FFE.
                    ColorB5G5R5 in{uint16_t(r | g << 5 | b << 10 | opaque << 15)};
                    ColorR4G4B4 out;
                    out.SetColor(in);
                    // The opacity bit is dropped, and red moves up to bits 8-11.
                    EXPECT_EQ(out.mValue, uint16_t((r >> 1) << 8 | (g >> 1) << 4 | (b >> 1))) << r << " " << g << " " << b;
                }
    ColorR4G4B4 white;
    white.SetColor(ColorB5G5R5::sWhite);
    EXPECT_EQ(white.mValue, 0x0FFF);
}

TEST(RenderTargetTest, BuffersAndPixels) {
    RenderTarget t(4, 3, 2);
    // The first 4 x 3 = 12 entries start at 0xFFFF, and the following 8 entries read 0x8000.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(t.getPixels()[i].mValue, i < 12 ? 0xFFFF : 0x8000) << i;
    t.SetPixel(3, 2, ColorB5G5R5{0x801F});
    // Rows are width-long and laid out one after another, so pixel (3,2) is index 2 x 4 + 3 = 11.
    EXPECT_EQ(t.getPixels()[11].mValue, 0x801F);
    // An x equal to the width, or a y equal to the height, trips the bounds assertion and ends the
    // process.
    EXPECT_DEATH(t.SetPixel(4, 0, ColorB5G5R5::sBlack), "inX>=0 && inX<mWidth && inY>=0 && inY<mHeight");
    EXPECT_DEATH(t.SetPixel(0, 3, ColorB5G5R5::sBlack), "inX>=0 && inX<mWidth && inY>=0 && inY<mHeight");
    ColorB5G5R5 mine[2] = {};
    {
        // This target runs over the caller's two-pixel buffer, with false marking it as not owned,
        // so its writes land straight in mine.
        RenderTarget borrowed(2, 1, mine, Boolean(false));
        borrowed.SetPixel(1, 0, ColorB5G5R5::sWhite);
    }
    EXPECT_EQ(mine[1].mValue, 0xFFFF) << "a borrowed buffer outlives the target";
}

class LeakReportTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The old directory is kept so TearDown can put the process-wide current directory back
        // before the temporary folder is removed.
        old = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        TLD_Terminate();
        fs::current_path(old);
        TempFolderTest::TearDown();
    }
    fs::path old;
};

TEST_F(LeakReportTest, ReportsListTheNamesRegisteredSinceTheSnapshot) {
    // With report_1 already present, Init takes the next free number, report_2.
    fs::create_directories("tld/report_1");
    TLD_Init();
    EXPECT_EQ(TLD_GetReportFolder(), "tld/report_2");
    EXPECT_TRUE(fs::is_directory("tld/report_2"));
    std::string out = qzk_test::captureStdout([] {
        TLD_Register("sky");
        TLD_Snapshot();
        TLD_Register("kart");
        TLD_Register("wheel");
        TLD_Unregister("wheel");
        TLD_Unregister("none");
    });
    // The snapshot message has no newline, and unregistering an unknown name prints nothing.
    EXPECT_EQ(out,
              "[TLD] Register texture: sky\n[TLD] Snapshot created.[TLD] Register texture: kart\n"
              "[TLD] Register texture: wheel\n[TLD] Unregister texture: wheel\n");
    qzk_test::captureStdout([] { TLD_SaveReport("src/game/Track.cpp"); });
    const std::string report = qzk_test::readFile("tld/report_2/tld(1)_Track_1.txt");
    EXPECT_EQ(report.rfind("Texture Leak Detector Report\n", 0), 0u) << report;
    // Only kart is listed: sky was registered before the snapshot, and wheel was unregistered.
    EXPECT_NE(report.find("Detected texture leak(s) are listed below:\nkart\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("sky"), std::string::npos);
    // The session closed: no snapshot is left.
    qzk_test::captureStdout([] { TLD_SaveReport("noslash"); });
    EXPECT_NE(qzk_test::readFile("tld/report_2/tld(0)_report_1.txt").find("(No snapshot available)"),
              std::string::npos);
    qzk_test::captureStdout([] {
        TLD_Snapshot();
        // A fresh snapshot with nothing registered since gives a report with no leaks. The name
        // keeps only "b" from "a/b.c.d".
        TLD_SaveReport("a/b.c.d");
    });
    EXPECT_NE(qzk_test::readFile("tld/report_2/tld(1)_b_1.txt").find("(No texture leaks detected)"), std::string::npos);
}

TEST_F(LeakReportTest, AReportThatCannotBeOpenedIsSkipped) {
    // Opening a report under a missing folder returns null.
    EXPECT_EQ(TLD_CreateReport("missing/folder/report.txt"), nullptr);
    TLD_Init();
    // The report folder is removed after Init, so SaveReport cannot open its file. It still closes
    // the session and does not recreate the folder.
    fs::remove_all("tld");
    std::string out = qzk_test::captureStdout([] {
        TLD_Snapshot();
        TLD_SaveReport("x/y.cpp");
    });
    EXPECT_NE(out.find("[TLD] Snapshot session closed."), std::string::npos) << out;
    EXPECT_FALSE(fs::exists("tld"));
}

}  // namespace
