// The launch quiz's grid of candidates over a fixture curriculum of the quiz
// gadget and a small bad-word list, with the random generator seeded: the
// right answers in their rows, the answered-letter labels, digits at level
// 1, letters in the curriculum's case at levels 2 to 4, the words ruled
// out in the third column and by the list (checked on the finished grid
// against the list itself), and a list that rules out every letter.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIStatic.h"
#include "Platform/OpenGLConfig.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/LightBubble.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/QuizControls.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightAnswerGrid.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightCAChars.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/General/XGUI/PageFixture.h"
#include "tests/Support/Services.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumEnv.h"

namespace {

using namespace curriculum_test;

// Every bubble slot of a four-column tower and four answered letters.
std::string towerPage() {
    std::string page = "<Page>";
    int id = 0;
    for (int slot = 1; slot <= 12; ++slot) {
        const std::string n = std::to_string(slot);
        const std::string x = std::to_string(20 * slot), i0 = std::to_string(id++), i1 = std::to_string(id++),
                          i2 = std::to_string(id++);
        page +=
            "<Image Name=\"circle" + n + "\" Id=\"" + i0 + "\" x=\"" + x + "\" y=\"10\" Width=\"16\" Height=\"16\"/>";
        page +=
            "<Image Name=\"light" + n + "\" Id=\"" + i1 + "\" x=\"" + x + "\" y=\"10\" Width=\"16\" Height=\"16\"/>";
        page += "<Label Name=\"char" + n + "\" Id=\"" + i2 + "\" x=\"" + x +
                "\" y=\"10\" Width=\"16\" Height=\"16\" Content=\"\"/>";
    }
    page += "<Grid Name=\"cachars\" Id=\"" + std::to_string(id) + "\" x=\"0\" y=\"200\" Width=\"200\" Height=\"20\">";
    for (int k = 0; k < 4; ++k)
        page += "<Label Name=\"ca" + std::to_string(k) + "\" Id=\"" + std::to_string(k) + "\" x=\"" +
                std::to_string(30 * k) + "\" y=\"0\" Width=\"20\" Height=\"20\" Content=\"\"/>";
    return page + "</Grid></Page>";
}

std::string badWordList(const std::vector<std::string>& words) {
    std::string xml = "<BadWordList>";
    for (const std::string& w : words)
        xml += "<Word length=\"" + std::to_string(w.size()) + "\" Content=\"" + w + "\"/>";
    return xml + "</BadWordList>";
}

bool lower(char c) { return static_cast<unsigned char>(c) > 0x60; }
char low(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The quiz curriculum: level 1 upper-case letters with generated wrong
// letters, level 2 letters against letters, levels 3 and 4 words.
std::map<std::pair<int, int>, std::string> quizLevels() {
    return {
        {{1, 1}, subLevel(answerSet("True", 1, {"A", "B", "C", "D", "E"}) + answerSet("False", 5, {}))},
        {{1, 2}, subLevel(answerSet("True", 3, {"b"}) + answerSet("False", 3, {"p"}))},
        {{1, 3}, subLevel(answerSet("True", 7, {"cat", "dog", "sun", "hat"}) + answerSet("False", 5, {}))},
        {{1, 4}, subLevel(answerSet("True", 7, {"fish", "frog", "crab", "shell"}) + answerSet("False", 5, {}))},
    };
}

class AnswerGridTest : public CurriculumEnv {
protected:
    // A GL context for the bubbles' pictures.
    void SetUp() override {
        CurriculumEnv::SetUp();
        pictures.clearAtEnd<GLTextureManager>();  // made by the first picture loaded
        gl = std::make_unique<VeskOpenGLConfig>(4, 12);
        ASSERT_TRUE(gl->IsValid());
    }
    void TearDown() override {
        grid.reset();
        letters.reset();
        page.reset();
        pictures.stopAll();
        ui.close();
        Random::sSeed(0);
        gl.reset();
        CurriculumEnv::TearDown();
    }
    Curriculum& start(const std::map<std::pair<int, int>, std::string>& levels, int level,
                      const std::vector<std::string>& badWords) {
        writeCurriculum(document(levels));
        startManager();
        Curriculum* c = manager().GetCurriculum(GADGET_STAGING_LIGHT);
        EXPECT_NE(c, nullptr);
        c->setLevelId(level);
        EXPECT_TRUE(BadWordFilter::sInstance()->loadText(badWordList(badWords)));
        if (page == nullptr) {
            ui.page("tower.xml", towerPage());
            // The bubbles' pictures: a missing picture is reported once per
            // program run, and the widgets' own test counts that report.
            for (const char* name :
                 {"staging_light_launch_color1", "forbid", "staging_light_launch_06", "staging_light_launch_08b"})
                ui.put(std::string("UITextureOutOfPage/staging_light/") + name + ".tga",
                       picfix::solidTga(38, 38, qzk_test::Rgba{90, 90, 90, 255}));
            ui.pack();
            page = std::make_unique<XGUI::UIDialog>();
            EXPECT_TRUE(page->Load("tower.xml"));
        }
        return *c;
    }
    // A new grid over the page, built with the generator seeded and the
    // curriculum reset.
    void build(Curriculum& c, int questions, unsigned seed) {
        grid.reset();
        Random::sSeed(seed);
        c.reset();
        letters = std::make_unique<StagingLightCAChars>(dynamic_cast<XGUI::UIContainer*>(page->GetControl("cachars")));
        grid = std::make_unique<StagingLightAnswerGrid>(&c, page.get(), questions, letters.get());
        Random::sSeed(seed);
        grid->initAnswers();
    }
    // The right bubbles' letters, column by column.
    std::string rightLetters() const {
        std::string out;
        for (int col = 0; col < grid->questionCount(); ++col) out += at(rightRow(col), col);
        return out;
    }
    char at(int row, int column) const { return grid->rowAnswers()[row][column]; }
    int rightRow(int column) const {
        int found = -1;
        for (int r = 0; r < 3; ++r) {
            LightBubble* b = grid->bubble(column + grid->questionCount() * r);
            EXPECT_NE(b, nullptr);
            if (b != nullptr && b->IsCorrect() != 0) {
                EXPECT_EQ(found, -1) << "two right bubbles in column " << column;
                found = r;
            }
        }
        EXPECT_NE(found, -1) << "no right bubble in column " << column;
        return found;
    }
    std::string label(int column) const { return letters->label(column)->GetText(); }

    std::unique_ptr<VeskOpenGLConfig> gl;
    qzk_test::Services pictures;  // the GL modules, deleted with the context
    pagefix::UIArchiveFixture ui;
    std::unique_ptr<XGUI::UIDialog> page;
    std::unique_ptr<StagingLightCAChars> letters;
    std::unique_ptr<StagingLightAnswerGrid> grid;
};

TEST_F(AnswerGridTest, LevelOneGivesDistinctDigitsDownEachColumnAndCommaLabels) {
    Curriculum& c = start(quizLevels(), 1, {"poo"});
    for (unsigned seed = 1; seed <= 60; ++seed) {
        c.setLevelId(1);
        build(c, 3, seed);
        // Three successive items of the level: distinct letters A to E.
        const std::string rights = rightLetters();
        EXPECT_EQ(std::set<char>(rights.begin(), rights.end()).size(), 3u) << rights;
        for (char r : rights) EXPECT_TRUE(r >= 'A' && r <= 'E') << rights;
        ASSERT_EQ(grid->rowAnswers().size(), 3u);
        for (int col = 0; col < 3; ++col) {
            const int right = rightRow(col);
            std::set<char> seen;
            for (int r = 0; r < 3; ++r) {
                seen.insert(at(r, col));
                if (r == right) continue;
                EXPECT_TRUE(at(r, col) >= '1' && at(r, col) <= '9') << at(r, col);
            }
            EXPECT_EQ(seen.size(), 3u) << "seed " << seed << " column " << col;
        }
        EXPECT_EQ(label(0), (std::string{rights[0], ','}));
        EXPECT_EQ(label(1), (std::string{rights[1], ','}));
        EXPECT_EQ(label(2), std::string{rights[2]});
        EXPECT_EQ(grid->bubble(9), nullptr);
    }
}

// A digit as the right answer at level 1: no made-up digit repeats it, not
// even above it in the column (two bubbles would then show the right
// answer, one of them counted wrong).
TEST_F(AnswerGridTest, LevelOneNeverRepeatsADigitRightAnswer) {
    std::map<std::pair<int, int>, std::string> levels = quizLevels();
    levels[{1, 1}] = subLevel(answerSet("True", 3, {"3"}) + answerSet("False", 3, {"4"}));
    Curriculum& c = start(levels, 1, {"poo"});
    int belowWrong = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        build(c, 3, seed);
        for (int col = 0; col < 3; ++col) {
            const int right = rightRow(col);
            ASSERT_EQ(at(right, col), '3');
            belowWrong += right > 0;
            for (int r = 0; r < 3; ++r)
                if (r != right) EXPECT_NE(at(r, col), '3') << "seed " << seed << " column " << col << " row " << r;
        }
    }
    EXPECT_GT(belowWrong, 200);
}

TEST_F(AnswerGridTest, LevelTwoRepeatsOneLetterAndLevelThreeAndFourHaveNoCommas) {
    std::map<std::pair<int, int>, std::string> levels = quizLevels();
    levels[{1, 2}] = subLevel(answerSet("True", 3, {"b", "d", "m"}) + answerSet("False", 3, {"p", "q", "n"}));
    Curriculum& c = start(levels, 2, {"poo"});
    std::set<char> letters2;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        build(c, 3, seed);
        const std::string rights = rightLetters();
        ASSERT_EQ(rights.size(), 3u);
        EXPECT_TRUE(rights[0] == rights[1] && rights[1] == rights[2]) << rights;
        EXPECT_NE(std::string("bdm").find(rights[0]), std::string::npos) << rights;
        letters2.insert(rights[0]);
        EXPECT_EQ(label(0), (std::string{rights[0], ','}));
        EXPECT_EQ(label(1), (std::string{rights[0], ','}));
        EXPECT_EQ(label(2), std::string(1, rights[0]));
    }

