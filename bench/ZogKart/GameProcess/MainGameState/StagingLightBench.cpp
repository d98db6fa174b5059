// Speed of the launch quiz's per-frame widget work and of its grid: one
// frame of the three answer rings and the gauge cover (each Update, with the
// fan geometry they recompute), and one grid of three columns made against
// a bad-word list of 2000 entries.
#include <benchmark/benchmark.h>

#include <tinyxml.h>

#include <memory>
#include <string>

#include <unistd.h>

#include <filesystem>

#include "General/External/waf/wafexp.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/OpenGLConfig.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/CircleAnimation.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/SpeedMeasurerAnimation.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightAnswerGrid.h"
#include "bench/Support/PackedPage.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/Support/Services.h"

namespace {

namespace fs = std::filesystem;

// One update's time step, given to each ring and to the cover in every iteration.
const Fixed kFrame = Fixed::fromRaw(68);

// A user-interface archive with the widgets' pictures, as in the game.
struct Pictures {
    // The pid in the folder name keeps runs in parallel processes apart; the three pictures are
    // packed into one archive and set as the UI archive, which stays null if any write fails.
    Pictures() {
        dir = fs::temp_directory_path() / ("qzk_staging_bench_" + std::to_string(getpid()));
        const fs::path src = dir / "src/UITextureOutOfPage/staging_light";
        // ok is combined with &=, so a single failed write leaves it false and the folder is never
        // packed.
        bool ok =
            qzk_bench::writeFile(src / "staging_light_launch_color1.tga", picfix::solidTga(38, 38, {200, 40, 40, 255}));
        ok &= qzk_bench::writeFile(src / "forbid.tga", picfix::solidTga(24, 24, {200, 40, 40, 255}));
        ok &= qzk_bench::writeFile(src / "staging_light_launch_06.tga", picfix::solidTga(64, 32, {50, 50, 60, 255}));
        if (ok) archive = qzk_bench::packFolder(dir / "src", dir / "ui.waf");
        XGUI::SetUIArchive(archive);
    }
    // The UI archive is unset before the archive is closed; the error_code form of remove_all
    // keeps a failed removal from throwing out of the destructor.
    ~Pictures() {
        XGUI::SetUIArchive(nullptr);
        if (archive != nullptr) waf_archive_close(archive);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    waf_archive* archive = nullptr;
};

// The GL context, the pictures and three rings started at x 100, 140 and 180 are all set up
// outside the timing; each iteration is one update of every ring and one of the cover.
void BM_RingsAndCoverUpdate(benchmark::State& state) {
    VeskOpenGLConfig config(4, 12);
    Pictures pictures;
    CircleAnimation rings[3];
    for (int r = 0; r < 3; ++r) {
        rings[r].SetOriginPos({Fixed(100 + 40 * r), Fixed(120)});
        rings[r].Show();
        rings[r].Start(Fixed(5));
    }
    auto cover = std::make_unique<SpeedMeasurerAnimation>(3);
    for (auto _ : state) {
        for (CircleAnimation& ring : rings) {
            ring.Update(kFrame);
            // A ring that has left its sweeping state is started again at once, so every timed
            // update finds all three sweeping.
            if (ring.state() != CircleAnimation::STATE_SWEEPING) ring.Start(Fixed(5));
        }
        cover->Update(kFrame);
        // An idle cover is started again; once its angle has reached 180 it is first replaced by a
        // new object, so the restarts do not carry on from the old angle.
        if (cover->state() == SpeedMeasurerAnimation::STATE_IDLE) {
            if (cover->angle() >= Fixed(180)) cover = std::make_unique<SpeedMeasurerAnimation>(3);
            cover->Start(Fixed::fromRaw(2867), Fixed(60));
        }
        benchmark::DoNotOptimize(rings[0].angle());
    }
    state.SetLabel("3 rings and the cover, one 60 Hz frame");
}
BENCHMARK(BM_RingsAndCoverUpdate);

// 2000 entries of three and four letters, in ascending length.
std::string badWords() {
    // Lengths 3 and 4 get 1000 words each, 2000 in all. For len 3 and i 1, v is 7922, giving 's'
    // (7922 % 26 = 18), then v 304 gives 's', then v 11 gives 'l': "ssl".
    std::string xml = "<BadWordList>";
    int n = 0;
    for (int len = 3; len <= 4 && n < 2000; ++len)
        for (int i = 0; i < 1000; ++i, ++n) {
            std::string w;
            int v = i * 7919 + len;
            // Each letter is the next base-26 digit of v, lowest digit first.
            for (int k = 0; k < len; ++k, v /= 26) w += static_cast<char>('a' + v % 26);
            xml += "<Word length=\"" + std::to_string(len) + "\" Content=\"" + w + "\"/>";
        }
    return xml + "</BadWordList>";
}

// The filter is made through the test services and then loaded with the 2000 generated entries
// before the curriculum is built.
void BM_InitAnswersWith2000BadWords(benchmark::State& state) {
    VeskOpenGLConfig config(4, 12);
    Pictures pictures;
    qzk_test::Services life;
    life.badWordFilter();
    BadWordFilter::sInstance()->loadText(badWords());
    // Three levels of spelled words; level 1 asks digits, level 3 letters.
    std::string gadget = "<Gadget ID=\"1\" Type=\"0\">";
    // Each level holds one correct answer set with "cat" and "dog" and one empty set marked wrong.
    for (int level = 1; level <= 3; ++level)
        gadget += "<Level ID=\"" + std::to_string(level) +
                  "\" Type=\"0\"><Sublevel DisplayMsg=\"\" TutorialType=\"0\" TutorialContent=\"\">"
                  "<AnswerSet ID=\"1\" IsCorrect=\"True\" Type=\"7\" ChoicePart=\"0\">"
                  "<Answer ID=\"1\" Content=\"cat\" Type=\"0\"/><Answer ID=\"2\" Content=\"dog\" Type=\"0\"/>"
                  "</AnswerSet><AnswerSet ID=\"2\" IsCorrect=\"False\" Type=\"5\" ChoicePart=\"0\"></AnswerSet>"
                  "</Sublevel></Level>";
    gadget += "</Gadget>";
    TiXmlDocument doc;
    doc.Parse(gadget.c_str());
    Curriculum curriculum;
    curriculum.load(doc.RootElement());
    curriculum.setLevelId(3);
    if (curriculum.getLevelId() != 3) state.SkipWithError("the bench's curriculum did not load");
    StagingLightAnswerGrid grid(&curriculum, nullptr, 3, nullptr);
    // Seeding once before the loop makes every run draw the same sequence of random values across
    // its iterations.
    Random::sSeed(1);
    for (auto _ : state) {
        // The curriculum is reset and the three columns rebuilt on each iteration, so each timed
        // step repeats the whole grid construction.
        curriculum.reset();
        grid.initAnswers();
        benchmark::DoNotOptimize(grid.rowAnswers().data());
    }
    state.SetLabel("3 columns, 6 made-up letters");
}
BENCHMARK(BM_InitAnswersWith2000BadWords)->Unit(benchmark::kMicrosecond);

}  // namespace
