// A heads-up display's 2D per frame: 30 animated sprites of 16 cells each
// and two four-tile pictures. The update (controllers, output, boxes) is
// pure CPU; the draw goes through the batch renderer to the headless
// context (llvmpipe without a GPU), timed by the wall clock with glFinish.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Draw2D/NP2Texture.h"
#include "General/RenderSystem/Draw2D/RenderQuad.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "Platform/OpenGLConfig.h"
#include "tests/General/RenderSystem/SpriteFixtures.h"
#include "tests/Support/Services.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent directories, then writes the bytes; when the file cannot be opened it
// silently writes nothing.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A 32-bit top-row-first TGA of one colour per 16 x 16 cell.
std::string tga(int width, int height) {
    std::string data;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Cells are numbered row * 7 + column of 16-pixel cells, so the cell at x = 20, y = 40
            // is 2 * 7 + 1 = 15 and gets its own colour.
            const int cell = (y / 16) * 7 + x / 16;
            for (int c : {cell * 40, cell * 90, 255 - cell * 20, 255}) picfix::put8(data, static_cast<uint32_t>(c));
        }
    return picfix::tgaFile(2, static_cast<uint16_t>(width), static_cast<uint16_t>(height), 32, 0x28, data);
}

struct Hud {
    Hud() : config(4, 12) {
        glViewport(0, 0, 320, 240);
        glMatrixMode(GL_PROJECTION);
        // glOrthox takes 16.16 fixed-point values; top 0 and bottom 240 make y grow downward in
        // screen pixels.
        glOrthox(0, 320 << 16, 240 << 16, 0, -(1 << 16), 1 << 16);
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_TEXTURE_2D);
        // The process id in the directory name keeps parallel runs from sharing files.
        root = fs::temp_directory_path() / ("qzk_hud_bench_" + std::to_string(getpid()));
        // Made by the sprites' and pictures' first use.
        life.clearAtEnd<GLTextureManager>();
        life.clearAtEnd<AnimatedModel2DRender>();
        life.clearAtEnd<AnimatedSpriteDataManager>();
        // The files must exist and sPath must point at them before the sprites and pictures load
        // below.
        writeSprite();
        writePicture();
        std::snprintf(AnimatedSpriteDataManager::sPath, AnimatedSpriteDataManager::kPathSize, "%s",
                      (root / "UIAnimation").c_str());
        for (int i = 0; i < 30; ++i) {
            sprites[i].load("hud", 0, 0);
            sprites[i].startAnimation(0, 0, 0);
            // Six columns 50 apart and five rows 45 apart from (32, 32); sprite 29 sits at (282,
            // 212).
            sprites[i].mPosition = Math3D::vec3(Fixed(32 + (i % 6) * 50), Fixed(32 + (i / 6) * 45), Fixed());
            // The staggered first step of i * 40 raw puts the sprites on different points of the
            // animation.
            sprites[i].update(Fixed::fromRaw(i * 40));
        }
        for (auto& p : pictures) p.load((root / "Page/Back.udi").c_str());
    }
    // The sprites and pictures are released and the services stopped before the temporary tree is
    // removed; errors from removal are ignored through the error code.
    ~Hud() {
        for (auto& s : sprites) s.release();
        for (auto& p : pictures) p.release();
        life.stopAll();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void writeSprite() {
        spritefix::AnimFile anim;
        anim.name = "hud";
        anim.layers[0] = "body";
        spritefix::Anim a{{}, 1, 1.0f, 1.0f, "loop", {}};
        // Nine key frames 0.125 apart, the second field cycling 0, 1, 2.
        for (int k = 0; k < 9; ++k) a.keys.push_back({0, k % 3, 0, k * 0.125f, {0, -1, -1, -1}});
        anim.anims.push_back(a);
        anim.boxes.push_back({-32, -32, 32, 32});
        const fs::path dir = root / "UIAnimation" / "hud";
        writeFile(dir / "hud.anim", spritefix::bytes(anim));
        spritefix::PackedSprite sprite{64, 64, {}, {}};
        // Sixteen cells on a 4 x 4 grid, column c % 4 and row c / 4, matching the 16-pixel cells
        // of the 64 x 64 page.
        for (int c = 0; c < 16; ++c)
            sprite.cells.push_back({0, static_cast<uint8_t>(c % 4), static_cast<uint8_t>(c / 4),
                                    static_cast<uint8_t>(c % 4), static_cast<uint8_t>(c / 4)});
        writeFile(dir / "hud_body.tal", spritefix::packedTal({sprite}));
        writeFile(dir / "hud_body_page0.tga", tga(64, 64));
    }
    // 96 x 48: tiles 64 x 32, 32 x 32, 64 x 16, 32 x 16.
    void writePicture() {
        std::string layout;
        // After the header word come 96, 48 and 4, then x, y, width and height for each tile,
        // matching the sizes written below.
        for (uint32_t v : {0x4E503254u, 96u, 48u, 4u, 0u, 0u, 64u, 32u, 64u, 0u, 32u, 32u, 0u, 32u, 64u, 16u, 64u,
                           32u, 32u, 16u})
            picfix::put32(layout, v);
        const fs::path dir = root / "Page" / "NP2T_Back";
        writeFile(dir / "Back.np2t", layout);
        const int sizes[4][2] = {{64, 32}, {32, 32}, {64, 16}, {32, 16}};
        for (int i = 0; i < 4; ++i)
            writeFile(dir / ("Back_Tile0" + std::to_string(i) + ".tga"), tga(sizes[i][0], sizes[i][1]));
    }
    void update() {
        for (auto& s : sprites) {
            s.update(Fixed::fromRaw(136));
            AnimBox box;
            s.getCurrentCollisionBoxNoAlign(box, KEYFRAME_BOX_0);
            // DoNotOptimize keeps the box lookup from being discarded.
            benchmark::DoNotOptimize(box);
        }
    }
    void draw() {
        for (auto& s : sprites) s.render(IMAGE_LAYER_0, -1, -1, 0);
        RenderQuad q;
        // The quad spans 96 x 48 pixels, the picture's size; the second picture reuses it moved
        // 190 pixels right.
        q.x0 = Fixed(10).raw(), q.y0 = Fixed(180).raw();
        q.x1 = Fixed(106).raw(), q.y1 = Fixed(180).raw();
        q.x2 = Fixed(10).raw(), q.y2 = Fixed(228).raw();
        pictures[0].drawRect(q);
        q.x0 = Fixed(200).raw();
        q.x1 = Fixed(296).raw();
        q.x2 = Fixed(200).raw();
        pictures[1].drawRect(q);
    }

    // config is the first member, so the GL context is built before the sprites and pictures and
    // destroyed after them.
    VeskOpenGLConfig config;
    fs::path root;
    AnimatedModel2D sprites[30];
    NP2Texture pictures[2];
    qzk_test::Services life;
};

// A function-local static: built on the first benchmark that uses it, shared by both, destroyed at
// exit.
Hud& hud() {
    static Hud h;
    return h;
}

void BM_HudUpdatePerFrame(benchmark::State& state) {
    Hud& h = hud();
    for (auto _ : state) h.update();
}
BENCHMARK(BM_HudUpdatePerFrame);

void BM_HudDrawPerFrame(benchmark::State& state) {
    Hud& h = hud();
    for (auto _ : state) {
        // The timed draw frame includes the update, so subtract BM_HudUpdatePerFrame to get the
        // draw alone.
        glClear(GL_COLOR_BUFFER_BIT);
        h.update();
        h.draw();
        glFinish();
    }
}
BENCHMARK(BM_HudDrawPerFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