    c.setLevelId(3);
    build(c, 3, 7);
    // The letters of one word, in order.
    const std::string words3 = rightLetters();
    EXPECT_TRUE(words3 == "cat" || words3 == "dog" || words3 == "sun" || words3 == "hat") << words3;
    for (int col = 0; col < 3; ++col) EXPECT_EQ(label(col), std::string(1, words3[col]));

    c.setLevelId(4);
    build(c, 4, 7);
    ASSERT_EQ(grid->rowAnswers()[0].size(), 4u);
    const std::string words4 = rightLetters();
    EXPECT_TRUE(words4 == "fish" || words4 == "frog" || words4 == "crab" || words4 == "shel") << words4;
    for (int col = 0; col < 4; ++col) EXPECT_EQ(label(col), std::string(1, words4[col]));
    EXPECT_NE(grid->bubble(11), nullptr);
}

// The case of the made-up letters follows the case of the curriculum's own
// wrong answers (generated ones take the other case of an upper- or
// lower-case set; listed ones their own; spelled words give lower-case
// wrong letters).
TEST_F(AnswerGridTest, MadeUpLettersTakeTheCaseOfTheCurriculumsWrongAnswers) {
    const struct {
        const char* what;
        int kind;
        std::vector<std::string> rights;
        int wrongKind;
        std::vector<std::string> wrongs;
        bool upper;
    } cases[] = {
        {"upper-case right, generated lower-case wrong", 1, {"B", "C", "D", "F"}, 5, {}, false},
        {"upper-case right, listed upper-case wrong", 1, {"B", "C", "D", "F"}, 3, {"P", "Q"}, true},
        {"lower-case right, generated upper-case wrong", 2, {"b", "c", "d", "f"}, 5, {}, true},
        {"lower-case right, listed lower-case wrong", 2, {"b", "c", "d", "f"}, 3, {"p", "q"}, false},
        {"upper-case word, lower-case wrong letters", 7, {"Bat"}, 5, {}, false},
        {"lower-case word", 7, {"bat"}, 5, {}, false},
    };
    for (const auto& k : cases) {
        std::map<std::pair<int, int>, std::string> levels = quizLevels();
        levels[{1, 3}] = subLevel(answerSet("True", k.kind, k.rights) + answerSet("False", k.wrongKind, k.wrongs));
        Curriculum& c = start(levels, 3, {"poo"});
        for (unsigned seed = 1; seed <= 20; ++seed) {
            build(c, 3, seed);
            for (int col = 0; col < 3; ++col) {
                const int right = rightRow(col);
                for (int r = 0; r < 3; ++r) {
                    if (r == right) continue;
                    const char ch = at(r, col);
                    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(ch))) << ch;
                    EXPECT_EQ(lower(ch), !k.upper) << k.what << ": " << ch;
                }
            }
        }
    }
}

