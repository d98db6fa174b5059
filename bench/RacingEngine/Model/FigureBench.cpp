// Speed of a skinned figure's frame: posing a 20-bone figure (a chain, every
// bone animated with a turn and a move, so every bone slerps and
// concatenates) and filling the matrix palette of a sub-model that
// references all 20 bones. The files are written by qzk_figure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "RacingEngine/Model/AnimatedModel/ActionTemplate.h"
#include "RacingEngine/Model/AnimatedModel/AnimInfo.h"
#include "RacingEngine/Model/AnimatedModel/AnimModel.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonInstance.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonTemplate.h"

namespace {

namespace fs = std::filesystem;
// The figure is a 20-bone chain with 16 keyed frames of one action, so every bone needs keys at
// every frame.
constexpr int kBones = 20;
constexpr int kFrames = 16;

// Reads the whole file as binary so that the tool's output bytes reach the engine as they are.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Shows the string's bytes to FileImage as uint8_t under a short name.
FileImage imageOf(const std::string& bytes, const char* name) {
    return FileImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), name);
}

// The figure's files, written once.
struct Figure {
    Figure() {
        // The process id in the folder name keeps two runs at the same time from writing over each
        // other's files.
        const fs::path dir = fs::temp_directory_path() / ("qzk_figure_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ostringstream text, mesh;
        // Each bone's parent is the previous one, and bone 0 has "-", which makes a single chain.
        // Every bone rests at translation 0 1 0.
        for (int b = 0; b < kBones; ++b)
            text << "bone b" << b << " " << (b == 0 ? std::string("-") : "b" + std::to_string(b - 1))
                 << " rest t 0 1 0\n";
        text << "action swing " << kFrames << "\n";
        // Each key has a turn, a second turn and a move, so no bone is ever a pure translation.
        // For example, bone 3 at frame 2 gets rz (14+3)%40-20 = -3, rx (6+3)%10 = 9 and t 0 1 0.2.
        // The rz values stay within -20..19.
        for (int b = 0; b < kBones; ++b)
            for (int f = 0; f < kFrames; ++f)
                text << "key b" << b << " " << f << " rz " << (f * 7 + b) % 40 - 20 << " rx " << (f * 3 + b) % 10
                     << " t 0 1 " << (f % 3) * 0.1 << "\n";
        text << "submodel body.txt\n";
        mesh << "mesh\n";
        // Three vertices per bone, each with bone b at weight 1, so the range of 3 * 20 = 60
        // vertices references all 20 bones.
        for (int b = 0; b < kBones; ++b)
            for (int v = 0; v < 3; ++v)
                mesh << "vertex " << v << " " << b << " 0 uv 0 0 bones " << b << " 0 0 0 1 0 0 0\n";
        mesh << "range list 0 0 " << 3 * kBones << "\nmaterial 0\n";
        std::ofstream(dir / "figure.txt") << text.str();
        std::ofstream(dir / "body.txt") << mesh.str();
        const std::string command = std::string(QZK_BENCH_TOOL_DIR) + "/qzk_figure " + (dir / "figure.txt").string() +
                                    " --skeleton " + (dir / "s.bin").string() +
                                    " --action swing=" + (dir / "a.bin").string() + " --model " +
                                    (dir / "m.bin").string();
        // The images cannot be built without the tool, so a failed run stops the whole binary.
        if (std::system(command.c_str()) != 0) std::abort();
        const char* error = nullptr;
        skeleton = anim::SkeletonTemplate::create(imageOf(readAll(dir / "s.bin"), "s"), &error);
        action = anim::ActionTemplate::create(imageOf(readAll(dir / "a.bin"), "a"), &error);
        model = anim::AnimModel::create(imageOf(readAll(dir / "m.bin"), "m"), &error);
        fs::remove_all(dir);
        // The sub-model check confirms that the palette bench really fills 20 entries.
        if (!skeleton || !action || !model || model->getSubModel(0).mBones.size() != kBones) std::abort();
    }
    std::unique_ptr<anim::SkeletonTemplate> skeleton;
    std::unique_ptr<anim::ActionTemplate> action;
    std::unique_ptr<anim::AnimModel> model;
};

// A function-local static builds the figure once, on the first benchmark that needs it, and all
// three benchmarks share it.
const Figure& figure() {
    static const Figure f;
    return f;
}

// 4096 on the diagonal is an identity matrix in fx32. Row 3 carries the translation 160, 120
// scaled the same way.
MtxFx44 modelView() {
    MtxFx44 m{};
    for (int i = 0; i < 4; ++i) m.m[i][i] = 4096;
    m.m[3][0] = 160 * 4096;
    m.m[3][1] = 120 * 4096;
    return m;
}

// One 30 Hz frame of a looping action: advance, then pose every bone.
void BM_PoseFigure20Bones(benchmark::State& state) {
    const Figure& f = figure();
    anim::SkeletonInstance instance;
    instance.init(f.skeleton.get());
    anim::AnimInfo info;
    // The end is frame 15 in 12-bit fixed point, (16 - 1) * 4096 = 61440.
    info.reset(1, (kFrames - 1) * 4096);
    info.setTypeLoop();
    for (auto _ : state) {
        // 137 / 4096 is about 0.033, roughly 4096 / 30 = 136.5, so one step is one 30 Hz frame.
        // The loop wraps after about 61440 / 137 ≈ 448 iterations.
        info.update(137);
        f.action->interpolate(&instance, &info, Boolean());
        // Reading the last bone's transform keeps the whole chain's posing from being optimised
        // away.
        benchmark::DoNotOptimize(instance.getTransform(kBones - 1));
    }
}
BENCHMARK(BM_PoseFigure20Bones);

// The palette of a sub-model referencing the 20 bones.
void BM_FillPalette20Bones(benchmark::State& state) {
    const Figure& f = figure();
    anim::SkeletonInstance instance;
    // This instance is never interpolated, so the palette is filled from the skeleton's rest pose.
    instance.init(f.skeleton.get());
    const MtxFx44 mv = modelView();
    for (auto _ : state) {
        anim::AnimModel::fillPalette(instance, f.model->getSubModel(0), mv);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillPalette20Bones);

// Both, as a figure's frame does them.
void BM_FigureFrame20Bones(benchmark::State& state) {
    const Figure& f = figure();
    anim::SkeletonInstance instance;
    instance.init(f.skeleton.get());
    anim::AnimInfo info;
    info.reset(1, (kFrames - 1) * 4096);
    info.setTypeLoop();
    const MtxFx44 mv = modelView();
    for (auto _ : state) {
        info.update(137);
        f.action->interpolate(&instance, &info, Boolean());
        // The action is interpolated before the palette is filled so that the palette reads this
        // frame's pose.
        anim::AnimModel::fillPalette(instance, f.model->getSubModel(0), mv);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FigureFrame20Bones);

}  // namespace
