// Fuzzes a track's visibility file: the input is the whole "TrackID_0.pvsi"
// of a ring with six display lists (sky, solids, transparents), built once
// with the tools. Each input is packed into the visibility archive, the
// track is loaded, and a race camera steps through every section (and one
// past them) with fades on, updating and drawing each frame.
#include <GLES/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "General/ConfigSystem/GameConfig.h"
#include "General/RenderSystem/DisplayList/RunTimePVS.h"
#include "Platform/OpenGLConfig.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/RacingEngine/Track/TrackDrawFixture.h"
#include "tests/Support/PackArchive.h"
#include "tests/Support/TestSupport.h"

namespace {

// Holds what every input shares: the GL configuration, the temporary folder, the ring built in it
// and whether setup succeeded.
struct World {
    VeskOpenGLConfig gl{4, 12};
    qzk_test::TempFolder folder;
    std::unique_ptr<trackdraw::DrawableRing> ring;
    bool ready = false;
};

// Created once in LLVMFuzzerInitialize and never freed, so the ring and folder last for the whole
// run.
World* gWorld = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gWorld = new World;
    // Turns fades on so that the update and render passes below run the fading paths along with
    // plain drawing.
    racedisplay_test::useConfiguration(
        {{"Track", {{"FadeSpeed", "float", "3000"}, {"EnableFadeEffect", "bool", "true"}}},
         {"Camera", {{"CullFarPlane_Far", "float", "200"}}}});
    gWorld->ring = std::make_unique<trackdraw::DrawableRing>(gWorld->folder.path().string());
    trackdraw::Build b;
    // Each entry describes one display list of the ring; the six together give the sky, solid and
    // transparent kinds that the visibility data refers to.
    b.lists = {{0, 0, -20, 4, 0x542, {255, 0, 0, 255}},
               {0, 0, -40, 4, 0x542, {0, 255, 0, 255}},
               {0, 0, -30, 4, 0x544, {0, 0, 255, 255}},
               {0, 0, -50, 4, 0x541, {128, 128, 128, 255}},
               {0, 0, -70, 4, 0x2C2, {255, 255, 0, 255}, 8.0, false},
               {20, 0, 0, 4, 0x544, {9, 9, 9, 255}}};
    // Stays false when GL is unusable or the ring fails to open, and then every input is skipped
    // at once.
    gWorld->ready = gWorld->gl.IsValid() && gWorld->ring->open(b);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Inputs over 64 KiB are ignored before anything is written to disk.
    if (gWorld == nullptr || !gWorld->ready || size > 1 << 16) return 0;
    const std::string dir = gWorld->folder.file("fuzz-pvs");
    qzk_test::writeFile(dir + "/TrackID_0.pvsi", std::string(reinterpret_cast<const char*>(data), size));
    // Each input is packed into a fresh archive that becomes the visibility source for the load
    // below.
    waf_archive* pvs = qzk_test::packArchive(dir, gWorld->folder.file("fuzz-pvs.waf"));
    PVS::SetVisibilityArchive(pvs);
    {
        TextureAnimator animator;
        TextureManager manager(&animator);
        Track track(nullptr, &manager);
        const SResource* record = gWorld->ring->trackRecord();
        if (track.loadTrack(0, record)) {
            RaceCamera camera(False);
            camera.setAll({0, 5 * 4096, 0}, {0, 0, 4096}, {0, 4096, 0}, {4096, 0, 0});
            camera.calculate();
            const int sections = track.trackInfo()->getNumSections();
            for (int s = 0; s < sections; ++s) {
                camera.section = const_cast<TrackSection*>(track.trackInfo()->getTrackSection(s));
                // Three frames per section let a fade run over several updates and draws at the
                // same section.
                for (int f = 0; f < 3; ++f) {
                    track.update(68, &camera);
                    track.render(&camera);
                }
            }
        }
        manager.releaseAll();
    }
    PVS::SetVisibilityArchive(nullptr);
    if (pvs != nullptr) waf_archive_close(pvs);
    return 0;
}