TEST_F(AnswerGridTest, NoWrongLetterEqualsTheRightOneInEitherCaseOrOneAbove) {
    for (int level : {2, 3, 4}) {
        Curriculum& c = start(quizLevels(), level, {"poo"});
        const int questions = level == 4 ? 4 : 3;
        for (unsigned seed = 1; seed <= 80; ++seed) {
            c.setLevelId(level);
            build(c, questions, seed);
            for (int col = 0; col < questions; ++col) {
                const int right = rightRow(col);
                std::set<char> column;
                for (int r = 0; r < 3; ++r) column.insert(low(at(r, col)));
                EXPECT_EQ(column.size(), 3u) << "level " << level << " seed " << seed << " column " << col << ": "
                                             << at(0, col) << at(1, col) << at(2, col) << " right row " << right;
            }
        }
    }
}

// Every word starts with 's' or 'p', so one row always starts with it; over
// a thousand grids a free draw would give the third column dozens of x, e
// and o.
TEST_F(AnswerGridTest, ThirdColumnAvoidsXAfterSAndEOrOAfterP) {
    std::map<std::pair<int, int>, std::string> levels = quizLevels();
    levels[{1, 3}] = subLevel(answerSet("True", 7, {"sit", "pan", "sun", "pet"}) + answerSet("False", 5, {}));
    Curriculum& c = start(levels, 3, {"poo"});
    int sRows = 0, pRows = 0;
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        build(c, 3, seed);
        bool s = false, p = false;
        for (int r = 0; r < 3; ++r) {
            s = s || at(r, 0) == 's';
            p = p || at(r, 0) == 'p';
        }
        sRows += s;
        pRows += p;
        const int right = rightRow(2);
        for (int r = 0; r < 3; ++r) {
            if (r == right) continue;
            if (s) EXPECT_NE(at(r, 2), 'x') << seed;
            if (p) EXPECT_TRUE(at(r, 2) != 'e' && at(r, 2) != 'o') << seed << ": " << at(r, 2);
        }
    }
    EXPECT_GT(sRows, 300);
    EXPECT_GT(pRows, 300);
}

