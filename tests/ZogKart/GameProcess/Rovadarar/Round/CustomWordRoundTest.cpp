// A whole garage round on a custom word list, one case per garage level
// and per pattern of misses: the start notice holds the nuts' sparkle and
// the word's recording, each letter's question is laid out in three labels
// (before the blank, the blank, after it) at the places the font's widths
// give, misses and right taps are logged with question id 0, a miss is
// answered by the word's recording after the first and by the letter's hint
// after the second, the run of right answers and the word's completion
// follow the misses, and the first letter's question label follows the
// list's own level (1), not the garage's.
#include <set>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/XGUI/UIImageButton.h"
#include "General/XGUI/UIStatic.h"
#include "Platform/Cyo.h"
#include "ZogKart/GameObjects/PlayerProfile/CyoData.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "tests/General/RenderSystem/FontFixtures.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/ZogKart/GameProcess/Rovadarar/Round/RoundBench.h"

namespace round_test {
namespace {

using Names = std::vector<std::string>;

// The word of the list, its recording's file and the sample page's question
// label's y.
const char kWord[] = "mow";
const char kRecording[] = "mow_word.ogg";
const int kLabelY = 8;

// Each letter's three labels: the question label (text before the blank, x),
// the blank's x and the label after it (x, text). The sample page's question
// label spans x 60 to 260, centred.
struct Layout {
    const char* before;
    int labelX;
    int blankX;
    int afterX;
    const char* after;
};
const Layout kLayouts[3] = {
    // "___" (21 px) centred: 60 + (200 - 21) / 2 = 149, where its blank
    // lies; the label after it one blank (7 px) on.
    {"___", 149, 149, 156, "__"},
    // "m": d = (13 - 7) / 2 = 3; label 149 - 3 = 146; blank 146 + 13 - 3 =
    // 156; after 156 + 3 + 7 = 166.
    {"m", 146, 156, 166, "_"},
    // "mo": d = (9 - 7) / 2 = 1; label 146 - 1 = 145; blank 145 + 22 - 1 =
    // 166; after 166 + 1 + 7 = 174 (the blank is the last letter).
    {"mo", 145, 166, 174, nullptr}};
// The notice's time on screen.
const fx32 kNoticeTime = 4 * kSecond;
// The run of right answers the player brings into the round.
const int32_t kRunBefore = 4;

struct CustomCase {
    int level;                // the garage curriculum's level
    std::vector<int> misses;  // wrong taps before the right one, per letter
};

class CustomWordRoundTest : public RoundBench, public ::testing::WithParamInterface<CustomCase> {
protected:
    CustomWordRoundTest() {
        extraCues = {{"h_BN_SpellTheWord_1", "spell.wav"},
                     {"lettervoicem", "lettervoicem.wav"},
                     {"lettervoiceo", "lettervoiceo.wav"},
                     {"lettervoicew", "lettervoicew.wav"}};
    }

    // A font of the question's measures in every font slot: "_" advances 7
    // pixels, "m" 13, "o" 9, "w" 11, other characters 8; no spacing.
    void loadFont() {
        const std::string bin = fontfix::measuringFont(
            13, 20, 1,
            [](unsigned char ch) {
                return ch == '_' ? 7 : ch == 'm' ? 13 : ch == 'o' ? 9 : ch == 'w' ? 11 : 8;
            },
            0);
        const std::filesystem::path fonts = ui->folder.path() / "fonts";
        ASSERT_TRUE(qzk_test::writeFile(fonts / "measure.bin", bin));
        ASSERT_TRUE(qzk_test::writeFile(fonts / "measure_page.tga", picfix::solidTga(4, 4, qzk_test::kWhite)));
        ASSERT_EQ(qzk_test::runTool("qzk_waf", "pack " + qzk_test::shellQuote(ui->folder.file("fonts.waf")) + " " +
                                                   qzk_test::shellQuote(fonts.string()) + " --level 1"),
                  0);
        fontArchive = waf_archive_open(ui->folder.file("fonts.waf").c_str(), 0);
        ASSERT_NE(fontArchive, nullptr);
        std::vector<FontInitParam> table(XFontManager::kFontCount, FontInitParam{"m", "measure.bin", "measure_page"});
        qzk_test::captureStdout(
            [&] { XFontManager::instance()->initialize(fontArchive, table.data(), XFontManager::kFontCount); });
    }
    void TearDown() override {
        RoundBench::TearDown();
        if (fontArchive != nullptr) waf_archive_close(fontArchive);
    }
    waf_archive* fontArchive = nullptr;

