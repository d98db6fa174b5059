// Test kit for GUI pages: page files and pictures written into a folder,
// packed into a user-interface archive by the project's archive tool and
// handed to the GUI; an event receiver that records every event; a control
// that records the messages it is given.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/XGUI/GUIEventCallbackHandler.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIControl.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/Support/PackArchive.h"
#include "tests/Support/TestSupport.h"

namespace pagefix {

// One event as the page delivered it.
struct Event {
    unsigned int code;
    XGUI::UIControl* control;
    void* data;
    bool operator==(const Event&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Event& e) {
    return out << "{" << e.code << ", " << (e.control != nullptr ? e.control->GetName() : std::string("null")) << "}";
}

class RecordingHandler : public XGUI::GUIEventCallbackHandler {
public:
    void EventHandler(unsigned int event, XGUI::UIControl* control, void* data) override {
        events.push_back(Event{event, control, data});
    }
    // The event codes received so far, then forgotten.
    std::vector<unsigned int> take() {
        std::vector<unsigned int> codes;
        for (const Event& e : events) codes.push_back(e.code);
        events.clear();
        return codes;
    }
    std::vector<Event> events;
};

// A control that keeps every message the page hands it, with its name, in a
// shared log.
class ProbeControl : public XGUI::UIControl {
public:
    ProbeControl(const std::string& name, std::vector<std::string>* log) : mLog(log) { SetName(name); }
    bool HandleMouse(const XGUI::UIMouseMsg& m) override {
        mLog->push_back(GetName() + " mouse " + std::to_string(m.kind) + " " + std::to_string(m.x) + "," +
                        std::to_string(m.y));
        return true;
    }
    bool HandleKeyboard(const XGUI::UIKeyMsg& m) override {
        mLog->push_back(GetName() + " key " + std::to_string(m.kind) + " " + std::to_string(m.key));
        return true;
    }

private:
    std::vector<std::string>* mLog;
};

// Files put under a source folder, packed into "ui.waf" by pack(), which
// also opens it and hands it to the GUI; the destructor takes it back.
class UIArchiveFixture {
public:
    ~UIArchiveFixture() { close(); }
    void page(const std::string& name, const std::string& xml) { put("Page/" + name, xml); }
    void picture(const std::string& name, const std::string& tga) { put("UITexture/" + name + ".tga", tga); }
    void put(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(qzk_test::writeFile(folder.path() / "src" / path, bytes)) << path;
    }
    void pack() {
        close();
        archive = qzk_test::packArchive(folder.path() / "src", folder.file("ui.waf"));
        ASSERT_NE(archive, nullptr);
        XGUI::SetUIArchive(archive);
    }
    void close() {
        if (archive == nullptr) return;
        XGUI::SetUIArchive(nullptr);
        waf_archive_close(archive);
        archive = nullptr;
    }

    qzk_test::TempFolder folder;
    waf_archive* archive = nullptr;
};

}  // namespace pagefix
