// Putting a new question on a word-builder group: the curriculum's question
// and answers and the listed-word check against a list of 300 entries, once
// with clean pairs and once with every pair of the sub-level listed (three
// tries a question, every question, then the last pair placed). One group
// of two bubbles and two testers on the scenario kit's ring, built with
// the tools; the scenario kit's sources are compiled in directly.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "General/Base/Singleton.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumDefs.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/WordBuilderGadgetManager.h"
#include "bench/Support/ToolRun.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"

namespace {

namespace fs = std::filesystem;

// Word-builder levels of letter-pair questions: "at", "og", "ip", "ug".
std::string curriculum() {
    const std::string set =
        "<Sublevel DisplayMsg=\"\" TutorialType=\"0\" TutorialContent=\"\">"
        "<AnswerSet ID=\"1\" IsCorrect=\"True\" Type=\"9\" ChoicePart=\"0\" Content=\"at/og\">"
        "<Answer ID=\"1\" Content=\"bat\" Type=\"0\"/><Answer ID=\"2\" Content=\"dog\" Type=\"0\"/>"
        "<Answer ID=\"3\" Content=\"hat\" Type=\"0\"/><Answer ID=\"4\" Content=\"log\" Type=\"0\"/></AnswerSet>"
        "<AnswerSet ID=\"2\" IsCorrect=\"False\" Type=\"10\" ChoicePart=\"0\">"
        "<Answer ID=\"1\" Content=\"c__\" Type=\"0\"/><Answer ID=\"2\" Content=\"f__\" Type=\"0\"/>"
        "<Answer ID=\"3\" Content=\"m__\" Type=\"0\"/><Answer ID=\"4\" Content=\"j__\" Type=\"0\"/></AnswerSet>"
        "</Sublevel>";
    std::string out = "<Curriculum>";
    for (int g = 1; g <= 5; ++g) {
        out += "<Gadget ID=\"" + std::to_string(g) + "\" Type=\"0\">";
        for (int l = 1; l <= 4; ++l) out += "<Level ID=\"" + std::to_string(l) + "\" Type=\"0\">" + set + "</Level>";
        out += "</Gadget>";
    }
    return out + "</Curriculum>";
}

// 300 entries of four letters in ascending length order; with listed, the
// pairs of every question are among them.
std::string badWords(bool listed) {
    std::vector<std::string> words;
    if (listed)
        for (const char* w : {"tatc", "tatb", "tatm", "tath", "gogd", "gogf", "gogl", "gogj"}) words.push_back(w);
    for (int i = 0; static_cast<int>(words.size()) < 300; ++i) {
        std::string w;
        for (int k = 0, v = i * 7919 + 13; k < 4; ++k, v /= 11) w += static_cast<char>('p' + v % 11);
        words.push_back(w);
    }
    std::string out = "<BadWordList>";
    for (const std::string& w : words) out += "<Word length=\"4\" Content=\"" + w + "\"/>";
    return out + "</BadWordList>";
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::string group() {
    const std::string g = "<int32 name=\"groupid\">1</int32>";
    const std::string t = g + "<int32 name=\"wordbuildertype\">2</int32>";
    return objkit::tracksXml(
        {{{30, 2, -2.0, 3.0, g}, {30, 2, 2.0, 3.0, g}, {31, 3, -4.0, 5.0, t}, {31, 3, 4.0, 5.0, t}}});
}

void BM_RefreshGroup300EntryFilter(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "qzk_bench_wordbuilder_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder = pattern, oldCwd = fs::current_path();
    write(folder / CurriculumXml::DATASET_PATH, curriculum());
    write(folder / BadWordFilter::BAD_WORD_FILE, badWords(state.range(0) != 0));
    WordGameTrackObjects::Register();
    const auto run = [](const std::string& tool, const std::string& args) { return qzk_bench::runTool(tool, args); };
    qzk_test::Services services;  // the tree
    if (!objkit::mountTree(services, folder, objkit::treeXml(group()), run)) {
        state.SkipWithError("the tree did not build");
    } else {
        fs::current_path(folder);
        // The curriculum manager loads the word list as start-up does; a
        // filter of the bench's own when none runs.
        qzk_test::Services words;
        words.make<CurriculumManager>();
        if (BadWordFilter::sBadWordFilter == nullptr) words.badWordFilter();
        objkit::Ring ring(12);
        TextureManager textures;
        {
            objkit::RingRace race(ring);
            race.loadObjects(0, &textures);
            WordBuilderGadgetManager game;
            game.init();
            game.initWordBuildTrackObjects();
            // Every placed question writes its trace line: to /dev/null
            // here, so that the console's speed stays out of the figures.
            std::fflush(stdout);
            const int console = dup(1), nothing = open("/dev/null", O_WRONLY);
            dup2(nothing, 1);
            for (auto _ : state) {
                game.refreshGroup(1);
                benchmark::DoNotOptimize(game.testers());
            }
            std::fflush(stdout);
            dup2(console, 1);
            close(console);
            close(nothing);
            state.SetLabel(std::to_string(BadWordFilter::sInstance()->words().size()) + " entries" +
                           (state.range(0) != 0 ? ", every pair listed" : ""));
        }
        words.stopAll();
        fs::current_path(oldCwd);
        services.stopAll();
    }
    WordGameTrackObjects::Withdraw();
    fs::remove_all(folder);
}
BENCHMARK(BM_RefreshGroup300EntryFilter)->Arg(0)->Arg(1);

}  // namespace