    // The files started since the log was cleared that tell a miss's answer.
    static Names answerFiles() {
        static const std::set<std::string> told = {
            "h_BROM_WA.wav", "h_BN_TryAgain_3.wav", "h_BN_TryAnotherOne_3.wav", "spell.wav",       kRecording,
            kHintSound,      "lettervoicem.wav",    "lettervoiceo.wav",         "lettervoicew.wav"};
        Names out;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start)) {
            const std::string file = std::filesystem::path(e.path).filename().string();
            if (told.count(file) != 0) out.push_back(file);
        }
        return out;
    }
    Names questionLog() const {
        Names out;
        for (const std::string& c : log.calls())
            if (c.rfind("Question", 0) == 0) out.push_back(c);
        return out;
    }
    static std::string logLine(int type, const std::string& answer) {
        return "Question type: " + std::to_string(type) + " questionID: 0 params:  answer: " + answer + " time: 0";
    }
};

TEST_P(CustomWordRoundTest, ARoundSpellsTheWordLetterByLetter) {
    const CustomCase& c = GetParam();
    const std::string word = kWord;
    ASSERT_EQ(c.misses.size(), word.size());
    const std::string recording = path(std::string("words/") + kRecording);
    ASSERT_TRUE(qzk_test::writeTone(recording, 0.05));
    LTM::CCyo::SetList(1, "list-mow", 2, {{"Mow", recording, 0}});
    build();
    loadFont();
    PlayerStatistic& stats = rec<PlayerStatistic>();
    stats.value<int32_t>(PlayerStatistic::CURRENT_CA_RUN) = kRunBefore;
    stats.value<int32_t>(PlayerStatistic::LONGEST_CA_RUN) = kRunBefore;
    qzk_test::captureStdout([&] { CurriculumEnv::manager().setHackLevels(5, c.level, 1); });
    enter();
    ASSERT_TRUE(objects()->IsCyoMode());
    // The round asks the list's own curriculum, which has no levels of its
    // own: it stays at level 1 whatever the garage's level is.
    ASSERT_EQ(CurriculumEnv::manager().GetCurriculum(GADGET_GARAGE)->getLevelId(), c.level);
    ASSERT_EQ(objects()->GetCurriculum()->getLevelId(), 1);
    Converyor* belt = objects()->GetConveyor();

    // The notice first: no sparkle, no question while it is up (4 s and its
    // fades); then both at once.
    fx32 noticeUp = 0;
    bool sawNotice = false;
    int sparkledUnder = 0;
    int askedUnder = 0;
    ASSERT_TRUE(runUntil([&] {
        if (page()->IsWaitingForNotice()) {
            sawNotice = sawNotice || stack().size() == 2;
            sparkledUnder += belt->isLugnutSparking() ? 1 : 0;
            askedUnder += startedCount("spell.wav");
            noticeUp += kFrame;
            return false;
        }
        return noticeUp > 0;
    }));
    EXPECT_TRUE(sawNotice);
    EXPECT_EQ(sparkledUnder, 0) << "frames of sparkle under the notice";
    EXPECT_EQ(askedUnder, 0) << "the question asked under the notice";
    EXPECT_GE(noticeUp, kNoticeTime);
    frames(2);
    EXPECT_TRUE(belt->isLugnutSparking());
    EXPECT_EQ(startedCount("spell.wav"), 1);
    ASSERT_TRUE(runUntil([&] { return startedCount(kRecording) == 1; }, 60)) << "the word's recording after the notice";

    // Each letter: the labels as laid out, the misses, the right tap.
    for (size_t q = 0; q < word.size(); ++q) {
        SCOPED_TRACE("letter " + std::to_string(q));
        ASSERT_TRUE(untilWaiting());
        XGUI::UIStatic* label = objects()->GetQuestionLabel();
        XGUI::UIStatic* blank = objects()->GetAnswerLabel(0);
        XGUI::UIStatic* after = objects()->GetAnswerLabel(1);
        const Layout& at = kLayouts[q];
        EXPECT_EQ(label->GetText(), at.before);
        EXPECT_EQ(label->GetPosX(), at.labelX);
        EXPECT_EQ(blank->GetText(), "_");
        EXPECT_EQ(blank->GetPosX(), at.blankX);
        EXPECT_EQ(blank->GetPosY(), kLabelY);
        EXPECT_EQ(after->GetPosX(), at.afterX);
        EXPECT_EQ(after->GetPosY(), kLabelY);
        if (at.after != nullptr) {
            EXPECT_EQ(after->GetText(), at.after);
            EXPECT_TRUE(after->isVisible());
        }
        // The first letter's masked word would show from level 3 on; the
        // list's level 1 keeps it hidden. Later letters always show what
        // has been spelled.
        EXPECT_EQ(label->isVisible(), q > 0) << "garage level " << c.level;
        EXPECT_TRUE(objects()->IsHintLetterShown()) << "the blank blinks";

        const char letter = word[q];
        const size_t logged = questionLog().size();
        Names expectedLog;
        for (int miss = 1; miss <= c.misses[q]; ++miss) {
            SCOPED_TRACE("miss " + std::to_string(miss));
            XGUI::UIImageButton* wrong = nut(false);
            ASSERT_NE(wrong, nullptr);
            expectedLog.push_back(logLine(2, wrong->GetText()));
            Platform::Audio::clearLog();
            tap(wrong);
            frame();
            EXPECT_EQ(stats.value<int32_t>(PlayerStatistic::CURRENT_CA_RUN), 0) << "a miss ends the run";
            ASSERT_TRUE(untilWaiting());
            // After the first miss the word is asked again, after the
            // second its letter is given.
            const Names hint = miss == 1 ? Names{"spell.wav", kRecording}
                                         : Names{kHintSound, std::string("lettervoice") + letter + ".wav"};
            Names expected = {"h_BROM_WA.wav", miss == 1 ? "h_BN_TryAgain_3.wav" : "h_BN_TryAnotherOne_3.wav"};
            expected.insert(expected.end(), hint.begin(), hint.end());
            EXPECT_EQ(answerFiles(), expected);
        }
        if (c.misses[q] < 2) expectedLog.push_back(logLine(0, std::string(1, letter)));
        XGUI::UIImageButton* right = nut(true);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->GetText(), std::string(1, letter));
        tap(right);
        frame();
        const Names lines = questionLog();
        EXPECT_EQ(Names(lines.begin() + static_cast<long>(logged), lines.end()), expectedLog);
        EXPECT_EQ(objects()->GetWrongTries(), c.misses[q]);
        ASSERT_TRUE(runUntil([&] {
            return inFlow(RovaDararEndFlow::mTypeInfo) || inBonus() ||
                   (inFlow(RovaDararBeforeGameFlow::mTypeInfo) &&
                    objects()->GetQuestionIndex() == static_cast<int>(q) + 1);
        }));
    }
    ASSERT_TRUE(runUntil([&] { return inBonus(); }, 900));

    // The word counts as spelled unless its last letter took two misses;
    // a spelled word adds the curriculum's quick count (none here) to the
    // run, which any miss had ended.
    bool anyMiss = false;
    for (int m : c.misses) anyMiss = anyMiss || m > 0;
    EXPECT_EQ(rec<CyoData>().getCompleteCount(0), c.misses.back() < 2 ? 1 : -1);
    EXPECT_EQ(stats.value<int32_t>(PlayerStatistic::CURRENT_CA_RUN), anyMiss ? 0 : kRunBefore);
    EXPECT_EQ(stats.value<int32_t>(PlayerStatistic::LONGEST_CA_RUN), kRunBefore);
}

INSTANTIATE_TEST_SUITE_P(LevelsAndMisses, CustomWordRoundTest,
                         ::testing::Values(CustomCase{1, {0, 1, 2}}, CustomCase{2, {2, 0, 1}}, CustomCase{3, {1, 2, 0}},
                                           CustomCase{4, {0, 0, 0}}));

}  // namespace
}  // namespace round_test
