// Loads the game library with dlopen and drives it as the device does:
// the three exports, a few frames drawn into the real GL context and read
// back, and a clean exit before the library is unloaded.
#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <boost/shared_ptr.hpp>
#include <dlfcn.h>

#include <cstdio>
#include <set>
#include <string>

#include "Platform/AppInterface.h"
#include "Platform/OpenGLConfig.h"
#include "TestSupport.h"
#include "Platform/Control/Display.h"

namespace {

typedef boost::shared_ptr<CAppInterface> (*CreateAppFunc)(void*);

class LibraryTest : public DeviceFixture {};

std::string libraryPath() { return qzk_test::binaryDir() + "/libQuorinZogKart.so"; }

// The names the library defines in its dynamic symbol table, as nm lists them.
std::set<std::string> exportedNames(const std::string& path) {
    std::set<std::string> names;
    FILE* p = popen(("nm -D --defined-only " + path + " 2>/dev/null").c_str(), "r");
    if (p == nullptr) return names;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        std::string l(line);
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        size_t blank = l.rfind(' ');
        names.insert(blank == std::string::npos ? l : l.substr(blank + 1));
    }
    pclose(p);
    return names;
}

}  // namespace

TEST_F(LibraryTest, ExportsExactlyTheEntryAndTheScreenSize) {
    const std::set<std::string> names = exportedNames(libraryPath());
    if (names.empty()) GTEST_SKIP() << "nm is not available";
    EXPECT_EQ(names, (std::set<std::string>{"CreateApp", "SCREEN_HEIGHT", "SCREEN_WIDTH"}));
}

TEST_F(LibraryTest, LoadsEntersRunsFramesAndExits) {
    void* lib = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto create = reinterpret_cast<CreateAppFunc>(dlsym(lib, "CreateApp"));
    auto width = static_cast<const int32_t*>(dlsym(lib, "SCREEN_WIDTH"));
    auto height = static_cast<const int32_t*>(dlsym(lib, "SCREEN_HEIGHT"));
    ASSERT_NE(create, nullptr);
    ASSERT_NE(width, nullptr);
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(*width, 320);
    EXPECT_EQ(*height, 240);
    // The game's own symbols stay inside the library.
    EXPECT_EQ(dlsym(lib, "_Z9GetTheAppv"), nullptr);
    EXPECT_EQ(dlsym(lib, "_Z8GetTheGMv"), nullptr);

    {
        boost::shared_ptr<CAppInterface> app = create(nullptr);
        ASSERT_TRUE(app);
        app->Enter();
        EXPECT_EQ(currentDirectory(), titleDir);
        ASSERT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT);
        glClearColor(0.0f, 0.5f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        uint64_t swaps = Platform::Display::swapCount();
        for (int i = 0; i < 3; ++i) {
            Platform::Clock::advance(16667);
            app->Update();
        }
        EXPECT_EQ(Platform::Display::swapCount(), swaps + 3);
        unsigned char px[4] = {};
        glReadPixels(160, 120, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // The first state's opening sequence draws over the whole frame: black,
        // with its first picture only beginning to fade in (the screen shows
        // colour only; the blended picture leaves alpha just below opaque).
        EXPECT_LT(px[0], 16);
        EXPECT_LT(px[1], 16);
        EXPECT_LT(px[2], 16);
        app->Exit();
        EXPECT_EQ(currentDirectory(), startDir);
    }
    EXPECT_EQ(dlclose(lib), 0);
}