// Every word of two letters ending in a right letter of the curriculum,
// and many of three: the finished grid is read against the list.
TEST_F(AnswerGridTest, NoListedWordDownAColumnOrAlongARowWithTheNextRightLetter) {
    std::vector<std::string> words;
    for (char a = 'a'; a <= 'r'; ++a)
        for (char right : {'c', 'd', 's', 'h'}) words.push_back(std::string{a, right});
    for (char a = 'a'; a <= 'z'; a += 3)
        for (char b = 'a'; b <= 'z'; b += 2)
            words.push_back(std::string{a, b, 'c'}), words.push_back(std::string{a, b, 'd'});
    std::set<std::string> listed(words.begin(), words.end());
    std::vector<std::string> sorted(listed.begin(), listed.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](auto& x, auto& y) { return x.size() < y.size(); });
    Curriculum& c = start(quizLevels(), 3, sorted);
    auto lowered = [](std::string s) {
        for (char& ch : s) ch = low(ch);
        return s;
    };
    int checkedRows = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        build(c, 3, seed);
        int rows[3];
        for (int col = 0; col < 3; ++col) rows[col] = rightRow(col);
        for (int col = 0; col < 3; ++col) {
            for (int r = 0; r < 3; ++r) {
                if (r == rows[col]) continue;
                // Down the column: the letters so far and the right letter below.
                std::string down;
                for (int k = 0; k <= r; ++k) down += at(k, col);
                if (rows[col] > r) down += at(rows[col], col);
                EXPECT_EQ(listed.count(lowered(down)), 0u) << "seed " << seed << " column " << col << ": " << down;
                // Along the row, and with the next column's right letter in it.
                const std::string along = grid->rowAnswers()[r].substr(0, col + 1);
                EXPECT_EQ(listed.count(lowered(along)), 0u) << "seed " << seed << " row " << r << ": " << along;
                if (col + 1 < 3 && rows[col + 1] == r) {
                    ++checkedRows;
                    const std::string next = grid->rowAnswers()[r].substr(0, col + 2);
                    EXPECT_EQ(listed.count(lowered(next)), 0u) << "seed " << seed << " row " << r << ": " << next;
                }
            }
        }
    }
    EXPECT_GT(checkedRows, 100);
}

