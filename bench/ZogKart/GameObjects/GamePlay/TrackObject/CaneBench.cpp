// A cane's frame while in view: the camera's sphere test, its figure's
// animation advanced and posed (a swinging arm of three bones, 16 key
// frames), and the collision box moved with the bone of the model's first
// part. The figure is written by qzk_figure and packed with the resource
// tree by the data tools; the cane is made by the track-object factory on
// the scenario kit's ring, whose sources are compiled in directly.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Model/AnimatedModel/AnimBanks.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/Cane.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "bench/Support/MainArchive.h"
#include "tests/RacingEngine/Race/ObjectKit.h"

namespace {

namespace fs = std::filesystem;
constexpr int kFrames = 16;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "Cane benchmark: %s\n", what);
    std::abort();
}

std::string figureText() {
    std::ostringstream s;
    s << "bone root - rest t 0 0 0\n"
         "bone arm root rest t 0 0.5 0\n"
         "bone stick arm rest t 0 1 0 box -0.25 0 -0.25 0.25 2 0.25\n"
         "action swing "
      << kFrames << "\n";
    for (int f = 0; f < kFrames; ++f) {
        s << "key arm " << f << " rx " << (f * 11) % 60 - 30 << " t 0 0.5 0\n";
        s << "key stick " << f << " rz " << (f * 5) % 20 - 10 << " t 0 1 0\n";
    }
    s << "submodel stick.txt\n";
    return s.str();
}

std::string stickMesh() {
    std::ostringstream s;
    s << "mesh\n";
    const double corners[6][2] = {{-0.25, 0}, {0.25, 0}, {-0.25, 2}, {0.25, 0}, {0.25, 2}, {-0.25, 2}};
    for (const auto& c : corners) s << "vertex " << c[0] << " " << c[1] << " 0 uv 0 0 bones 2 0 0 0 1 0 0 0\n";
    s << "range list 0 0 6\nmaterial 0\n";
    return s.str();
}

void BM_CaneUpdateInView(benchmark::State& state) {
    const fs::path old = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("qzk_cane_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir / "src");
    fs::create_directories(dir / "Data");
    std::ofstream(dir / "src/figure.txt") << figureText();
    std::ofstream(dir / "src/stick.txt") << stickMesh();
    const std::string src = (dir / "src").string();
    if (!qzk_bench::runTool("qzk_figure", src + "/figure.txt --skeleton " + src + "/cane.ske --model " + src +
                                              "/cane.mdl --action swing=" + src + "/swing.act"))
        fail("qzk_figure failed");
    // File ids 0 to 2: skeleton, model, action.
    std::ofstream(dir / "tree.xml") << objkit::treeXml(objkit::withObjectConfig(
        objkit::tracksXml({{objkit::Placed(32, 3, 0.0, 5.0)}}),
        "<resource name=\"cane\"><resource name=\"animationres\"><fileid name=\"skeleton\">0</fileid>"
        "<fileid name=\"canemodel\">1</fileid><array name=\"animation\" type=\"fileid\"><item>2</item></array>"
        "<array name=\"animation_table\" type=\"int32\"><item>1</item></array></resource></resource>"));
    qzk_test::Services life;  // the archive, the tree and the figures' banks
    if (!qzk_bench::packAndMountMain(life, dir,
                                     "--file cane.ske=" + src + "/cane.ske --file cane.mdl=" + src +
                                         "/cane.mdl --file swing.act=" + src + "/swing.act",
                                     dir / "tree.xml"))
        fail(("the archive was not made or mounted in " + dir.string()).c_str());
    life.figureBanks(8);
    WordGameTrackObjects::Register();
    {
        objkit::Ring ring;
        objkit::RingRace race(ring);
        race.loadObjects(0);
        if (race.objects().getTrackObjectNum() != 1) fail("no cane was made");
        Cane& cane = *static_cast<Cane*>(race.objects().getTrackObject(0));
        Camera camera;
        camera.setPersp(45 * 4096, 5461, 4096, 512 * 4096);
        const VecFx32 eye{cane.mPosition.x, cane.mPosition.y + 5 * 4096, cane.mPosition.z + 20 * 4096};
        const VecFx32 up{0, 4096, 0}, target{cane.mPosition.x, cane.mPosition.y, cane.mPosition.z};
        MTX_LookAt(&eye, &up, &target, &camera.view);
        CameraManager::mCurrentCamera = &camera;
        for (auto _ : state) {
            cane.update(137);
            benchmark::DoNotOptimize(cane.mBox);
        }
        if (!cane.mBoxPlaced) fail("the cane's box was never placed");
        CameraManager::mCurrentCamera = nullptr;
    }
    WordGameTrackObjects::Withdraw();
    qzk_bench::unmountMain(life, dir, old);
}
BENCHMARK(BM_CaneUpdateInView);

}  // namespace
