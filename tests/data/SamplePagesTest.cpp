// The sample title's user-interface pages as the GUI reads them from the
// title's "Data/ui.waf": each loads with the controls and animations the
// game looks for, and its pictures are in the archive.
#include <gtest/gtest.h>

#include <filesystem>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIImage.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class SamplePagesTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        const fs::path ui = fs::path(qzk_test::binaryDir()) / "title/Data/ui.waf";
        archive = waf_archive_open(ui.c_str(), 0);
        ASSERT_NE(archive, nullptr) << "build the sample title first (target sample_title)";
        XGUI::SetUIArchive(archive);
    }
    void TearDown() override {
        page.RemoveAllControls();
        XGUI::SetUIArchive(nullptr);
        if (archive != nullptr) waf_archive_close(archive);
        GLTextureManager::destroy();
    }
    waf_archive* archive = nullptr;
    XGUI::UIDialog page;
};

}  // namespace

// The badge popup: the game writes into "Instruction" and closes the popup
// when the page's "in" animation has ended, so "in" must end.
TEST_F(SamplePagesTest, TheBadgePopupHasItsLineAndAnEndingInAnimation) {
    ASSERT_TRUE(page.Load("menu_badges_popup.xml"));
    XGUI::UIControl* line = page.GetControl("Instruction");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetType(), XGUI::UI_TYPE_STATIC);
    auto* panel = dynamic_cast<XGUI::UIImage*>(page.GetControl("panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->GetImageData().texture(), nullptr);
    ASSERT_TRUE(page.IsAnimationExist("in"));
    page.ActiveAnimation("in", false);
    EXPECT_FALSE(page.IsAnimationEnd("in"));
    int frames = 0;
    for (; frames < 600 && !page.IsAnimationEnd("in"); ++frames) page.OnUpdate(Fixed::fromRaw(137));
    EXPECT_TRUE(page.IsAnimationEnd("in"));
    EXPECT_GT(frames, 30);   // it is seen for a while
    EXPECT_LT(frames, 150);  // and goes within five seconds
}