TEST_F(AnswerGridTest, AListRulingOutEveryLetterEndsWithLettersUnlikeTheRightOne) {
    std::vector<std::string> all;
    for (char a = 'a'; a <= 'z'; ++a) all.push_back(std::string(1, a));
    Curriculum& c = start(quizLevels(), 3, all);
    std::string out = qzk_test::captureStdout([&] { build(c, 3, 5); });
    EXPECT_NE(out.find("every letter makes a listed word"), std::string::npos) << out;
    for (int col = 0; col < 3; ++col) {
        std::set<char> column;
        for (int r = 0; r < 3; ++r) column.insert(low(at(r, col)));
        EXPECT_EQ(column.size(), 3u);
    }
    // Level 1 digits are not letters: no list applies.
    c.setLevelId(1);
    out = qzk_test::captureStdout([&] { build(c, 3, 5); });
    EXPECT_EQ(out.find("every letter"), std::string::npos);
}

TEST_F(AnswerGridTest, MissingBubbleControlsAreReportedOnceAndLeaveInertBubbles) {
    Curriculum& c = start(quizLevels(), 3, {"poo"});
    page = std::make_unique<XGUI::UIDialog>();
    StagingLight::ForgetReports();  // reports are once per run: other cases may have made this one
    const std::string out = qzk_test::captureStdout([&] {
        for (int round = 0; round < 2; ++round) {
            grid = std::make_unique<StagingLightAnswerGrid>(&c, page.get(), 3, nullptr);
            grid->initAnswers();
        }
    });
    size_t count = 0;
    for (size_t at = out.find("\"circle5\""); at != std::string::npos; at = out.find("\"circle5\"", at + 1)) ++count;
    EXPECT_EQ(count, 1u) << out;
    ASSERT_NE(grid->bubble(4), nullptr);
    EXPECT_FALSE(grid->bubble(4)->IsClick(XGUI::UIPoint{10, 10}));
    EXPECT_EQ(grid->rowAnswers().size(), 3u);
}

}  // namespace
